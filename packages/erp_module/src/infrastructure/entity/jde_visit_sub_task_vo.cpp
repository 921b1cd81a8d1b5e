/*
 * Defines the JSON codec of JdeVisitSubTaskVO through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/jde_visit_sub_task_vo.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(JdeVisitSubTaskVO)
}  // namespace erp_module
