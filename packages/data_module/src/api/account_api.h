#pragma once

#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

// The account snapshot of the signed-in user newer than versionCode (enterprises, companies,
// stores, per-company permissions). The decoded body comes back as it is, without the envelope
// check: {"success": ..., "info": {"versionCode", "needUpdate", "data"}}.
QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> getUserAllComPermissionDataWithCache(
    std::shared_ptr<zq_http_kit::ApiService> api, int64_t versionCode, bool forceRefresh);

}  // namespace data_module
