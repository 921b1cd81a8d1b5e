/*
 * Defines the codec members of the visit task entity, once.
 */
#include "erp_module/src/entity/main_task.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(MainTask)
}  // namespace erp_module
