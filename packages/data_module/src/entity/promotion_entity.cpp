#include "data_module/src/entity/promotion_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(PromotionBundledItem)

}  // namespace data_module
