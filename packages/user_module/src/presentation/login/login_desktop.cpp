#include "user_module/src/presentation/login/login_desktop.h"

#include "core_module/generated/l10n/l10n.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "user_module/src/presentation/login/login_credentials_form.h"
#include "user_module/src/presentation/login/login_language_menu.h"
#include "user_module/src/presentation/login/token_login_dialog.h"
#include "user_module/src/presentation/view/login_step/login_company_view.h"
#include "user_module/src/presentation/view/login_step/login_enterprise_view.h"
#include "user_module/src/presentation/view/login_step/login_store_view.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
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

LoginDesktop::LoginDesktop(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      openTokenDialog_([](auto onConfirm) { TokenLoginDialog::show(onConfirm); }) {
    setObjectName(QStringLiteral("LoginDesktop"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(48, 32, 48, 32);

    auto* back = new QPushButton(QStringLiteral("←"), this);
    back->setFlat(true);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &QPushButton::clicked, this, [this] { bloc_.add(LoginBackEvent{}); });
    back_ = back;
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(back, 0, Qt::AlignLeft);
    topRow->addStretch();
    languageMenu_ = new LoginLanguageMenu(this);
    topRow->addWidget(languageMenu_, 0, Qt::AlignRight);
    outer->addLayout(topRow);

    auto* column = new QWidget(this);
    column->setFixedWidth(400);
    auto* columnLayout = new QVBoxLayout(column);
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
    columnLayout->addWidget(logo_, 0, Qt::AlignHCenter);
    auto* heading = new QLabel(core_module::S::current().welcome_back(), column);
    QFont font = heading->font();
    font.setPixelSize(28);
    font.setBold(true);
    heading->setFont(font);
    columnLayout->addWidget(heading);

    steps_ = new QStackedWidget(column);
    form_ = new LoginCredentialsForm(bloc_, tabs, steps_);
    steps_->addWidget(form_);
    steps_->addWidget(new LoginEnterpriseView(bloc_, steps_));
    steps_->addWidget(new LoginCompanyView(bloc_, steps_));
    steps_->addWidget(new LoginStoreView(bloc_, steps_));
    steps_->addWidget(new QWidget(steps_));
    columnLayout->addWidget(steps_);
    outer->addWidget(column, 1, Qt::AlignHCenter);

    render(bloc_.state());
    listenLoginStates(this, bloc_, [this](const LoginState& state) { render(state); });
}

void LoginDesktop::render(const LoginState& state) {
    steps_->setCurrentIndex(loginStepPageIndex(state.stepper));
    back_->setVisible(state.stepper != LoginStepper::initial);
    languageMenu_->setVisible(state.stepper == LoginStepper::initial);
}

}  // namespace user_module
