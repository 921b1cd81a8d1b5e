/*
 * Renders each route argument set as text, passing its class name and its fields, with key last,
 * to routeArgsText().
 */
#include "erp_module/src/goods/screen/goods_routes.h"

namespace erp_module {

QString GoodsDetailRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"goodsID", QString::number(goodsID)}, {"key", core_module::routeArgsValue(key)}});
}

QString GoodsPriceInventoryRouteArgs::toString() const {
    // The goods is reduced to a fixed text that only tells whether one is set; its contents don't
    // appear.
    return core_module::routeArgsText(
        kClassName, {{"goodsInfo",
                      goodsInfo ? QStringLiteral("Instance of 'GoodsInfoV3Entity'") : QStringLiteral("null")},
                     {"key", core_module::routeArgsValue(key)}});
}

QString GoodsCreateEditRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"goodsId", core_module::routeArgsValue(goodsId)},
                                                   {"key", core_module::routeArgsValue(key)}});
}

}  // namespace erp_module
