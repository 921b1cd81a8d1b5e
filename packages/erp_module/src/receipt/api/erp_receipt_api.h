#pragma once

// The receipt-of-payment operations. Same pattern as erp_goods_api.h; callers send one id in each
// list. The destroy goes as DELETE with its ids in a JSON body; the approval names its status "type",
// the void its reason.

#include "erp_module/src/http/erp_document_save.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "zq_json_kit/src/json_value.h"

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zq_http_kit {
class APIDisposeBag;
}

namespace erp_module {

struct InvoiceRelationRecordEntity;
struct ReceivePaymentRecordEntity;
struct ReceivePaymentStatEntity;
struct ReceivePaymentDetailEntity;
struct ReceivePaymentInfoVo;

// What the receipt list asks for. The id lists and statuses are none without a filter (sent as
// null), a payee type of none means every payee.
struct ReceiptOrderQuery {
    std::string keyword;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    std::optional<int64_t> nucleus;
    std::optional<std::vector<int64_t>> orderStatusList;
    std::optional<std::vector<int64_t>> customerIds;
    std::optional<std::vector<int64_t>> retailerIds;
    std::optional<int64_t> customerType;
    bool operator==(const ReceiptOrderQuery&) const = default;
};

inline constexpr int64_t kReceiptOrderPageSize = 30;

// The body of both list reads: every key in its order, an unset value as null.
zq_json_kit::Json receiptOrderRecordBody(const ReceiptOrderQuery& query, int64_t page);
// One page of the receipt list, 30 receipts; a given token cancels the request with its bag.
QCoro::Task<ErpResult<PageEntity<ReceivePaymentRecordEntity>>> receiptOrderRecord(
    zq_http_kit::ApiService& api, ReceiptOrderQuery query, int64_t page,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);
// The two totals of the same query (always asked as page 1).
QCoro::Task<ErpResult<ReceivePaymentStatEntity>> receiptOrderGetTotalAmount(
    zq_http_kit::ApiService& api, ReceiptOrderQuery query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);

// Answers the saved receipt's id; a create goes through the editor's save step.
QCoro::Task<ErpResult<int64_t>> receiptOrderSave(zq_http_kit::ApiService& api, ReceivePaymentInfoVo vo,
                                                 ErpDocumentSave& save, bool editing);
// The receipt's save step: its answer names the receipt.
ErpSaveKind receiptOrderSaveKind();
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderSubmit(zq_http_kit::ApiService& api,
                                                             std::vector<int64_t> ids);
// type 1 approves, 0 revokes the approval.
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderExamine(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids, int64_t type);
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderReject(zq_http_kit::ApiService& api,
                                                             std::vector<int64_t> ids);
// "type" carries the reason the user gave.
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderInvalid(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids, std::string reason);
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderDestroy(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids);
QCoro::Task<ErpResult<std::vector<InvoiceRelationRecordEntity>>> receiptOrderRelationList(
    zq_http_kit::ApiService& api, int64_t id);
QCoro::Task<ErpResult<ReceivePaymentDetailEntity>> receiptOrderInfo(zq_http_kit::ApiService& api, int64_t id);

}  // namespace erp_module
