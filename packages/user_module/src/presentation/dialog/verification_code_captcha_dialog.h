#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedLayout;

namespace zu_devora_zar {
class AsyncButton;
class SingleGestureDetector;
}  // namespace zu_devora_zar

namespace user_module {

class VerificationCodeCaptchaBloc;
struct VerificationCodeCaptchaState;

// The captcha step before the recovery code is mailed to one address: closes with the recovery id
// (through AppNavigator from DI) or without a result on Cancel.
class VerificationCodeCaptchaDialog : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kWidth = 440;

    explicit VerificationCodeCaptchaDialog(QString mail, QWidget* parent = nullptr);
    ~VerificationCodeCaptchaDialog() override;

    // Shown so that a tap beside it does not close it; the recovery id, none when cancelled.
    static QCoro::Task<std::optional<int64_t>> show(QString mail);

    VerificationCodeCaptchaBloc& bloc() const { return *bloc_; }
    QLineEdit* codeField() const { return textController_; }
    QLabel* captchaImage() const { return image_; }
    QWidget* captchaLoading() const { return loading_; }
    QLabel* errorLabel() const { return error_; }
    zu_devora_zar::SingleGestureDetector* refreshRow() const { return refresh_; }
    zu_devora_zar::AsyncButton* verifyButton() const { return verify_; }
    zu_devora_zar::SingleGestureDetector* cancelButton() const { return cancel_; }

private:
    void render(const VerificationCodeCaptchaState& state);
    void close(std::optional<int64_t> id);

    std::unique_ptr<VerificationCodeCaptchaBloc> bloc_;
    QLineEdit* textController_ = nullptr;
    QStackedLayout* captchaArea_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* loading_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* error_ = nullptr;
    zu_devora_zar::SingleGestureDetector* refresh_ = nullptr;
    zu_devora_zar::AsyncButton* verify_ = nullptr;
    zu_devora_zar::SingleGestureDetector* cancel_ = nullptr;
};

}  // namespace user_module
