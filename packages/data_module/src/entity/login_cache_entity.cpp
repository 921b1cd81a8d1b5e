#include "data_module/src/entity/login_cache_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(LoginCacheEntity)

}  // namespace data_module
