/*
 * Defines the JSON codec of PlanManageBdList through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/plan_manage_bd_list.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(PlanManageBdList)
}  // namespace erp_module
