#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

#include "core_module/src/router/route.h"

#include <QWidget>

#include <functional>

class QTabBar;
class QStackedWidget;

namespace core_module {
class PavuInputField;
class TWElevatedButton;
}  // namespace core_module

namespace user_module {

class LoginTabController;

// Whether the typed fields allow a sign-in: e-mail and a password that is not only blanks, or a
// country, a phone number and such a password.
bool loginFormIsComplete(const LoginState& state);

// The first step: the e-mail and phone tabs, the password and "Login". Each tab keeps what was
// typed in it; a tab change ends in one ToggleLoginMethodEvent.
class LoginCredentialsForm : public QWidget {
    Q_OBJECT
public:
    LoginCredentialsForm(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent = nullptr);

    QTabBar* tabBar() const { return tabBar_; }
    core_module::PavuInputField* emailField() const { return email_; }
    core_module::PavuInputField* phoneField() const { return phone_; }
    core_module::PavuInputField* passwordField() const { return password_; }
    core_module::TWElevatedButton* loginButton() const { return login_; }
    bool loginIsActive() const { return active_; }
    // A tap on "Login" as a person makes it: nothing while inactive or loading.
    void tapLogin();
    // Opens the password recovery with the state's e-mail, whichever tab is shown.
    void tapForgotPassword();
    // Pushes a route; the application navigator unless a test puts a stand-in here.
    void setPush(std::function<void(core_module::PageRouteInfo)> push) { push_ = std::move(push); }

private:
    void render(const LoginState& state);
    void rebuildLoginButton(bool active, bool loading);
    void onTabChanged();

    LoginStepBloc& bloc_;
    LoginTabController& tabs_;
    QTabBar* tabBar_ = nullptr;
    QStackedWidget* methodStack_ = nullptr;
    core_module::PavuInputField* email_ = nullptr;
    core_module::PavuInputField* phone_ = nullptr;
    core_module::PavuInputField* password_ = nullptr;
    core_module::TWElevatedButton* login_ = nullptr;
    QWidget* loginSlot_ = nullptr;
    std::function<void(core_module::PageRouteInfo)> push_;
    bool active_ = false;
    bool loading_ = false;
    bool built_ = false;
};

}  // namespace user_module
