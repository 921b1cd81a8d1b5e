/*
 * Defines the JSON codec of CommissionTaskType through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/commission_task_type.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CommissionTaskType)
}  // namespace erp_module
