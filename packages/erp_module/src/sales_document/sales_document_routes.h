#pragma once

// The routes of the sales documents' lists, editors and details. Lists and editors are pushed by
// name here; their pages declare their own argument classes where they take any. A detail
// route carries the document's id.

#include "core_module/src/router/route.h"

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

// The id of the document a detail page shows; "Name{id: 12, key: null}".
struct ErpDocumentDetailRouteArgs : core_module::RouteArgs {
    static constexpr bool kHasDefault = false;
    int64_t id = 0;
    std::optional<QString> key;
    QString toString() const override;
};

struct SalesOrdersDetailRouteArgs : ErpDocumentDetailRouteArgs {
    static constexpr const char* kClassName = "SalesOrdersDetailRouteArgs";
    QString type = QStringLiteral("SO_SALE_ORDER");
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct DeliveryOrderDetailRouteArgs : ErpDocumentDetailRouteArgs {
    static constexpr const char* kClassName = "DeliveryOrderDetailRouteArgs";
    QString className() const override { return kClassName; }
};

struct InvoiceDetailRouteArgs : ErpDocumentDetailRouteArgs {
    static constexpr const char* kClassName = "InvoiceDetailRouteArgs";
    QString className() const override { return kClassName; }
};

struct ReceivePaymentDetailRouteArgs : ErpDocumentDetailRouteArgs {
    static constexpr const char* kClassName = "ReceivePaymentDetailRouteArgs";
    QString className() const override { return kClassName; }
};

core_module::PageRouteInfo salesOrdersDetailRoute(int64_t id);
core_module::PageRouteInfo deliveryOrderDetailRoute(int64_t id);
core_module::PageRouteInfo invoiceDetailRoute(int64_t id);
core_module::PageRouteInfo receivePaymentDetailRoute(int64_t id);

}  // namespace erp_module
