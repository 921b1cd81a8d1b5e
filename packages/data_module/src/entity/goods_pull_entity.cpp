#include "data_module/src/entity/goods_pull_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

PAVU_DEFINE_ENTITY(GoodsPosPullSkuItem)
PAVU_DEFINE_ENTITY(GoodsPosPullSpuItem)
PAVU_DEFINE_ENTITY(GoodsPublishStatusOfflineEntity)

void GoodsPosPullSkuItem::afterRead(GoodsPosPullSkuItem& sku, const json::Json&) {
    sku.retailPrice = detail::checkedPriceText(sku.retailPrice, "GoodsPosPullSkuItem.retailPrice");
}

}  // namespace data_module
