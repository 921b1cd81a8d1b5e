#pragma once

#include "data_module/src/entity/points_config_entity.h"
#include "data_module/src/entity/refund_result_entity.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <cstdint>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

struct OrdersVo;

// The points rule of the given id; an absent "info" answers an absent rule.
QCoro::Task<zq_http_kit::ApiResult<PointsConfigDeductOrderRule>> fetchPointDeductRule(
    zq_http_kit::ApiService& api, int64_t id);

// Saves a refund order; the answer is the saved refund. Failures (business code, HTTP status,
// time-out) are the left side.
QCoro::Task<zq_http_kit::ApiResult<RefundResultEntity>> saveRefundOrder(zq_http_kit::ApiService& api,
                                                                        OrdersVo order);

}  // namespace data_module
