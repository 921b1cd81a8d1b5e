/*
 * Gives the cart list's route arguments a readable text and packs them into a route under the cart
 * list's name.
 */
#include "erp_module/src/goods_picking/screen/cart_list_route.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

// Lines appear as a count only, which keeps the text short for a long cart.
QString CartListRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)},
                     {"items", QString::number(items.size())},
                     {"customerId", QString::number(customerId)},
                     {"foreignCurrencySymbol", core_module::routeArgsValue(foreignCurrencySymbol)},
                     {"priceGradeId", core_module::routeArgsValue(priceGradeId)}});
}

// Taken by value, so a caller can move its lines in.
core_module::PageRouteInfo cartListRoute(CartListRouteArgs args) {
    return core_module::argsRoute(kCartListRouteName, std::move(args));
}

}  // namespace erp_module
