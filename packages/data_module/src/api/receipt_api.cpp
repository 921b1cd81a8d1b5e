/*
 * Sends the transfer-order requests: a page of orders, the counts per status, one order's details
 * and the receipt. The page and the receipt hand a finished body to the shared apiPost helper and
 * return its task, while the other two are coroutines that build the request, set its converter
 * and await it.
 */
#include "data_module/src/api/receipt_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/api_request.h"
#include "data_module/src/api/page_converters.h"
#include "data_module/src/entity/receipt_list_vo.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <string>

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<PageEntity<ReceiptOrderEntity>>> getTransfersOrderRecordApp(
    zq_http_kit::ApiService& api, ReceiptListVo request) {
    return apiPost<PageEntity<ReceiptOrderEntity>>(api, "/business/transfersOrder/recordAPP",
                                                   request.toJson(), &receiptOrderPage);
}

QCoro::Task<zq_http_kit::ApiResult<ReceiptOrderStatisticsEntity>> getTransferOrderStatistics(
    zq_http_kit::ApiService& api) {
    // The builder is a local of the coroutine, so it stays alive until the awaited execute() has
    // finished.
    auto builder =
        api.post<ReceiptOrderStatisticsEntity>("/business/transfersOrder/getTransferOrderStatistics");
    builder.converter(&fromJsonAsT<ReceiptOrderStatisticsEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<ReceiptInfoEntity>> getTransfersOrderInfo(zq_http_kit::ApiService& api,
                                                                             int64_t transferOrderId) {
    // The id becomes part of the query in decimal, so 42 gives "info?id=42"; digits need no
    // escaping.
    auto builder =
        api.get<ReceiptInfoEntity>("/business/transfersOrder/info?id=" + std::to_string(transferOrderId));
    builder.converter(&fromJsonAsT<ReceiptInfoEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> receiveTransfersOrder(zq_http_kit::ApiService& api,
                                                                             zq_http_kit::Json body) {
    // No converter is passed, unlike in the other requests here.
    return apiPost<zq_http_kit::Json>(api, "/business/transfersOrder/received", std::move(body));
}

}  // namespace data_module
