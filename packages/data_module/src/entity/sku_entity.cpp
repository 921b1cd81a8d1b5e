#include "data_module/src/entity/sku_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(SkuDataLevePriceData)
PAVU_DEFINE_ENTITY(SkuEntity)

}  // namespace data_module
