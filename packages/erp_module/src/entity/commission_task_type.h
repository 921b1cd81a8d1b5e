#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A commission task of the salesman, an element of a visit task's "jdeTaskVOList".
struct CommissionTaskType {
    PAVU_ENTITY(CommissionTaskType);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, templateId);
    PAVU_FIELD(Opt<int64_t>, taskFrequency);
    PAVU_FIELD(Opt<std::string>, iconUrl);
    PAVU_FIELD(Opt<std::string>, taskName);
    PAVU_FIELD(Opt<std::string>, rewardMoney);
    PAVU_FIELD(Opt<int64_t>, taskType);
    PAVU_FIELD(Opt<int64_t>, relationBusinessObject);
    PAVU_FIELD(Opt<std::string>, relationBusinessAction);
    PAVU_FIELD(Opt<int64_t>, auditStatus);
    PAVU_FIELD(Opt<std::string>, lastFailedRemark);
    PAVU_FIELD(Opt<int64_t>, jumpScanType);
};

}  // namespace erp_module
