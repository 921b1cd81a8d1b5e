/*
 * Holds the ERP's route names and paths as two constant tables and maps each menu item to the
 * route it opens. The tables are handed out as spans over static storage, so callers can keep them
 * without copying. A menu entry carries a function that makes the route object and the route name
 * as text, so the name can be compared without making a route.
 */
#include "erp_module/src/router/erp_route_table.h"
#include "erp_module/src/goods/screen/goods_routes.h"
#include "erp_module/src/route/erp_frame_routes.h"

#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/other_stock/screen/other_stock_routes.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_routes.h"

#include <iterator>

namespace erp_module {

namespace {

// A row with a single value gives only the route name and no path. Page builders are looked up by
// route name, so a name here has to match its key in ErpRoutePages exactly, including names that
// do not end in "Route".
constexpr ErpRouteRow kErpRootRouteRows[] = {
    {"CustomerDetailRoute", "/customersDetail"},
    {"CustomerEditorRoute", "/customerEditor"},
    {"SalesOrdersDetailRoute", "/salesDetail"},
    {"GoodsDetailRoute", "/goodsDetail"},
    {"GoodsPriceInventoryRoute", "/goodsPriceInventory"},
    {"GoodsCreateEditRoute", "/goodsCreateEdit"},
    {"SalesOrdersCreationRoute"},
    {"GoodsOrdersRoute"},
    {"CartListRoute"},
    {"CustomerSelectorRoute"},
    {"SalesOrdersScanItemRoute", "/salesOrdersScanItemRoute"},
    {"ShippingAddressEditRoute"},
    {"MoreEditRoute"},
    {"DeliveryListRoute"},
    {"DeliveryOrderDetailRoute"},
    {"DeliveryCreationRoute"},
    {"InvoiceListRoute"},
    {"ReceivePaymentListRoute"},
    {"TransferStockRoute"},
    {"TransferStockDetailRoute"},
    {"TransferStockCreateRoute"},
    {"TransferStockPickerRoute"},
    {"TransferStockSelectedProductsRoute"},
    {"TransferStockShipRoute"},
    {"CarrierEditRoute"},
    {"TransferStockScanRoute"},
    {"TransferStockSerialEditRoute"},
    {"TransferStockSerialScanRoute"},
    {"TransferStockQtyDetailRoute"},
    {"BatchCreateRoute"},
    {"InvoiceEditRoute"},
    {"InvoiceDetailRoute"},
    {"ReceivePaymentDetailRoute"},
    {"ReceivePaymentEditRoute"},
    {"OtherStockListRoute"},
    {"OtherStockDetailRoute"},
    {"OtherStockEditRoute"},
    {"SalesOrdersRoute"},
    {"GoodsManagerRoute"},
    {"CustomerRoute"},
    {"DashboardRoute", "/erp"},
    {"VisitProcessRoute"},
    {"TakePhotoOfStore"},
    {"AddAddressFromTask"},
    {"AdditionalRemarkRoute"},
    {"CheckGoodsDisplay"},
    {"SummaryOfFeedBack"},
    {"SelectLocationRoute"},
    {"CustomFormRoute"},
    {"RarizUziveRoute"},
};
// Adding or dropping a row stops the build until this number is changed as well, so a row cannot
// vanish unnoticed. A misspelt name still compiles.
static_assert(std::size(kErpRootRouteRows) == 50);

// The pages that can stand inside the dashboard. HomeRoute and MenuRoute appear only here; the
// other ten are root rows too, so a rename has to be made in both tables.
constexpr const char* kErpDashboardTabRouteNames[] = {
    "HomeRoute",           "SalesOrdersRoute",      "TransferStockRoute",  "GoodsManagerRoute",
    "CustomerRoute",       "DeliveryListRoute",     "InvoiceListRoute",    "ReceivePaymentListRoute",
    "OtherStockListRoute", "OtherStockDetailRoute", "OtherStockEditRoute", "MenuRoute",
};
static_assert(std::size(kErpDashboardTabRouteNames) == 12);

}  // namespace

// The span takes its length from the array, so callers follow the table when it grows.
std::span<const ErpRouteRow> erpRootRoutes() {
    return kErpRootRouteRows;
}

std::span<const char* const> erpDashboardTabRoutes() {
    return kErpDashboardTabRouteNames;
}

// Each of the nine enumerators has a case. A new one added without a case still compiles, falls to
// the default and gives none, so the menu item would have no route.
std::optional<ErpMenuRoute> erpMenuRoute(ErpMenuItem item) {
    switch (item) {
        case ErpMenuItem::sales:
            // The route is wrapped in a function so that a fresh PageRouteInfo is made at each
            // call. The name inside it and routeName come from the same constant and must stay
            // equal.
            return ErpMenuRoute{
                [] { return core_module::PageRouteInfo(QString::fromLatin1(kSalesOrdersRouteName)); },
                QString::fromLatin1(kSalesOrdersRouteName)};
        case ErpMenuItem::product:
            return ErpMenuRoute{
                [] { return core_module::PageRouteInfo(QString::fromLatin1(kGoodsManagerRouteName)); },
                QString::fromLatin1(kGoodsManagerRouteName)};
        case ErpMenuItem::customer:
            // Goes through customerRoute() instead of building PageRouteInfo from the bare name,
            // as the entries without arguments around it do.
            return ErpMenuRoute{[] { return customerRoute(); }, QString::fromLatin1(kCustomerRouteName)};
        case ErpMenuItem::transferStock:
            return ErpMenuRoute{
                [] { return core_module::PageRouteInfo(QString::fromLatin1(kTransferStockRouteName)); },
                QString::fromLatin1(kTransferStockRouteName)};
        case ErpMenuItem::deliveries:
            return ErpMenuRoute{
                [] { return core_module::PageRouteInfo(QString::fromLatin1(kDeliveryListRouteName)); },
                QString::fromLatin1(kDeliveryListRouteName)};
        case ErpMenuItem::invoices:
            return ErpMenuRoute{
                [] { return core_module::PageRouteInfo(QString::fromLatin1(kInvoiceListRouteName)); },
                QString::fromLatin1(kInvoiceListRouteName)};
        case ErpMenuItem::receivePayment:
            return ErpMenuRoute{
                [] { return core_module::PageRouteInfo(QString::fromLatin1(kReceivePaymentListRouteName)); },
                QString::fromLatin1(kReceivePaymentListRouteName)};
        case ErpMenuItem::otherStockIn:
            // Stock in and stock out share one route name and differ only in the document type
            // passed to otherStockListRoute(). Code that compares routeName alone cannot tell the
            // two items apart.
            return ErpMenuRoute{[] { return otherStockListRoute(OtherStockInDocumentType{}); },
                                QString::fromLatin1(kOtherStockListRouteName)};
        case ErpMenuItem::otherStockOut:
            return ErpMenuRoute{[] { return otherStockListRoute(OtherStockOutDocumentType{}); },
                                QString::fromLatin1(kOtherStockListRouteName)};
        default:
            return std::nullopt;  // each page's change adds its entry
    }
}

}  // namespace erp_module
