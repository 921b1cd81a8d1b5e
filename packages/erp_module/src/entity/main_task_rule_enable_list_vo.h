#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A main task rule with which the salesman may start a visit.
struct MainTaskRuleEnableListVO {
    PAVU_ENTITY(MainTaskRuleEnableListVO);
    PAVU_FIELD(int64_t, id) = 0;  // always a number
    PAVU_FIELD(Opt<std::string>, ruleName);
};

}  // namespace erp_module
