#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace core_module {
class ContinuousTapGestureDetector;
}

namespace user_module {

class LoginCredentialsForm;
class LoginGuideView;
class LoginLanguageMenu;
class LoginTabController;

// The page of the current step: 0 credentials, 1 enterprise, 2 company, 3 store, 4 nothing (the
// application step and the completed one).
int loginStepPageIndex(LoginStepper step);

// Whether this build shows the floating debug entrance: every flavor but prod.
bool loginShowsDebugButton();
// The floating debug entrance of both layouts, labelled as given.
QPushButton* loginDebugButton(const QString& text, QWidget* parent);
// Opens a named route through the application navigator, when there is one.
void loginPushNameWithNavigator(const QString& path);

// The desktop layout of the sign-in page: the guide panel on the left half; on the right the
// language menu, the back arrow, the logo, the heading and the view of the current step.
class LoginDesktop : public QWidget {
    Q_OBJECT
public:
    LoginDesktop(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent = nullptr);

    LoginCredentialsForm* credentialsForm() const { return form_; }
    QStackedWidget* steps() const { return steps_; }
    QWidget* backButton() const { return back_; }
    LoginLanguageMenu* languageMenu() const { return languageMenu_; }
    core_module::ContinuousTapGestureDetector* logo() const { return logo_; }
    LoginGuideView* guide() const { return guide_; }
    // Null in the prod flavor.
    QPushButton* debugButton() const { return debug_; }
    // Opens a named route; the application navigator unless a test puts a stand-in here.
    void setPushName(std::function<void(const QString&)> push) { pushName_ = std::move(push); }

    // Shows the token dialog and hands its confirmed text on; tests put a stand-in here.
    using TokenDialogOpener = std::function<void(std::function<void(const QString&)> onConfirm)>;
    void setTokenDialogOpener(TokenDialogOpener opener) { openTokenDialog_ = std::move(opener); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render(const LoginState& state);
    void placeDebugButton();

    LoginStepBloc& bloc_;
    LoginCredentialsForm* form_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    QWidget* back_ = nullptr;
    LoginLanguageMenu* languageMenu_ = nullptr;
    core_module::ContinuousTapGestureDetector* logo_ = nullptr;
    LoginGuideView* guide_ = nullptr;
    QPushButton* debug_ = nullptr;
    TokenDialogOpener openTokenDialog_;
    std::function<void(const QString&)> pushName_;
};

}  // namespace user_module
