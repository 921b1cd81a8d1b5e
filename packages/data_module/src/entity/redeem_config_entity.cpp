#include "data_module/src/entity/redeem_config_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(RedeemConfigEntity)

}  // namespace data_module
