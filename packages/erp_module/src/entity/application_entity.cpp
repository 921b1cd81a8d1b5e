/*
 * Defines ApplicationEntity's ERP entity functions through the shared codec macro.
 */
#include "erp_module/src/entity/application_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(ApplicationEntity)
}  // namespace erp_module
