#include "data_module/src/entity/goods_pull_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(GoodsPosPullSkuItem)
PAVU_DEFINE_ENTITY(GoodsPosPullSpuItem)
PAVU_DEFINE_ENTITY(GoodsPublishStatusOfflineEntity)

}  // namespace data_module
