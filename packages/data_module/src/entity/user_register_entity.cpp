/*
 * Expands the entity definition macro for the sign-up's account record.
 */
#include "data_module/src/entity/user_register_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(UserRegisterEntity)

}  // namespace data_module
