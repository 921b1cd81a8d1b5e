/*
 * Sends three GET requests about the enterprise's open state, each yielding an error or an
 * optional Boolean. The two switching calls share one helper whose converter ignores the payload,
 * while the status query looks into it.
 */
#include "user_module/src/api/enterprise_switch_api.h"

#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

namespace user_module {

namespace {

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> enterpriseSwitchRequest(
    zq_http_kit::ApiService& api, const char* path) {
    return api.get<bool>(path)
        .converter([](const zq_http_kit::Json&) -> std::optional<bool> { return true; })
        .execute();
}

}  // namespace

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> isEnterpriseOpenWithToken(
    zq_http_kit::ApiService& api) {
    return api.get<bool>("/user/enterprise/isOpenWithToken")
        .converter([](const zq_http_kit::Json& info) -> std::optional<bool> {
            // The number 0 or the text "false" also ends here as true; only a JSON false yields
            // false.
            if (!info.is_boolean()) return true;
            return info.get<bool>();
        })
        .execute();
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> closeEnterprise(
    zq_http_kit::ApiService& api) {
    // Success yields true, meaning "request accepted", not "system open".
    return enterpriseSwitchRequest(api, "/user/enterprise/close");
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> openEnterpriseWithToken(
    zq_http_kit::ApiService& api) {
    return enterpriseSwitchRequest(api, "/user/enterprise/openWithToken");
}

}  // namespace user_module
