/*
 * Sends the requests of a password reset by mailed code and decodes the captcha picture that
 * precedes it. The id that forgotMail yields goes with the code into checkCode and then
 * resetPassword, while resetCode asks for another mail under an id. Nothing is stored here, so the
 * caller carries the id and the code from step to step.
 */
#include "user_module/src/api/password_recovery_api.h"

#include "data_module/src/entity/captcha_entity.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

namespace user_module {

namespace {

std::optional<int64_t> recoveryIntegerOf(const zq_http_kit::Json& info) {
    // Integers are tried first because a detour through double would round ids above 2^53. A
    // fractional form is cut, so 12.0 and 12.7 both give 12; text such as "12" gives no id.
    if (info.is_number_integer()) return info.get<int64_t>();
    if (info.is_number()) return static_cast<int64_t>(info.get<double>());
    return std::nullopt;
}

}  // namespace

RecoveryResult<data_module::CaptchaEntity> getCaptcha(zq_http_kit::ApiService& api) {
    return api.get<data_module::CaptchaEntity>("/user/login/captcha/get")
        .converter([](const zq_http_kit::Json& info) -> std::optional<data_module::CaptchaEntity> {
            if (!info.is_object()) return std::nullopt;
            return data_module::CaptchaEntity::fromJson(info);
        })
        .execute();
}

RecoveryResult<int64_t> forgotMail(zq_http_kit::ApiService& api, int64_t captchaId, QString captchaValue,
                                   QString mail) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["mail"] = mail.toStdString();
    body["captchaValue"] = captchaValue.toStdString();
    body["captchaId"] = captchaId;
    return api.post<int64_t>("/user/userOPT/forgotMail")
        .body(std::move(body))
        .converter(&recoveryIntegerOf)
        .execute();
}

RecoveryResult<bool> checkCode(zq_http_kit::ApiService& api, int64_t id, QString code) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["id"] = id;
    body["code"] = code.toStdString();
    return api.post<bool>("/user/userOPT/checkCode")
        .body(std::move(body))
        .secretKeys({"code"})
        .converter([](const zq_http_kit::Json&) -> std::optional<bool> { return true; })
        .execute();
}

RecoveryResult<int64_t> resetCode(zq_http_kit::ApiService& api, int64_t id) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["id"] = id;
    // The reply is read as in forgotMail, so a successful answer without a number is an empty
    // optional, not an error.
    return api.post<int64_t>("/user/userOPT/resetCode")
        .body(std::move(body))
        .converter(&recoveryIntegerOf)
        .execute();
}

RecoveryResult<bool> resetPassword(zq_http_kit::ApiService& api, int64_t id, QString code,
                                   QString newPasswordHash, QString confirmPasswordHash) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["id"] = id;
    body["code"] = code.toStdString();
    body["newPassword"] = newPasswordHash.toStdString();
    // Unlike updatePassword, the confirmation comes from the caller and is sent even if it differs
    // from the new hash.
    body["confirmPassword"] = confirmPasswordHash.toStdString();
    return api.post<bool>("/user/userOPT/resetPassword")
        .body(std::move(body))
        .secretKeys({"code", "newPassword", "confirmPassword"})
        .converter([](const zq_http_kit::Json&) -> std::optional<bool> { return true; })
        .execute();
}

QByteArray decodeCaptchaImage(const QString& imageStr) {
    static const QString prefix = QStringLiteral("data:image/png;base64,");
    QString text = imageStr;
    const qsizetype at = text.indexOf(prefix);
    // Text without the prefix is decoded as it stands. With "data:image/png;base64,QUJD" the 22
    // prefix characters go and "QUJD" decodes to the bytes "ABC".
    if (at >= 0) text.remove(at, prefix.size());
    // Strict decoding rejects the whole text at the first invalid character, so a damaged picture
    // comes back as an empty array instead of partial bytes.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

}  // namespace user_module
