#include "data_module/src/entity/order_detail_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(PromotionItem)
PAVU_DEFINE_ENTITY(OrderDetailInfoList)

}  // namespace data_module
