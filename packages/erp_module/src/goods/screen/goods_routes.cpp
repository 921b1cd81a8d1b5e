#include "erp_module/src/goods/screen/goods_routes.h"

namespace erp_module {

QString GoodsDetailRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"goodsID", QString::number(goodsID)}, {"key", erpRouteArgsValue(key)}});
}

QString GoodsPriceInventoryRouteArgs::toString() const {
    return erpRouteArgsText(
        kClassName, {{"goodsInfo",
                      goodsInfo ? QStringLiteral("Instance of 'GoodsInfoV3Entity'") : QStringLiteral("null")},
                     {"key", erpRouteArgsValue(key)}});
}

QString GoodsCreateEditRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"goodsId", erpRouteArgsValue(goodsId)}, {"key", erpRouteArgsValue(key)}});
}

}  // namespace erp_module
