#include "user_module/src/presentation/login/login_mobile_layout.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/sign_up/sign_up_route.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>

namespace user_module {

namespace {

QCoro::Task<std::optional<QVariant>> loginMobilePushRoute(core_module::PageRouteInfo route) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    co_return co_await navigator->push(std::move(route));
}

std::chrono::milliseconds loginMobileNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

zu_devora_zar::SingleGestureDetector* loginMobileTap(QWidget* child, const QString& name,
                                                     std::function<void()> onTap) {
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(child);
    tap->setAccessibleName(name);
    tap->setMinimumHeight(core_module::kMinTouchTarget);  // a link is pressed like a button
    tap->setCursor(Qt::PointingHandCursor);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// What the narrow layout shows over one choosing step: the bar's title and the heading.
struct LoginMobileStepTexts {
    QString (user_module::UserTexts::*title)() const;
    QString (user_module::UserTexts::*heading)() const;
};

std::optional<LoginMobileStepTexts> loginMobileStepTexts(LoginStepper step) {
    using T = user_module::UserTexts;
    switch (step) {
        case LoginStepper::enterprise:
            return LoginMobileStepTexts{&T::enterprise, &T::choose_your_enterprise};
        case LoginStepper::company:
            return LoginMobileStepTexts{&T::company, &T::choose_your_organization};
        case LoginStepper::application:
            return LoginMobileStepTexts{&T::application, &T::choose_your_application};
        case LoginStepper::store:
            return LoginMobileStepTexts{&T::store_t, &T::choose_your_store};
        case LoginStepper::initial:
        case LoginStepper::completed:
            break;
    }
    return std::nullopt;
}

}  // namespace

QString loginMobileTitle(LoginStepper step) {
    const auto texts = loginMobileStepTexts(step);
    return texts ? (user_module::UserTexts::current().*texts->title)() : QString();
}

QString loginMobileHeading(LoginStepper step) {
    const auto s = user_module::UserTexts::current();
    const auto texts = loginMobileStepTexts(step);
    return texts ? (s.*texts->heading)() : s.welcome_back();
}

LoginMobileLayout::LoginMobileLayout(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent)
    : LoginLayout(bloc,
                  {LoginStepper::initial, LoginStepper::enterprise, LoginStepper::company,
                   LoginStepper::application, LoginStepper::store},
                  parent),
      pushRoute_(loginMobilePushRoute),
      clock_(loginMobileNow),
      exit_([] { QApplication::quit(); }),
      toast_([](const QString& text) { core_module::showToast(text); }) {
    setObjectName(QStringLiteral("LoginMobileLayout"));
    setAutoFillBackground(true);
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(buildAppBar());

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    card_ = new QWidget;
    core_module::styleWhiteCard(*card_, QStringLiteral("loginMobileCard"), 12);
    auto* body = core_module::columnLayout(card_, {24, 24, 24, 24}, 16);
    buildLogo(56, card_);
    body->addWidget(logo(), 0, Qt::AlignHCenter);
    headingText_ = new QLabel;
    headingText_->setWordWrap(true);
    headingText_->setAlignment(Qt::AlignHCenter);
    QFont font = headingText_->font();
    font.setPixelSize(22);
    font.setBold(true);
    headingText_->setFont(font);
    heading_ = new core_module::ContinuousTapGestureDetector(
        headingText_,
        [this] {
            if (bloc_.state().stepper == LoginStepper::initial) pushName_(QStringLiteral("/debug"));
        },
        card_);
    body->addWidget(heading_);

    buildSteps(tabs, card_);
    body->addWidget(steps(), 1);
    body->addWidget(buildBottom());

    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(16, 16, 16, 16);
    holderLayout->addWidget(card_);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);

    buildDebugButton(QStringLiteral("debug"), column);

    render(bloc_.state());
    listenLoginStates(this, bloc_, [this](const LoginState& state) { render(state); });
}

QWidget* LoginMobileLayout::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("loginMobileAppBar"));
    bar->setFixedHeight(52);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#loginMobileAppBar { background: white; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 12, 0);
    buildBackButton(QStringLiteral("images/back.svg"), bar);
    row->addWidget(backButton());
    title_ = new QLabel(bar);
    QFont font = title_->font();
    font.setPixelSize(17);
    font.setBold(true);
    title_->setFont(font);
    title_->setAlignment(Qt::AlignCenter);
    row->addWidget(title_, 1);
    buildLanguageMenu(bar);
    row->addWidget(languageMenu());
    return bar;
}

QWidget* LoginMobileLayout::buildBottom() {
    const auto& s = user_module::UserTexts::current();
    const QColor theme = core_module::colorsOf(*this)->theme;
    auto* bottom = new QWidget(card_);
    auto* column = core_module::columnLayout(bottom, {0, 8, 0, 0}, 8);

    firstStepLinks_ = new QWidget(bottom);
    auto* lines = new QVBoxLayout(firstStepLinks_);
    lines->setContentsMargins(0, 0, 0, 0);
    auto* signUp = new QHBoxLayout;
    signUp->setSpacing(4);
    signUp->addStretch();
    signUp->addWidget(new QLabel(s.tip_dont_have_account()));
    signUp->addWidget(
        loginMobileTap(core_module::coloredLabel(s.sign_up_now(), theme), s.sign_up_now(), [this] {
            auto running = tapSignUp();
            (void)running;
        }));
    signUp->addStretch();
    // the agreement line is the credentials form's own, above
    lines->addLayout(signUp);
    column->addWidget(firstStepLinks_);

    otherAccount_ =
        loginMobileTap(core_module::coloredLabel(s.sign_in_with_a_different_account(), theme),
                       s.sign_in_with_a_different_account(), [this] { bloc_.add(LoginSignOtherAccount{}); });
    column->addWidget(otherAccount_, 0, Qt::AlignHCenter);
    return bottom;
}

void LoginMobileLayout::render(const LoginState& state) {
    const bool first = state.stepper == LoginStepper::initial;
    renderStep(state);
    title_->setText(loginMobileTitle(state.stepper));
    headingText_->setText(loginMobileHeading(state.stepper));
    firstStepLinks_->setVisible(first);
    otherAccount_->setVisible(!first);
    // the later steps sit on a light grey page
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, first ? QColor(Qt::white) : QColor::fromRgba(0xFFF5F5F5u));
    setPalette(palette);
}

void LoginMobileLayout::handleSystemBack() {
    if (bloc_.state().stepper != LoginStepper::initial) {
        bloc_.add(LoginBackEvent{});
        return;
    }
    const auto now = clock_();
    if (lastBackPress_ && now - *lastBackPress_ <= kExitWindow) {
        exit_();
        return;
    }
    lastBackPress_ = now;
    toast_(user_module::UserTexts::current().press_again_to_exit());
}

QCoro::Task<> LoginMobileLayout::tapSignUp() {
    QPointer<LoginMobileLayout> self(this);
    const auto result = co_await pushRoute_(signUpRoute());
    if (!self || !result || !result->canConvert<SignUpResult>()) co_return;
    bloc_.add(LoginEnterpriseEvent{result->value<SignUpResult>().enterprises});
}

void LoginMobileLayout::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Back) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    handleSystemBack();
}

}  // namespace user_module
