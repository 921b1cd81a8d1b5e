/*
 * Defines the codec of the visit status answer.
 */
#include "erp_module/src/entity/task_status_resp.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(TaskStatusResp)
}  // namespace erp_module
