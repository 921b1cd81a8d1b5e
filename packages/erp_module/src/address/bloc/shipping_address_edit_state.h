#pragma once

#include "erp_module/src/entity/shipping_address_entity.h"

namespace erp_module {

struct ShippingAddressEditState {
    ShippingAddressEntity data;  // the address being edited
    bool operator==(const ShippingAddressEditState&) const = default;
};

}  // namespace erp_module
