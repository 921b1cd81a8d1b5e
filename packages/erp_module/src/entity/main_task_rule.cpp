#include "erp_module/src/entity/main_task_rule.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(MainTaskRule)
}  // namespace erp_module
