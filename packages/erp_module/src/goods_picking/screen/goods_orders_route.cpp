#include "erp_module/src/goods_picking/screen/goods_orders_route.h"

#include "erp_module/src/route/erp_route_args.h"

namespace erp_module {

QString GoodsOrdersRouteArgs::toString() const {
    return erpRouteArgsText(
        kClassName, {{"key", erpRouteArgsValue(key)},
                     {"param", QStringLiteral("GoodsOrdersParameter(lines: %1)").arg(param.skuList.size())},
                     {"onCompleted", onCompleted ? QStringLiteral("Closure") : QStringLiteral("null")}});
}

core_module::PageRouteInfo goodsOrdersRoute(GoodsOrdersRouteArgs args) {
    return erpRoute(kGoodsOrdersRouteName, std::move(args));
}

}  // namespace erp_module
