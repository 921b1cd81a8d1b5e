/*
 * Requests the password-expiry information and returns the JSON result uninterpreted, handing on
 * execute()'s task without awaiting it.
 */
#include "service_module/src/api/password_expiry_api.h"

#include "zq_http_kit/src/api_service.h"

namespace service_module {

QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> getPasswordExpiryInfo(zq_http_kit::ApiService& api) {
    return api.get<zq_http_kit::Json>("/user/user/passwordExpiryInfo").execute();
}

}  // namespace service_module
