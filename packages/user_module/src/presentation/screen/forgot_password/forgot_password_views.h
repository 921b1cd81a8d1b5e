#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace core_module {
class PrimaryButton;
class PrimaryTextField;
}  // namespace core_module
namespace zu_devora_zar {
class AsyncButton;
class SingleGestureDetector;
}  // namespace zu_devora_zar

namespace user_module {

class ForgotPasswordBloc;
class PinCodeField;
struct ForgotPasswordInputCode;
struct ForgotPasswordInputPassword;

// The address as the code and success views show it: the local part's first and last character
// with one "*" for each between; an empty, invalid or short (two characters or fewer) address
// unchanged.
QString forgotPasswordMaskEmail(const QString& email);

// The header of the first three views: the key picture, the title and the grey subtitle.
QWidget* forgotPasswordTopView(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

// Step 1: the address the code goes to.
class ForgotPasswordInputEmailView : public QWidget {
    Q_OBJECT
public:
    ForgotPasswordInputEmailView(ForgotPasswordBloc& bloc, QString email, QWidget* parent = nullptr);

    QLineEdit* emailField() const;
    QLabel* messageLabel() const { return message_; }
    zu_devora_zar::AsyncButton* sendButton() const { return send_; }
    zu_devora_zar::SingleGestureDetector* cancelLink() const { return cancel_; }

    void setMessage(const QString& message);

private:
    ForgotPasswordBloc& bloc_;
    core_module::PrimaryTextField* textController_ = nullptr;
    QLabel* message_ = nullptr;
    zu_devora_zar::AsyncButton* send_ = nullptr;
    zu_devora_zar::SingleGestureDetector* cancel_ = nullptr;
};

// Step 2: the six-digit code, the resend countdown, "Verify" and "Go Back".
class ForgotPasswordInputCodeView : public QWidget {
    Q_OBJECT
public:
    ForgotPasswordInputCodeView(ForgotPasswordBloc& bloc, QString maskedEmail, QWidget* parent = nullptr);

    void render(const ForgotPasswordInputCode& state);

    QLabel* maskedEmailLabel() const { return masked_; }
    PinCodeField* codeField() const { return textController_; }
    zu_devora_zar::SingleGestureDetector* resendLink() const { return resend_; }
    QLabel* resendText() const { return resendText_; }
    QLabel* messageLabel() const { return message_; }
    zu_devora_zar::AsyncButton* verifyButton() const { return verify_; }
    zu_devora_zar::SingleGestureDetector* goBackLink() const { return goBack_; }

private:
    ForgotPasswordBloc& bloc_;
    QLabel* masked_ = nullptr;
    PinCodeField* textController_ = nullptr;
    zu_devora_zar::SingleGestureDetector* resend_ = nullptr;
    QLabel* resendText_ = nullptr;
    QLabel* message_ = nullptr;
    zu_devora_zar::AsyncButton* verify_ = nullptr;
    zu_devora_zar::SingleGestureDetector* goBack_ = nullptr;
};

// Step 3: the new password twice, each with its eye, the messages and "Reset Password".
class ForgotPasswordInputPasswordView : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordInputPasswordView(ForgotPasswordBloc& bloc, QWidget* parent = nullptr);

    void render(const ForgotPasswordInputPassword& state);

    core_module::PrimaryTextField* passwordField() const { return textController1_; }
    core_module::PrimaryTextField* confirmField() const { return textController2_; }
    zu_devora_zar::SingleGestureDetector* passwordEye() const { return eye1_; }
    zu_devora_zar::SingleGestureDetector* confirmEye() const { return eye2_; }
    QLabel* passwordMessage() const { return passwordMessage_; }
    QLabel* confirmMessage() const { return confirmMessage_; }
    QLabel* messageLabel() const { return message_; }
    zu_devora_zar::AsyncButton* resetButton() const { return reset_; }
    zu_devora_zar::SingleGestureDetector* goBackLink() const { return goBack_; }

private:
    void passwordDidChanged();

    ForgotPasswordBloc& bloc_;
    core_module::PrimaryTextField* textController1_ = nullptr;
    core_module::PrimaryTextField* textController2_ = nullptr;
    zu_devora_zar::SingleGestureDetector* eye1_ = nullptr;
    zu_devora_zar::SingleGestureDetector* eye2_ = nullptr;
    QLabel* passwordMessage_ = nullptr;
    QLabel* confirmMessage_ = nullptr;
    QLabel* message_ = nullptr;
    zu_devora_zar::AsyncButton* reset_ = nullptr;
    zu_devora_zar::SingleGestureDetector* goBack_ = nullptr;
    bool obscure1_ = true;
    bool obscure2_ = true;
};

// Step 4: the success note and "Continue Sign In", which closes every recovery page at once.
class ForgotPasswordSuccessfulView : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordSuccessfulView(QString maskedEmail, QWidget* parent = nullptr);

    QLabel* tipLabel() const { return tip_; }
    core_module::PrimaryButton* continueButton() const { return continue_; }

private:
    QLabel* tip_ = nullptr;
    core_module::PrimaryButton* continue_ = nullptr;
};

}  // namespace user_module
