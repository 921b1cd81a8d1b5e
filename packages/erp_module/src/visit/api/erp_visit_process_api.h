#pragma once

// The requests of the visit page and of the visit start: how far a visit got and the visited
// customer as seen from the salesman's position. Same pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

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

// POST "/base/customer/bindsLatitudeLongitude": the customer's address and position; answers the
// updated customer, or no value.
QCoro::Task<ErpResult<CustomerEntity>> bindsLatitudeLongitude(zq_http_kit::ApiService& api,
                                                              CustomerVOEntity body);

}  // namespace erp_module
