/*
 * Sends the sales-invoice requests under /business/fnSaleOrderInvoice and names the converter that
 * turns an answer into an entity. The state-changing commands post a list of ids, some with one
 * extra key, while the relation and info reads send a single id as a query. The list page and its
 * total share invoiceRecordBody, so both apply the same filters. Nothing is kept between calls;
 * the api, and for a save the ErpDocumentSave, come from the caller by reference and must stay
 * alive until the task is done.
 */
#include "erp_module/src/invoice/api/erp_invoice_api.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/invoice_record_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/http/erp_document_commands.h"
#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/sales_document/vo/sale_document_goods_line.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_json_kit/src/json_or_null.h"

#include <nlohmann/json.hpp>

#include <string>

namespace erp_module {

namespace {
// Only the relation read passes withType as true; the info read sends the id alone.
zq_json_kit::Json invoiceApiQuery(int64_t id, bool withType) {
    zq_json_kit::Json query = zq_json_kit::Json::object();
    if (withType) query["type"] = "FN_SALE_ORDER_INVOICE";
    query["id"] = id;
    return query;
}
}  // namespace

// Taking a SaleDocumentBody and not bare JSON keeps the rule that only a body whose lines priced
// is sent. The editing flag goes to the save step, which handles the request and its answer.
QCoro::Task<ErpResult<int64_t>> saleOrderInvoiceSave(zq_http_kit::ApiService& api, SaleDocumentBody body,
                                                     ErpDocumentSave& save, bool editing) {
    return save.save<int64_t>(api, "/business/fnSaleOrderInvoice/save", erpWireJson(body.json()), editing);
}

// Approve and revoke share this endpoint, and only changeStatus tells them apart: ids {7} with 1
// approves invoice 7, the same ids with 0 takes the approval back.
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoiceExamine(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> ids,
                                                                  int64_t changeStatus) {
    return erpPostCommand(api, "/business/fnSaleOrderInvoice/examine",
                          erpIdsBody(ids, "changeStatus", changeStatus));
}

// The "type" key holds free text here, while in saleOrderInvoiceBuild and the relation query the
// same key holds a fixed document type.
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoiceInvalid(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> ids,
                                                                  std::string reason) {
    return erpPostCommand(api, "/business/fnSaleOrderInvoice/invalid",
                          erpIdsBody(ids, "type", std::move(reason)));
}

// Ids alone make up this body: unlike voiding, deleting sends no reason.
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoiceDestroy(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> ids) {
    return erpPostCommand(api, "/business/fnSaleOrderInvoice/destroy", erpIdsBody(ids));
}

QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoicePushEtims(zq_http_kit::ApiService& api,
                                                                    std::vector<int64_t> ids) {
    return erpPostCommand(api, "/business/fnSaleOrderInvoice/pushEtims", erpIdsBody(ids));
}

// The builder is a local, so this is a coroutine that awaits execute() itself: the builder stays
// in the coroutine's frame until the answer is in. Returning the task directly would destroy the
// builder on return.
QCoro::Task<ErpResult<std::vector<InvoiceRelationRecordEntity>>> saleOrderInvoiceRelationList(
    zq_http_kit::ApiService& api, int64_t id) {
    auto builder =
        api.get<std::vector<InvoiceRelationRecordEntity>>("/business/fnSaleOrderInvoice/relationList");
    builder.query(invoiceApiQuery(id, true)).converter(&convertErpList<InvoiceRelationRecordEntity>);
    co_return co_await builder.execute();
}

// "FN_RECEIPT_ORDER" names the document to prepare, not the invoices it is made from. As in the
// relation read, the awaited execute() keeps the local builder alive.
QCoro::Task<ErpResult<ReceivePaymentDetailEntity>> saleOrderInvoiceBuild(zq_http_kit::ApiService& api,
                                                                         std::vector<int64_t> ids) {
    auto builder = api.post<ReceivePaymentDetailEntity>("/business/fnSaleOrderInvoice/build");
    zq_json_kit::Json body = erpIdsBody(ids, "type", "FN_RECEIPT_ORDER");
    builder.body(std::move(body)).converter(&convertErpRecord<ReceivePaymentDetailEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<InvoiceInfoEntity>> saleOrderInvoiceInfo(zq_http_kit::ApiService& api, int64_t id) {
    return data_module::apiGet<InvoiceInfoEntity>(api, "/business/fnSaleOrderInvoice/info",
                                                  invoiceApiQuery(id, false),
                                                  &convertErpRecord<InvoiceInfoEntity>);
}

// The keys "accountPeriodId", "number" and "tagId" get fixed values that no field of the query can
// change. An unset nucleus is written as null, and an id list without entries as an empty array,
// so no key is left out. The amounts go out as the texts they are, without parsing. Asking for
// page 2 changes only "page"; "size" stays 30.
zq_json_kit::Json invoiceRecordBody(const InvoiceRecordQuery& query, int64_t page) {
    zq_json_kit::Json body = zq_json_kit::Json::object();
    body["accountPeriodId"] = "";
    body["customerId"] = query.customerIds;
    body["endTime"] = erpBodyTime(query.endTime);
    body["startTime"] = erpBodyTime(query.startTime);
    body["expire"] = query.expire;
    body["maxAmount"] = query.maxAmount;
    body["minAmount"] = query.minAmount;
    body["nucleus"] = zq_json_kit::jsonOrNull(query.nucleus);
    body["number"] = zq_json_kit::Json::array();
    body["orderStatusList"] = query.orderStatusList;
    body["page"] = page;
    body["size"] = kInvoiceRecordPageSize;
    body["peopleId"] = query.peopleIds;
    body["tagId"] = nullptr;
    body["userId"] = query.userIds;
    body["appKeyWord"] = query.keyword;
    return body;
}

// The body is built from the query before the request is handed on, so the task doesn't depend on
// this function's copy of it.
QCoro::Task<ErpResult<PageEntity<InvoiceRecordEntity>>> saleOrderInvoiceRecord(
    zq_http_kit::ApiService& api, InvoiceRecordQuery query, int64_t page,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<PageEntity<InvoiceRecordEntity>>(api, "/business/fnSaleOrderInvoice/record",
                                                               invoiceRecordBody(query, page),
                                                               &invoiceRecordPage, std::move(cancelToken));
}

// Page 1 is fixed so that the figure doesn't vary with the page the list has reached. A filter
// added to invoiceRecordBody reaches this read and the list alike, which keeps the total in step
// with the rows.
QCoro::Task<ErpResult<InvoiceStatEntity>> saleOrderInvoiceTotalAmount(
    zq_http_kit::ApiService& api, InvoiceRecordQuery query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<InvoiceStatEntity>(
        api, "/business/fnSaleOrderInvoice/getTotalAmount", invoiceRecordBody(query, 1),
        &convertErpRecord<InvoiceStatEntity>, std::move(cancelToken));
}

// The label is a function, so the text is looked up when it is asked for and follows the language
// current at that moment.
ErpSaveKind saleOrderInvoiceSaveKind() {
    return {.name = "fnSaleOrderInvoice", .label = [] { return ErpTexts::current().invoice_t(); }};
}

}  // namespace erp_module
