/*
 * Expands the entity definition macro for CarrierEntity, with the codec included here.
 */
#include "erp_module/src/entity/carrier_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CarrierEntity)
}  // namespace erp_module
