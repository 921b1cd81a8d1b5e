/*
 * Holds the macro-made definitions of CommissionTaskType; the header declares its fields.
 */
#include "erp_module/src/entity/commission_task_type.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CommissionTaskType)
}  // namespace erp_module
