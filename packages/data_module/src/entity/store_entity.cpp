#include "data_module/src/entity/store_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(StorePaymentEntity)
PAVU_DEFINE_ENTITY(StoreEntity)

}  // namespace data_module
