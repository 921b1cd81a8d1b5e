/*
 * Defines the codecs of a document line's relation and specification records.
 */
#include "erp_module/src/entity/sku_relation_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SkuRelationEntity)
PAVU_DEFINE_ERP_ENTITY(SpecDataEntity)
}  // namespace erp_module
