#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <string>

namespace erp_module {

// The answer of the customer credit-limit check: "customerAmount" present means the document
// exceeds the limit by that amount.
struct CustomerCreditLimitEntity {
    PAVU_ENTITY(CustomerCreditLimitEntity);
    PAVU_FIELD(Opt<std::string>, customerAmount);
    PAVU_FIELD(Opt<std::string>, usedAmount);
};

}  // namespace erp_module
