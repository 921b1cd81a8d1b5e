#pragma once

// The visit's sub-task save and the feedback's summary types. Same pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct RetailerTypeItem;
struct TaskStatusResp;

// Marks one sub-task of a visit complete with its value. Written with every key in this order;
// "qrcode" and "buyerId" come only from the custom form, null from the other sub-tasks.
struct SaveSubTaskReq {
    int64_t id = 0;            // the sub-task's id
    std::string subTaskValue;  // the sub-task's value as JSON text
    int64_t isComplete = 1;
    std::optional<std::string> qrcode;
    std::optional<int64_t> buyerId;

    nlohmann::ordered_json toJson() const;
};

// POST "/salesman/jdeTask/subTaskSave". Nobody reads the answer's task.
QCoro::Task<ErpResult<TaskStatusResp>> subTaskSave(zq_http_kit::ApiService& api, SaveSubTaskReq request);

// POST "/salesman/jdeTask/getVisitSummaryType" with an empty object: the feedback's summary types.
QCoro::Task<ErpResult<std::vector<RetailerTypeItem>>> getVisitSummaryType(zq_http_kit::ApiService& api);

}  // namespace erp_module
