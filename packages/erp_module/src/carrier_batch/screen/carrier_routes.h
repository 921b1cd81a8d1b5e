#pragma once

// The carrier editor's route and the event it fires once a carrier is saved. The carrier sheet
// opens the editor through this route and reloads on the event.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/entity/carrier_entity.h"

#include <optional>

namespace erp_module {

inline constexpr const char* kCarrierEditRouteName = "CarrierEditRoute";

// No data: a new carrier.
struct CarrierEditRouteArgs : core_module::NamedRouteArgs<"CarrierEditRouteArgs", true> {
    std::optional<CarrierEntity> data;
    // "CarrierEditRouteArgs{data: {"id":501,...}, key: null}"
    QString toString() const override;
};

core_module::PageRouteInfo carrierEditRoute(std::optional<CarrierEntity> data = std::nullopt);

// Fired on EventHub after a carrier was saved.
struct CarrierCreateOrEditEvent {};

}  // namespace erp_module
