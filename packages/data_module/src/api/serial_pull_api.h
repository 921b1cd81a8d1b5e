#pragma once

#include "data_module/src/entity/level_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

// One page of the store's changed serial numbers. `body` is the pull's request body as its worker
// builds it. A page that does not read is a failure, never an empty page.
QCoro::Task<zq_http_kit::ApiResult<OfflineSerialEntity>> getPosInvSerialStock(zq_http_kit::ApiService& api,
                                                                              zq_http_kit::Json body);

// The company's member levels (a request without a body).
QCoro::Task<zq_http_kit::ApiResult<List<LevelEntity>>> getMemberGrades(zq_http_kit::ApiService& api);

}  // namespace data_module
