/*
 * Expands the entity definition macro for the account and its enclosing record.
 */
#include "data_module/src/entity/user_info_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(UserInfo)
PAVU_DEFINE_ENTITY(UserInfoEntity)

}  // namespace data_module
