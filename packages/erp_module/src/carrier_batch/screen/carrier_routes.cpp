/*
 * Builds the route that opens the carrier editor and the text form of its arguments, where a
 * missing carrier is written as null and a present one as its JSON.
 */
#include "erp_module/src/carrier_batch/screen/carrier_routes.h"

#include "core_module/src/router/route_args.h"
#include "erp_module/src/json/erp_json_encoder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

QString CarrierEditRouteArgs::toString() const {
    const QString carrier =
        data ? QString::fromStdString(erpJsonEncode(data->toJson())) : QStringLiteral("null");
    return core_module::routeArgsText(kClassName,
                                      {{"data", carrier}, {"key", core_module::routeArgsValue(key)}});
}

// Leaving out the carrier leaves data empty, which the editor takes as a new carrier.
core_module::PageRouteInfo carrierEditRoute(std::optional<CarrierEntity> data) {
    CarrierEditRouteArgs args;
    args.data = std::move(data);
    return core_module::argsRoute(kCarrierEditRouteName, std::move(args));
}

}  // namespace erp_module
