/*
 * Expands the shared entity codec macro for WarehouseEntity.
 */
#include "erp_module/src/infrastructure/entity/warehouse_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(WarehouseEntity)
}  // namespace erp_module
