#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/download/task_queue.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace user_module {

struct VerificationCodeCaptchaState {
    bool isLoading = true;            // a captcha picture is being fetched
    std::optional<QByteArray> image;  // the decoded picture; none when no captcha is shown
    QString errorMsg;                 // under the captcha field; empty for none

    VerificationCodeCaptchaState withImage(bool loading, std::optional<QByteArray> bytes) const;
    VerificationCodeCaptchaState withErrorMsg(QString message) const;
    bool operator==(const VerificationCodeCaptchaState&) const = default;
};

struct VerificationCodeCaptchaRefreshCode {
    QString toString() const { return QStringLiteral("VerificationCodeCaptchaRefreshCode"); }
};
struct VerificationCodeCaptchaVerify {
    QString code;  // as typed, not trimmed
    core_module::Completer<void> completer;
    QString toString() const { return QStringLiteral("VerificationCodeCaptchaVerify"); }
};

using VerificationCodeCaptchaEvent =
    std::variant<VerificationCodeCaptchaRefreshCode, VerificationCodeCaptchaVerify>;

// Loads the captcha pictures and sends the recovery mail with the typed answer (ApiService from DI).
class VerificationCodeCaptchaBloc
    : public core_module::BaseBloc<VerificationCodeCaptchaEvent, VerificationCodeCaptchaState> {
public:
    // Called with the recovery id once the mail request succeeded; the dialog closes with it.
    using OnVerified = std::function<void(int64_t)>;

    // Fetches the first captcha at once.
    VerificationCodeCaptchaBloc(QString mail, OnVerified onVerified);

private:
    QCoro::Task<> onRefresh(const VerificationCodeCaptchaRefreshCode& event);
    QCoro::Task<> onVerify(const VerificationCodeCaptchaVerify& event);

    QString mail_;
    OnVerified onVerified_;
    std::optional<int64_t> captchaId_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace user_module
