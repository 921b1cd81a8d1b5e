#include "data_module/src/api/refund_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <string>

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<PointsConfigDeductOrderRule>> fetchPointDeductRule(
    zq_http_kit::ApiService& api, int64_t id) {
    auto builder = api.get<PointsConfigDeductOrderRule>("/user/pointRule/info");
    builder.query(zq_http_kit::Json{{"id", std::to_string(id)}})
        .converter(&fromJsonAsT<PointsConfigDeductOrderRule>);
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<RefundResultEntity>> saveRefundOrder(zq_http_kit::ApiService& api,
                                                                        OrdersVo order) {
    auto builder = api.post<RefundResultEntity>("/pos/posOrder/return/save");
    builder.body(order.toJson()).converter(&fromJsonAsT<RefundResultEntity>);
    co_return co_await builder.execute();
}

}  // namespace data_module
