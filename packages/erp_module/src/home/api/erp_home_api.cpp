#include "erp_module/src/home/api/erp_home_api.h"

#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/src/http/erp_request.h"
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
    return data_module::apiPost<T>(api, path, Json::object(), &convertErpRecord<T>);
}

}  // namespace

QCoro::Task<ErpResult<SalesOverviewDataEntity>> getAppSalesOverview(zq_http_kit::ApiService& api,
                                                                    QString startDate, QString endDate) {
    return data_module::apiPost<SalesOverviewDataEntity>(api, "/datacenter/sales/getAppSalesOverview",
                                                         homeRangeBody(startDate, endDate),
                                                         &convertErpRecord<SalesOverviewDataEntity>);
}

QCoro::Task<ErpResult<PageEntity<CustomerSaleRankEntity>>> listAppStatByCusWithPage(
    zq_http_kit::ApiService& api, QString startDate, QString endDate) {
    Json body = homeRangeBody(startDate, endDate);
    body["page"] = 1;
    body["size"] = 5;
    return data_module::apiPost<PageEntity<CustomerSaleRankEntity>>(
        api, "/datacenter/sales/listAppStatByCusWithPage", body, &customerSaleRankPage);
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
