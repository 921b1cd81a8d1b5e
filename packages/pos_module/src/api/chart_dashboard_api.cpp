/*
 * Sends the chart dashboard's queries as POST requests with JSON bodies and turns the answers into
 * entities. The range and statistics queries go through one helper for plain answers, the paged
 * ones through a second that also converts the page's elements. Both build a request, attach a
 * converter and await it, so failures reach the caller as the Either's error side. The AI stream
 * has its own request, because its answer is handed on as bytes and not converted.
 */
#include "pos_module/src/api/chart_dashboard_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/payment_method_entity.h"
#include "data_module/src/entity/payment_method_vo.h"
#include "data_module/src/entity/sale_statistics_entity.h"
#include "pos_module/src/api/vo/sales_product_vo.h"
#include "pos_module/src/api/vo/sales_statistics_vo.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/byte_stream.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

using ChartApiJson = zq_http_kit::Json;

// Path and body are taken by value because a coroutine keeps its parameters in its own frame,
// where they survive suspension. The api is only referenced, so it has to outlive the task. T
// selects both the request's result type and the converter.
template <class T>
QCoro::Task<ChartApiResult<T>> chartApiPost(zq_http_kit::ApiService& api, std::string path,
                                            ChartApiJson body) {
    auto builder = api.post<T>(std::move(path));
    builder.body(std::move(body)).converter(&data_module::fromJsonAsT<T>);
    co_return co_await builder.execute();
}

template <class T>
QCoro::Task<ChartApiResult<data_module::PageEntity<T>>> chartApiPostPage(zq_http_kit::ApiService& api,
                                                                         std::string path,
                                                                         ChartApiJson body) {
    auto builder = api.post<data_module::PageEntity<T>>(std::move(path));
    builder.body(std::move(body))
        .converter([](const ChartApiJson& info) -> std::optional<data_module::PageEntity<T>> {
            // A null "info" ends here as an empty optional, a success without a page, before
            // PageEntity reads any fields from it. The lambda is needed because the page's
            // fromJson also wants a converter for its elements.
            if (info.is_null()) return std::nullopt;
            return data_module::PageEntity<T>::fromJson(info, &data_module::fromJsonAsT<T>);
        });
    co_return co_await builder.execute();
}

// Passes the dates on exactly as given, without parsing them, so the caller has to supply the text
// format the server expects.
ChartApiJson chartApiRange(std::string startDate, std::string endDate) {
    ChartApiJson body = ChartApiJson::object();
    body["startDate"] = std::move(startDate);
    body["endDate"] = std::move(endDate);
    return body;
}

}  // namespace

QCoro::Task<ChartApiResult<data_module::SaleStatisticsEntity>> getSalesStat(zq_http_kit::ApiService& api,
                                                                            SalesStatisticsVo body) {
    co_return co_await chartApiPost<data_module::SaleStatisticsEntity>(api, "/datacenter/pos/getSalesStat",
                                                                       body.toJson());
}

QCoro::Task<ChartApiResult<std::vector<data_module::SalesPeriodEntity>>> listStatByPeriod(
    zq_http_kit::ApiService& api, std::string startDate, std::string endDate) {
    co_return co_await chartApiPost<std::vector<data_module::SalesPeriodEntity>>(
        api, "/datacenter/pos/listStatByPeriod", chartApiRange(std::move(startDate), std::move(endDate)));
}

QCoro::Task<ChartApiResult<std::vector<data_module::SalesCustomerEntity>>> listStatByCustomer(
    zq_http_kit::ApiService& api, std::string startDate, std::string endDate) {
    co_return co_await chartApiPost<std::vector<data_module::SalesCustomerEntity>>(
        api, "/datacenter/pos/listStatByCustomer", chartApiRange(std::move(startDate), std::move(endDate)));
}

QCoro::Task<ChartApiResult<data_module::PageEntity<data_module::SalesProductEntity>>>
listStatByProductWithPage(zq_http_kit::ApiService& api, SalesProductVo body) {
    co_return co_await chartApiPostPage<data_module::SalesProductEntity>(
        api, "/datacenter/pos/listStatByProductWithPage", body.toJson());
}

QCoro::Task<ChartApiResult<data_module::PageEntity<data_module::PaymentMethodEntity>>>
posOrderSettlementRecord(zq_http_kit::ApiService& api, data_module::PaymentMethodVo body) {
    co_return co_await chartApiPostPage<data_module::PaymentMethodEntity>(
        api, "/business/PosOrderSettlement/record", body.toJson());
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::shared_ptr<zq_http_kit::ByteStream>>>
aiTextStream(zq_http_kit::ApiService& api, std::string path, SalesStatisticsVo body,
             std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag) {
    // No converter is attached, and executeStream replaces execute, so the caller gets the byte
    // stream itself. The cancel bag is moved into the request, and a caller that wants to abort
    // must keep its own shared pointer to it.
    auto builder = api.post<ChartApiJson>(std::move(path));
    builder.headers({{"Accept", "text/event-stream"}})
        .body(body.toJson())
        .asStream()
        .cancelWith(std::move(cancelBag));
    co_return co_await builder.executeStream();
}

}  // namespace pos_module
