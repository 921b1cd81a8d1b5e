#include "erp_module/src/order_assistant/screen/rariz_uzive_route.h"

#include "erp_module/src/route/erp_route_args.h"

namespace erp_module {

QString RarizUziveRouteArgs::toString() const {
    return erpRouteArgsText(kClassName, {{"key", erpRouteArgsValue(key)},
                                         {"parameter", QStringLiteral("Instance of 'AIOrdersParameter'")}});
}

core_module::PageRouteInfo rarizUziveRoute(AIOrdersParameter parameter) {
    RarizUziveRouteArgs args;
    args.parameter = std::move(parameter);
    return erpRoute(kRarizUziveRouteName, std::move(args));
}

}  // namespace erp_module
