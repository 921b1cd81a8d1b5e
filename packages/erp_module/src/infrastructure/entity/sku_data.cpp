/*
 * Defines the JSON codecs of SkuData and SkuDataAttribute through the shared macro.
 */
#include "erp_module/src/infrastructure/entity/sku_data.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SkuDataAttribute)
PAVU_DEFINE_ERP_ENTITY(SkuData)
}  // namespace erp_module
