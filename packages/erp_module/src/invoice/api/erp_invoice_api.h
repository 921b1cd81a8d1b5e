#pragma once

#include "erp_module/src/http/erp_document_save.h"

// The sales-invoice operations. Same pattern as erp_goods_api.h; callers send one id in each list.

#include "erp_module/src/http/erp_goods_api.h"
#include "zq_json_kit/src/json_value.h"

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

class SaleDocumentBody;
struct InvoiceInfoEntity;
struct InvoiceRelationRecordEntity;
struct InvoiceRecordEntity;
struct InvoiceStatEntity;
struct ReceivePaymentDetailEntity;

// What the invoice list asks for: the keyword and the filter sheet's values.
struct InvoiceRecordQuery {
    std::string keyword;
    std::vector<int64_t> customerIds;
    std::optional<QDateTime> endTime;
    bool expire = false;
    std::string maxAmount;
    std::string minAmount;
    std::optional<int64_t> nucleus;
    std::vector<int64_t> orderStatusList;
    std::vector<int64_t> peopleIds;
    std::optional<QDateTime> startTime;
    std::vector<int64_t> userIds;
    bool operator==(const InvoiceRecordQuery&) const = default;
};

inline constexpr int64_t kInvoiceRecordPageSize = 30;

// The body of both list reads, every key in its order, an absent value as null.
zq_json_kit::Json invoiceRecordBody(const InvoiceRecordQuery& query, int64_t page);

// The body of an InvoiceInfoVo that built; answers the saved invoice's id. A create carries its
// request id.
QCoro::Task<ErpResult<int64_t>> saleOrderInvoiceSave(zq_http_kit::ApiService& api, SaleDocumentBody body,
                                                     ErpDocumentSave& save, bool editing);
// changeStatus 1 approves, 0 revokes the approval.
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoiceExamine(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> ids,
                                                                  int64_t changeStatus);
// "type" carries the reason the user gave.
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoiceInvalid(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> ids,
                                                                  std::string reason);
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoiceDestroy(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> ids);
// Pushes the invoices to eTIMS.
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoicePushEtims(zq_http_kit::ApiService& api,
                                                                    std::vector<int64_t> ids);
// Always asks with the type "FN_SALE_ORDER_INVOICE".
QCoro::Task<ErpResult<std::vector<InvoiceRelationRecordEntity>>> saleOrderInvoiceRelationList(
    zq_http_kit::ApiService& api, int64_t id);
// The payment receipt the server prepares from the invoices, not saved yet.
QCoro::Task<ErpResult<ReceivePaymentDetailEntity>> saleOrderInvoiceBuild(zq_http_kit::ApiService& api,
                                                                         std::vector<int64_t> ids);
QCoro::Task<ErpResult<InvoiceInfoEntity>> saleOrderInvoiceInfo(zq_http_kit::ApiService& api, int64_t id);
// One page of the invoice list, 30 invoices; a given token cancels the request with its bag.
QCoro::Task<ErpResult<PageEntity<InvoiceRecordEntity>>> saleOrderInvoiceRecord(
    zq_http_kit::ApiService& api, InvoiceRecordQuery query, int64_t page,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);
// The balance due of the same query (always asked as page 1).
QCoro::Task<ErpResult<InvoiceStatEntity>> saleOrderInvoiceTotalAmount(
    zq_http_kit::ApiService& api, InvoiceRecordQuery query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);

// The invoice's save step: its answer names the document.
ErpSaveKind saleOrderInvoiceSaveKind();

}  // namespace erp_module
