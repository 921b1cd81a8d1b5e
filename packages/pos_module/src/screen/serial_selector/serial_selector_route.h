#pragma once

#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route_args.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"

#include <memory>

namespace pos_module {

// The arguments of the serial-number selector's route.
struct SerialSelectorRouteArgs : core_module::NamedRouteArgs<"SerialSelectorRouteArgs", false> {
    std::shared_ptr<const SerialSelectorQuery> query;
    // "SerialSelectorRouteArgs{key: null, query: Instance of 'SerialSelectorQuerySpu'}"
    QString toString() const override;
};

// The typed route object of the selector.
core_module::PageRouteInfo serialSelectorRoute(SerialSelectorRouteArgs args);

// The selector's row of the POS route table: "SerialSelectorRoute", its page built from the route's
// arguments (which it requires).
core_module::RouteDeclaration serialSelectorRouteDeclaration();

inline constexpr const char* kSerialSelectorRouteName = "SerialSelectorRoute";

}  // namespace pos_module
