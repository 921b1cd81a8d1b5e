#pragma once

#include "core_base/src/base/either.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace zq_http_kit {
class ApiService;
}

namespace user_module {

// GET "/user/user/passwordStrengthEnabled": the answer's "info"; absent when it is not a Boolean.
QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> getPasswordStrengthEnabled(
    zq_http_kit::ApiService& api);

// POST "/user/user/updatePassword" with the hashes of the current and the new password, the new one
// also as its repetition; the request log masks all three. The answer's "info" is not read: success
// answers true.
QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> updatePassword(
    zq_http_kit::ApiService& api, QString oldPasswordHash, QString newPasswordHash);

}  // namespace user_module
