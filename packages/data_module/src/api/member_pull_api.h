#pragma once

#include "data_module/src/entity/member_sync_entity.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

// One page of the incremental member pull. `body` is the pull's request body as its worker builds
// it ("lastUpdateTime", "size", "lastMaxId", "forceSync"). A page that does not read (a null or
// malformed member) is a failure, like a lost connection, never an empty page: an empty page ends
// the pull and moves its starting point past the members not yet pulled.
QCoro::Task<zq_http_kit::ApiResult<OfflineMemberEntity>> pullMemberPage(zq_http_kit::ApiService& api,
                                                                        zq_http_kit::Json body);

}  // namespace data_module
