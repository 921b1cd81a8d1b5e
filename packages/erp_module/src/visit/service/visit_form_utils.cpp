/*
 * Fills saved answers into a form's rules through a temporary CustomForm, whose open takes the
 * rules before the answers.
 */
#include "erp_module/src/visit/service/visit_form_utils.h"

#include "erp_module/src/visit/vo/custom_form.h"

namespace erp_module::VisitUtils {

std::vector<CustomFormRuleParam> mergeFormValues(std::string_view subTaskValue,
                                                 std::string_view customForms) {
    return CustomForm::open(customForms, subTaskValue).rules();
}

}  // namespace erp_module::VisitUtils
