#pragma once

#include "core_base/src/base/either.h"
#include "zq_http_kit/src/api_error.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>

namespace zq_http_kit {
class ApiService;
}
namespace data_module {
struct CaptchaEntity;
}

namespace user_module {

template <class T>
using RecoveryResult = QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<T>>>;

// GET "/user/login/captcha/get": the captcha, none when the answer carries no "info".
RecoveryResult<data_module::CaptchaEntity> getCaptcha(zq_http_kit::ApiService& api);

// POST "/user/userOPT/forgotMail": the server mails a code; the answer is the recovery id.
RecoveryResult<int64_t> forgotMail(zq_http_kit::ApiService& api, int64_t captchaId, QString captchaValue,
                                   QString mail);

// POST "/user/userOPT/checkCode"; success means the code is accepted. The log masks the code.
RecoveryResult<bool> checkCode(zq_http_kit::ApiService& api, int64_t id, QString code);

// POST "/user/userOPT/resetCode": the code is mailed again.
RecoveryResult<int64_t> resetCode(zq_http_kit::ApiService& api, int64_t id);

// POST "/user/userOPT/resetPassword" with the two password hashes; the log masks the code and both.
RecoveryResult<bool> resetPassword(zq_http_kit::ApiService& api, int64_t id, QString code,
                                   QString newPasswordHash, QString confirmPasswordHash);

// The captcha picture: the first "data:image/png;base64," removed, the rest standard base64.
QByteArray decodeCaptchaImage(const QString& imageStr);

}  // namespace user_module
