/*
 * Wraps the picker's arguments into a named route and gives them a short text form.
 */
#include "erp_module/src/goods_picking/screen/goods_orders_route.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

// Sums up the parameter by its line count and the callback by whether it is set, so no goods data
// enters the text.
QString GoodsOrdersRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)},
                     {"param", QStringLiteral("GoodsOrdersParameter(lines: %1)").arg(param.skuList.size())},
                     {"onCompleted", onCompleted ? QStringLiteral("Closure") : QStringLiteral("null")}});
}

core_module::PageRouteInfo goodsOrdersRoute(GoodsOrdersRouteArgs args) {
    return core_module::argsRoute(kGoodsOrdersRouteName, std::move(args));
}

}  // namespace erp_module
