#include "erp_module/src/customer/api/erp_customer_api.h"

#include "erp_module/src/entity/customer_vo_entity.h"
#include "erp_module/src/entity/person_info_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/sale_statistics_entity.h"
#include "erp_module/src/entity/visit_log_record_entity.h"
#include "erp_module/src/http/erp_cancellable_post.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

Json customerIdListBody(int64_t id) {
    Json body = Json::object();
    body["idList"] = std::vector<int64_t>{id};
    return body;
}

QCoro::Task<ErpResult<Json>> customerPost(zq_http_kit::ApiService& api, const char* path, Json body) {
    auto builder = api.post<Json>(path);
    builder.body(std::move(body));
    co_return co_await builder.execute();
}

}  // namespace

QCoro::Task<ErpResult<std::string>> customerTotalBalance(
    zq_http_kit::ApiService& api, CustomerListVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<std::string>(api, "/base/customer/app/getCustomerTotalBalance", vo.toJson(),
                                           &convertErpAmountText, std::move(cancelToken));
}

QCoro::Task<ErpResult<PersonInfoEntity>> salesmanById(zq_http_kit::ApiService& api, std::string id) {
    Json query = Json::object();
    query["id"] = id;
    auto builder = api.get<PersonInfoEntity>("/user/salesman/getById");
    builder.query(query).converter(&convertErpRecord<PersonInfoEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<int64_t>> customerAppSave(zq_http_kit::ApiService& api, CustomerVOEntity body) {
    auto builder = api.post<int64_t>("/base/customer/app/save");
    builder.body(body.toJson());
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<SaleInvoiceStatEntity>> salesAndInvoiceStat(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> customerIds) {
    Json body = Json::object();
    body["customerIds"] = customerIds;
    auto builder = api.post<SaleInvoiceStatEntity>("/datacenter/sales/getSalesAndInvoiceStat");
    builder.body(body).converter(&convertErpRecord<SaleInvoiceStatEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<Json>> customerUpdateAuditStatus(zq_http_kit::ApiService& api, int64_t id) {
    return customerPost(api, "/base/customer/updateAuditStatus", customerIdListBody(id));
}

QCoro::Task<ErpResult<Json>> customerUpdateStatus(zq_http_kit::ApiService& api, int64_t id, int status) {
    Json body = customerIdListBody(id);
    body["status"] = status;
    return customerPost(api, "/base/customer/updateStatus", std::move(body));
}

QCoro::Task<ErpResult<Json>> customerDestroy(zq_http_kit::ApiService& api, int64_t id) {
    return customerPost(api, "/base/customer/destroy", customerIdListBody(id));
}

QCoro::Task<ErpResult<PageEntity<VisitLogRecordEntity>>> appCustomerVisitRecordPage(
    zq_http_kit::ApiService& api, int64_t customerId, int64_t page) {
    Json body = Json::object();
    body["page"] = page;
    body["pageSize"] = 20;
    body["customerId"] = customerId;
    auto builder = api.post<PageEntity<VisitLogRecordEntity>>("/salesman/jdeTask/appCustomerVisitRecordPage");
    builder.body(std::move(body)).converter(&convertErpPage<VisitLogRecordEntity>);
    co_return co_await builder.execute();
}

}  // namespace erp_module
