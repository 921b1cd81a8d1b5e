/*
 * Defines the JSON codec of TaskStatusResp through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/task_status_resp.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(TaskStatusResp)
}  // namespace erp_module
