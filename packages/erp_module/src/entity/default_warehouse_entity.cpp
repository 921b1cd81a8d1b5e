/*
 * Expands the entity definition macro for DefaultWarehouseEntity, an id with its name.
 */
#include "erp_module/src/entity/default_warehouse_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(DefaultWarehouseEntity)
}  // namespace erp_module
