#include "data_module/src/api/receipt_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/page_converters.h"
#include "data_module/src/entity/receipt_list_vo.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <string>

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<PageEntity<ReceiptOrderEntity>>> getTransfersOrderRecordApp(
    zq_http_kit::ApiService& api, ReceiptListVo request) {
    auto builder = api.post<PageEntity<ReceiptOrderEntity>>("/business/transfersOrder/recordAPP");
    builder.body(request.toJson()).converter(&receiptOrderPage);
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<ReceiptOrderStatisticsEntity>> getTransferOrderStatistics(
    zq_http_kit::ApiService& api) {
    auto builder =
        api.post<ReceiptOrderStatisticsEntity>("/business/transfersOrder/getTransferOrderStatistics");
    builder.converter(&fromJsonAsT<ReceiptOrderStatisticsEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<ReceiptInfoEntity>> getTransfersOrderInfo(zq_http_kit::ApiService& api,
                                                                             int64_t transferOrderId) {
    auto builder =
        api.get<ReceiptInfoEntity>("/business/transfersOrder/info?id=" + std::to_string(transferOrderId));
    builder.converter(&fromJsonAsT<ReceiptInfoEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> receiveTransfersOrder(zq_http_kit::ApiService& api,
                                                                             zq_http_kit::Json body) {
    auto builder = api.post<zq_http_kit::Json>("/business/transfersOrder/received");
    builder.body(std::move(body));
    co_return co_await builder.execute();
}

}  // namespace data_module
