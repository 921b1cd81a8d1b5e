/*
 * Puts an API service and a navigator over a real window into DI before a test and takes both out
 * afterwards. Three routes lie on the stack from the start, so a pop has somewhere to go and
 * `topRoute` can show it. Fired transfer events leave their ids in `announced`, while `failing`
 * arranges server refusals and `requestsTo` reads back what was sent.
 */
#pragma once

// The dev server, its ApiService and a navigator in DI over a shown window, a listener of the transfer
// event and the toast now shown, for the transfer blocs' tests.

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_order_create_or_edit_event.h"
#include "erp_module/test/erp_api_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

namespace erp_module::test {

// Empty both when no toast is up and when the current one is not a QLabel, as qobject_cast yields
// null for either.
inline QString transferStockToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

class TransferStockBlocTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        window.resize(800, 600);
        window.show();
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        // The order matters: the create route ends on top, with TransferStockRoute right below it
        // for a pop to reveal.
        for (const char* page : {"DashboardRoute", "TransferStockRoute", "TransferStockCreateRoute"})
            (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(page)));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        events = core_module::EventHub::on<TransferStockOrderCreateOrEditEvent>().listen(
            [this](const TransferStockOrderCreateOrEditEvent& e) { announced.push_back(e.id); });
        // A toast left by an earlier test would otherwise be read as this one's; deleting null
        // does nothing.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        // The listener captures `this` and writes to `announced`, so it ends before the members
        // are destroyed.
        events.cancel();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        ErpApiTest::TearDown();
    }

    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == "/api" + path) found.push_back(r);
        return found;
    }
    // The message goes into the JSON text unescaped, so it must hold no quote or backslash.
    void failing(const std::string& path, const std::string& message, const std::string& code = "0") {
        devserver::Fault fault;
        fault.path = "/api" + path;
        fault.body = R"({"code":")" + code + R"(","message":")" + message + R"(","info":null})";
        server.addFault(fault);
    }
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }

    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
    core_module::StreamSubscription events;
    std::vector<int64_t> announced;
};

}  // namespace erp_module::test
