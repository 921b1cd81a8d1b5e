/*
 * Describes the picker's arguments as text and wraps them into a route under the picker's route
 * name.
 */
#include "erp_module/src/location/screen/select_location_route.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

QString SelectLocationRouteArgs::toString() const {
    // A std::function has no readable value, so the text tells only whether a callback was given.
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)},
                     {"lat", lat},
                     {"lng", lng},
                     {"onClick", onClick ? QStringLiteral("set") : QStringLiteral("null")}});
}

core_module::PageRouteInfo selectLocationRoute(SelectLocationRouteArgs args) {
    return core_module::argsRoute(kSelectLocationRouteName, std::move(args));
}

}  // namespace erp_module
