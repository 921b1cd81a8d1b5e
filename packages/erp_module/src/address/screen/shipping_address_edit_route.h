/*
 * Carries the address editor's arguments to the router: a caller fills in the struct, and
 * shippingAddressEditRoute pairs it with the route name.
 */
#pragma once

#include "core_module/src/router/route_args.h"
#include "erp_module/src/entity/shipping_address_entity.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace erp_module {

// The customer's address editor: data absent for a new address.
struct ShippingAddressEditRouteArgs : core_module::NamedRouteArgs<"ShippingAddressEditRouteArgs", false> {
    int64_t customerId = 0;
    std::optional<ShippingAddressEntity> data;
    bool isDefault = false;
    QString toString() const override;
};

inline constexpr const char* kShippingAddressEditRouteName = "ShippingAddressEditRoute";

// Takes the arguments by value, so a caller can move a large address in instead of copying it.
inline core_module::PageRouteInfo shippingAddressEditRoute(ShippingAddressEditRouteArgs args) {
    return core_module::argsRoute(kShippingAddressEditRouteName, std::move(args));
}

}  // namespace erp_module
