#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

#include "core_module/src/router/route.h"

#include "core_module/src/ui/input/pavu_input_field.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QTabBar;
class QStackedWidget;

namespace core_module {
class ContinuousTapGestureDetector;
class TWElevatedButton;
}  // namespace core_module

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace user_module {

class CountryPicker;
class LoginTabController;

// The addresses of the terms of use and the privacy policy: settings of the deployment
// (PAVU_TERMS_OF_USE_URL, PAVU_PRIVACY_POLICY_URL).
QString loginTermsOfUseUrl();
QString loginPrivacyPolicyUrl();
// "I agree to the Terms of Use and Privacy Policy", the two names as links.
QWidget* loginConsentLine(const QColor& linkColor, std::function<void()> onTerms,
                          std::function<void()> onPrivacy);
// "v" + version name + "." + build number (raised to the installed patch's code at start-up).
QString loginVersionText();

// Whether the typed fields allow a sign-in: an e-mail and a password, neither only blanks; or a
// country, a phone number that is not only blanks and any non-empty password.
bool loginFormIsComplete(const LoginState& state);

// The first step: the e-mail and phone (with its country menu) tabs, the password, "Login", the
// Google and Apple buttons, the consent and version lines. Each tab keeps what was typed in it; a
// tab change ends in one ToggleLoginMethodEvent.
class LoginCredentialsForm : public QWidget {
    Q_OBJECT
public:
    LoginCredentialsForm(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent = nullptr);

    QTabBar* tabBar() const { return tabBar_; }
    core_module::PavuInputField* emailField() const { return email_; }
    core_module::PavuInputField* phoneField() const { return phone_; }
    core_module::PavuInputField* passwordField() const { return password_; }
    core_module::TWElevatedButton* loginButton() const;
    CountryPicker* countryPicker() const { return countryPicker_; }
    zu_devora_zar::SingleGestureDetector* googleButton() const { return google_; }
    zu_devora_zar::SingleGestureDetector* appleButton() const { return apple_; }
    core_module::ContinuousTapGestureDetector* versionLine() const { return version_; }
    bool loginIsActive() const;
    // A tap on "Login" as a person makes it: nothing while inactive or loading.
    void tapLogin();
    // Opens the password recovery with the state's e-mail, whichever tab is shown.
    void tapForgotPassword();
    // Pushes a route; the application navigator unless a test puts a stand-in here.
    void setPush(std::function<void(core_module::PageRouteInfo)> push) { push_ = std::move(push); }
    void setPushName(std::function<void(const QString&)> push) { pushName_ = std::move(push); }
    void setPushWebView(std::function<void(const QString& url, const QString& title)> push) {
        pushWebView_ = std::move(push);
    }
    void tapTermsOfUse();
    void tapPrivacyPolicy();

private:
    enum class Field { email = 0, phone = 1, password = 2 };
    core_module::PavuInputField::Params fieldParams(Field field, const std::string& value);
    // Shows a text the bloc set by itself (a restored sign-in, the emptied form of another
    // account); echoes of typing leave the field alone.
    void followState(Field field, core_module::PavuInputField* box, const std::string& value);
    void render(const LoginState& state);
    void onTabChanged();
    QWidget* buildOtherSignIns();
    QWidget* buildConsentLine();
    QWidget* buildVersionLine();

    LoginStepBloc& bloc_;
    LoginTabController& tabs_;
    QTabBar* tabBar_ = nullptr;
    QStackedWidget* methodStack_ = nullptr;
    core_module::PavuInputField* email_ = nullptr;
    core_module::PavuInputField* phone_ = nullptr;
    core_module::PavuInputField* password_ = nullptr;
    LoginStepContinueButton* login_ = nullptr;
    CountryPicker* countryPicker_ = nullptr;
    zu_devora_zar::SingleGestureDetector* google_ = nullptr;
    zu_devora_zar::SingleGestureDetector* apple_ = nullptr;
    core_module::ContinuousTapGestureDetector* version_ = nullptr;
    std::function<void(core_module::PageRouteInfo)> push_;
    std::function<void(const QString&)> pushName_;
    std::function<void(const QString&, const QString&)> pushWebView_;
    std::array<std::vector<std::string>, 3> reported_;
};

}  // namespace user_module
