#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace core_module {
class PavuInputField;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace user_module {

class SignUpBloc;
struct SignUpState;
class SignUpMainButton;
class SignUpPhoneField;

// The account step: company name, e-mail, phone, password, the agreement, "Create Account", the
// Google road and the way back to the sign-in page.
class SignUpView : public QWidget {
    Q_OBJECT
public:
    explicit SignUpView(SignUpBloc& bloc, QWidget* parent = nullptr);

    core_module::PavuInputField* enterpriseNameField() const { return enterpriseName_; }
    core_module::PavuInputField* emailField() const { return email_; }
    SignUpPhoneField* phoneField() const { return phone_; }
    core_module::PavuInputField* passwordField() const { return password_; }
    QCheckBox* agreeBox() const { return agree_; }
    zu_devora_zar::SingleGestureDetector* agreeRow() const { return agreeRow_; }
    QLabel* agreeText() const { return agreeText_; }
    SignUpMainButton* createButton() const { return create_; }
    QWidget* googleButton() const { return google_; }
    QWidget* signInLink() const { return signIn_; }

    // The in-app web page of a link of the agreement row.
    static QString termsUrl();
    static QString privacyUrl();

private:
    void render(const SignUpState& state);
    void openLink(const QString& link);

    SignUpBloc& bloc_;
    core_module::PavuInputField* enterpriseName_ = nullptr;
    core_module::PavuInputField* email_ = nullptr;
    SignUpPhoneField* phone_ = nullptr;
    core_module::PavuInputField* password_ = nullptr;
    QCheckBox* agree_ = nullptr;
    zu_devora_zar::SingleGestureDetector* agreeRow_ = nullptr;
    QLabel* agreeText_ = nullptr;
    SignUpMainButton* create_ = nullptr;
    QWidget* google_ = nullptr;
    QWidget* signIn_ = nullptr;
};

}  // namespace user_module
