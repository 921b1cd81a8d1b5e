/*
 * Runs a small app shell in one window for each test: a local HTTP server, an ApiService
 * registered against it and a RouterView whose current page the tests read. A test calls open() to
 * push a route and wait for its widget, acts on it, then reads saves() for what reached the server
 * and refreshed for the events heard since SetUp. The DI container is shared by the whole process,
 * so TearDown takes out the two services that SetUp registers.
 */
#pragma once

// The program's router with the ERP binding over a shown window, tools/devserver (its sub-task
// save stand-in) and the toasts, with a plain page underneath; the visit bus's refreshes counted.

#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/visit/bloc/visit_event_hub.h"
#include "erp_module/test/erp_served_sheet_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/common/route_host.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/visit_task_stand_in.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace erp_module::test {

inline constexpr const char* kVisitFormBasePage = "VisitProcessRoute";     // the page the form opens over
inline constexpr const char* kVisitFormSubTaskScreen = "RarizUziveRoute";  // stands for a sub-task's screen
inline constexpr const char* kVisitFormSavePath = "/api/salesman/jdeTask/subTaskSave";

class ErpVisitFormTest : public ::testing::Test {
protected:
    // Runs once before the first test of a suite, while SetUp runs again for each test. A derived
    // suite that declares its own SetUpTestSuite hides this one and has to call it.
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }

    void SetUp() override {
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        // The server has to be up first, because baseUrl() is read for the ApiService right below.
        ASSERT_GT(server.start(), 0);
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        ErpRoutePages pages;
        // The route name doubles as the object name, which is what onBasePage() compares.
        const auto standIn = [](const core_module::PageRouteInfo& route) -> QWidget* {
            auto* page = new QLabel(route.routeName());
            page->setObjectName(route.routeName());
            return page;
        };
        pages[kVisitFormBasePage] = standIn;
        pages[kVisitFormSubTaskScreen] = standIn;
        // The virtual call works because gtest calls SetUp after construction, so a derived
        // suite's override is reached.
        for (const char* name : extraStandIns()) pages[name] = standIn;
        // The page map is moved into the binding here, so further pages have to be added above.
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>(std::move(pages))});
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        view = new core_module::RouterView(router, [](std::exception_ptr) {});
        window.layout()->addWidget(view);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kVisitFormBasePage)));
        // The task from push() is dropped, so the wait looks at the page on view instead.
        pavu_test::spinUntil([&] { return onBasePage(); });
        refreshes = VisitEventHub::on<ProcessDataRefreshEvent>().listen(
            [this](const VisitBusEvent<ProcessDataRefreshEvent>&) { ++refreshed; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it goes first. Closing the pages below then no
        // longer changes the count.
        refreshes.cancel();
        core_module::ToastUtils::dismissLoading();
        while (router->stack().size() > 1) router->pop();
        delete view;
        delete core_module::detail::currentToast();
        // Carries out pending deleteLater() calls now, while the services are still registered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        server.stop();
    }

    // Further routes a suite sees as plain pages.
    virtual std::vector<const char*> extraStandIns() const { return {}; }
    // Pushes the route and answers its page once shown.
    template <class Page>
    Page* open(core_module::PageRouteInfo route) {
        (void)navigator->push(std::move(route));
        pavu_test::spinUntil([&] { return qobject_cast<Page*>(view->currentPage()) != nullptr; });
        // The cast is repeated after the wait and gives nullptr if the page did not come in time.
        return qobject_cast<Page*>(view->currentPage());
    }
    bool onBasePage() const {
        return view->currentPage() && view->currentPage()->objectName() == QLatin1String(kVisitFormBasePage);
    }
    // The sub-task saves as sent, keys in their order.
    std::vector<std::string> saves() {
        std::vector<std::string> bodies;
        // ordered_json keeps the keys as they were sent, where plain json would sort them. The
        // dump drops optional spaces: {"b": 1, "a": 2} becomes {"b":1,"a":2}.
        for (const auto& body : server.visitTasks().savedBodies())
            bodies.push_back(nlohmann::ordered_json::parse(body).dump());
        return bodies;
    }

    devserver::DevServer server;
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    // The window becomes its parent through the layout, but TearDown deletes it earlier, while
    // router and navigator still live.
    core_module::RouterView* view = nullptr;
    ErpToastCounter toasts;
    core_module::StreamSubscription refreshes;
    int refreshed = 0;
};

}  // namespace erp_module::test
