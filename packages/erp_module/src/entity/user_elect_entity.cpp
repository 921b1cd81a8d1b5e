/*
 * Expands the entity macro for the electable user in this source file.
 */
#include "erp_module/src/entity/user_elect_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(UserElectEntity)
}  // namespace erp_module
