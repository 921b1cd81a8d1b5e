/*
 * Builds the text form of the route's arguments, the order id followed by the key, which passes
 * through routeArgsValue first.
 */
#include "pos_module/src/screen/order_detail/order_detail_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

QString PosOrderDetailRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"id", id}, {"key", core_module::routeArgsValue(key)}});
}

}  // namespace pos_module
