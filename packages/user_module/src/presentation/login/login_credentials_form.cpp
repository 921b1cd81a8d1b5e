#include "user_module/src/presentation/login/login_credentials_form.h"

#include "core_module/generated/l10n/l10n.h"
#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "user_module/src/application/forgot_password/forgot_password_step.h"
#include "user_module/src/application/login/login_tab_controller.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace user_module {

namespace {

constexpr int kPhoneMaxLength = 100;

void pushWithNavigator(core_module::PageRouteInfo route) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->push(std::move(route));
}

bool hasNonBlank(const std::string& text) {
    return QString::fromStdString(text).trimmed().size() > 0;
}

}  // namespace

bool loginFormIsComplete(const LoginState& state) {
    if (!hasNonBlank(state.password)) return false;
    if (state.loginMethod == LoginMethod::email) return !state.email.empty();
    return state.country.has_value() && !state.phone.empty();
}

LoginCredentialsForm::LoginCredentialsForm(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent)
    : QWidget(parent), bloc_(bloc), tabs_(tabs), push_(pushWithNavigator) {
    const auto& s = core_module::S::current();
    auto* column = new QVBoxLayout(this);
    column->setSpacing(16);

    tabBar_ = new QTabBar(this);
    tabBar_->addTab(s.email_t());
    tabBar_->addTab(s.phone_t());
    tabBar_->setAccessibleName(s.email_t());
    tabBar_->setCurrentIndex(tabs_.index());
    column->addWidget(tabBar_);

    const LoginState& state = bloc_.state();
    methodStack_ = new QStackedWidget(this);
    email_ = new core_module::PavuInputField(
        {.value = QString::fromStdString(state.email),
         .onChanged = [this](const QString& text) { bloc_.add(LoginEmailChangedEvent{text.toStdString()}); },
         .label = s.email_t(),
         .hintText = s.enter_your_email_address_here()},
        methodStack_);
    email_->textBox()->setAccessibleName(s.email_t());
    phone_ = new core_module::PavuInputField(
        {.value = QString::fromStdString(state.phone),
         .onChanged = [this](const QString& text) { bloc_.add(LoginPhoneChangedEvent{text.toStdString()}); },
         .label = s.phone_t(),
         .hintText = s.enter_your_phone_number_here(),
         .maxLength = kPhoneMaxLength},
        methodStack_);
    phone_->textBox()->setAccessibleName(s.phone_t());
    methodStack_->addWidget(email_);
    methodStack_->addWidget(phone_);
    methodStack_->setCurrentIndex(tabs_.index());
    methodStack_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(methodStack_);

    password_ = new core_module::PavuInputField(
        {.onChanged =
             [this](const QString& text) { bloc_.add(LoginPasswordChangedEvent{text.toStdString()}); },
         .label = s.password_t(),
         .hintText = s.enter_your_password_here(),
         .obscureText = true},
        this);
    password_->textBox()->setAccessibleName(s.password_t());
    column->addWidget(password_);

    auto* forgot = new QLabel(s.forgot_password());
    QPalette link = forgot->palette();
    link.setColor(QPalette::WindowText, core_module::colorsOf(*this)->theme);
    forgot->setPalette(link);
    auto* forgotTap = new zu_devora_zar::SingleGestureDetector(this);
    forgotTap->setChild(forgot);
    forgotTap->setAccessibleName(s.forgot_password());
    forgotTap->setOnTap([this] { tapForgotPassword(); });
    column->addWidget(forgotTap, 0, Qt::AlignRight);

    loginSlot_ = new QWidget(this);
    auto* slotRow = new QHBoxLayout(loginSlot_);
    slotRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(loginSlot_);
    column->addStretch();

    // the bar's change is the tap; the controller's end of change is what the bloc hears
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) { tabs_.animateTo(index); });
    tabs_.addListener([this, guard = QPointer<LoginCredentialsForm>(this)] {
        if (guard) onTabChanged();
    });

    render(state);
    listenLoginStates(this, bloc_, [this](const LoginState& s) { render(s); });
}

void LoginCredentialsForm::onTabChanged() {
    if (tabs_.indexIsChanging()) return;
    const int index = tabs_.index();
    if (tabBar_->currentIndex() != index) tabBar_->setCurrentIndex(index);
    methodStack_->setCurrentIndex(index);
    const LoginMethod method = index == 1 ? LoginMethod::phone : LoginMethod::email;
    if (method != bloc_.state().loginMethod) bloc_.add(ToggleLoginMethodEvent{method});
}

void LoginCredentialsForm::render(const LoginState& state) {
    const int index = state.loginMethod == LoginMethod::phone ? 1 : 0;
    if (methodStack_->currentIndex() != index) {
        methodStack_->setCurrentIndex(index);
        const QSignalBlocker blocker(tabBar_);
        tabBar_->setCurrentIndex(index);
    }
    rebuildLoginButton(loginFormIsComplete(state), state.isLoading);
}

void LoginCredentialsForm::rebuildLoginButton(bool active, bool loading) {
    if (built_ && active == active_ && loading == loading_) return;
    built_ = true;
    active_ = active;
    loading_ = loading;
    if (login_) {  // it may be the button whose tap led here
        login_->hide();
        login_->deleteLater();
    }
    const auto colors = core_module::colorsOf(*this);
    const QString text = core_module::S::current().login_t();
    auto* label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    core_module::TWElevatedButton::Params params;
    params.color = active ? colors->theme : colors->theme7;
    params.height = 44;
    params.loading = loading;
    if (active) params.onTap = [this] { tapLogin(); };
    login_ = new core_module::TWElevatedButton(label, std::move(params), loginSlot_);
    login_->setAccessibleName(text);
    loginSlot_->layout()->addWidget(login_);
}

void LoginCredentialsForm::tapForgotPassword() {
    push_(forgotPasswordRoute(ForgotPasswordEmailStep{QString::fromStdString(bloc_.state().email)}));
}

void LoginCredentialsForm::tapLogin() {
    if (!active_ || loading_) return;
    bloc_.add(LoginOnConfirm{});
}

}  // namespace user_module
