#pragma once

// The routes of the sales documents' lists, editors and details. Lists and editors are pushed by
// name here; their pages declare their own argument classes where they take any. A detail
// route carries the document's id.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace erp_module {

inline constexpr const char* kSalesOrdersRouteName = "SalesOrdersRoute";
inline constexpr const char* kSalesOrdersCreationRouteName = "SalesOrdersCreationRoute";
inline constexpr const char* kSalesOrdersDetailRouteName = "SalesOrdersDetailRoute";
inline constexpr const char* kDeliveryListRouteName = "DeliveryListRoute";
inline constexpr const char* kDeliveryCreationRouteName = "DeliveryCreationRoute";
inline constexpr const char* kDeliveryOrderDetailRouteName = "DeliveryOrderDetailRoute";
inline constexpr const char* kInvoiceListRouteName = "InvoiceListRoute";
inline constexpr const char* kInvoiceEditRouteName = "InvoiceEditRoute";
inline constexpr const char* kInvoiceDetailRouteName = "InvoiceDetailRoute";
inline constexpr const char* kReceivePaymentListRouteName = "ReceivePaymentListRoute";
inline constexpr const char* kReceivePaymentDetailRouteName = "ReceivePaymentDetailRoute";

// The text form of a detail page's arguments, "Name{id: 12, key: null}".
QString erpDocumentDetailArgsText(const char* className, int64_t id, const std::optional<QString>& key);

// The id of the document a detail page shows.
template <core_module::TemplateText Name>
struct ErpDocumentDetailRouteArgs : core_module::NamedRouteArgs<Name, false> {
    int64_t id = 0;
    QString toString() const override { return erpDocumentDetailArgsText(this->kClassName, id, this->key); }
};

struct SalesOrdersDetailRouteArgs : ErpDocumentDetailRouteArgs<"SalesOrdersDetailRouteArgs"> {
    QString type = QStringLiteral("SO_SALE_ORDER");
    QString toString() const override;
};

struct DeliveryOrderDetailRouteArgs : ErpDocumentDetailRouteArgs<"DeliveryOrderDetailRouteArgs"> {};
struct InvoiceDetailRouteArgs : ErpDocumentDetailRouteArgs<"InvoiceDetailRouteArgs"> {};
struct ReceivePaymentDetailRouteArgs : ErpDocumentDetailRouteArgs<"ReceivePaymentDetailRouteArgs"> {};

core_module::PageRouteInfo salesOrdersDetailRoute(int64_t id);
core_module::PageRouteInfo deliveryOrderDetailRoute(int64_t id);
core_module::PageRouteInfo invoiceDetailRoute(int64_t id);
core_module::PageRouteInfo receivePaymentDetailRoute(int64_t id);

}  // namespace erp_module
