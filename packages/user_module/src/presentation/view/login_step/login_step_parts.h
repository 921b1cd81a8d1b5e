#pragma once

#include "core_base/src/bloc/bloc.h"
#include "user_module/src/application/login/login_event.h"

#include <QWidget>

#include <functional>
#include <initializer_list>

class QLabel;

namespace core_module {
class TWElevatedButton;
}

namespace user_module {

// What a step view reads and feeds: the sign-in page's LoginBloc.
using LoginStepBloc = core_module::Bloc<LoginEvent, LoginState>;

QLabel* loginStepHeading(const QString& text, QWidget* parent = nullptr);
// The "Sign in with a different account" link, adding LoginSignOtherAccount.
QWidget* loginStepOtherAccountLink(LoginStepBloc& bloc, QWidget* parent = nullptr);
// A choosing step's column in `view`: its heading, its own widgets, then the other-account link.
void layOutLoginStep(QWidget* view, LoginStepBloc& bloc, const QString& heading,
                     std::initializer_list<QWidget*> body);

// The main button of the sign-in screens, in the theme colours of `themed`: the theme colour while
// active, its light variant (and no action) otherwise; a spinner while loading.
core_module::TWElevatedButton* loginMainButton(const QWidget& themed, const QString& text, bool active,
                                               bool loading, std::function<void()> onTap, QWidget* parent);

// The steps' "Continue" (or the form's own text): the theme colour while a choice is made, its
// light variant (and no action) while none is; busy and deaf while loading.
class LoginStepContinueButton : public QWidget {
    Q_OBJECT
public:
    explicit LoginStepContinueButton(std::function<void()> onTap, QWidget* parent = nullptr);
    LoginStepContinueButton(QString text, std::function<void()> onTap, QWidget* parent = nullptr);

    void setLook(bool active, bool loading);
    bool isActive() const { return active_; }
    core_module::TWElevatedButton* button() const { return button_; }
    // A tap as a person makes it: nothing while inactive or loading.
    void tap();

private:
    QString text_;
    std::function<void()> onTap_;
    core_module::TWElevatedButton* button_ = nullptr;
    bool active_ = false;
    bool loading_ = false;
    bool built_ = false;
};

// Subscribes `view` to the bloc's states for as long as both live; `render` runs on each.
void listenLoginStates(QWidget* view, LoginStepBloc& bloc, std::function<void(const LoginState&)> render);

}  // namespace user_module
