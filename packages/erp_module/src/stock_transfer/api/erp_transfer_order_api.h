#pragma once

#include "erp_module/src/http/erp_document_save.h"

#include <optional>
#include <string>

// The stock-transfer operations. Same pattern as erp_goods_api.h. They put "changeStatus" before
// "id"; callers send one id in each list.

#include "erp_module/src/http/erp_goods_api.h"
#include "zq_json_kit/src/json_value.h"

#include <cstdint>
#include <vector>

namespace erp_module {

struct TransferStockOrderDetailEntity;

// Answers the saved transfer's id; null entries go as they are. A create carries its request id.
QCoro::Task<ErpResult<int64_t>> transfersOrderSave(zq_http_kit::ApiService& api,
                                                   TransferStockOrderDetailEntity detail,
                                                   ErpDocumentSave& save, bool editing);
// changeStatus: the target state's code (transferStockStatusCode).
QCoro::Task<ErpResult<zq_json_kit::Json>> transfersOrderSubmit(zq_http_kit::ApiService& api,
                                                               int64_t changeStatus,
                                                               std::vector<int64_t> ids);
// changeStatus 1 approves, 0 revokes the approval.
QCoro::Task<ErpResult<zq_json_kit::Json>> transfersOrderExamine(zq_http_kit::ApiService& api,
                                                                int64_t changeStatus,
                                                                std::vector<int64_t> ids);
// Ships the transfer with its null entries kept.
QCoro::Task<ErpResult<int64_t>> transfersOrderOutWarehouse(zq_http_kit::ApiService& api,
                                                           TransferStockOrderDetailEntity detail);
// Receives the transfer without its top-level null entries.
QCoro::Task<ErpResult<int64_t>> transfersOrderReceived(zq_http_kit::ApiService& api,
                                                       TransferStockOrderDetailEntity detail);
QCoro::Task<ErpResult<int64_t>> transfersOrderDestroy(zq_http_kit::ApiService& api, std::vector<int64_t> ids);
QCoro::Task<ErpResult<TransferStockOrderDetailEntity>> transfersOrderInfo(zq_http_kit::ApiService& api,
                                                                          int64_t id);

// The transfer's save step: its answer names the document.
ErpSaveKind transfersOrderSaveKind();

}  // namespace erp_module
