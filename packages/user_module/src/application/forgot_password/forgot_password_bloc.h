#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/download/task_queue.h"
#include "user_module/src/application/forgot_password/forgot_password_step.h"
#include "user_module/src/application/forgot_password/ticker_util.h"
#include "user_module/src/domain/password/password_strength_validator.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace user_module {

// The whole text is an e-mail address, letter case ignored, blanks not trimmed.
bool isRecoveryEmail(const QString& text);

struct ForgotPasswordInitialState {
    QString errorMsg;
    bool operator==(const ForgotPasswordInitialState&) const = default;
};
struct ForgotPasswordInputEmail {
    QString errorMsg;
    bool operator==(const ForgotPasswordInputEmail&) const = default;
};
struct ForgotPasswordInputCode {
    QString errorMsg;
    int64_t seconds = 0;        // left before the code may be mailed again
    bool isProcessing = false;  // the countdown runs
    bool operator==(const ForgotPasswordInputCode&) const = default;
};
struct ForgotPasswordInputPassword {
    QString errorMsg;
    bool obscureText1 = true;
    bool obscureText2 = true;
    QString passwordErrorMsg;
    QString confirmPasswordErrorMsg;
    bool operator==(const ForgotPasswordInputPassword&) const = default;
};
struct ForgotPasswordSuccessful {
    QString errorMsg;
    bool operator==(const ForgotPasswordSuccessful&) const = default;
};

using ForgotPasswordState =
    std::variant<ForgotPasswordInitialState, ForgotPasswordInputEmail, ForgotPasswordInputCode,
                 ForgotPasswordInputPassword, ForgotPasswordSuccessful>;

using ForgotPasswordCompleter = core_module::Completer<void>;

struct ForgotPasswordInitial {
    QString toString() const { return QStringLiteral("ForgotPasswordInitial"); }
};
struct ForgotPasswordObscureText {
    std::optional<bool> obscureText1;
    std::optional<bool> obscureText2;
    QString toString() const { return QStringLiteral("ForgotPasswordObscureText"); }
};
struct ForgotPasswordEmailDidChanged {
    QString email;
    QString toString() const { return QStringLiteral("ForgotPasswordEmailDidChanged"); }
};
// The passwords never go into a log line.
struct ForgotPasswordPasswordDidChanged {
    QString password;
    QString confirmPassword;
    QString toString() const { return QStringLiteral("ForgotPasswordPasswordDidChanged"); }
};
struct ForgotPasswordReSendCode {
    QString toString() const { return QStringLiteral("ForgotPasswordReSendCode"); }
};
struct ForgotPasswordStartTimer {
    int duration = 60;
    QString toString() const { return QStringLiteral("ForgotPasswordStartTimer"); }
};
struct ForgotPasswordSendVerificationCode {
    QString email;
    ForgotPasswordCompleter completer;
    QString toString() const { return QStringLiteral("ForgotPasswordSendVerificationCode"); }
};
struct ForgotPasswordTimerRunInProgress {
    int64_t seconds = 0;
    QString toString() const { return QStringLiteral("ForgotPasswordTimerRunInProgress"); }
};
struct ForgotPasswordVerifyCode {
    QString code;
    ForgotPasswordCompleter completer;
    QString toString() const { return QStringLiteral("ForgotPasswordVerifyCode"); }
};
struct ForgotPasswordResetPassword {
    QString password;
    QString confirmPassword;
    ForgotPasswordCompleter completer;
    QString toString() const { return QStringLiteral("ForgotPasswordResetPassword"); }
};

using ForgotPasswordEvent =
    std::variant<ForgotPasswordInitial, ForgotPasswordObscureText, ForgotPasswordEmailDidChanged,
                 ForgotPasswordPasswordDidChanged, ForgotPasswordReSendCode, ForgotPasswordStartTimer,
                 ForgotPasswordSendVerificationCode, ForgotPasswordTimerRunInProgress,
                 ForgotPasswordVerifyCode, ForgotPasswordResetPassword>;

// Where the bloc goes next: the captcha dialog and the page of the next step.
class ForgotPasswordNavigation {
public:
    virtual ~ForgotPasswordNavigation() = default;
    // The recovery id, none when the dialog was cancelled.
    virtual QCoro::Task<std::optional<int64_t>> showCaptcha(QString email) = 0;
    // Pushes the route above the current page without waiting for it.
    virtual void push(core_module::PageRouteInfo route) = 0;
};

// One per recovery page: turns the page's step into a state, sends the recovery requests
// (ApiService from DI) and opens the next step's page.
class ForgotPasswordBloc : public core_module::BaseBloc<ForgotPasswordEvent, ForgotPasswordState> {
public:
    explicit ForgotPasswordBloc(ForgotPasswordStep step, std::shared_ptr<ForgotPasswordNavigation> navigation,
                                TickerUtil ticker = TickerUtil());

    const ForgotPasswordStep& step() const { return step_; }

private:
    void initial(const ForgotPasswordInitial& event);
    void onObscureText(const ForgotPasswordObscureText& event);
    void onChangedEmail(const ForgotPasswordEmailDidChanged& event);
    void onChangedPassword(const ForgotPasswordPasswordDidChanged& event);
    QCoro::Task<> onReSendCode(const ForgotPasswordReSendCode& event);
    void onStartTimer(const ForgotPasswordStartTimer& event);
    QCoro::Task<> onSendVerificationCode(const ForgotPasswordSendVerificationCode& event);
    void onTimerRunInProgress(const ForgotPasswordTimerRunInProgress& event);
    QCoro::Task<> onVerifyCode(const ForgotPasswordVerifyCode& event);
    QCoro::Task<> onResetPassword(const ForgotPasswordResetPassword& event);
    QCoro::Task<> loadPasswordPolicy();

    const ForgotPasswordStep step_;
    std::shared_ptr<ForgotPasswordNavigation> navigation_;
    TickerUtil ticker_;
    TickerSubscription tickerSubscription_;
    bool isResending_ = false;
    PasswordStrengthValidator passwordValidator_;
    // Handlers that awaited look here before touching the bloc again: it may be gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace user_module
