/*
 * Builds a running ERP shell for one test and takes it down again. SetUp registers the API and
 * user services in DI, makes the router, navigator and view, and pushes a placeholder editor so
 * that a page under test has something to return to. A test then opens a page with pushKeeping,
 * finds it with waitForPage, drives it with tapUntil or typeInto, and reads back the outcome or
 * the requests the dev server recorded. DI, the currency symbol and the cart animation clock
 * outlive a single test, so TearDown puts them back.
 */
#pragma once

// The program's ERP router with its navigator in a shown window over tools/devserver, the signed-in
// user's codes, and a pusher that keeps what a pushed page closed with: what the transfer goods
// pages' tests share.

#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/ui/add_to_cart_animation_manager.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_test_users.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/component/toast.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {

// What a pushed route closed with; `done` once it closed.
struct TransferPushOutcome {
    // Needed beside `result`, which is empty both while the page is open and after it closed
    // without a value.
    bool done = false;
    std::optional<QVariant> result;
};

// A test body starts with a stack of one route, the placeholder editor; whatever it leaves above
// that is popped in TearDown.
class TransferPickingTest : public ErpApiTest {
protected:
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }

    void SetUp() override {
        ErpApiTest::SetUp();
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        AddToCartAnimationManager::setManualClock(true);
        // Read before the test body runs, because setCurrencyDigits overwrites the shared symbol
        // and TearDown has to write this one back.
        savedSymbol = config_module::Config::symbol();
        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        // the editor that opens these pages stands in as the first page
        ErpRoutePages pages;
        pages["TransferStockCreateRoute"] = [](const core_module::PageRouteInfo&) -> QWidget* {
            auto* editor = new QWidget;
            editor->setObjectName(QStringLiteral("TransferPickingTestEditor"));
            return editor;
        };
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>(std::move(pages))});
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        view = new core_module::RouterView(router, [](std::exception_ptr) {});
        window.layout()->addWidget(view);
        window.show();
        // Qt gives keyboard focus to widgets of the active window, so the window is made active by
        // hand.
        QApplication::setActiveWindow(&window);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("TransferStockCreateRoute")));
        // The page is built after push returns; waiting here keeps a test's own push from racing
        // the editor.
        ASSERT_TRUE(pavu_test::spinUntil([&] {
            return view->currentPage() && view->currentPage()->objectName() == "TransferPickingTestEditor";
        }));
    }
    void TearDown() override {
        while (router->stack().size() > 1) router->pop();
        // Popped pages that used deleteLater go only when their DeferredDelete events are
        // delivered, so these are sent by hand on each pass while the view and DI are still alive.
        pavu_test::spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return router->stack().size() <= 1;
        });
        // Flights are cleared while the clock is still manual, so none left over starts to run in
        // real time.
        AddToCartAnimationManager::clear();
        AddToCartAnimationManager::setManualClock(false);
        delete view;
        // With no toast on screen this deletes null, which does nothing.
        delete core_module::detail::currentToast();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config_module::Config::setSymbol(savedSymbol);
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<service_module::UserOpenService>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        ErpApiTest::TearDown();
    }

    // Pushes the route and keeps what its page closes with.
    std::shared_ptr<TransferPushOutcome> pushKeeping(core_module::PageRouteInfo route) {
        // Shared by the caller and the coroutine, so it stays valid whichever of them finishes
        // first.
        auto outcome = std::make_shared<TransferPushOutcome>();
        // The task handle is dropped on return and the coroutine runs on, so the caller gets the
        // outcome while the page is still open and must spin until `done`.
        auto keeping = keepResult(navigator, std::move(route), outcome);
        (void)keeping;
        return outcome;
    }
    template <class Page>
    Page* currentPage() const {
        // Null both when there is no page and when the top page has another type.
        return qobject_cast<Page*>(view->currentPage());
    }
    // The page of that type, once it is on top.
    template <class Page>
    Page* waitForPage() {
        Page* page = nullptr;
        // On a timeout this records a failure without ending the test, and null is returned;
        // callers check before use.
        EXPECT_TRUE(pavu_test::spinUntil([&] { return (page = currentPage<Page>()) != nullptr; }));
        return page;
    }
    // The newest widget of that type shown in the window (sheets are layers over the page).
    template <class W>
    W* shownWidget() const {
        // Later matches overwrite earlier ones, so the last visible child in findChildren order
        // wins; null when none is visible.
        W* found = nullptr;
        for (W* widget : window.findChildren<W*>())
            if (widget->isVisibleTo(&window)) found = widget;
        return found;
    }
    // On screen and laid out, as the user sees it.
    bool shown(QWidget* widget) const {
        return widget && widget->isVisibleTo(&window) && !widget->size().isEmpty();
    }
    // Taps until the condition holds: a tap within the guard's 150 ms of the last is ignored.
    static bool tapUntil(const std::function<QWidget*()>& control, const std::function<bool()>& condition) {
        // The condition is checked before the tap, so a control whose tap already worked is not
        // tapped again. The control is looked up on each pass because a rebuild may have replaced
        // the widget.
        return pavu_test::spinUntil([&] {
            if (!condition())
                if (QWidget* c = control()) erpClick(c);
            return condition();
        });
    }
    static void typeInto(QLineEdit* box, const QString& text) {
        QApplication::setActiveWindow(box->window());
        box->setFocus();
        // With everything selected, the first typed key replaces the old text. Empty text types no
        // key at all, so Backspace has to remove the selection instead.
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
    void savePicture(const char* name) {
        const auto path = pavu_test::binaryDir() / name;
        window.grab().save(QString::fromStdString(path.string()));
    }
    void setCurrencyDigits(int digits) {
        // Changes a copy, so the symbol's other settings stay as they were.
        config_module::SymbolConfig symbol = config_module::Config::symbol();
        symbol.decimalDigits = digits;
        config_module::Config::setSymbol(symbol);
    }
    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        // Paths are given without the "/api" prefix and must match in full; requests come back in
        // the order recorded.
        for (const auto& r : server.requests())
            if (r.path == "/api" + path) found.push_back(r);
        return found;
    }
    // The next `times` requests of the path answer this body (all of them with -1).
    void answering(const std::string& path, const std::string& body, int times = -1) {
        devserver::Fault fault;
        fault.path = "/api" + path;
        fault.body = body;
        fault.times = times;
        server.addFault(fault);
    }

    std::shared_ptr<ErpTestUsers> users = std::make_shared<ErpTestUsers>();
    config_module::SymbolConfig savedSymbol;
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    core_module::RouterView* view = nullptr;

private:
    // Static with its parameters by value: the coroutine frame owns them, so nothing dangles once
    // pushKeeping has returned.
    static QCoro::Task<> keepResult(std::shared_ptr<core_module::AppNavigator> navigator,
                                    core_module::PageRouteInfo route,
                                    std::shared_ptr<TransferPushOutcome> outcome) {
        auto pushing = navigator->push(std::move(route));
        // The result is stored before `done` is set, so whoever sees `done` reads the final
        // result.
        outcome->result = co_await std::move(pushing);
        outcome->done = true;
    }
};

}  // namespace erp_module::test
