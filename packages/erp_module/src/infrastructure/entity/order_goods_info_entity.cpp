/*
 * Builds the codec of an order's goods line; afterRead derives taxSnapshot from the whole source
 * map rather than from one field.
 */
#include "erp_module/src/infrastructure/entity/order_goods_info_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"
#include "erp_module/src/infrastructure/entity/goods_line_tax_entry.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(OrderGoodsInfoEntity)

void OrderGoodsInfoEntity::afterRead(OrderGoodsInfoEntity& line, const Json& map) {
    line.taxSnapshot = goodsLineTaxSnapshot(map);
}

}  // namespace erp_module
