#pragma once

// The transfer blocs' fixture (dev server, navigator over a shown window, the toast now shown) with a
// sales order detail on top of the stack, a listener of SalesRefreshEvent and the dialogs now open.

#include "core_module/src/helper/share/share_service.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/test/erp_transfer_stock_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"
#include "zq_http_kit/src/api_error.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace erp_module::test {

inline constexpr int64_t kSalesDetailApprovedOrder = 7001;

class SalesDetailTest : public TransferStockBlocTest {
protected:
    void SetUp() override {
        TransferStockBlocTest::SetUp();
        QApplication::setActiveWindow(&window);
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kSalesOrdersRouteName)));
        (void)navigator->push(salesOrdersDetailRoute(kSalesDetailApprovedOrder));
        refreshes = core_module::EventHub::on<SalesRefreshEvent>().listen(
            [this](const SalesRefreshEvent& e) { refreshed.push_back(e); });
        core_module::ShareService::setInstance(sheet);
    }
    void TearDown() override {
        core_module::ShareService::setInstance(nullptr);
        refreshes.cancel();
        for (auto* route : openDialogs()) route->pop();
        pavu_test::drainPostedEvents();
        TransferStockBlocTest::TearDown();
    }

    // A dialog that asks something (the loading overlay is a layer too, and is left out).
    static bool asksSomething(const core_module::DialogRoute* route) {
        const QWidget* content = route->content();
        return !route->isPopped() && content &&
               (content->objectName() == QLatin1String("SaleOrderInvalidTipDialog") ||
                content->findChild<QWidget*>("confirm") != nullptr);
    }
    std::vector<core_module::DialogRoute*> openDialogs() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<core_module::DialogRoute*> open;
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (asksSomething(route)) open.push_back(route);
        return open;
    }
    core_module::DialogRoute* waitDialog() const {
        core_module::DialogRoute* found = nullptr;
        pavu_test::spinUntil([&] {
            const auto open = openDialogs();
            found = open.empty() ? nullptr : open.back();
            return found != nullptr;
        });
        return found;
    }
    // Clicks the named control of the open dialog's content.
    static void clickIn(core_module::DialogRoute* dialog, const char* name) {
        ASSERT_NE(dialog, nullptr);
        auto* target = dialog->content()->findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << name;
        erpClick(target);
    }
    // The server answers this one path with the envelope of `info`.
    void answering(const std::string& path, const nlohmann::ordered_json& info,
                   std::map<std::string, std::string> query = {}) {
        nlohmann::ordered_json body = {
            {"code", zq_http_kit::kSuccessCode}, {"message", "success"}, {"info", info}};
        server.addFault({.path = "/api" + path, .body = body.dump(), .query = std::move(query)});
    }
    void clearToast() { delete core_module::detail::currentToast(); }

    core_module::StreamSubscription refreshes;
    std::vector<SalesRefreshEvent> refreshed;
    std::shared_ptr<core_module::RecordingShareService> sheet =
        std::make_shared<core_module::RecordingShareService>();
};

}  // namespace erp_module::test
