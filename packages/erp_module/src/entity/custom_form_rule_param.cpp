/*
 * Expands the entity definition macro for a form control and for the options it lists.
 */
#include "erp_module/src/entity/custom_form_rule_param.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CustomFormRuleParmShowSetting)
PAVU_DEFINE_ERP_ENTITY(CustomFormRuleParam)
}  // namespace erp_module
