#include "pos_module/src/screen/settlement/settlement_route_args.h"

#include <utility>

namespace pos_module {

QString SettlementRouteArgs::toString() const {
    // the parameter has no text form of its own; the log only needs to see which page was opened
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"param", QStringLiteral("Instance of 'SettlementParameter'")}});
}

core_module::PageRouteInfo settlementRoute(SettlementParameter param) {
    return core_module::argsRoute(kSettlementRouteName, SettlementRouteArgs(std::move(param)));
}

}  // namespace pos_module
