/*
 * Reacts to the server's answer that a document no longer exists. It shows the message, fires the
 * refresh event of the affected list and then moves back, either one page to another document's
 * detail or down to the list or dashboard. Every other error is left to the caller through the
 * false result.
 */
#include "erp_module/src/presentation/helper/recover_from_document_not_found.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/presentation/bloc/sales/sales_events.h"
#include "zq_http_kit/src/api_error.h"

#include <QStringList>

namespace erp_module {

namespace {

// Pages that may be left with a single pop: the details and the creation or edit pages.
const QStringList kRecoverDocumentPages = {
    QStringLiteral("SalesOrdersDetailRoute"),   QStringLiteral("DeliveryOrderDetailRoute"),
    QStringLiteral("InvoiceDetailRoute"),       QStringLiteral("ReceivePaymentDetailRoute"),
    QStringLiteral("SalesOrdersCreationRoute"), QStringLiteral("DeliveryCreationRoute"),
    QStringLiteral("InvoiceEditRoute"),         QStringLiteral("ReceivePaymentEditRoute")};
// Pages worth returning to. Creation and edit pages are left out, so a missing document never
// leads back to one by the single pop.
const QStringList kRecoverDetailPages = {
    QStringLiteral("SalesOrdersDetailRoute"), QStringLiteral("DeliveryOrderDetailRoute"),
    QStringLiteral("InvoiceDetailRoute"), QStringLiteral("ReceivePaymentDetailRoute")};

// Invoices and received payments have no list of their own here and go to the dashboard;
// recoverRefreshList likewise fires nothing for them.
QString recoverListRoute(DocumentModule module) {
    if (module == DocumentModule::salesOrder) return QStringLiteral("SalesOrdersRoute");
    if (module == DocumentModule::deliveryOrder) return QStringLiteral("DeliveryListRoute");
    return QStringLiteral("DashboardRoute");
}

void recoverRefreshList(DocumentModule module) {
    if (module == DocumentModule::salesOrder) core_module::EventHub::fire(SalesRefreshEvent{});
    if (module == DocumentModule::deliveryOrder) core_module::EventHub::fire(DeliveryListRefreshEvent{});
}

QString recoverRouteName(const std::shared_ptr<core_module::NavRoute>& route) {
    // The empty name of a missing route or page is in neither list, so it cannot trigger the
    // single pop.
    return route && route->page() ? route->page()->routeName() : QString();
}

void recoverLeavePage(DocumentModule module) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    const auto* router = navigator->currentStackRouter();
    if (router) {
        const auto& stack = router->stack();
        // Dashboard, order list, order detail and delivery detail make n = 4, and one pop shows
        // the order detail again. With three routes or fewer the jump to the list below is used.
        const std::size_t n = stack.size();
        // a detail opened from another detail goes back to that one
        if (n > 3 && kRecoverDocumentPages.contains(recoverRouteName(stack[n - 1])) &&
            kRecoverDetailPages.contains(recoverRouteName(stack[n - 2]))) {
            navigator->pop();
            return;
        }
    }
    // The dashboard is named as well, for a stack that does not hold the list.
    navigator->popUntilMatchRouteNames({recoverListRoute(module), QStringLiteral("DashboardRoute")});
}

}  // namespace

bool recoverFromDocumentNotFound(const zq_http_kit::APIError& error, DocumentModule module) {
    if (error.code != kDocumentNotFoundCode) return false;
    core_module::showToast(QString::fromStdString(error.message));
    recoverRefreshList(module);
    recoverLeavePage(module);
    return true;
}

}  // namespace erp_module
