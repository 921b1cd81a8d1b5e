/*
 * Writes the route arguments as text: the class name, then name and value pairs in the order
 * listed here. The pairs are listed by hand, so a field added to a struct shows up in the text
 * once it is added here too.
 */
#include "pos_module/src/screen/order_verification/order_verification_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

QString OrderVerificationRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"showAllStatus", core_module::routeArgsValue(showAllStatus)}});
}

QString OrderVerificationDetailRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"id", core_module::routeArgsValue(id)},
                                                   {"canEditor", core_module::routeArgsValue(canEditor)},
                                                   {"key", core_module::routeArgsValue(key)}});
}

}  // namespace pos_module
