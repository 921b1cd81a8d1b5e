#include "erp_module/src/location/screen/select_location_route.h"

#include "erp_module/src/route/erp_route_args.h"

namespace erp_module {

QString SelectLocationRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"key", erpRouteArgsValue(key)},
                             {"lat", lat},
                             {"lng", lng},
                             {"onClick", onClick ? QStringLiteral("set") : QStringLiteral("null")}});
}

core_module::PageRouteInfo selectLocationRoute(SelectLocationRouteArgs args) {
    return erpRoute(kSelectLocationRouteName, std::move(args));
}

}  // namespace erp_module
