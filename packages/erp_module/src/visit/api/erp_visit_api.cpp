/*
 * Sends two visit requests as JSON posts and leaves reading the answers to the shared converters,
 * one for a single record and one for a list. Neither function is a coroutine itself: the body is
 * built during the call, and the task from apiPost is handed straight to the caller.
 */
#include "erp_module/src/visit/api/erp_visit_api.h"

#include "erp_module/src/entity/retailer_type_item.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_json_kit/src/json_or_null.h"

#include <nlohmann/json.hpp>

namespace erp_module {

// ordered_json keeps keys in the order of insertion, so the order of these lines is the order
// sent.
nlohmann::ordered_json SaveSubTaskReq::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["id"] = id;
    out["subTaskValue"] = subTaskValue;
    out["isComplete"] = isComplete;
    out["qrcode"] = zq_json_kit::jsonOrNull(qrcode);
    out["buyerId"] = zq_json_kit::jsonOrNull(buyerId);
    return out;
}

QCoro::Task<ErpResult<TaskStatusResp>> subTaskSave(zq_http_kit::ApiService& api, SaveSubTaskReq request) {
    return data_module::apiPost<TaskStatusResp>(api, "/salesman/jdeTask/subTaskSave", request.toJson(),
                                                &convertErpRecord<TaskStatusResp>);
}

// object() makes the body "{}"; a default-constructed ordered_json would be sent as null.
QCoro::Task<ErpResult<std::vector<RetailerTypeItem>>> getVisitSummaryType(zq_http_kit::ApiService& api) {
    return data_module::apiPost<std::vector<RetailerTypeItem>>(api, "/salesman/jdeTask/getVisitSummaryType",
                                                               nlohmann::ordered_json::object(),
                                                               &convertErpList<RetailerTypeItem>);
}

}  // namespace erp_module
