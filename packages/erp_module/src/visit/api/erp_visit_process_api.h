#pragma once

// The requests of the visit page and of the visit start: how far a visit got and the visited
// customer as seen from the salesman's position. Same pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// One punch of a visit: type 1 signs in, 2 signs out. Written with all 13 keys in this order,
// null for the absent ones.
struct VisitPunchInRecordReq {
    std::optional<int64_t> id;
    int64_t type = 1;
    std::optional<std::string> buyerLocationLat;
    std::optional<std::string> buyerLocationLng;
    std::string latitude;
    std::string longitude;
    std::string locationAddress;
    std::optional<int64_t> buyerId;
    std::optional<int64_t> comBuyerId;
    std::optional<int64_t> buyerUserId;
    std::optional<int64_t> isNewRule;
    std::optional<std::string> remark;
    std::optional<int64_t> mainTaskRuleId;

    nlohmann::ordered_json toJson() const;
};

struct CustomerEntity;
struct CustomerVOEntity;
struct TaskStatusReq;
struct TaskStatusResp;

// The visit of the salesman at the customer; no value when no visit rule applies.
QCoro::Task<ErpResult<TaskStatusResp>> getArriveStatus(zq_http_kit::ApiService& api, TaskStatusReq request);

// The customer with its "distance" from the position; an absent coordinate goes as empty text.
QCoro::Task<ErpResult<CustomerEntity>> getCustomerById(zq_http_kit::ApiService& api, std::string id,
                                                       std::optional<std::string> lat,
                                                       std::optional<std::string> lng);

// POST "/salesman/jdeTask/visitPunchInRecord": the task after the punch.
QCoro::Task<ErpResult<TaskStatusResp>> visitPunchInRecord(zq_http_kit::ApiService& api,
                                                          VisitPunchInRecordReq request);

// The distance as the server writes it: a finite number at least 0, or a decimal text of one;
// anything else is none (unknown).
std::optional<double> readVisitDistance(const nlohmann::ordered_json& payload);

// GET "/salesman/visitDynamicLog/getDistance": kilometres from the customer (lat1, lng1) to the
// salesman (lat2, lng2); no value for an empty answer.
QCoro::Task<ErpResult<double>> getDistance(zq_http_kit::ApiService& api, std::string lat1, std::string lng1,
                                           std::string lat2, std::string lng2);

// POST "/base/customer/bindsLatitudeLongitude": the customer's address and position; answers the
// updated customer, or no value.
QCoro::Task<ErpResult<CustomerEntity>> bindsLatitudeLongitude(zq_http_kit::ApiService& api,
                                                              CustomerVOEntity body);

}  // namespace erp_module
