#include "erp_module/src/receipt/api/erp_receipt_api.h"

#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/entity/receive_payment_record_entity.h"
#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
// "id" first, then "type" when given.
zq_json_kit::Json receiptApiIdsBody(const std::vector<int64_t>& ids,
                                    std::optional<int64_t> type = std::nullopt) {
    zq_json_kit::Json body = zq_json_kit::Json::object();
    body["id"] = ids;
    if (type) body["type"] = *type;
    return body;
}
zq_json_kit::Json receiptApiQuery(int64_t id) {
    zq_json_kit::Json query = zq_json_kit::Json::object();
    query["id"] = id;
    return query;
}
zq_json_kit::Json receiptApiTime(const std::optional<QDateTime>& time) {
    if (!time) return nullptr;
    return time->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}
template <class T>
zq_json_kit::Json receiptApiValue(const std::optional<T>& value) {
    if (!value) return nullptr;
    return *value;
}
}  // namespace

zq_json_kit::Json receiptOrderRecordBody(const ReceiptOrderQuery& query, int64_t page) {
    zq_json_kit::Json body = zq_json_kit::Json::object();
    body["page"] = page;
    body["size"] = kReceiptOrderPageSize;
    body["startTime"] = receiptApiTime(query.startTime);
    body["endTime"] = receiptApiTime(query.endTime);
    body["number"] = nullptr;
    body["nucleus"] = receiptApiValue(query.nucleus);
    body["orderStatusList"] = receiptApiValue(query.orderStatusList);
    body["customerId"] = receiptApiValue(query.customerIds);
    body["retailerId"] = receiptApiValue(query.retailerIds);
    body["appKeyWord"] = query.keyword;
    body["customerType"] = receiptApiValue(query.customerType);
    return body;
}

QCoro::Task<ErpResult<PageEntity<ReceivePaymentRecordEntity>>> receiptOrderRecord(
    zq_http_kit::ApiService& api, ReceiptOrderQuery query, int64_t page,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    if (!cancelToken) cancelToken = std::make_shared<zq_http_kit::APIDisposeBag>();
    auto builder = api.post<PageEntity<ReceivePaymentRecordEntity>>("/business/receiptOrder/record");
    builder.body(receiptOrderRecordBody(query, page))
        .converter(&receivePaymentRecordPage)
        .cancelWith(cancelToken);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<ReceivePaymentStatEntity>> receiptOrderGetTotalAmount(
    zq_http_kit::ApiService& api, ReceiptOrderQuery query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    if (!cancelToken) cancelToken = std::make_shared<zq_http_kit::APIDisposeBag>();
    auto builder = api.post<ReceivePaymentStatEntity>("/business/receiptOrder/getTotalAmount");
    builder.body(receiptOrderRecordBody(query, 1))
        .converter(&convertErpRecord<ReceivePaymentStatEntity>)
        .cancelWith(cancelToken);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<int64_t>> receiptOrderSave(zq_http_kit::ApiService& api, ReceivePaymentInfoVo vo) {
    auto builder = api.post<int64_t>("/business/receiptOrder/save");
    builder.body(erpWireJson(vo.toJson()));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderSubmit(zq_http_kit::ApiService& api,
                                                             std::vector<int64_t> ids) {
    auto builder = api.post<zq_json_kit::Json>("/business/receiptOrder/submit");
    builder.body(receiptApiIdsBody(ids));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderExamine(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids, int64_t type) {
    auto builder = api.post<zq_json_kit::Json>("/business/receiptOrder/examine");
    builder.body(receiptApiIdsBody(ids, type));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderReject(zq_http_kit::ApiService& api,
                                                             std::vector<int64_t> ids) {
    auto builder = api.post<zq_json_kit::Json>("/business/receiptOrder/reject");
    builder.body(receiptApiIdsBody(ids));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderInvalid(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids, std::string reason) {
    auto builder = api.post<zq_json_kit::Json>("/business/receiptOrder/invalid");
    zq_json_kit::Json body = receiptApiIdsBody(ids);
    body["type"] = std::move(reason);
    builder.body(std::move(body));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderDestroy(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids) {
    auto builder = api.del<zq_json_kit::Json>("/business/receiptOrder/destroy");
    builder.body(receiptApiIdsBody(ids));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<std::vector<InvoiceRelationRecordEntity>>> receiptOrderRelationList(
    zq_http_kit::ApiService& api, int64_t id) {
    auto builder = api.get<std::vector<InvoiceRelationRecordEntity>>("/business/receiptOrder/relationList");
    builder.query(receiptApiQuery(id)).converter(&convertErpList<InvoiceRelationRecordEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<ReceivePaymentDetailEntity>> receiptOrderInfo(zq_http_kit::ApiService& api,
                                                                    int64_t id) {
    auto builder = api.get<ReceivePaymentDetailEntity>("/business/receiptOrder/info");
    builder.query(receiptApiQuery(id)).converter(&convertErpRecord<ReceivePaymentDetailEntity>);
    co_return co_await builder.execute();
}

}  // namespace erp_module
