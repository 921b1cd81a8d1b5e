/*
 * Defines the JSON codecs of the custom form rule parameter and its show setting.
 */
#include "erp_module/src/infrastructure/entity/custom_form_rule_param.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CustomFormRuleParmShowSetting)
PAVU_DEFINE_ERP_ENTITY(CustomFormRuleParam)
}  // namespace erp_module
