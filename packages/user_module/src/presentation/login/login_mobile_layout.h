#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

#include "core_module/src/router/route.h"

#include <QCoroTask>
#include <QVariant>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace core_module {
class ContinuousTapGestureDetector;
}

namespace user_module {

class LoginCredentialsForm;
class LoginLanguageMenu;
class LoginTabController;

// The app bar title and the heading of each step on a phone.
QString loginMobileTitle(LoginStepper step);
QString loginMobileHeading(LoginStepper step);
// The page of the current step: 0 credentials, 1 enterprise, 2 company, 3 application, 4 store,
// 5 nothing (completed).
int loginMobileStepPageIndex(LoginStepper step);

// The narrow layout of the sign-in page: an app bar with the step's title, a scrolling card with
// the logo, the heading and the step's view, and the links at the bottom.
class LoginMobileLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kExitWindow{2000};

    LoginMobileLayout(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent = nullptr);

    LoginCredentialsForm* credentialsForm() const { return form_; }
    QStackedWidget* steps() const { return steps_; }
    QLabel* title() const { return title_; }
    QLabel* headingText() const { return headingText_; }
    QWidget* backButton() const { return back_; }
    LoginLanguageMenu* languageMenu() const { return languageMenu_; }
    core_module::ContinuousTapGestureDetector* logo() const { return logo_; }
    core_module::ContinuousTapGestureDetector* heading() const { return heading_; }
    QWidget* firstStepLinks() const { return firstStepLinks_; }
    QWidget* otherAccountLink() const { return otherAccount_; }
    // Null in the prod flavor.
    QPushButton* debugButton() const { return debug_; }

    // The system back gesture: at the first step a first press warns and a second within two
    // seconds leaves the application; at a later step it goes one step back.
    void handleSystemBack();
    // "Sign up now": the sign-up page's result, when it brings one, continues the steps.
    QCoro::Task<> tapSignUp();

    // Stand-ins for tests; by default the application navigator, toast and exit.
    using TokenDialogOpener = std::function<void(std::function<void(const QString&)> onConfirm)>;
    using RoutePusher = std::function<QCoro::Task<std::optional<QVariant>>(core_module::PageRouteInfo)>;
    using Clock = std::function<std::chrono::milliseconds()>;
    void setTokenDialogOpener(TokenDialogOpener opener) { openTokenDialog_ = std::move(opener); }
    void setPushName(std::function<void(const QString&)> push) { pushName_ = std::move(push); }
    void setPushRoute(RoutePusher push) { pushRoute_ = std::move(push); }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setExit(std::function<void()> exit) { exit_ = std::move(exit); }
    void setToast(std::function<void(const QString&)> toast) { toast_ = std::move(toast); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The device's back key reaches handleSystemBack; the page itself is never popped by it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildBottom();
    void render(const LoginState& state);
    void placeDebugButton();

    LoginStepBloc& bloc_;
    LoginCredentialsForm* form_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* headingText_ = nullptr;
    QWidget* back_ = nullptr;
    LoginLanguageMenu* languageMenu_ = nullptr;
    core_module::ContinuousTapGestureDetector* logo_ = nullptr;
    core_module::ContinuousTapGestureDetector* heading_ = nullptr;
    QWidget* card_ = nullptr;
    QWidget* firstStepLinks_ = nullptr;
    QWidget* otherAccount_ = nullptr;
    QPushButton* debug_ = nullptr;
    TokenDialogOpener openTokenDialog_;
    std::function<void(const QString&)> pushName_;
    RoutePusher pushRoute_;
    Clock clock_;
    std::function<void()> exit_;
    std::function<void(const QString&)> toast_;
    std::optional<std::chrono::milliseconds> lastBackPress_;
};

}  // namespace user_module
