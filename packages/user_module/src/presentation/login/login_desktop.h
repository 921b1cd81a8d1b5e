#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

#include <QWidget>

class QLabel;
class QStackedWidget;

namespace user_module {

class LoginCredentialsForm;
class LoginTabController;

// The page of the current step: 0 credentials, 1 enterprise, 2 company, 3 application, 4 store.
int loginStepPageIndex(LoginStepper step);

// The desktop layout of the sign-in page: the heading and the view of the current step.
class LoginDesktop : public QWidget {
    Q_OBJECT
public:
    LoginDesktop(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent = nullptr);

    LoginCredentialsForm* credentialsForm() const { return form_; }
    QStackedWidget* steps() const { return steps_; }

private:
    void render(const LoginState& state);

    LoginStepBloc& bloc_;
    LoginCredentialsForm* form_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    QWidget* back_ = nullptr;
};

}  // namespace user_module
