#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace user_module {

struct PasswordPersonalTexts;

// Whether the server asks for strong passwords; off until it says so.
struct AuthPasswordValidationPolicy {
    bool strengthCheckEnabled = false;

    bool operator==(const AuthPasswordValidationPolicy&) const = default;
};

// The named texts of a check: what the person typed elsewhere on the form and the current password.
struct PasswordValidationTexts {
    std::optional<QString> email;
    std::optional<QString> oldPassword;
    std::optional<QString> phone;
};

// The one set of password rules of the password change, the password recovery and the sign-up:
// a basic level that always holds and a strength level the server switches on.
class PasswordStrengthValidator {
public:
    PasswordStrengthValidator() = default;
    explicit PasswordStrengthValidator(AuthPasswordValidationPolicy policy) : policy_(policy) {}

    const AuthPasswordValidationPolicy& policy() const { return policy_; }
    void setPolicy(AuthPasswordValidationPolicy policy) { policy_ = policy; }

    // Asks the server (ApiService from DI) and replaces the policy; any failure switches the strength
    // check off. The validator must outlive the call.
    QCoro::Task<> loadPasswordPolicy();

    // The message to show, or none when the password is acceptable.
    std::optional<QString> validate(const QString& password, const PasswordValidationTexts& texts = {}) const;
    bool isStrongPassword(const QString& password) const;
    static bool isSameAsOld(const QString& newPassword, const std::optional<QString>& oldPassword);
    // None while the repetition is empty or equal as typed.
    static std::optional<QString> confirmPasswordError(const QString& newPassword,
                                                       const QString& confirmPassword);
    bool isFormValid(const QString& password, const QString& newPassword,
                     const QString& confirmPassword) const;

private:
    static PasswordPersonalTexts personalTexts(const PasswordValidationTexts& texts);

    AuthPasswordValidationPolicy policy_;
};

// The server's policy: GET "/user/user/passwordStrengthEnabled"; an absent answer or a failure is off.
QCoro::Task<AuthPasswordValidationPolicy> fetchPasswordPolicy();

}  // namespace user_module
