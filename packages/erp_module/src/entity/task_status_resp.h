#pragma once

#include "erp_module/src/entity/main_task.h"
#include "erp_module/src/entity/main_task_rule.h"
#include "erp_module/src/entity/main_task_rule_enable_list_vo.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The server's answer about one visit of a salesman at a customer: its progress, the visit task,
// the rule behind it, the rules a visit may start with and the supervisor's remarks. Every field
// starts absent.
struct TaskStatusResp {
    PAVU_ENTITY(TaskStatusResp);
    PAVU_FIELD(Opt<int64_t>, arriveStatus);  // 0 to 3
    PAVU_FIELD(Opt<int64_t>, isWhetherStore);
    PAVU_FIELD(Opt<int64_t>, taskDetailId);
    PAVU_FIELD(Opt<std::string>, salesmanVisitDistance);
    PAVU_FIELD(Opt<MainTask>, jdeVisitTaskVO);
    PAVU_FIELD(Opt<MainTaskRule>, taskRuleDTO);
    PAVU_FIELD(Opt<List<MainTaskRuleEnableListVO>>, mainTaskRuleEnableList);
    PAVU_FIELD(Opt<List<std::string>>, lastFailedSubRemarks);  // numbers arrive as their texts
};

}  // namespace erp_module
