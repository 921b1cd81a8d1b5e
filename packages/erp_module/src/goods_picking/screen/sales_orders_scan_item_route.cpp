/*
 * Wraps the scan page's arguments in a route under its registered name and gives them a readable
 * text form.
 */
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_route.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

// The lines appear only as their number, so two of them print as "skuItems: 2" whatever they
// contain.
QString SalesOrdersScanItemRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"customerID", QString::number(customerID)},
                     {"foreignCurrencySymbol", core_module::routeArgsValue(foreignCurrencySymbol)},
                     {"skuItems", QString::number(skuItems.size())},
                     {"warehouseId", QString::number(warehouseId)},
                     {"warehouse", warehouse},
                     {"rate", rate},
                     {"priceGradeId", core_module::routeArgsValue(priceGradeId)},
                     {"key", core_module::routeArgsValue(key)}});
}

// The arguments are taken by value and moved on, so a caller that moves them in avoids copying the
// list of lines.
core_module::PageRouteInfo salesOrdersScanItemRoute(SalesOrdersScanItemRouteArgs args) {
    return core_module::argsRoute(kSalesOrdersScanItemRouteName, std::move(args));
}

}  // namespace erp_module
