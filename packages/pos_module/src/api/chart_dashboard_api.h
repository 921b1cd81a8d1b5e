#pragma once

// The chart dashboard's server operations: the data-centre figures of a date range and the AI
// agent's text streams. Each answers the failure or the converted "info" (absent for null).

#include "core_base/src/base/either.h"
#include "data_module/src/entity/page_entity.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zq_http_kit {
class ApiService;
class APIDisposeBag;
class ByteStream;
}  // namespace zq_http_kit

namespace data_module {
struct PaymentMethodEntity;
struct PaymentMethodVo;
struct SaleStatisticsEntity;
struct SalesCustomerEntity;
struct SalesPeriodEntity;
struct SalesProductEntity;
}  // namespace data_module

namespace pos_module {

struct SalesProductVo;
struct SalesStatisticsVo;

template <class T>
using ChartApiResult = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

inline constexpr const char* kPosKpiSummaryPath = "/ai/ai-agent/pos-kpi-summary";
inline constexpr const char* kPosKpiAnalysisPath = "/ai/ai-agent/pos-kpi-analysis";
inline constexpr const char* kPosSalesTrendAnalysisPath = "/ai/ai-agent/pos-sales-trend-analysis";
inline constexpr const char* kPosProductSalesAnalysisPath = "/ai/ai-agent/pos-product-sales-analysis";

QCoro::Task<ChartApiResult<data_module::SaleStatisticsEntity>> getSalesStat(zq_http_kit::ApiService& api,
                                                                            SalesStatisticsVo body);
QCoro::Task<ChartApiResult<std::vector<data_module::SalesPeriodEntity>>> listStatByPeriod(
    zq_http_kit::ApiService& api, std::string startDate, std::string endDate);
QCoro::Task<ChartApiResult<std::vector<data_module::SalesCustomerEntity>>> listStatByCustomer(
    zq_http_kit::ApiService& api, std::string startDate, std::string endDate);
QCoro::Task<ChartApiResult<data_module::PageEntity<data_module::SalesProductEntity>>>
listStatByProductWithPage(zq_http_kit::ApiService& api, SalesProductVo body);
QCoro::Task<ChartApiResult<data_module::PageEntity<data_module::PaymentMethodEntity>>>
posOrderSettlementRecord(zq_http_kit::ApiService& api, data_module::PaymentMethodVo body);

// One of the AI agent's "text/event-stream" answers as it arrives; cancelling the bag aborts it.
QCoro::Task<core_module::Either<zq_http_kit::APIError, std::shared_ptr<zq_http_kit::ByteStream>>>
aiTextStream(zq_http_kit::ApiService& api, std::string path, SalesStatisticsVo body,
             std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag);

}  // namespace pos_module
