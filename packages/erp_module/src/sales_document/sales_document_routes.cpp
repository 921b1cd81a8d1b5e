/*
 * Builds the routes that open the four sales document details, each carrying the document's id in
 * its own argument type, and the text form of those arguments. The four public functions differ
 * only in the argument type and route name they hand to one shared template.
 */
#include "erp_module/src/sales_document/sales_document_routes.h"

#include "core_module/src/router/route_args.h"

#include <utility>

namespace erp_module {

namespace {

// Args needs an id member; its other fields keep their defaults, so a sales order opened this way
// has the type SO_SALE_ORDER.
template <class Args>
core_module::PageRouteInfo documentDetailRoute(const char* routeName, int64_t id) {
    Args args;
    args.id = id;
    return core_module::argsRoute(routeName, std::move(args));
}

}  // namespace

QString erpDocumentDetailArgsText(const char* className, int64_t id, const std::optional<QString>& key) {
    return core_module::routeArgsText(
        className, {{"id", QString::number(id)}, {"key", core_module::routeArgsValue(key)}});
}

// Overridden because this class has a type as well, written between id and key.
QString SalesOrdersDetailRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"id", QString::number(id)}, {"type", type}, {"key", core_module::routeArgsValue(key)}});
}

core_module::PageRouteInfo salesOrdersDetailRoute(int64_t id) {
    return documentDetailRoute<SalesOrdersDetailRouteArgs>(kSalesOrdersDetailRouteName, id);
}

core_module::PageRouteInfo deliveryOrderDetailRoute(int64_t id) {
    return documentDetailRoute<DeliveryOrderDetailRouteArgs>(kDeliveryOrderDetailRouteName, id);
}

core_module::PageRouteInfo invoiceDetailRoute(int64_t id) {
    return documentDetailRoute<InvoiceDetailRouteArgs>(kInvoiceDetailRouteName, id);
}

core_module::PageRouteInfo receivePaymentDetailRoute(int64_t id) {
    return documentDetailRoute<ReceivePaymentDetailRouteArgs>(kReceivePaymentDetailRouteName, id);
}

}  // namespace erp_module
