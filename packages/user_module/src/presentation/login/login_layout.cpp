#include "user_module/src/presentation/login/login_layout.h"

#include "config_module/src/flavor.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "user_module/src/presentation/login/login_credentials_form.h"
#include "user_module/src/presentation/login/login_language_menu.h"
#include "user_module/src/presentation/login/token_login_dialog.h"
#include "user_module/src/presentation/view/login_step/login_application_view.h"
#include "user_module/src/presentation/view/login_step/login_company_view.h"
#include "user_module/src/presentation/view/login_step/login_enterprise_view.h"
#include "user_module/src/presentation/view/login_step/login_store_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

namespace user_module {

QWidget* loginBackIcon(const QString& assetPath) {
    if (QFileInfo::exists(QDir(core_module::ImageUtils::assetFolder()).filePath(assetPath)))
        return new core_module::AssetImage(assetPath, QSizeF(24, 24));
    auto* arrow = new QLabel(QStringLiteral("←"));
    QFont font = arrow->font();
    font.setPixelSize(24);
    arrow->setFont(font);
    return arrow;
}

void loginPushNameWithNavigator(const QString& path) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        (void)navigator->pushName(path);
}

LoginLayout::LoginLayout(LoginStepBloc& bloc, std::vector<LoginStepper> stackedSteps, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      pushName_(loginPushNameWithNavigator),
      stackedSteps_(std::move(stackedSteps)),
      openTokenDialog_([](auto onConfirm) { TokenLoginDialog::show(onConfirm); }) {}

void LoginLayout::buildSteps(LoginTabController& tabs, QWidget* parent) {
    steps_ = new QStackedWidget(parent);
    for (const LoginStepper step : stackedSteps_) {
        switch (step) {
            case LoginStepper::initial:
                steps_->addWidget(form_ = new LoginCredentialsForm(bloc_, tabs, steps_));
                break;
            case LoginStepper::enterprise:
                steps_->addWidget(new LoginEnterpriseView(bloc_, steps_));
                break;
            case LoginStepper::company:
                steps_->addWidget(new LoginCompanyView(bloc_, steps_));
                break;
            case LoginStepper::application:
                steps_->addWidget(new LoginApplicationView(bloc_, steps_));
                break;
            case LoginStepper::store:
                steps_->addWidget(new LoginStoreView(bloc_, steps_));
                break;
            case LoginStepper::completed:
                break;
        }
    }
    steps_->addWidget(new QWidget(steps_));
}

void LoginLayout::buildBackButton(const QString& iconPath, QWidget* parent) {
    auto* back = new zu_devora_zar::SingleGestureDetector(parent);
    back->setChild(loginBackIcon(iconPath));
    back->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    back->setCursor(Qt::PointingHandCursor);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setOnTap([this] { bloc_.add(LoginBackEvent{}); });
    back_ = back;
}

void LoginLayout::buildLanguageMenu(QWidget* parent) {
    languageMenu_ = new LoginLanguageMenu(parent);
}

void LoginLayout::buildLogo(int side, QWidget* parent) {
    logo_ = new core_module::ContinuousTapGestureDetector(
        new core_module::AssetImage(QStringLiteral("images/ic_launcher.png"), QSizeF(side, side)),
        [this] {
            // the token is passed on exactly as typed; an empty one signs in with the form
            openTokenDialog_([bloc = &bloc_, guard = QPointer<LoginLayout>(this)](const QString& token) {
                if (guard) bloc->add(LoginOnConfirm{token.toStdString()});
            });
        },
        parent);
    logo_->setAccessibleName(QStringLiteral("Logo"));
    logo_->setMinimumSize(side, side);
}

void LoginLayout::buildDebugButton(const QString& text, QBoxLayout* column) {
    if (config_module::F::appFlavor() == config_module::Flavor::prod) return;
    debug_ = new QPushButton(text, this);
    debug_->setObjectName(QStringLiteral("loginDebugButton"));
    debug_->setAccessibleName(text);
    debug_->setCursor(Qt::PointingHandCursor);
    debug_->setStyleSheet(
        QStringLiteral("#loginDebugButton { background: #333333; color: white; border: none;"
                       " border-radius: 20px; padding: 8px 16px; min-height: 24px; }"));
    connect(debug_, &QPushButton::clicked, this, [this] { pushName_(QStringLiteral("/debug")); });
    column->addWidget(debug_, 0, Qt::AlignRight | Qt::AlignBottom);
}

void LoginLayout::renderStep(const LoginState& state) {
    const auto shown = std::find(stackedSteps_.begin(), stackedSteps_.end(), state.stepper);
    const int before = steps_->currentIndex();
    steps_->setCurrentIndex(static_cast<int>(shown - stackedSteps_.begin()));
    back_->setVisible(state.stepper != LoginStepper::initial);
    languageMenu_->setVisible(state.stepper == LoginStepper::initial);
    // the step that took the choice is hidden, and Qt's chain would hand its focus to the back
    // arrow: the step shown now starts on its own first control, as a page does
    if (steps_->currentIndex() != before && isVisible() && steps_->currentWidget())
        core_module::focusPageFirstControl(*steps_->currentWidget());
}

}  // namespace user_module
