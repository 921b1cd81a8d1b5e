#pragma once

#include "user_module/src/presentation/view/login_step/login_step_parts.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;
class QStackedWidget;

namespace core_module {
class ContinuousTapGestureDetector;
}

class QBoxLayout;

namespace user_module {

class LoginCredentialsForm;
class LoginLanguageMenu;
class LoginTabController;

// The back arrow's picture; a drawn arrow where the packaged assets are absent, so the way back
// stays visible.
QWidget* loginBackIcon(const QString& assetPath);
// Opens a named route through the application navigator, when there is one.
void loginPushNameWithNavigator(const QString& path);

// What the wide and the narrow sign-in layouts share: the views of the steps each stacks, the
// back arrow, the language menu, the logo that opens the token dialog and, outside prod, the
// floating debug entrance. Each layout arranges them.
class LoginLayout : public QWidget {
    Q_OBJECT
public:
    LoginCredentialsForm* credentialsForm() const { return form_; }
    QStackedWidget* steps() const { return steps_; }
    QWidget* backButton() const { return back_; }
    LoginLanguageMenu* languageMenu() const { return languageMenu_; }
    core_module::ContinuousTapGestureDetector* logo() const { return logo_; }
    // Null in the prod flavor.
    QPushButton* debugButton() const { return debug_; }

    // Stand-ins for tests; by default the application navigator and the token dialog.
    using TokenDialogOpener = std::function<void(std::function<void(const QString&)> onConfirm)>;
    void setPushName(std::function<void(const QString&)> push) { pushName_ = std::move(push); }
    void setTokenDialogOpener(TokenDialogOpener opener) { openTokenDialog_ = std::move(opener); }

protected:
    // The stack shows the views of `stackedSteps` in that order, then an empty page for any other
    // step.
    LoginLayout(LoginStepBloc& bloc, std::vector<LoginStepper> stackedSteps, QWidget* parent);

    void buildSteps(LoginTabController& tabs, QWidget* parent);
    void buildBackButton(const QString& iconPath, QWidget* parent);
    void buildLanguageMenu(QWidget* parent);
    void buildLogo(int side, QWidget* parent);
    // Outside prod; it opens the debug page. It closes `column` at its right end, below the
    // page's controls, never over them.
    void buildDebugButton(const QString& text, QBoxLayout* column);
    // The step's view, and the back arrow or the language menu: the first step has no way back.
    void renderStep(const LoginState& state);

    LoginStepBloc& bloc_;
    std::function<void(const QString&)> pushName_;

private:
    std::vector<LoginStepper> stackedSteps_;
    LoginCredentialsForm* form_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    QWidget* back_ = nullptr;
    LoginLanguageMenu* languageMenu_ = nullptr;
    core_module::ContinuousTapGestureDetector* logo_ = nullptr;
    QPushButton* debug_ = nullptr;
    TokenDialogOpener openTokenDialog_;
};

}  // namespace user_module
