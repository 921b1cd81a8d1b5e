#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_route.h"

#include "erp_module/src/route/erp_route_args.h"

namespace erp_module {

QString SalesOrdersScanItemRouteArgs::toString() const {
    return erpRouteArgsText(kClassName, {{"customerID", QString::number(customerID)},
                                         {"foreignCurrencySymbol", erpRouteArgsValue(foreignCurrencySymbol)},
                                         {"skuItems", QString::number(skuItems.size())},
                                         {"warehouseId", QString::number(warehouseId)},
                                         {"warehouse", warehouse},
                                         {"rate", rate},
                                         {"priceGradeId", erpRouteArgsValue(priceGradeId)},
                                         {"key", erpRouteArgsValue(key)}});
}

core_module::PageRouteInfo salesOrdersScanItemRoute(SalesOrdersScanItemRouteArgs args) {
    return erpRoute(kSalesOrdersScanItemRouteName, std::move(args));
}

}  // namespace erp_module
