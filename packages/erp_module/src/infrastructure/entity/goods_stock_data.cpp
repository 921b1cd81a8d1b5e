/*
 * Defines the JSON codec of GoodsStockData through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/goods_stock_data.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(GoodsStockData)
}  // namespace erp_module
