#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;

namespace core_module {
class ContinuousTapGestureDetector;
}

namespace user_module {

class LoginCredentialsForm;
class LoginLanguageMenu;
class LoginTabController;

// The page of the current step: 0 credentials, 1 enterprise, 2 company, 3 store, 4 nothing (the
// application step and the completed one).
int loginStepPageIndex(LoginStepper step);

// The desktop layout of the sign-in page: the heading and the view of the current step.
class LoginDesktop : public QWidget {
    Q_OBJECT
public:
    LoginDesktop(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent = nullptr);

    LoginCredentialsForm* credentialsForm() const { return form_; }
    QStackedWidget* steps() const { return steps_; }
    QWidget* backButton() const { return back_; }
    LoginLanguageMenu* languageMenu() const { return languageMenu_; }
    core_module::ContinuousTapGestureDetector* logo() const { return logo_; }

    // Shows the token dialog and hands its confirmed text on; tests put a stand-in here.
    using TokenDialogOpener = std::function<void(std::function<void(const QString&)> onConfirm)>;
    void setTokenDialogOpener(TokenDialogOpener opener) { openTokenDialog_ = std::move(opener); }

private:
    void render(const LoginState& state);

    LoginStepBloc& bloc_;
    LoginCredentialsForm* form_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    QWidget* back_ = nullptr;
    LoginLanguageMenu* languageMenu_ = nullptr;
    core_module::ContinuousTapGestureDetector* logo_ = nullptr;
    TokenDialogOpener openTokenDialog_;
};

}  // namespace user_module
