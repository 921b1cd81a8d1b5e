/*
 * Expands the codec macro for PlanManageBdList here, keeping the codec header out of its header.
 */
#include "erp_module/src/entity/plan_manage_bd_list.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(PlanManageBdList)
}  // namespace erp_module
