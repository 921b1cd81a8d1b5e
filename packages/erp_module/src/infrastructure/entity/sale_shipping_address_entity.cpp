/*
 * Defines the JSON codec of SaleShippingAddressEntity through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/sale_shipping_address_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SaleShippingAddressEntity)
}  // namespace erp_module
