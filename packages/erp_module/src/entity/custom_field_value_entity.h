#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <string>

namespace erp_module {

// The value entered for one user-defined field, named by the field's key. Both hold the empty
// text until read: a value never entered is written as "", not null.
struct CustomFieldValueEntity {
    PAVU_ENTITY(CustomFieldValueEntity);
    PAVU_FIELD(std::string, key) = "";
    PAVU_FIELD(std::string, value) = "";
};

}  // namespace erp_module
