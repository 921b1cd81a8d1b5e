#pragma once

#include "erp_module/src/http/erp_document_save.h"

#include <optional>
#include <string>

// The sales-order save and operations. Same pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"
#include "zq_json_kit/src/json_value.h"

#include <cstdint>
#include <string>

namespace erp_module {

class SaleDocumentBody;
struct InvoiceInfoEntity;
struct SaleDetailInfoEntity;

// The body of a SalesOrdersVo that built; a create carries its request id.
QCoro::Task<ErpResult<bool>> saleOrderSaveForApp(zq_http_kit::ApiService& api, SaleDocumentBody body,
                                                 ErpDocumentSave& save, bool editing);

// The operations of one saved sales order; "id" goes as a one-element list.
QCoro::Task<ErpResult<SaleDetailInfoEntity>> saleOrderInfo(zq_http_kit::ApiService& api, int64_t id);
// changeStatus 1 approves, 0 revokes the approval.
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderExamine(zq_http_kit::ApiService& api, int64_t id,
                                                           int64_t changeStatus);
// changeStatus 2 closes, 0 reopens.
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderCloseOrder(zq_http_kit::ApiService& api, int64_t id,
                                                              int64_t changeStatus);
// The void reason goes under "type".
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvalid(zq_http_kit::ApiService& api, int64_t id,
                                                           std::string reason);
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderDestroy(zq_http_kit::ApiService& api, int64_t id);
// A delivery order, and an invoice, prepared from the order (not saved).
QCoro::Task<ErpResult<SaleDetailInfoEntity>> saleOrderBuildOutbound(zq_http_kit::ApiService& api, int64_t id);
QCoro::Task<ErpResult<InvoiceInfoEntity>> saleOrderBuildInvoice(zq_http_kit::ApiService& api, int64_t id);

// The sales order's save step. Its save answers true: the order booked is found in the list by
// its number.
ErpSaveKind saleOrderSaveKind();

}  // namespace erp_module
