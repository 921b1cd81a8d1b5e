/*
 * Renders the route arguments as text; the key and the optional fields go through routeArgsValue,
 * while id, a plain string, is passed on as it is.
 */
#include "pos_module/src/screen/refund_edit/refund_edit_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

QString PosRefundEditRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"key", core_module::routeArgsValue(key)},
                                                   {"id", id},
                                                   {"goodsQtyMap", core_module::routeArgsValue(goodsQtyMap)},
                                                   {"serverTime", core_module::routeArgsValue(serverTime)}});
}

}  // namespace pos_module
