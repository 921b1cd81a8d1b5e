#pragma once

#include "core_module/src/router/route.h"
#include "user_module/src/presentation/login/login_layout.h"

#include <QCoroTask>
#include <QVariant>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;

namespace user_module {

// The app bar title and the heading of each step on a phone.
QString loginMobileTitle(LoginStepper step);
QString loginMobileHeading(LoginStepper step);

// The narrow layout of the sign-in page: an app bar with the step's title, a scrolling card with
// the logo, the heading and the step's view, and the links at the bottom.
class LoginMobileLayout : public LoginLayout {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kExitWindow{2000};

    LoginMobileLayout(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QLabel* headingText() const { return headingText_; }
    core_module::ContinuousTapGestureDetector* heading() const { return heading_; }
    QWidget* firstStepLinks() const { return firstStepLinks_; }
    QWidget* otherAccountLink() const { return otherAccount_; }

    // The system back gesture: at the first step a first press warns and a second within two
    // seconds leaves the application; at a later step it goes one step back.
    void handleSystemBack();
    // "Sign up now": the sign-up page's result, when it brings one, continues the steps.
    QCoro::Task<> tapSignUp();

    // Stand-ins for tests; by default the application navigator, toast and exit.
    using RoutePusher = std::function<QCoro::Task<std::optional<QVariant>>(core_module::PageRouteInfo)>;
    using Clock = std::function<std::chrono::milliseconds()>;
    void setPushRoute(RoutePusher push) { pushRoute_ = std::move(push); }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setExit(std::function<void()> exit) { exit_ = std::move(exit); }
    void setToast(std::function<void(const QString&)> toast) { toast_ = std::move(toast); }

protected:
    // The device's back key reaches handleSystemBack; the page itself is never popped by it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildBottom();
    void render(const LoginState& state);

    QLabel* title_ = nullptr;
    QLabel* headingText_ = nullptr;
    core_module::ContinuousTapGestureDetector* heading_ = nullptr;
    QWidget* card_ = nullptr;
    QWidget* firstStepLinks_ = nullptr;
    QWidget* otherAccount_ = nullptr;
    RoutePusher pushRoute_;
    Clock clock_;
    std::function<void()> exit_;
    std::function<void(const QString&)> toast_;
    std::optional<std::chrono::milliseconds> lastBackPress_;
};

}  // namespace user_module
