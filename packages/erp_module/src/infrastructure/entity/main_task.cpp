/*
 * Defines the JSON codec of MainTask through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/main_task.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(MainTask)
}  // namespace erp_module
