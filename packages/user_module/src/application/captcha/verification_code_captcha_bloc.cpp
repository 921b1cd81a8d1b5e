/*
 * Fetches captcha pictures and sends the typed answer, with the id of the fetched picture, to
 * request the recovery mail. The constructor queues the first fetch, and each finished fetch sets
 * or clears captchaId_, without which verifying is refused. A rejected answer queues a new fetch;
 * an accepted one goes to the callback with the recovery id. Both handlers watch lifetime_ across
 * their co_await and return if the bloc has gone or closed.
 */
#include "user_module/src/application/captcha/verification_code_captcha_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/entity/captcha_entity.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/api/password_recovery_api.h"
#include "user_module/src/application/model/completes_on_exit.h"
#include "zq_http_kit/src/api_service.h"

namespace user_module {

VerificationCodeCaptchaState VerificationCodeCaptchaState::withImage(bool loading,
                                                                     std::optional<QByteArray> bytes) const {
    auto next = *this;
    next.isLoading = loading;
    next.image = std::move(bytes);
    return next;
}

VerificationCodeCaptchaState VerificationCodeCaptchaState::withErrorMsg(QString message) const {
    auto next = *this;
    next.errorMsg = std::move(message);
    return next;
}

VerificationCodeCaptchaBloc::VerificationCodeCaptchaBloc(QString mail, OnVerified onVerified)
    : BaseBloc(VerificationCodeCaptchaState{}), mail_(std::move(mail)), onVerified_(std::move(onVerified)) {
    on<VerificationCodeCaptchaRefreshCode>(&VerificationCodeCaptchaBloc::onRefresh);
    on<VerificationCodeCaptchaVerify>(&VerificationCodeCaptchaBloc::onVerify);
    add(VerificationCodeCaptchaRefreshCode{});
}

QCoro::Task<> VerificationCodeCaptchaBloc::onRefresh(const VerificationCodeCaptchaRefreshCode&) {
    emit(state().withImage(true, std::nullopt));
    const std::weak_ptr<int> alive = lifetime_;
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto request = getCaptcha(*api);
    const auto answer = co_await std::move(request);
    if (alive.expired() || isClosed()) co_return;
    if (answer.isLeft()) {
        // Clearing the id makes onVerify refuse until a later fetch succeeds, so no answer is sent
        // for a picture that is no longer shown.
        captchaId_.reset();
        emit(state().withImage(false, std::nullopt));
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    const auto& captcha = answer.right();
    captchaId_ = captcha ? std::optional<int64_t>(captcha->id) : std::nullopt;
    const QString imageStr = captcha ? QString::fromStdString(captcha->imageStr) : QString();
    emit(state().withImage(false, decodeCaptchaImage(imageStr)));
}

QCoro::Task<> VerificationCodeCaptchaBloc::onVerify(const VerificationCodeCaptchaVerify& event) {
    auto completer = event.completer;
    // A missing captcha id gives the same message as an empty code. Nothing is sent, and the
    // completer is completed by hand because the guard below is not reached.
    if (event.code.isEmpty() || !captchaId_) {
        emit(state().withErrorMsg(user_module::UserTexts::current().the_verification_code_is_required()));
        completer.complete();
        co_return;
    }
    const std::weak_ptr<int> alive = lifetime_;
    std::optional<core_module::Either<zq_http_kit::APIError, std::optional<int64_t>>> answer;
    {
        const CompletesOnExit completing(completer);
        const auto api = core_module::DI::get<zq_http_kit::ApiService>();
        auto request = forgotMail(*api, *captchaId_, event.code, mail_);
        answer.emplace(co_await std::move(request));
    }
    // The order matters: isClosed() is a member call, so it may run only once the weak pointer has
    // shown that the bloc still exists.
    if (alive.expired() || isClosed()) co_return;
    if (answer->isLeft()) {
        // The message outlasts the refresh queued next, because withImage() changes only the
        // loading flag and the picture.
        emit(state().withErrorMsg(QString::fromStdString(answer->left().message)));
        add(VerificationCodeCaptchaRefreshCode{});
        co_return;
    }
    // A successful answer without an id reaches the callback as 0.
    if (onVerified_) onVerified_(answer->right().value_or(0));
}

}  // namespace user_module
