#pragma once

#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/route/erp_route_args.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace erp_module {

// The customer's address editor: data absent for a new address.
struct ShippingAddressEditRouteArgs : ErpRouteArgs<"ShippingAddressEditRouteArgs", false> {
    int64_t customerId = 0;
    std::optional<ShippingAddressEntity> data;
    bool isDefault = false;
    QString toString() const override;
};

inline constexpr const char* kShippingAddressEditRouteName = "ShippingAddressEditRoute";

inline core_module::PageRouteInfo shippingAddressEditRoute(ShippingAddressEditRouteArgs args) {
    return erpRoute(kShippingAddressEditRouteName, std::move(args));
}

}  // namespace erp_module
