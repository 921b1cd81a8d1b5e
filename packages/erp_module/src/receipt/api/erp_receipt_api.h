#pragma once

// The receipt-of-payment operations. Same pattern as erp_goods_api.h; callers send one id in each
// list. The destroy goes as DELETE with its ids in a JSON body; the approval names its status "type".

#include "erp_module/src/http/erp_goods_api.h"
#include "zq_json_kit/src/json_value.h"

#include <cstdint>
#include <vector>

namespace erp_module {

struct InvoiceRelationRecordEntity;
struct ReceivePaymentDetailEntity;
struct ReceivePaymentInfoVo;

// Answers the saved receipt's id.
QCoro::Task<ErpResult<int64_t>> receiptOrderSave(zq_http_kit::ApiService& api, ReceivePaymentInfoVo vo);
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderSubmit(zq_http_kit::ApiService& api,
                                                             std::vector<int64_t> ids);
// type 1 approves, 0 revokes the approval.
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderExamine(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids, int64_t type);
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderReject(zq_http_kit::ApiService& api,
                                                             std::vector<int64_t> ids);
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderInvalid(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids, int64_t type);
QCoro::Task<ErpResult<zq_json_kit::Json>> receiptOrderDestroy(zq_http_kit::ApiService& api,
                                                              std::vector<int64_t> ids);
QCoro::Task<ErpResult<std::vector<InvoiceRelationRecordEntity>>> receiptOrderRelationList(
    zq_http_kit::ApiService& api, int64_t id);
QCoro::Task<ErpResult<ReceivePaymentDetailEntity>> receiptOrderInfo(zq_http_kit::ApiService& api, int64_t id);

}  // namespace erp_module
