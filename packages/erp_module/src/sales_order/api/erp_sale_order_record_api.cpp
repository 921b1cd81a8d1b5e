/*
 * Builds the request bodies for the sales order list and its statistics from one query type and
 * posts them under an optional cancel token. The two bodies differ only in how they treat null
 * values.
 */
#include "erp_module/src/sales_order/api/erp_sale_order_record_api.h"

#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/entity/sale_statistics_entity.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

zq_json_kit::Json saleOrderRecordBody(const SaleListVo& query) {
    // Starting from object() makes a query with nothing set an empty object, not null.
    zq_json_kit::Json body = zq_json_kit::Json::object();
    // Kept in a named local because items() refers to the object it is called on, which must
    // outlive the loop.
    const zq_json_kit::Json written = erpWireJson(query.toJson());
    // Only top-level nulls are dropped: {"a": 1, "b": null} becomes {"a": 1}, while a null inside
    // a nested value stays.
    for (const auto& [key, value] : written.items())
        if (!value.is_null()) body[key] = value;
    return body;
}

zq_json_kit::Json saleOrderStatisticsBody(const SaleListVo& query) {
    return erpWireJson(query.toJson());
}

// Not a coroutine itself: the body is built during the call, before the caller awaits the returned
// task.
QCoro::Task<ErpResult<PageEntity<SaleRecordEntity>>> saleOrderRecordForApp(
    zq_http_kit::ApiService& api, SaleListVo query, std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<PageEntity<SaleRecordEntity>>(
        api, "/business/saleOrder/recordForApp", saleOrderRecordBody(query),
        &convertErpPage<SaleRecordEntity>, std::move(cancelToken));
}

QCoro::Task<ErpResult<SaleOrderStatisticsEntity>> saleOrderStatisticsForApp(
    zq_http_kit::ApiService& api, SaleListVo query, std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<SaleOrderStatisticsEntity>(
        api, "/business/saleOrder/statisticsForApp", saleOrderStatisticsBody(query),
        &convertErpRecord<SaleOrderStatisticsEntity>, std::move(cancelToken));
}

}  // namespace erp_module
