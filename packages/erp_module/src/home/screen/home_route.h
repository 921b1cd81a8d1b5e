#pragma once

#include "core_module/src/router/route_args.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace erp_module {

inline constexpr const char* kErpHomeRouteName = "HomeRoute";

// The dashboard's first tab; `noPermission` shows only the no-permission card.
struct HomeRouteArgs : core_module::NamedRouteArgs<"HomeRouteArgs", true> {
    bool noPermission = false;
    QString toString() const override;
};

}  // namespace erp_module
