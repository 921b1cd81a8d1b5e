/*
 * Defines the codec members of the visit sub-task entity, once.
 */
#include "erp_module/src/entity/jde_visit_sub_task_vo.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(JdeVisitSubTaskVO)
}  // namespace erp_module
