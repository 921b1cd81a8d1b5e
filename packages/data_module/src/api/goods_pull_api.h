#pragma once

#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

// The two cursor pulls of the store's goods. `body` is the pull's request body as its worker
// builds it. A page that does not read is a failure, like a lost connection, never an empty
// page: an empty page ends a pull and moves its cursor past everything not yet pulled.

// One page of changed goods.
QCoro::Task<zq_http_kit::ApiResult<OfflineGoodsEntity>> pullGoodsPage(zq_http_kit::ApiService& api,
                                                                      zq_http_kit::Json body);

// One page of changed prices and publish statuses.
QCoro::Task<zq_http_kit::ApiResult<GoodsPublishStatusOfflineEntity>> pullPriceAndPublishPage(
    zq_http_kit::ApiService& api, zq_http_kit::Json body);

}  // namespace data_module
