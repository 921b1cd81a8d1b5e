#include "erp_module/src/carrier_batch/screen/carrier_routes.h"

#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/route/erp_route_args.h"

#include <nlohmann/json.hpp>

namespace erp_module {

QString CarrierEditRouteArgs::toString() const {
    const QString carrier =
        data ? QString::fromStdString(erpJsonEncode(data->toJson())) : QStringLiteral("null");
    return erpRouteArgsText(kClassName, {{"data", carrier}, {"key", erpRouteArgsValue(key)}});
}

core_module::PageRouteInfo carrierEditRoute(std::optional<CarrierEntity> data) {
    CarrierEditRouteArgs args;
    args.data = std::move(data);
    return erpRoute(kCarrierEditRouteName, std::move(args));
}

}  // namespace erp_module
