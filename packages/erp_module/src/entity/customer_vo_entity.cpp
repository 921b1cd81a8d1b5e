/*
 * Expands the entity definition macro for CustomerVOEntity, the customer save body.
 */
#include "erp_module/src/entity/customer_vo_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CustomerVOEntity)
}  // namespace erp_module
