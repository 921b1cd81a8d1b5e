#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/order_assistant/bloc/ai_orders_parameter.h"

#include <QString>

#include <optional>

namespace erp_module {

inline constexpr const char* kRarizUziveRouteName = "RarizUziveRoute";

struct RarizUziveRouteArgs : core_module::NamedRouteArgs<"RarizUziveRouteArgs", false> {
    AIOrdersParameter parameter;
    // "RarizUziveRouteArgs{key: null, parameter: Instance of 'AIOrdersParameter'}"
    QString toString() const override;
};

core_module::PageRouteInfo rarizUziveRoute(AIOrdersParameter parameter);

}  // namespace erp_module
