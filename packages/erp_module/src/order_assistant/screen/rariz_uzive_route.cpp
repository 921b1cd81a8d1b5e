#include "erp_module/src/order_assistant/screen/rariz_uzive_route.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

QString RarizUziveRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"parameter", QStringLiteral("Instance of 'AIOrdersParameter'")}});
}

core_module::PageRouteInfo rarizUziveRoute(AIOrdersParameter parameter) {
    RarizUziveRouteArgs args;
    args.parameter = std::move(parameter);
    return core_module::argsRoute(kRarizUziveRouteName, std::move(args));
}

}  // namespace erp_module
