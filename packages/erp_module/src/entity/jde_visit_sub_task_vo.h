#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One sub-task of a visit as the server reports it; every field starts absent.
struct JdeVisitSubTaskVO {
    PAVU_ENTITY(JdeVisitSubTaskVO);
    PAVU_FIELD(Opt<int64_t>, id);  // sent back as the save request's "id" and the result's "subTaskId"
    PAVU_FIELD(Opt<int64_t>, subRuleType);  // 1 store photos, 2 goods display, 3 photos with "img2", 4
                                            // feedback, 5 customer update, 6 custom form
    PAVU_FIELD(Opt<std::string>, subRuleName);
    PAVU_FIELD(Opt<std::string>, subTaskValue);  // the saved result's JSON text
    PAVU_FIELD(Opt<int64_t>, subTaskRuleId);
    PAVU_FIELD(Opt<std::string>, iconUrl);
    PAVU_FIELD(Opt<std::string>, customForms);  // the custom form's rules text (kind 6)
    PAVU_FIELD(Opt<int64_t>, isRequired);       // 1: required
    PAVU_FIELD(Opt<bool>, isComplete);
    PAVU_FIELD(Opt<int64_t>, auditStatus);
    PAVU_FIELD(Opt<std::string>, auditRemark);
    PAVU_FIELD(Opt<int64_t>, auditType);
    PAVU_FIELD(Opt<int64_t>, auditSalesmanUserId);
    PAVU_FIELD(JsonValue, auditSalesmanUserName);  // carried as received
    PAVU_FIELD(JsonValue, auditTime);              // carried as received
};

}  // namespace erp_module
