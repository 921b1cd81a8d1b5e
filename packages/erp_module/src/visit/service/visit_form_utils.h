#pragma once

// The visit feature's helpers are one namespace spread over a header per helper; this one holds
// the custom form's.

#include "erp_module/src/entity/custom_form_rule_param.h"

#include <string_view>
#include <vector>

namespace erp_module::VisitUtils {

// The form's rules with its saved answers filled in, as the custom form opens them (an answer
// goes to the rule of its name; photo kinds hold the JSON text of their tiles). Empty when the
// rules are missing, not JSON or an empty list.
std::vector<CustomFormRuleParam> mergeFormValues(std::string_view subTaskValue, std::string_view customForms);

}  // namespace erp_module::VisitUtils
