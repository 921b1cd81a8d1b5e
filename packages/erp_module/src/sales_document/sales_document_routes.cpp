#include "erp_module/src/sales_document/sales_document_routes.h"

#include "erp_module/src/route/erp_route_args.h"

#include <utility>

namespace erp_module {

namespace {

template <class Args>
core_module::PageRouteInfo documentDetailRoute(const char* routeName, int64_t id) {
    Args args;
    args.id = id;
    return erpRoute(routeName, std::move(args));
}

}  // namespace

QString erpDocumentDetailArgsText(const char* className, int64_t id, const std::optional<QString>& key) {
    return erpRouteArgsText(className, {{"id", QString::number(id)}, {"key", erpRouteArgsValue(key)}});
}

QString SalesOrdersDetailRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"id", QString::number(id)}, {"type", type}, {"key", erpRouteArgsValue(key)}});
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
