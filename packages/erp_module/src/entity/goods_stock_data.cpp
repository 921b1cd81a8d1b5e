/*
 * Defines the GoodsStockData entity's codec members, once, outside the header.
 */
#include "erp_module/src/entity/goods_stock_data.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(GoodsStockData)
}  // namespace erp_module
