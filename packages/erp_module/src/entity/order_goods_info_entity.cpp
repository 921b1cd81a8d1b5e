#include "erp_module/src/entity/order_goods_info_entity.h"

#include "erp_module/src/entity/goods_line_tax_entry.h"
#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(OrderGoodsInfoEntity)

void OrderGoodsInfoEntity::afterRead(OrderGoodsInfoEntity& line, const Json& map) {
    line.taxSnapshot = goodsLineTaxSnapshot(map);
    line.unreadFigures = goodsLineUnreadFigures(map);
}

}  // namespace erp_module
