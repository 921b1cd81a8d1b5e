/*
 * Turns typed passwords into checked values. Each constructor runs one helper that trims the text
 * and applies its rules in a fixed order, and stores either the first reason that failed or the
 * result; value() then hands back that stored answer without checking again. The current and the
 * confirmed password come out as MD5 hashes, while the new password comes out as plain trimmed
 * text.
 */
#include "user_module/src/domain/password/auth_password_inputs.h"

#include "user_module/src/domain/password/md5_hex.h"

namespace user_module {

namespace {

using PasswordInputValue = core_module::Either<AuthValueException, QString>;

PasswordInputValue passwordInputValue(const QString& password) {
    const QString trimmed = password.trimmed();
    if (trimmed.isEmpty()) return core_module::Left<AuthValueException>{AuthValueEmpty{}};
    return core_module::Right<QString>{md5Hex(trimmed)};
}

// Emptiness is tested before equality, so two blank fields give AuthValueEmpty and not
// AuthValueNotSame. Length and character classes are not looked at here.
PasswordInputValue confirmPasswordInputValue(const QString& newPassword, const QString& confirmPassword) {
    const QString trimmed = newPassword.trimmed();
    if (trimmed.isEmpty()) return core_module::Left<AuthValueException>{AuthValueEmpty{}};
    if (trimmed != confirmPassword.trimmed())
        return core_module::Left<AuthValueException>{AuthValueNotSame{}};
    return core_module::Right<QString>{md5Hex(trimmed)};
}

PasswordInputValue newPasswordInputValue(const QString& password) {
    const QString trimmed = password.trimmed();
    if (trimmed.isEmpty()) return core_module::Left<AuthValueException>{AuthValueEmpty{}};
    // Both bounds are inclusive and share one reason: 8 and 32 units pass, while 7 and 33 both
    // give AuthValueLessLength.
    if (trimmed.size() < kPasswordMinLength || trimmed.size() > kPasswordMaxLength)
        return core_module::Left<AuthValueException>{AuthValueLessLength{}};
    // "abcdefg1" has two classes and is refused; "Abcdefg1" has three and passes.
    if (passwordCharacterClasses(trimmed) < 3)
        return core_module::Left<AuthValueException>{AuthValueInvalidPasswordComplexity{}};
    return core_module::Right<QString>{trimmed};
}

}  // namespace

int passwordCharacterClasses(const QString& text) {
    bool lower = false;
    bool upper = false;
    bool digit = false;
    bool other = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Only ASCII ranges count as letters and digits, so "é", a space or "!" sets the fourth
        // class.
        if (u >= u'a' && u <= u'z')
            lower = true;
        else if (u >= u'A' && u <= u'Z')
            upper = true;
        else if (u >= u'0' && u <= u'9')
            digit = true;
        else
            other = true;
    }
    return int(lower) + int(upper) + int(digit) + int(other);
}

AuthPasswordInput::AuthPasswordInput(const QString& password) : value_(passwordInputValue(password)) {}

AuthConfirmPasswordInput::AuthConfirmPasswordInput(const QString& newPassword, const QString& confirmPassword)
    : value_(confirmPasswordInputValue(newPassword, confirmPassword)) {}

AuthNewPasswordInput::AuthNewPasswordInput(const QString& password)
    : value_(newPasswordInputValue(password)) {}

}  // namespace user_module
