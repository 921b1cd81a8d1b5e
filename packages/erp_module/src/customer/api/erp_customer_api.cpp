/*
 * Builds the JSON bodies and queries of the customer requests and pairs each typed answer with its
 * converter. The functions return the task of the shared HTTP helpers without waiting on it, so a
 * failure reaches the caller as the left side of the result. Approving, enabling and deleting
 * share one body shape and one posting helper, while saving goes through the caller's
 * ErpDocumentSave.
 */
#include "erp_module/src/customer/api/erp_customer_api.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/customer_vo_entity.h"
#include "erp_module/src/entity/person_info_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/sale_statistics_entity.h"
#include "erp_module/src/entity/visit_log_record_entity.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// The id goes as a list of one: id 7 gives {"idList":[7]}.
Json customerIdListBody(int64_t id) {
    Json body = Json::object();
    body["idList"] = std::vector<int64_t>{id};
    return body;
}

// Used where the caller needs only success or failure, so the answer stays raw JSON.
QCoro::Task<ErpResult<Json>> customerPost(zq_http_kit::ApiService& api, const char* path, Json body) {
    return data_module::apiPost<Json>(api, path, std::move(body));
}

}  // namespace

QCoro::Task<ErpResult<std::string>> customerTotalBalance(
    zq_http_kit::ApiService& api, CustomerListVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    // The amount stays text all the way, so no digits are lost to a floating-point number.
    return erpCancellablePost<std::string>(api, "/base/customer/app/getCustomerTotalBalance", vo.toJson(),
                                           &convertErpAmountText, std::move(cancelToken));
}

QCoro::Task<ErpResult<PersonInfoEntity>> salesmanById(zq_http_kit::ApiService& api, std::string id) {
    Json query = Json::object();
    query["id"] = id;
    return data_module::apiGet<PersonInfoEntity>(api, "/user/salesman/getById", query,
                                                 &convertErpRecord<PersonInfoEntity>);
}

QCoro::Task<ErpResult<int64_t>> customerAppSave(zq_http_kit::ApiService& api, CustomerVOEntity body,
                                                ErpDocumentSave& save, bool editing) {
    // The flag `editing` is passed on as given; it is not derived from the body's id.
    return save.save<int64_t>(api, "/base/customer/app/save", body.toJson(), editing);
}

QCoro::Task<ErpResult<SaleInvoiceStatEntity>> salesAndInvoiceStat(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> customerIds) {
    Json body = Json::object();
    body["customerIds"] = customerIds;
    return data_module::apiPost<SaleInvoiceStatEntity>(api, "/datacenter/sales/getSalesAndInvoiceStat", body,
                                                       &convertErpRecord<SaleInvoiceStatEntity>);
}

// The body names no target status, so the caller has to know the present one to tell what the
// switch led to.
QCoro::Task<ErpResult<Json>> customerUpdateAuditStatus(zq_http_kit::ApiService& api, int64_t id) {
    return customerPost(api, "/base/customer/updateAuditStatus", customerIdListBody(id));
}

QCoro::Task<ErpResult<Json>> customerUpdateStatus(zq_http_kit::ApiService& api, int64_t id, int status) {
    // Id 7 with status 0 gives {"idList":[7],"status":0}.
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
    // The size is fixed here, so page 3 covers visits 41 to 60.
    body["pageSize"] = 20;
    body["customerId"] = customerId;
    return data_module::apiPost<PageEntity<VisitLogRecordEntity>>(
        api, "/salesman/jdeTask/appCustomerVisitRecordPage", std::move(body),
        &convertErpPage<VisitLogRecordEntity>);
}

// The label is a function, so the text is looked up when it is asked for and not when the kind is
// built.
ErpSaveKind customerSaveKind() {
    return {.name = "customer",
            .label = [] { return ErpTexts::current().customer(); },
            .asEditOf = &erpFlatEditOf};
}

}  // namespace erp_module
