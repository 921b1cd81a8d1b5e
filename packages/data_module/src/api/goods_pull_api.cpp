#include "data_module/src/api/goods_pull_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/api_request.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<OfflineGoodsEntity>> pullGoodsPage(zq_http_kit::ApiService& api,
                                                                      zq_http_kit::Json body) {
    return apiPost<OfflineGoodsEntity>(api, "/pos/posPull/storeGoodsOfflineRecordV3", std::move(body),
                                       &fromJsonAsT<OfflineGoodsEntity>);
}

QCoro::Task<zq_http_kit::ApiResult<GoodsPublishStatusOfflineEntity>> pullPriceAndPublishPage(
    zq_http_kit::ApiService& api, zq_http_kit::Json body) {
    return apiPost<GoodsPublishStatusOfflineEntity>(api, "/pos/posPull/offlinePriceAndPublishRecordV3",
                                                    std::move(body),
                                                    &fromJsonAsT<GoodsPublishStatusOfflineEntity>);
}

}  // namespace data_module
