#include "data_module/src/api/goods_pull_api.h"

#include "data_module/generated/json/json_convert.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<OfflineGoodsEntity>> pullGoodsPage(zq_http_kit::ApiService& api,
                                                                      zq_http_kit::Json body) {
    auto builder = api.post<OfflineGoodsEntity>("/pos/posPull/storeGoodsOfflineRecordV3");
    builder.body(std::move(body)).converter(&fromJsonAsT<OfflineGoodsEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<GoodsPublishStatusOfflineEntity>> pullPriceAndPublishPage(
    zq_http_kit::ApiService& api, zq_http_kit::Json body) {
    auto builder = api.post<GoodsPublishStatusOfflineEntity>("/pos/posPull/offlinePriceAndPublishRecordV3");
    builder.body(std::move(body)).converter(&fromJsonAsT<GoodsPublishStatusOfflineEntity>);
    co_return co_await builder.execute();
}

}  // namespace data_module
