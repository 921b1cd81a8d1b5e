/*
 * Expands the entity definition macro for three nested records, innermost first, outermost answer
 * last.
 */
#include "data_module/src/entity/user_all_info_version_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(AppUserInfoPermissionEntity)
PAVU_DEFINE_ENTITY(UserAllInfoEntity)
PAVU_DEFINE_ENTITY(UserAllInfoVersionEntity)

}  // namespace data_module
