#pragma once

#include "data_module/src/entity/page_entity.h"
#include "data_module/src/entity/receipt_info_entity.h"
#include "data_module/src/entity/receipt_order_entity.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <cstdint>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

struct ReceiptListVo;

// One page of the store's transfer orders for the criteria.
QCoro::Task<zq_http_kit::ApiResult<PageEntity<ReceiptOrderEntity>>> getTransfersOrderRecordApp(
    zq_http_kit::ApiService& api, ReceiptListVo request);

// The number of transfer orders per status.
QCoro::Task<zq_http_kit::ApiResult<ReceiptOrderStatisticsEntity>> getTransferOrderStatistics(
    zq_http_kit::ApiService& api);

// One transfer order with its lines and carrier.
QCoro::Task<zq_http_kit::ApiResult<ReceiptInfoEntity>> getTransfersOrderInfo(zq_http_kit::ApiService& api,
                                                                             int64_t transferOrderId);

// Sends a receipt body; the answer's value is not read.
QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> receiveTransfersOrder(zq_http_kit::ApiService& api,
                                                                             zq_http_kit::Json body);

}  // namespace data_module
