/*
 * Asks whether password strength rules apply and sends a password change. Both functions return
 * the request's task directly; they differ in that the first reads the payload and the second
 * treats any successful answer as true.
 */
#include "user_module/src/api/password_api.h"

#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

namespace user_module {

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> getPasswordStrengthEnabled(
    zq_http_kit::ApiService& api) {
    return api.get<bool>("/user/user/passwordStrengthEnabled")
        .converter([](const zq_http_kit::Json& info) -> std::optional<bool> {
            // The empty optional keeps an unusable answer apart from false, so the caller has to
            // choose the default.
            if (!info.is_boolean()) return std::nullopt;
            return info.get<bool>();
        })
        .execute();
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> updatePassword(
    zq_http_kit::ApiService& api, QString oldPasswordHash, QString newPasswordHash) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["oldPassword"] = oldPasswordHash.toStdString();
    body["newPassword"] = newPasswordHash.toStdString();
    // The confirmation is a copy, so a mistyped repetition has to be caught before this call.
    body["confirmPassword"] = newPasswordHash.toStdString();
    return api.post<bool>("/user/user/updatePassword")
        .body(std::move(body))
        .secretKeys({"oldPassword", "newPassword", "confirmPassword"})
        .converter([](const zq_http_kit::Json&) -> std::optional<bool> { return true; })
        .execute();
}

}  // namespace user_module
