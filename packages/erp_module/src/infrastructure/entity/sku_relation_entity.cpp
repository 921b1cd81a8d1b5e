/*
 * Defines the JSON codecs of SkuRelationEntity and SpecDataEntity through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/sku_relation_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SkuRelationEntity)
PAVU_DEFINE_ERP_ENTITY(SpecDataEntity)
}  // namespace erp_module
