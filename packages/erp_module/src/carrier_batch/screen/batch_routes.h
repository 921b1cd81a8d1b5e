#pragma once

// The batch create page's route; the page answers the created BatchEntity, or nothing when left.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

#include <cstdint>
#include <optional>

namespace erp_module {

inline constexpr const char* kBatchCreateRouteName = "BatchCreateRoute";

struct BatchCreateRouteArgs : core_module::NamedRouteArgs<"BatchCreateRouteArgs", true> {
    std::optional<int64_t> expirationDate;  // shelf life in days; none for goods without one
    // "BatchCreateRouteArgs{expirationDate: 30, key: null}"
    QString toString() const override;
};

core_module::PageRouteInfo batchCreateRoute(std::optional<int64_t> expirationDate = std::nullopt);

}  // namespace erp_module
