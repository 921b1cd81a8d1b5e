/*
 * Sends two requests, one reading a points rule and one saving a refund order, through the shared
 * apiGet and apiPost helpers with the registry's converter for the answer type.
 */
#include "data_module/src/api/refund_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/api_request.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <string>

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<PointsConfigDeductOrderRule>> fetchPointDeductRule(
    zq_http_kit::ApiService& api, int64_t id) {
    // The id travels as text: 7 is sent as "7", not as a JSON number.
    return apiGet<PointsConfigDeductOrderRule>(api, "/user/pointRule/info",
                                               zq_http_kit::Json{{"id", std::to_string(id)}},
                                               &fromJsonAsT<PointsConfigDeductOrderRule>);
}

QCoro::Task<zq_http_kit::ApiResult<RefundResultEntity>> saveRefundOrder(zq_http_kit::ApiService& api,
                                                                        OrdersVo order) {
    return apiPost<RefundResultEntity>(api, "/pos/posOrder/return/save", order.toJson(),
                                       &fromJsonAsT<RefundResultEntity>);
}

}  // namespace data_module
