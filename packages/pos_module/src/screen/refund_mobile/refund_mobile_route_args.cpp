/*
 * Builds the text form of the route's arguments from the class name, the key and the record id.
 */
#include "pos_module/src/screen/refund_mobile/refund_mobile_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

QString PosRefundDetailRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)}, {"id", core_module::routeArgsValue(id)}});
}

}  // namespace pos_module
