#pragma once
// The address book's event-bus events.
#include <cstdint>

namespace erp_module {

// Heard from the address book: that address was deleted.
struct ShippingAddressDeleteEvent {
    int64_t addressId = 0;
    bool operator==(const ShippingAddressDeleteEvent&) const = default;
};

}  // namespace erp_module
