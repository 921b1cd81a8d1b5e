#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A salesman with the counts of the salesman's visit tasks.
struct PlanManageBdList {
    PAVU_ENTITY(PlanManageBdList);
    PAVU_FIELD(Opt<int64_t>, salesmanUserId);
    PAVU_FIELD(Opt<std::string>, salesmanName);
    PAVU_FIELD(Opt<int64_t>, taskCount);
    PAVU_FIELD(Opt<int64_t>, cycleTaskCount);
};

}  // namespace erp_module
