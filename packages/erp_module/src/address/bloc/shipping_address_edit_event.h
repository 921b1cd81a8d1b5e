#pragma once

#include "erp_module/src/entity/shipping_address_entity.h"

#include <variant>

namespace erp_module {

// The whole address as it now reads in the form.
struct ShippingAddressEditChangedEvent {
    ShippingAddressEntity data;
};
struct ShippingAddressEditSubmitEvent {};

using ShippingAddressEditEvent =
    std::variant<ShippingAddressEditChangedEvent, ShippingAddressEditSubmitEvent>;

// Fired on EventHub after an address was saved: the open address sheet reloads. A deleted address
// is announced with ShippingAddressDeleteEvent (bloc/sales/sales_events.h).
struct ShippingAddressRefreshEvent {
    bool operator==(const ShippingAddressRefreshEvent&) const = default;
};

}  // namespace erp_module
