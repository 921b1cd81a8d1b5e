/*
 * Defines the codec of the price level record through the entity macro.
 */
#include "erp_module/src/entity/sku_data_leve_price_data.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SkuDataLevePriceData)
}  // namespace erp_module
