#pragma once

#include "erp_module/src/route/erp_route_args.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace erp_module {

inline constexpr const char* kErpHomeRouteName = "HomeRoute";

// The dashboard's first tab; `noPermission` shows only the no-permission card.
struct HomeRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "HomeRouteArgs";
    static constexpr bool kHasDefault = true;
    bool noPermission = false;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace erp_module
