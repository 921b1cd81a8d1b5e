#pragma once

#include "core_module/src/router/route.h"
#include "erp_module/src/order_assistant/bloc/ai_orders_parameter.h"

#include <QString>

#include <optional>

namespace erp_module {

inline constexpr const char* kRarizUziveRouteName = "RarizUziveRoute";

struct RarizUziveRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "RarizUziveRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    AIOrdersParameter parameter;
    QString className() const override { return kClassName; }
    // "RarizUziveRouteArgs{key: null, parameter: Instance of 'AIOrdersParameter'}"
    QString toString() const override;
};

core_module::PageRouteInfo rarizUziveRoute(AIOrdersParameter parameter);

}  // namespace erp_module
