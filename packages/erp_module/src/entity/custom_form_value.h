#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The answers of a task's custom form, as text.
struct CustomFormValue {
    PAVU_ENTITY(CustomFormValue);
    PAVU_FIELD(int64_t, taskId) = 0;  // always a number
    PAVU_FIELD(Opt<std::string>, customForms);
};

}  // namespace erp_module
