/*
 * Writes the route's arguments as text, the key first and then the goods id, through the shared
 * route helpers.
 */
#include "pos_module/src/screen/goods/spec/goods_mul_spec_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

QString GoodsMulSpecRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"key", core_module::routeArgsValue(key)},
                                                   {"goodsId", core_module::routeArgsValue(goodsId)}});
}

}  // namespace pos_module
