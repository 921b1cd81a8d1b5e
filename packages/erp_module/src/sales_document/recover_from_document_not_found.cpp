/*
 * Handles the server's answer that a sales document no longer exists: shows the error's message,
 * fires the list refresh event of that document kind and takes the user off the dead page. How far
 * back to go is decided from the names on the navigator's route stack. An editor or detail lying
 * directly over a document detail loses only the top page; otherwise the stack is popped towards
 * the kind's list or the dashboard. Errors with another code pass through untouched, so the caller
 * can handle them itself.
 */
#include "erp_module/src/sales_document/recover_from_document_not_found.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "zq_http_kit/src/api_error.h"

namespace erp_module {

namespace {

const QString kRecoverDashboardRoute = QStringLiteral("DashboardRoute");

QString recoverListRoute(DocumentModule module) {
    switch (module) {
        case DocumentModule::salesOrder:
            return QString::fromLatin1(kSalesOrdersRouteName);
        case DocumentModule::deliveryOrder:
            return QString::fromLatin1(kDeliveryListRouteName);
        case DocumentModule::invoice:
            return QString::fromLatin1(kInvoiceListRouteName);
        case DocumentModule::receivePayment:
            return QStringLiteral("ReceivePaymentListRoute");
    }
    // Reached only by a value outside the four enumerators; the dashboard then serves as the
    // target.
    return kRecoverDashboardRoute;
}

void recoverRefreshList(DocumentModule module) {
    switch (module) {
        case DocumentModule::salesOrder:
            core_module::EventHub::fire(SalesRefreshEvent{});  // no criteria, clearAll false
            return;
        case DocumentModule::deliveryOrder:
            core_module::EventHub::fire(DeliveryListRefreshEvent{});
            return;
        case DocumentModule::invoice:
            core_module::EventHub::fire(InvoiceListRefreshEvent{});
            return;
        case DocumentModule::receivePayment:
            core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
            return;
    }
}

// Lists the names bottom first, the order isDocumentOpenedFromDetail expects.
QStringList recoverRootRouteNames(const core_module::AppNavigator& navigator) {
    QStringList names;
    for (const auto& route : navigator.router().stack()) names << core_module::routeNameText(route.get());
    return names;
}

}  // namespace

// The order matters: documentDetailRouteNames takes the first four entries as the details, so a
// new detail name has to go before the editors and the count there has to follow.
const QStringList& documentRouteNames() {
    static const QStringList names = {QString::fromLatin1(kSalesOrdersDetailRouteName),
                                      QString::fromLatin1(kDeliveryOrderDetailRouteName),
                                      QString::fromLatin1(kInvoiceDetailRouteName),
                                      QStringLiteral("ReceivePaymentDetailRoute"),
                                      QString::fromLatin1(kSalesOrdersCreationRouteName),
                                      QString::fromLatin1(kDeliveryCreationRouteName),
                                      QString::fromLatin1(kInvoiceEditRouteName),
                                      QStringLiteral("ReceivePaymentEditRoute")};
    return names;
}

const QStringList& documentDetailRouteNames() {
    static const QStringList names = documentRouteNames().mid(0, 4);
    return names;
}

bool isDocumentOpenedFromDetail(const QStringList& routeNames) {
    const auto n = routeNames.size();
    // With InvoiceListRoute, InvoiceDetailRoute, InvoiceEditRoute the last two names are editor
    // over detail, so true; with InvoiceListRoute, InvoiceDetailRoute the name below is a list, so
    // false. The kinds need not agree: a delivery detail over an order detail counts too.
    return n >= 2 && documentRouteNames().contains(routeNames[n - 1]) &&
           documentDetailRouteNames().contains(routeNames[n - 2]);
}

bool recoverFromDocumentNotFound(const zq_http_kit::APIError& error, DocumentModule module) {
    if (error.code != kDocumentNotFoundCode) return false;
    core_module::showToast(QString::fromStdString(error.message));
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Read before the refresh event is fired, so the choice rests on the stack as it stood when
    // the error came in.
    const bool fromDetail = navigator && isDocumentOpenedFromDetail(recoverRootRouteNames(*navigator));
    recoverRefreshList(module);
    // Without a navigator the message and the refresh have still happened, so the error counts as
    // handled.
    if (!navigator) return true;
    // The detail underneath may belong to another document that still exists, so it is kept.
    if (fromDetail)
        navigator->pop();
    else
        navigator->popUntilMatchRouteNames({recoverListRoute(module), kRecoverDashboardRoute});
    return true;
}

}  // namespace erp_module
