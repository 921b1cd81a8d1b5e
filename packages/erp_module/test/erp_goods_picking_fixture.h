#pragma once

// The dev server and its ApiService in DI, a shown window with the application's navigator in which
// the picking sheets open, and the English texts, for the goods picking tests.

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/common/route_host.h"
#include "erp_module/test/erp_api_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

namespace erp_module::test {

class GoodsPickingTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
        QApplication::setActiveWindow(&window);
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    // The next `times` requests of the path answer this body (all of them with -1).
    void answering(const std::string& path, const std::string& body, int times = -1,
                   std::string bodyContains = "") {
        devserver::Fault fault;
        fault.path = "/api" + path;
        fault.body = body;
        fault.times = times;
        fault.bodyContains = std::move(bodyContains);
        server.addFault(fault);
    }
    // The number of layers over the home page: sheets now open.
    std::size_t openLayers() const { return root->stack().size() - 1; }

    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

}  // namespace erp_module::test
