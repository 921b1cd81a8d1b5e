#pragma once

#include "core_module/src/router/route_args.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"

#include <QString>

#include <optional>
#include <utility>

namespace pos_module {

// The arguments of "SettlementRoute": the settlement input.
struct SettlementRouteArgs : core_module::NamedRouteArgs<"SettlementRouteArgs", false> {
    explicit SettlementRouteArgs(SettlementParameter parameter) : param(std::move(parameter)) {}
    SettlementParameter param;
    // "SettlementRouteArgs{key: null, param: Instance of 'SettlementParameter'}"
    QString toString() const override;
};

// The route name of the settlement page.
inline constexpr const char* kSettlementRouteName = "SettlementRoute";

// A typed route object for "SettlementRoute": the settlement input.
core_module::PageRouteInfo settlementRoute(SettlementParameter param);

}  // namespace pos_module
