#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "user_module/src/domain/password/password_strength_validator.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace user_module {

// The password change form. Every emitted state reaches the page, even one equal to the last:
// the state has no value equality.
struct ModifyPasswordState {
    PAVU_STATE_OWN_EQUALITY(ModifyPasswordState);
    PAVU_FIELD(QString, password);         // the current password as typed
    PAVU_FIELD(QString, newPassword);      // the new password as typed
    PAVU_FIELD(QString, confirmPassword);  // its repetition
    PAVU_FIELD(bool, isValid) = false;     // the form may be submitted
    PAVU_FIELD(bool, loading) = false;     // a change request is running
    PAVU_FIELD(std::optional<QString>, newPasswordErrorText);
    PAVU_FIELD(std::optional<QString>, confirmPasswordErrorText);

    bool operator==(const ModifyPasswordState&) const { return false; }
    // Log text: the typed passwords are shown only by their length.
    QString toString() const;
};

// What the three typed passwords make of the form.
struct ModifyPasswordValidation {
    bool isValid = false;
    std::optional<QString> newPasswordErrorText;
    std::optional<QString> confirmPasswordErrorText;
};

ModifyPasswordValidation validateModifyPassword(const PasswordStrengthValidator& validator,
                                                const QString& password, const QString& newPassword,
                                                const QString& confirmPassword);

struct ModifyPasswordInitialEvent {
    QString toString() const { return QStringLiteral("ModifyPasswordInitialEvent"); }
};

// All three texts, whichever field changed.
struct ModifyPasswordInputChangedEvent {
    QString password;
    QString newPassword;
    QString confirmPassword;
    // The passwords never go into a log line.
    QString toString() const { return QStringLiteral("ModifyPasswordInputChangedEvent"); }
};

struct ModifyPasswordSubmitEvent {
    QString toString() const { return QStringLiteral("ModifyPasswordSubmitEvent"); }
};

using ModifyPasswordEvent =
    std::variant<ModifyPasswordInitialEvent, ModifyPasswordInputChangedEvent, ModifyPasswordSubmitEvent>;

// Drives a signed-in user's password change: validates the three texts on every keystroke, sends
// the change (ApiService from DI) and, on success, signs the user out (UserOpenService from DI).
class ModifyPasswordBloc : public core_module::BaseBloc<ModifyPasswordEvent, ModifyPasswordState> {
public:
    // Starts loading the server's password policy at once.
    ModifyPasswordBloc();

    const PasswordStrengthValidator& passwordValidator() const { return passwordValidator_; }

private:
    QCoro::Task<> initial(const ModifyPasswordInitialEvent& event);
    void inputChanged(const ModifyPasswordInputChangedEvent& event);
    QCoro::Task<> modifyPassword(const ModifyPasswordSubmitEvent& event);

    ModifyPasswordState validated(ModifyPasswordState next) const;

    PasswordStrengthValidator passwordValidator_;
    // Handlers that awaited look here before touching the bloc again: it may be gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace user_module
