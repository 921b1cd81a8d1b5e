#pragma once

#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/route/erp_route_args.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace erp_module {

// The customer's address editor: data absent for a new address.
struct ShippingAddressEditRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "ShippingAddressEditRouteArgs";
    static constexpr bool kHasDefault = false;
    int64_t customerId = 0;
    std::optional<ShippingAddressEntity> data;
    bool isDefault = false;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

inline constexpr const char* kShippingAddressEditRouteName = "ShippingAddressEditRoute";

inline core_module::PageRouteInfo shippingAddressEditRoute(ShippingAddressEditRouteArgs args) {
    return erpRoute(kShippingAddressEditRouteName, std::move(args));
}

}  // namespace erp_module
