#include "erp_module/src/goods_picking/screen/cart_list_route.h"

#include "erp_module/src/route/erp_route_args.h"

namespace erp_module {

QString CartListRouteArgs::toString() const {
    return erpRouteArgsText(kClassName, {{"key", erpRouteArgsValue(key)},
                                         {"items", QString::number(items.size())},
                                         {"customerId", QString::number(customerId)},
                                         {"foreignCurrencySymbol", erpRouteArgsValue(foreignCurrencySymbol)},
                                         {"priceGradeId", erpRouteArgsValue(priceGradeId)}});
}

core_module::PageRouteInfo cartListRoute(CartListRouteArgs args) {
    return erpRoute(kCartListRouteName, std::move(args));
}

}  // namespace erp_module
