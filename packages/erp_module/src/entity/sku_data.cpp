/*
 * Holds the entity definitions of a SKU and its specification values.
 */
#include "erp_module/src/entity/sku_data.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SkuDataAttribute)
PAVU_DEFINE_ERP_ENTITY(SkuData)
}  // namespace erp_module
