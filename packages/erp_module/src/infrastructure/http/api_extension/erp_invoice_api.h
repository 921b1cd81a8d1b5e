#pragma once

// The sales-invoice operations. Same pattern as erp_goods_api.h; callers send one id in each list.

#include "erp_module/src/infrastructure/http/api_extension/erp_goods_api.h"
#include "zq_json_kit/src/json_value.h"

#include <cstdint>
#include <vector>

namespace erp_module {

class SaleDocumentBody;
struct InvoiceInfoEntity;
struct InvoiceRelationRecordEntity;

// The body of an InvoiceInfoVo that built; answers the saved invoice's id.
QCoro::Task<ErpResult<int64_t>> saleOrderInvoiceSave(zq_http_kit::ApiService& api, SaleDocumentBody body);
// changeStatus 1 approves, 0 revokes the approval.
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoiceExamine(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> ids,
                                                                  int64_t changeStatus);
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoiceInvalid(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> ids, int64_t type);
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoiceDestroy(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> ids);
// Pushes the invoices to eTIMS.
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvoicePushEtims(zq_http_kit::ApiService& api,
                                                                    std::vector<int64_t> ids);
// Always asks with the type "FN_SALE_ORDER_INVOICE".
QCoro::Task<ErpResult<std::vector<InvoiceRelationRecordEntity>>> saleOrderInvoiceRelationList(
    zq_http_kit::ApiService& api, int64_t id);
QCoro::Task<ErpResult<InvoiceInfoEntity>> saleOrderInvoiceInfo(zq_http_kit::ApiService& api, int64_t id);

}  // namespace erp_module
