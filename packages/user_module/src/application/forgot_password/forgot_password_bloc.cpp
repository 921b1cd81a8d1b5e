/*
 * Runs one page of the password recovery, chosen by the step given to the constructor: e-mail,
 * code, new password or completed. Handlers return unless the state, and where they need its data
 * the step too, belongs to their page. Progress is made by pushing a route whose step carries what
 * the next page needs: e-mail and recovery id, then the code as well, then the e-mail alone. The
 * code page also runs a countdown, fed by ticker events. Asynchronous handlers hold a weak pointer
 * to lifetime_ and test it before they touch members again.
 */
#include "user_module/src/application/forgot_password/forgot_password_bloc.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/ui/component/toast.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/api/password_recovery_api.h"
#include "user_module/src/application/model/completes_on_exit.h"
#include "user_module/src/domain/password/md5_hex.h"
#include "zq_http_kit/src/api_service.h"

#include <QRegularExpression>

namespace user_module {

namespace {

constexpr int kRecoveryCodeLength = 6;

}  // namespace

bool isRecoveryEmail(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"),
        QRegularExpression::CaseInsensitiveOption);
    // the whole text: "$" would also accept a line break at the end
    const auto match = pattern.match(text);
    return match.hasMatch() && match.capturedLength() == text.size();
}

// The validator starts with the strength check switched off, so it can be used before a policy has
// been fetched.
ForgotPasswordBloc::ForgotPasswordBloc(ForgotPasswordStep step,
                                       std::shared_ptr<ForgotPasswordNavigation> navigation,
                                       TickerUtil ticker)
    : BaseBloc(ForgotPasswordInitialState{}),
      step_(std::move(step)),
      navigation_(std::move(navigation)),
      ticker_(std::move(ticker)),
      passwordValidator_(AuthPasswordValidationPolicy{.strengthCheckEnabled = false}) {
    on<ForgotPasswordInitial>(&ForgotPasswordBloc::initial);
    on<ForgotPasswordObscureText>(&ForgotPasswordBloc::onObscureText);
    on<ForgotPasswordEmailDidChanged>(&ForgotPasswordBloc::onChangedEmail);
    on<ForgotPasswordPasswordDidChanged>(&ForgotPasswordBloc::onChangedPassword);
    on<ForgotPasswordReSendCode>(&ForgotPasswordBloc::onReSendCode);
    on<ForgotPasswordStartTimer>(&ForgotPasswordBloc::onStartTimer);
    on<ForgotPasswordSendVerificationCode>(&ForgotPasswordBloc::onSendVerificationCode);
    on<ForgotPasswordTimerRunInProgress>(&ForgotPasswordBloc::onTimerRunInProgress);
    on<ForgotPasswordVerifyCode>(&ForgotPasswordBloc::onVerifyCode);
    on<ForgotPasswordResetPassword>(&ForgotPasswordBloc::onResetPassword);
    add(ForgotPasswordInitial{});
    // The ticker's callback holds a bare this, so the subscription must end with the bloc.
    disposeBag().add(std::function<void()>([this] { tickerSubscription_.cancel(); }));
}

void ForgotPasswordBloc::initial(const ForgotPasswordInitial&) {
    // Acts only on the untouched first state, so a repeated event cannot reset a page already in
    // use.
    if (!std::holds_alternative<ForgotPasswordInitialState>(state())) return;
    if (std::holds_alternative<ForgotPasswordEmailStep>(step_)) {
        emit(ForgotPasswordInputEmail{});
    } else if (std::holds_alternative<ForgotPasswordCodeStep>(step_)) {
        // Must come before the timer event: onStartTimer ignores it unless the state is already
        // ForgotPasswordInputCode.
        emit(ForgotPasswordInputCode{.isProcessing = true});
        add(ForgotPasswordStartTimer{});
    } else if (std::holds_alternative<ForgotPasswordPasswordStep>(step_)) {
        auto loading = loadPasswordPolicy();
        (void)loading;  // the check stays basic until the policy arrives
        emit(ForgotPasswordInputPassword{});
    } else {
        emit(ForgotPasswordSuccessful{});
    }
}

QCoro::Task<> ForgotPasswordBloc::loadPasswordPolicy() {
    // the bloc may be gone when the answer comes: the validator is only touched while it lives
    const std::weak_ptr<int> alive = lifetime_;
    auto fetching = fetchPasswordPolicy();
    const AuthPasswordValidationPolicy policy = co_await std::move(fetching);
    // Only the validator changes here and no state is emitted, so the field messages follow the
    // new policy from the next password event on.
    if (!alive.expired()) passwordValidator_.setPolicy(policy);
}

void ForgotPasswordBloc::onObscureText(const ForgotPasswordObscureText& event) {
    const auto* current = std::get_if<ForgotPasswordInputPassword>(&state());
    if (!current) return;
    // Works on a copy, so a flag the event leaves unset keeps its value: an event with only
    // obscureText2 = false uncovers the second field and leaves the first alone.
    auto next = *current;
    if (event.obscureText1) next.obscureText1 = *event.obscureText1;
    if (event.obscureText2) next.obscureText2 = *event.obscureText2;
    emit(std::move(next));
}

void ForgotPasswordBloc::onChangedEmail(const ForgotPasswordEmailDidChanged& event) {
    if (!std::holds_alternative<ForgotPasswordInputEmail>(state())) return;
    // An emptied field fails the pattern as well and so gets the format message.
    emit(ForgotPasswordInputEmail{
        isRecoveryEmail(event.email)
            ? QString()
            : user_module::UserTexts::current().please_enter_the_correct_email_format()});
}

void ForgotPasswordBloc::onChangedPassword(const ForgotPasswordPasswordDidChanged& event) {
    const auto* step = std::get_if<ForgotPasswordPasswordStep>(&step_);
    const auto* current = std::get_if<ForgotPasswordInputPassword>(&state());
    if (!step || !current) return;
    auto next = *current;
    // Each event carries both texts, so both messages are worked out anew whichever field was
    // edited. The e-mail of the step goes along as input to the password rules.
    next.passwordErrorMsg =
        passwordValidator_.validate(event.password, {.email = step->email}).value_or(QString());
    next.confirmPasswordErrorMsg =
        PasswordStrengthValidator::confirmPasswordError(event.password, event.confirmPassword)
            .value_or(QString());
    // The server's message referred to the texts sent earlier, so it goes as soon as they are
    // edited.
    next.errorMsg.clear();
    emit(std::move(next));
}

QCoro::Task<> ForgotPasswordBloc::onReSendCode(const ForgotPasswordReSendCode&) {
    const auto* step = std::get_if<ForgotPasswordCodeStep>(&step_);
    // isResending_ drops further requests while one is under way, so repeated taps do not send
    // several codes.
    if (!step || !std::holds_alternative<ForgotPasswordInputCode>(state()) || isResending_) co_return;
    const std::weak_ptr<int> alive = lifetime_;
    isResending_ = true;
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto request = resetCode(*api, step->id);
    const auto answer = co_await std::move(request);
    // Must precede the write to isResending_. A bloc that is closed but still alive passes, so the
    // flag is reset for it too; isClosed() is tested only before the timer event is added.
    if (alive.expired()) co_return;
    isResending_ = false;
    // A failure leaves the countdown as it is; only a code that was sent starts it again.
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    if (!isClosed()) add(ForgotPasswordStartTimer{});
}

void ForgotPasswordBloc::onStartTimer(const ForgotPasswordStartTimer& event) {
    const auto* current = std::get_if<ForgotPasswordInputCode>(&state());
    if (!current) return;
    // Without this a restart would leave the old ticker running, and two countdowns would feed the
    // same state.
    tickerSubscription_.cancel();
    // Ticks are turned into events rather than emitted here, so onTimerRunInProgress stays the one
    // place that applies them.
    tickerSubscription_ = ticker_.tick([this](int64_t seconds) {
        if (!isClosed()) add(ForgotPasswordTimerRunInProgress{seconds});
    });
    auto next = *current;
    next.isProcessing = true;
    // Shows the full duration at once instead of waiting for the first tick.
    next.seconds = event.duration;
    emit(std::move(next));
}

QCoro::Task<> ForgotPasswordBloc::onSendVerificationCode(const ForgotPasswordSendVerificationCode& event) {
    if (!std::holds_alternative<ForgotPasswordInputEmail>(state())) co_return;
    auto completer = event.completer;
    if (!isRecoveryEmail(event.email)) {
        emit(ForgotPasswordInputEmail{
            user_module::UserTexts::current().please_enter_the_correct_email_format()});
        completer.complete();
        co_return;
    }
    const std::weak_ptr<int> alive = lifetime_;
    const auto navigation = navigation_;
    std::optional<int64_t> id;
    {
        // The guard covers the wait for the dialog only; its scope ends before the next route is
        // pushed.
        const CompletesOnExit completing(completer);
        auto dialog = navigation->showCaptcha(event.email);
        id = co_await std::move(dialog);
    }
    // Without an id the user stays on the e-mail page. The test is for presence, not value, so an
    // id of 0 would still open the code page.
    if (id && !alive.expired() && !isClosed())
        navigation->push(forgotPasswordRoute(ForgotPasswordCodeStep{event.email, *id}));
}

void ForgotPasswordBloc::onTimerRunInProgress(const ForgotPasswordTimerRunInProgress& event) {
    const auto* current = std::get_if<ForgotPasswordInputCode>(&state());
    if (!current) return;
    auto next = *current;
    // With ticks 2, 1, 0 the tick 1 still counts as running, and 0 cancels the ticker and clears
    // isProcessing. A negative tick would end it the same way and show 0.
    if (event.seconds < 1) {
        tickerSubscription_.cancel();
        next.seconds = 0;
        next.isProcessing = false;
    } else {
        next.seconds = event.seconds;
        next.isProcessing = true;
    }
    emit(std::move(next));
}

QCoro::Task<> ForgotPasswordBloc::onVerifyCode(const ForgotPasswordVerifyCode& event) {
    const auto* step = std::get_if<ForgotPasswordCodeStep>(&step_);
    const auto* current = std::get_if<ForgotPasswordInputCode>(&state());
    if (!step || !current) co_return;
    auto completer = event.completer;
    // Only a lower limit: 5 characters are refused here without a request, while 7 are sent for
    // the server to judge.
    if (event.code.size() < kRecoveryCodeLength) {
        auto next = *current;
        next.errorMsg = core_module::StringExt::format(user_module::UserTexts::current().enter_digit_code(),
                                                       QString::number(kRecoveryCodeLength));
        emit(std::move(next));
        completer.complete();
        co_return;
    }
    const std::weak_ptr<int> alive = lifetime_;
    // Copied because step points into the bloc, which may be gone after the wait.
    const ForgotPasswordCodeStep codeStep = *step;
    const auto navigation = navigation_;
    std::optional<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> answer;
    {
        const CompletesOnExit completing(completer);
        const auto api = core_module::DI::get<zq_http_kit::ApiService>();
        auto request = checkCode(*api, codeStep.id, event.code);
        answer.emplace(co_await std::move(request));
    }
    if (alive.expired() || isClosed()) co_return;
    // The state is read again because ticks go on during the request. If it was sent at 40 seconds
    // and answered at 37, emitting a copy of the old state would set the countdown back to 40.
    const auto* now = std::get_if<ForgotPasswordInputCode>(&state());
    if (!now) co_return;
    auto next = *now;
    if (answer->isLeft()) {
        next.errorMsg = QString::fromStdString(answer->left().message);
        emit(std::move(next));
        co_return;
    }
    // Cleared before the push, so the code page shows no old error if the user comes back to it.
    next.errorMsg.clear();
    emit(std::move(next));
    // The code travels on with the id because resetPassword() sends both again with the new
    // password.
    navigation->push(
        forgotPasswordRoute(ForgotPasswordPasswordStep{codeStep.email, codeStep.id, event.code}));
}

QCoro::Task<> ForgotPasswordBloc::onResetPassword(const ForgotPasswordResetPassword& event) {
    const auto* step = std::get_if<ForgotPasswordPasswordStep>(&step_);
    if (!step || !std::holds_alternative<ForgotPasswordInputPassword>(state())) co_return;
    auto completer = event.completer;
    // Checked against whatever policy the validator holds at this moment; a weak or unequal pair
    // never reaches the server.
    if (!passwordValidator_.isStrongPassword(event.password) || event.password != event.confirmPassword) {
        completer.complete();  // the live messages already stand under the fields
        co_return;
    }
    const std::weak_ptr<int> alive = lifetime_;
    const ForgotPasswordPasswordStep passwordStep = *step;
    const auto navigation = navigation_;
    std::optional<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> answer;
    {
        const CompletesOnExit completing(completer);
        // The hashes of the trimmed texts, as the sign-in sends them: a password chosen with blanks
        // around would otherwise never match at the next sign-in.
        const auto api = core_module::DI::get<zq_http_kit::ApiService>();
        auto request =
            resetPassword(*api, passwordStep.id, passwordStep.code, md5Hex(event.password.trimmed()),
                          md5Hex(event.confirmPassword.trimmed()));
        answer.emplace(co_await std::move(request));
    }
    if (alive.expired() || isClosed()) co_return;
    if (answer->isLeft()) {
        // Read again after the wait, since edits or visibility toggles made meanwhile have
        // replaced the state and an older copy would undo them.
        const auto* now = std::get_if<ForgotPasswordInputPassword>(&state());
        if (!now) co_return;
        auto next = *now;
        next.errorMsg = QString::fromStdString(answer->left().message);
        emit(std::move(next));
        co_return;
    }
    navigation->push(forgotPasswordRoute(ForgotPasswordCompletedStep{passwordStep.email}));
}

}  // namespace user_module
