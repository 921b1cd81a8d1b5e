/*
 * Maps the receipt operations to HTTP calls: each function builds a body or an id query, names the
 * endpoint and the converter for the answer, and returns the task. The two list reads share one
 * body builder so that page and totals follow the same filter. Saving goes through the caller's
 * ErpDocumentSave, while the status changes send a list of ids as commands. Failures come back as
 * the left side of the result and are left to the caller.
 */
#include "erp_module/src/receipt/api/erp_receipt_api.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/entity/receive_payment_record_entity.h"
#include "erp_module/src/http/erp_document_commands.h"
#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_json_kit/src/json_or_null.h"

#include <nlohmann/json.hpp>

namespace erp_module {

// Keys are written even when the filter is unset. The optional ones go through jsonOrNull, the
// keyword goes out as it is, also when empty, and the page size is fixed, so callers choose only
// the page.
zq_json_kit::Json receiptOrderRecordBody(const ReceiptOrderQuery& query, int64_t page) {
    zq_json_kit::Json body = zq_json_kit::Json::object();
    body["page"] = page;
    body["size"] = kReceiptOrderPageSize;
    body["startTime"] = erpBodyTime(query.startTime);
    body["endTime"] = erpBodyTime(query.endTime);
    // The query has no field for the number, so this key is null in both reads; a search text
    // travels in appKeyWord.
    body["number"] = nullptr;
    body["nucleus"] = zq_json_kit::jsonOrNull(query.nucleus);
    body["orderStatusList"] = zq_json_kit::jsonOrNull(query.orderStatusList);
    body["customerId"] = zq_json_kit::jsonOrNull(query.customerIds);
    body["retailerId"] = zq_json_kit::jsonOrNull(query.retailerIds);
    body["appKeyWord"] = query.keyword;
    body["customerType"] = zq_json_kit::jsonOrNull(query.customerType);
    return body;
}

// Not a coroutine itself: the body is built from the query during the call, and the task of the
// shared post helper is handed back.
QCoro::Task<ErpResult<PageEntity<ReceivePaymentRecordEntity>>> receiptOrderRecord(
    zq_http_kit::ApiService& api, ReceiptOrderQuery query, int64_t page,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<PageEntity<ReceivePaymentRecordEntity>>(
        api, "/business/receiptOrder/record", receiptOrderRecordBody(query, page), &receivePaymentRecordPage,
        std::move(cancelToken));
}

// The totals cover the filter rather than a page, so the page number has no meaning here and is
// fixed at 1 to keep the body's shape.
QCoro::Task<ErpResult<ReceivePaymentStatEntity>> receiptOrderGetTotalAmount(
    zq_http_kit::ApiService& api, ReceiptOrderQuery query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<ReceivePaymentStatEntity>(
        api, "/business/receiptOrder/getTotalAmount", receiptOrderRecordBody(query, 1),
        &convertErpRecord<ReceivePaymentStatEntity>, std::move(cancelToken));
}

// The vo is turned into JSON before the save step takes over. editing tells that step whether the
// receipt already exists; the editor passes true as soon as it holds an id, also after its own
// first save.
QCoro::Task<ErpResult<int64_t>> receiptOrderSave(zq_http_kit::ApiService& api, ReceivePaymentInfoVo vo,
                                                 ErpDocumentSave& save, bool editing) {
    return save.save<int64_t>(api, "/business/receiptOrder/save", erpWireJson(vo.toJson()), editing);
}

// The label is a function, so its text is looked up when it is asked for and not when the kind is
// made.
ErpSaveKind receiptOrderSaveKind() {
    return {.name = "receiptOrder", .label = [] { return ErpTexts::current().gen_payment(); }};
}

QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderSubmit(zq_http_kit::ApiService& api,
                                                             std::vector<int64_t> ids) {
    return erpPostCommand(api, "/business/receiptOrder/submit", erpIdsBody(ids));
}

QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderExamine(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids, int64_t type) {
    return erpPostCommand(api, "/business/receiptOrder/examine", erpIdsBody(ids, "type", type));
}

QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderReject(zq_http_kit::ApiService& api,
                                                             std::vector<int64_t> ids) {
    return erpPostCommand(api, "/business/receiptOrder/reject", erpIdsBody(ids));
}

// The key "type" holds free text here, where receiptOrderExamine puts a number under the same key.
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderInvalid(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids, std::string reason) {
    return erpPostCommand(api, "/business/receiptOrder/invalid", erpIdsBody(ids, "type", std::move(reason)));
}

// This one is a coroutine because the request builder is a local and has to live until the request
// has ended. The ids are held by value for the same span, but api is a reference and must outlive
// the task.
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderDestroy(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids) {
    auto builder = api.del<zq_json_kit::Json>("/business/receiptOrder/destroy");
    builder.body(erpIdsBody(ids));
    co_return co_await builder.execute();
}

// The two reads by id take no cancel token, so a caller that closes meanwhile has to check for
// itself before it uses the answer.
QCoro::Task<ErpResult<std::vector<InvoiceRelationRecordEntity>>> receiptOrderRelationList(
    zq_http_kit::ApiService& api, int64_t id) {
    return data_module::apiGet<std::vector<InvoiceRelationRecordEntity>>(
        api, "/business/receiptOrder/relationList", erpIdQuery(id),
        &convertErpList<InvoiceRelationRecordEntity>);
}

QCoro::Task<ErpResult<ReceivePaymentDetailEntity>> receiptOrderInfo(zq_http_kit::ApiService& api,
                                                                    int64_t id) {
    return data_module::apiGet<ReceivePaymentDetailEntity>(api, "/business/receiptOrder/info", erpIdQuery(id),
                                                           &convertErpRecord<ReceivePaymentDetailEntity>);
}

}  // namespace erp_module
