/*
 * Checks new passwords against the basic rules and, when the loaded policy asks for it, the
 * strength rules. loadPasswordPolicy replaces the policy once the server has answered; until then
 * validate works with the one already held. The other checks build on validate and isSameAsOld,
 * and the weakness test gets its personal texts from the form or the signed-in user.
 */
#include "user_module/src/domain/password/password_strength_validator.h"

#include "core_base/src/di/di.h"
#include "service_module/src/user/user_open_service.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/api/password_api.h"
#include "user_module/src/domain/password/auth_password_inputs.h"
#include "user_module/src/domain/password/password_weakness_validator.h"
#include "zq_http_kit/src/api_service.h"

#include <algorithm>

namespace user_module {

namespace {

bool strengthHasWhitespace(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

}  // namespace

QCoro::Task<AuthPasswordValidationPolicy> fetchPasswordPolicy() {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    // Without a registered ApiService no request is made and the strength check stays off.
    if (!api) co_return AuthPasswordValidationPolicy{};
    auto request = getPasswordStrengthEnabled(*api);
    const auto answer = co_await std::move(request);
    // A failed call, an answer without a value and an explicit false all end as false.
    const bool enabled = answer.isRight() && answer.right().value_or(false);
    co_return AuthPasswordValidationPolicy{.strengthCheckEnabled = enabled};
}

QCoro::Task<> PasswordStrengthValidator::loadPasswordPolicy() {
    auto fetching = fetchPasswordPolicy();
    policy_ = co_await std::move(fetching);
}

std::optional<QString> PasswordStrengthValidator::validate(const QString& password,
                                                           const PasswordValidationTexts& texts) const {
    // The order of the checks below decides which message is shown when a password breaks several
    // rules.
    const auto s = user_module::UserTexts::current();
    // This looks at the text as typed, before trimming: " Abcdefg1" is refused with the strength
    // check on, while with it off the outer space is trimmed away and ignored.
    if (policy_.strengthCheckEnabled && strengthHasWhitespace(password))
        return s.password_complexity_requirement();
    const QString trimmed = password.trimmed();
    if (trimmed.isEmpty()) return s.enter_your_password_here();
    if (texts.oldPassword && isSameAsOld(trimmed, texts.oldPassword)) return s.password_new_same_as_old();
    // The length belongs to the basic level, so it is tested before the policy can end the check.
    if (trimmed.size() < kPasswordMinLength || trimmed.size() > kPasswordMaxLength)
        return s.password_complexity_requirement();
    if (!policy_.strengthCheckEnabled) return std::nullopt;
    // The length has already passed here, so what this adds is the need for three character
    // classes.
    if (!AuthNewPasswordInput(trimmed).isValid()) return s.password_complexity_requirement();
    if (PasswordWeaknessValidator::isWeak(trimmed, personalTexts(texts)))
        return s.password_weak_not_allowed();
    return std::nullopt;
}

// No form texts are passed on, so the e-mail and phone come from the user service and the old
// password is not compared; isFormValid makes that comparison itself.
bool PasswordStrengthValidator::isStrongPassword(const QString& password) const {
    return !password.trimmed().isEmpty() && !validate(password).has_value();
}

bool PasswordStrengthValidator::isSameAsOld(const QString& newPassword,
                                            const std::optional<QString>& oldPassword) {
    // A missing old password or a blank new one never counts as the same, so an untouched form
    // does not show this error.
    if (!oldPassword) return false;
    const QString trimmed = newPassword.trimmed();
    return !trimmed.isEmpty() && trimmed == oldPassword->trimmed();
}

std::optional<QString> PasswordStrengthValidator::confirmPasswordError(const QString& newPassword,
                                                                       const QString& confirmPassword) {
    if (confirmPassword.isEmpty() || confirmPassword == newPassword) return std::nullopt;
    return user_module::UserTexts::current().password_not_same();
}

bool PasswordStrengthValidator::isFormValid(const QString& password, const QString& newPassword,
                                            const QString& confirmPassword) const {
    return AuthPasswordInput(password).isValid() &&
           AuthConfirmPasswordInput(newPassword, confirmPassword).isValid() &&
           !isSameAsOld(newPassword, password) && isStrongPassword(newPassword);
}

PasswordPersonalTexts PasswordStrengthValidator::personalTexts(const PasswordValidationTexts& texts) {
    // Without the user module's service (no session yet, as in the sign-up) the own texts are empty.
    const auto user = core_module::DI::tryGet<service_module::UserOpenService>();
    PasswordPersonalTexts personal;
    // A text given by the form wins even when it is empty; the user service is asked only when the
    // optional holds nothing. The user name has no form counterpart.
    personal.email = texts.email ? *texts.email : (user ? user->currentUserEmail() : QString());
    personal.phone = texts.phone ? *texts.phone : (user ? user->phone() : QString());
    personal.userName = user ? user->currentUserName() : QString();
    return personal;
}

}  // namespace user_module
