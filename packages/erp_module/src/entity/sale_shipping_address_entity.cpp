/*
 * Holds the entity definition of the shipping address; fullAddress is defined with the other
 * derived values.
 */
#include "erp_module/src/entity/sale_shipping_address_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SaleShippingAddressEntity)
}  // namespace erp_module
