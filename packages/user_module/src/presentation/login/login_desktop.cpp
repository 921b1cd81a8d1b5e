#include "user_module/src/presentation/login/login_desktop.h"

#include "config_module/src/flavor.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/presentation/login/login_credentials_form.h"
#include "user_module/src/presentation/login/login_guide_view.h"
#include "user_module/src/presentation/login/login_language_menu.h"
#include "user_module/src/presentation/login/token_login_dialog.h"
#include "user_module/src/presentation/view/login_step/login_company_view.h"
#include "user_module/src/presentation/view/login_step/login_enterprise_view.h"
#include "user_module/src/presentation/view/login_step/login_store_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace user_module {

int loginStepPageIndex(LoginStepper step) {
    switch (step) {
        case LoginStepper::initial:
            return 0;
        case LoginStepper::enterprise:
            return 1;
        case LoginStepper::company:
            return 2;
        case LoginStepper::store:
            return 3;
        case LoginStepper::application:
        case LoginStepper::completed:
            return 4;
    }
    return 4;
}

bool loginShowsDebugButton() {
    return config_module::F::appFlavor() != config_module::Flavor::prod;
}

QPushButton* loginDebugButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("loginDebugButton"));
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("#loginDebugButton { background: #333333; color: white; border: none;"
                       " border-radius: 20px; padding: 8px 16px; min-height: 24px; }"));
    return button;
}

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

LoginDesktop::LoginDesktop(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      openTokenDialog_([](auto onConfirm) { TokenLoginDialog::show(onConfirm); }),
      pushName_(loginPushNameWithNavigator) {
    setObjectName(QStringLiteral("LoginDesktop"));
    auto* halves = new QHBoxLayout(this);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);
    guide_ = new LoginGuideView(this);
    halves->addWidget(guide_, 1);

    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("loginDesktopPane"));
    pane->setAutoFillBackground(true);
    QPalette white = pane->palette();
    white.setColor(QPalette::Window, Qt::white);
    pane->setPalette(white);
    halves->addWidget(pane, 1);
    auto* outer = new QVBoxLayout(pane);
    outer->setContentsMargins(32, 24, 32, 24);

    auto* topRow = new QHBoxLayout;
    topRow->addStretch();
    languageMenu_ = new LoginLanguageMenu(pane);
    topRow->addWidget(languageMenu_, 0, Qt::AlignRight);
    outer->addLayout(topRow);

    auto* column = new QWidget(pane);
    column->setFixedWidth(400);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(16);

    // the back arrow at the left, the logo in the middle
    auto* header = new QGridLayout;
    auto* back = new zu_devora_zar::SingleGestureDetector(column);
    back->setChild(loginBackIcon(QStringLiteral("images/arrow_left.svg")));
    back->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    back->setCursor(Qt::PointingHandCursor);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setOnTap([this] { bloc_.add(LoginBackEvent{}); });
    back_ = back;
    header->addWidget(back, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    logo_ = new core_module::ContinuousTapGestureDetector(
        new core_module::AssetImage(QStringLiteral("images/ic_launcher.png"), QSizeF(64, 64)),
        [this] {
            // the token is passed on exactly as typed; an empty one signs in with the form
            openTokenDialog_([bloc = &bloc_, guard = QPointer<LoginDesktop>(this)](const QString& token) {
                if (guard) bloc->add(LoginOnConfirm{token.toStdString()});
            });
        },
        column);
    logo_->setAccessibleName(QStringLiteral("Logo"));
    logo_->setMinimumSize(64, 64);
    header->addWidget(logo_, 0, 0, Qt::AlignCenter);
    columnLayout->addLayout(header);

    auto* heading = new QLabel(user_module::UserTexts::current().welcome_back(), column);
    heading->setObjectName(QStringLiteral("loginHeading"));
    QFont font = heading->font();
    font.setPixelSize(28);
    font.setBold(true);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignHCenter);
    columnLayout->addWidget(heading);

    steps_ = new QStackedWidget(column);
    form_ = new LoginCredentialsForm(bloc_, tabs, steps_);
    steps_->addWidget(form_);
    steps_->addWidget(new LoginEnterpriseView(bloc_, steps_));
    steps_->addWidget(new LoginCompanyView(bloc_, steps_));
    steps_->addWidget(new LoginStoreView(bloc_, steps_));
    steps_->addWidget(new QWidget(steps_));
    columnLayout->addWidget(steps_, 1);
    // a window too low for the form scrolls it: nothing of it is squeezed or cut
    auto* scroll = new QScrollArea(pane);
    scroll->setObjectName(QStringLiteral("loginDesktopScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(column);
    // the pane's white shows through
    column->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setFixedWidth(column->width() + scroll->verticalScrollBar()->sizeHint().width());
    outer->addWidget(scroll, 1, Qt::AlignHCenter);

    if (loginShowsDebugButton()) {
        debug_ = loginDebugButton(QStringLiteral("debug我是90版本"), this);
        connect(debug_, &QPushButton::clicked, this, [this] { pushName_(QStringLiteral("/debug")); });
        placeDebugButton();
    }

    render(bloc_.state());
    listenLoginStates(this, bloc_, [this](const LoginState& state) { render(state); });
}

void LoginDesktop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeDebugButton();
}

void LoginDesktop::placeDebugButton() {
    if (!debug_) return;
    debug_->adjustSize();
    debug_->move(width() - debug_->width() - 16, height() - debug_->height() - 16);
    debug_->raise();
}

void LoginDesktop::render(const LoginState& state) {
    steps_->setCurrentIndex(loginStepPageIndex(state.stepper));
    back_->setVisible(state.stepper != LoginStepper::initial);
    languageMenu_->setVisible(state.stepper == LoginStepper::initial);
}

}  // namespace user_module
