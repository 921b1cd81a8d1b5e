#pragma once

#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

namespace zq_http_kit {
class ApiService;
}

namespace service_module {

// GET "/user/user/passwordExpiryInfo": the answer's "info" as it came; the user module reads it
// as its password-expiry entity and builds the reminder from it.
QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> getPasswordExpiryInfo(zq_http_kit::ApiService& api);

}  // namespace service_module
