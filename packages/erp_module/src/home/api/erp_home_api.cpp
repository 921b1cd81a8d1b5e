#include "erp_module/src/home/api/erp_home_api.h"

#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

Json homeRangeBody(const QString& startDate, const QString& endDate) {
    Json body = Json::object();
    body["startDate"] = startDate.toStdString();
    body["endDate"] = endDate.toStdString();
    return body;
}

template <class T>
QCoro::Task<ErpResult<T>> homeCountStat(zq_http_kit::ApiService& api, const char* path) {
    auto builder = api.post<T>(path);
    builder.body(Json::object()).converter(&convertErpRecord<T>);
    co_return co_await builder.execute();
}

}  // namespace

QCoro::Task<ErpResult<SalesOverviewDataEntity>> getAppSalesOverview(zq_http_kit::ApiService& api,
                                                                    QString startDate, QString endDate) {
    auto builder = api.post<SalesOverviewDataEntity>("/datacenter/sales/getAppSalesOverview");
    builder.body(homeRangeBody(startDate, endDate)).converter(&convertErpRecord<SalesOverviewDataEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<PageEntity<CustomerSaleRankEntity>>> listAppStatByCusWithPage(
    zq_http_kit::ApiService& api, QString startDate, QString endDate) {
    Json body = homeRangeBody(startDate, endDate);
    body["page"] = 1;
    body["size"] = 5;
    auto builder = api.post<PageEntity<CustomerSaleRankEntity>>("/datacenter/sales/listAppStatByCusWithPage");
    builder.body(body).converter(&customerSaleRankPage);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<PendingOrderStatEntity>> getAppSalesOrderStat(zq_http_kit::ApiService& api) {
    return homeCountStat<PendingOrderStatEntity>(api, "/datacenter/sales/getAppSalesOrderStat");
}

QCoro::Task<ErpResult<CustomerSalesStatEntity>> getAppUnOrderCusStat(zq_http_kit::ApiService& api) {
    return homeCountStat<CustomerSalesStatEntity>(api, "/datacenter/customer/getAppUnOrderCusStat");
}

QCoro::Task<ErpResult<CustomerVisitStatEntity>> getAppUnVisitCusStat(zq_http_kit::ApiService& api) {
    return homeCountStat<CustomerVisitStatEntity>(api, "/datacenter/customer/getAppUnVisitCusStat");
}

}  // namespace erp_module
