#pragma once

#include "erp_module/src/entity/jde_visit_sub_task_vo.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The rule of a visit's main task, received inside the task status. Every field starts absent;
// the five raw fields go back exactly as they came.
struct MainTaskRule {
    PAVU_ENTITY(MainTaskRule);
    PAVU_FIELD(Opt<std::string>, ruleName);
    PAVU_FIELD(JsonValue, jdeMainSubRuleRelationDTOS);
    PAVU_FIELD(Opt<int64_t>, visitTime);
    PAVU_FIELD(Opt<int64_t>, placeVisitDate);
    PAVU_FIELD(Opt<int64_t>, isWhetherStore);
    PAVU_FIELD(Opt<std::string>, salesmanVisitDistance);
    PAVU_FIELD(JsonValue, timeOut);
    PAVU_FIELD(Opt<int64_t>, applicableScope);
    PAVU_FIELD(Opt<int64_t>, isVisitBuyerDaily);
    PAVU_FIELD(JsonValue, businessFieldIds);
    PAVU_FIELD(JsonValue, deptIds);
    PAVU_FIELD(JsonValue, deptIdStrList);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<List<JdeVisitSubTaskVO>>, subTaskRuleDTOS);  // the sub-tasks the rule prescribes
    PAVU_FIELD(Opt<std::string>, gmtModify);
    PAVU_FIELD(Opt<int64_t>, operatorUserId);
    PAVU_FIELD(Opt<int64_t>, isDefault);
    PAVU_FIELD(Opt<int64_t>, status);
};

}  // namespace erp_module
