#pragma once

// The typed routes of the customer screens.

#include "core_module/src/router/route.h"

#include <cstdint>
#include <optional>

namespace erp_module {

inline constexpr const char* kCustomerDetailRouteName = "CustomerDetailRoute";

struct CustomerDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "CustomerDetailRouteArgs";
    static constexpr bool kHasDefault = false;
    int64_t id = 0;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

core_module::PageRouteInfo customerDetailRoute(int64_t id);

// Pushes the customer's detail; nothing for an absent id or without a navigator.
void openCustomerDetail(std::optional<int64_t> id);

}  // namespace erp_module
