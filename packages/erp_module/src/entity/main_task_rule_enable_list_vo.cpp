#include "erp_module/src/entity/main_task_rule_enable_list_vo.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(MainTaskRuleEnableListVO)
}  // namespace erp_module
