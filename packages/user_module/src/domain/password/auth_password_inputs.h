#pragma once

#include "core_base/src/value_object/value_object.h"
#include "user_module/src/domain/password/auth_value_exception.h"

#include <QString>

namespace user_module {

// Password lengths count UTF-16 code units of the trimmed text.
inline constexpr int kPasswordMinLength = 8;
inline constexpr int kPasswordMaxLength = 32;

// How many of lowercase letter, uppercase letter, digit and other character occur in the text.
int passwordCharacterClasses(const QString& text);

// The current password: its hash, or empty.
class AuthPasswordInput : public core_module::ValueObject<AuthValueException, QString> {
public:
    explicit AuthPasswordInput(const QString& password);
    core_module::Either<AuthValueException, QString> value() const override { return value_; }

private:
    core_module::Either<AuthValueException, QString> value_;
};

// The new password and its repetition: the new password's hash when both agree after trimming.
class AuthConfirmPasswordInput : public core_module::ValueObject<AuthValueException, QString> {
public:
    AuthConfirmPasswordInput(const QString& newPassword, const QString& confirmPassword);
    core_module::Either<AuthValueException, QString> value() const override { return value_; }

private:
    core_module::Either<AuthValueException, QString> value_;
};

// The new password: the trimmed text when it has an allowed length and three character classes.
class AuthNewPasswordInput : public core_module::ValueObject<AuthValueException, QString> {
public:
    explicit AuthNewPasswordInput(const QString& password);
    core_module::Either<AuthValueException, QString> value() const override { return value_; }

private:
    core_module::Either<AuthValueException, QString> value_;
};

}  // namespace user_module
