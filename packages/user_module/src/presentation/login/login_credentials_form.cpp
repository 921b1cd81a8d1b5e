/*
 * Shows the credentials step of the sign-in and keeps it in step with LoginStepBloc in both
 * directions. Typing leaves as change events, and each state comes back through render, which
 * rewrites a field only when the text is not an echo of that typing. A tab tap travels from the
 * bar to the tab controller, then to onTabChanged, which tells the bloc about the new method.
 * Pages are opened through three replaceable callbacks, by default the application navigator. The
 * widgets are all built before the first render, because render uses them without null checks.
 */
#include "user_module/src/presentation/login/login_credentials_form.h"

#include "config_module/src/app_facts.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/forgot_password/forgot_password_step.h"
#include "user_module/src/application/login/login_tab_controller.h"
#include "user_module/src/presentation/view/login_step/login_step_parts.h"
#include "user_module/src/presentation/widget/country_picker.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFrame>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace user_module {

namespace {

constexpr int kPhoneMaxLength = 100;
constexpr int kLoginIconSide = 18;
constexpr int kLoginTouchSize = 40;    // the least side of what a person presses
constexpr int kLoginFieldHeight = 48;  // its text line and eye as high as kLoginTouchSize

// The navigator is looked up at each push, so the form can be built before one is registered; with
// none in DI the push does nothing. The result is dropped because the form does not wait for the
// opened page.
void pushWithNavigator(core_module::PageRouteInfo route) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        (void)navigator->push(std::move(route));
}

void pushNameWithNavigator(const QString& path) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        (void)navigator->pushName(path);
}

void pushWebViewWithNavigator(const QString& url, const QString& title) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        (void)navigator->pushWebView(url, title);
}

// "  " gives false and " a " gives true; the text itself is not trimmed for later use.
bool hasNonBlank(const std::string& text) {
    return !QString::fromStdString(text).trimmed().isEmpty();
}

// An unset variable and one set to an empty text are treated alike: both give the fallback. The
// environment is read at each call, nothing is cached.
QString loginSetting(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QWidget* loginFieldIcon(const QString& path) {
    return new core_module::AssetImage(path, QSizeF(kLoginIconSide, kLoginIconSide));
}

// A tappable text that takes one tap per guard interval.
zu_devora_zar::SingleGestureDetector* loginTapText(QLabel* label, std::function<void()> onTap) {
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(label);
    // The detector has no text of its own, so the label's text names it for assistive tools.
    tap->setAccessibleName(label->text());
    tap->setMinimumHeight(kLoginTouchSize);  // a link is pressed like a button
    tap->setCursor(Qt::PointingHandCursor);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// A white square card for another way to sign in.
zu_devora_zar::SingleGestureDetector* loginSquareButton(QWidget* icon, const QString& name,
                                                        std::function<void()> onTap) {
    auto* card = new QFrame;
    // The name ties the style below to this frame alone; a bare QFrame rule would also put the
    // border on frames inside it, QLabel included.
    card->setObjectName(QStringLiteral("loginSquareCard"));
    card->setFixedSize(48, 48);
    card->setStyleSheet(QStringLiteral(
        "#loginSquareCard { background: white; border: 1px solid #E7E7E7; border-radius: 8px; }"));
    auto* centre = new QHBoxLayout(card);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(icon, 0, Qt::AlignCenter);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(card);
    tap->setAccessibleName(name);
    tap->setCursor(Qt::PointingHandCursor);
    // The square buttons set their own guard interval of 150 ms, whereas the text links keep the
    // detector's default.
    tap->setInterval(std::chrono::milliseconds(150));
    tap->setOnTap(std::move(onTap));
    return tap;
}

}  // namespace

QString loginTermsOfUseUrl() {
    return loginSetting("PAVU_TERMS_OF_USE_URL", QStringLiteral("https://www.sorbane.com/terms-of-use"));
}

QString loginPrivacyPolicyUrl() {
    return loginSetting("PAVU_PRIVACY_POLICY_URL", QStringLiteral("https://www.sorbane.com/privacy-policy"));
}

QString loginVersionText() {
    const auto& facts = config_module::AppFacts::current();
    return QStringLiteral("v") + facts.version + QLatin1Char('.') + facts.buildNumber;
}

// The two methods judge a password differently: "  " completes the phone form but not the e-mail
// one. This checks presence only, not whether an address or number is well formed; render uses it
// to set the look of the login button.
bool loginFormIsComplete(const LoginState& state) {
    if (state.loginMethod == LoginMethod::email)
        return hasNonBlank(state.email) && hasNonBlank(state.password);
    // a phone password counts as typed, blanks included
    return state.country.has_value() && hasNonBlank(state.phone) && !state.password.empty();
}

// The bloc and the tab controller are held by reference and must outlive the form's use of them.
// The navigator callbacks are set before anything is built, and the taps read them only when they
// happen, so a later setPush, setPushName or setPushWebView takes effect at once.
LoginCredentialsForm::LoginCredentialsForm(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      tabs_(tabs),
      push_(pushWithNavigator),
      pushName_(pushNameWithNavigator),
      pushWebView_(pushWebViewWithNavigator) {
    const auto& s = user_module::UserTexts::current();
    const auto colors = core_module::colorsOf(*this);
    auto* column = core_module::columnLayout(this, {}, 16);

    tabBar_ = new QTabBar(this);
    tabBar_->addTab(s.email_t());
    tabBar_->addTab(s.phone_t());
    tabBar_->setAccessibleName(s.email_t() + QLatin1Char('/') + s.phone_t());
    tabBar_->setDrawBase(false);
    // The tabs keep their own width instead of filling the bar. In the style below, min-height
    // comes to 40 - 2 * 10 = 20 px for the content, which with 10 px of padding above and below
    // makes the 40 px touch height.
    tabBar_->setExpanding(false);
    // a tab's text line and its padding a finger high
    tabBar_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 10px 16px; min-height: %2px; border: none;"
                                          " color: #666666; }"
                                          "QTabBar::tab:selected { color: %1; font-weight: bold;"
                                          " border-bottom: 3px solid %1; }")
                               .arg(colors->theme.name())
                               .arg(kLoginTouchSize - 2 * 10));
    // This runs before currentChanged is connected further down, so the starting index is not sent
    // back to the controller as if it were a tap.
    tabBar_->setCurrentIndex(tabs_.index());
    column->addWidget(tabBar_);

    const LoginState& state = bloc_.state();
    methodStack_ = new QStackedWidget(this);
    auto emailParams = fieldParams(Field::email, state.email);
    emailParams.prefix = loginFieldIcon(QStringLiteral("images/user.svg"));
    email_ = new core_module::PavuInputField(std::move(emailParams), methodStack_);
    email_->textBox()->setAccessibleName(s.email_address());

    auto* phonePrefix = new QWidget;
    auto* phonePrefixRow = core_module::rowLayout(phonePrefix, {}, 6);
    phonePrefixRow->addWidget(loginFieldIcon(QStringLiteral("images/phone.svg")));
    countryPicker_ = new CountryPicker({.countries = state.countryList,
                                        .country = state.country,
                                        .onChanged =
                                            [this](const data_module::CountryEntity& country) {
                                                // The choice goes to the bloc only; the picker is
                                                // brought in line with the bloc's answer when render
                                                // calls setCountry.
                                                bloc_.add(LoginSelectedCountryEvent{country});
                                            }},
                                       phonePrefix);
    phonePrefixRow->addWidget(countryPicker_);
    auto phoneParams = fieldParams(Field::phone, state.phone);
    phoneParams.prefix = phonePrefix;
    phone_ = new core_module::PavuInputField(std::move(phoneParams), methodStack_);
    phone_->textBox()->setAccessibleName(s.phone_number());
    // This only advises an input method, such as an on-screen keyboard; QLineEdit does not check
    // typed characters against it.
    phone_->textBox()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // The order of the pages must match that of the tabs: e-mail is 0 and phone is 1, and both
    // onTabChanged and render rely on these numbers.
    methodStack_->addWidget(email_);
    methodStack_->addWidget(phone_);
    methodStack_->setCurrentIndex(tabs_.index());
    // The Maximum height policy keeps the stack from growing past its size hint, so spare height
    // goes to the stretch at the end of the column.
    methodStack_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(methodStack_);

    auto passwordParams = fieldParams(Field::password, state.password);
    passwordParams.prefix = loginFieldIcon(QStringLiteral("images/password.svg"));
    password_ = new core_module::PavuInputField(std::move(passwordParams), this);
    password_->textBox()->setAccessibleName(s.password_t());
    column->addWidget(password_);

    column->addWidget(loginTapText(core_module::coloredLabel(s.forgot_password(), colors->theme),
                                   [this] { tapForgotPassword(); }),
                      0, Qt::AlignRight);

    login_ = new LoginStepContinueButton(
        s.login_t(), [this] { bloc_.add(LoginOnConfirm{}); }, this);
    column->addWidget(login_);
    // Enter in the form's last field signs in, as the button would (nothing while it is inactive)
    connect(password_->textBox(), &QLineEdit::returnPressed, login_, &LoginStepContinueButton::tap);
    column->addWidget(buildOtherSignIns());
    column->addWidget(buildConsentLine(), 0, Qt::AlignHCenter);
    column->addWidget(buildVersionLine(), 0, Qt::AlignHCenter);
    column->addStretch();

    // the bar's change is the tap; the controller's end of change is what the bloc hears
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) { tabs_.animateTo(index); });
    // The controller may live longer than the form and still hold this listener. The QPointer then
    // reads null and the call is skipped, instead of reaching a destroyed form through `this`.
    tabs_.addListener([this, guard = QPointer<LoginCredentialsForm>(this)] {
        if (guard) onTabChanged();
    });

    // Drawing once before listening puts the tab, the country and the button in line with the
    // present state, even if no other state follows.
    render(state);
    listenLoginStates(this, bloc_, [this](const LoginState& s) { render(s); });
}

// Serves both the first build of a field and its rebuild in followState, so a rebuilt field has
// the same label, hint, limits and change callback as before. The Field value doubles as the index
// into reported_, so its numbers must stay within that array's three slots.
core_module::PavuInputField::Params LoginCredentialsForm::fieldParams(Field field, const std::string& value) {
    const auto& s = user_module::UserTexts::current();
    const auto index = static_cast<size_t>(field);
    core_module::PavuInputField::Params params;
    params.value = QString::fromStdString(value);
    params.height = kLoginFieldHeight;
    params.onChanged = [this, index](const QString& text) {
        // The text is noted before the event is added, so the list already holds it whenever the
        // bloc's state brings it back, even if that happens during the add.
        reported_[index].push_back(text.toStdString());
        switch (static_cast<Field>(index)) {
            case Field::email:
                bloc_.add(LoginEmailChangedEvent{text.toStdString()});
                break;
            case Field::phone:
                bloc_.add(LoginPhoneChangedEvent{text.toStdString()});
                break;
            case Field::password:
                bloc_.add(LoginPasswordChangedEvent{text.toStdString()});
                break;
        }
    };
    switch (field) {
        case Field::email:
            params.label = s.email_address();
            params.hintText = s.enter_your_email_address_here();
            break;
        case Field::phone:
            params.label = s.phone_number();
            params.hintText = s.enter_your_phone_number_here();
            params.maxLength = kPhoneMaxLength;
            break;
        case Field::password:
            params.label = s.password_t();
            params.hintText = s.enter_your_password_here();
            params.obscureText = true;
            break;
    }
    return params;
}

// Decides whether a state's text may replace what the field shows. After typing "a" and "ab" the
// list holds both, so a late state with "a" is taken for an echo and the field keeps "ab". A state
// with an empty text is not in the list, so the field is emptied. Without the list, a slow state
// would undo the newest letters.
void LoginCredentialsForm::followState(Field field, core_module::PavuInputField* box,
                                       const std::string& value) {
    auto& reported = reported_[static_cast<size_t>(field)];
    // an echo of typing, however late, is no news; any other text came from the bloc
    if (std::find(reported.begin(), reported.end(), value) != reported.end()) return;
    // Once the bloc has set a text, earlier typing no longer counts as a pending echo; if the bloc
    // later sets one of those old texts, it is shown.
    reported.clear();
    // A field that already shows the value is not rebuilt. This is the case in the constructor's
    // first render, where the list is empty but the fields were built from the same state.
    if (box->text().toStdString() != value) box->rebuild(fieldParams(field, value));
}

QWidget* LoginCredentialsForm::buildOtherSignIns() {
    const auto& s = user_module::UserTexts::current();
    auto* box = new QWidget(this);
    auto* column = core_module::columnLayout(box, {}, 12);
    auto* divider = new QHBoxLayout;
    // Makes a new rule at each call, since one widget cannot stand on both sides of the label; the
    // equal stretch of 1 keeps the label in the middle.
    const auto line = [] {
        auto* rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(QStringLiteral("color: #E7E7E7;"));
        return rule;
    };
    divider->addWidget(line(), 1);
    auto* orLabel = new QLabel(s.or_());
    orLabel->setStyleSheet(QStringLiteral("color: #999999;"));
    divider->addWidget(orLabel);
    divider->addWidget(line(), 1);
    column->addLayout(divider);

    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    row->addStretch();
    // Both buttons only add an event and need neither a typed field nor a complete form; whatever
    // follows reaches this form as a state.
    google_ =
        loginSquareButton(new core_module::AssetImage(QStringLiteral("images/ic_google.svg"), QSizeF(24, 24)),
                          QStringLiteral("Google"), [this] { bloc_.add(LoginGoogleEvent{}); });
    row->addWidget(google_);
    auto* appleMark = new core_module::AssetImage(QStringLiteral("images/ic_apple.svg"), QSizeF(24, 24));
    apple_ = loginSquareButton(appleMark, QStringLiteral("Apple"), [this] { bloc_.add(LoginAppleEvent{}); });
    row->addWidget(apple_);
    // quick sign-in by biometrics or gesture exists only on phones: never on this build
    row->addStretch();
    column->addLayout(row);
    return box;
}

// Depends on no form: the caller gives the link colour and what each link does. The returned
// widget has no parent, so the caller must give it one or place it in a layout.
QWidget* loginConsentLine(const QColor& linkColor, std::function<void()> onTerms,
                          std::function<void()> onPrivacy) {
    const auto& s = user_module::UserTexts::current();
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("loginConsentLine"));
    auto* row = core_module::rowLayout(line, {}, 4);
    row->addWidget(new QLabel(s.tip_i_agree()));
    row->addWidget(loginTapText(core_module::coloredLabel(s.terms_of_use(), linkColor), std::move(onTerms)));
    row->addWidget(new QLabel(s.and_()));
    row->addWidget(
        loginTapText(core_module::coloredLabel(s.privacy_policy(), linkColor), std::move(onPrivacy)));
    return line;
}

QWidget* LoginCredentialsForm::buildConsentLine() {
    auto* line = loginConsentLine(
        core_module::colorsOf(*this)->theme, [this] { tapTermsOfUse(); }, [this] { tapPrivacyPolicy(); });
    line->setParent(this);
    return line;
}

// The version text doubles as an entry to the feedback page: the detector calls back after a run
// of taps, and how many it takes is the detector's matter. The callback reads pushName_ at that
// moment, so a replacement set after construction is used.
QWidget* LoginCredentialsForm::buildVersionLine() {
    auto* text = new QLabel(loginVersionText());
    text->setStyleSheet(QStringLiteral("color: #999999;"));
    version_ = new core_module::ContinuousTapGestureDetector(
        text, [this] { pushName_(QStringLiteral("/feedback")); }, this);
    version_->setAccessibleName(text->text());
    return version_;
}

void LoginCredentialsForm::tapTermsOfUse() {
    pushWebView_(loginTermsOfUseUrl(), user_module::UserTexts::current().terms_service());
}

void LoginCredentialsForm::tapPrivacyPolicy() {
    pushWebView_(loginPrivacyPolicyUrl(), user_module::UserTexts::current().privacy_policy());
}

// The controller can notify more than once per change, so this waits until the index has settled;
// a disabled form ignores the change altogether. The bar is moved only if it differs, because the
// change may also have started at the controller rather than at a tap.
void LoginCredentialsForm::onTabChanged() {
    if (tabs_.indexIsChanging() || !isEnabled()) return;
    const int index = tabs_.index();
    if (tabBar_->currentIndex() != index) tabBar_->setCurrentIndex(index);
    methodStack_->setCurrentIndex(index);
    const LoginMethod method = index == 1 ? LoginMethod::phone : LoginMethod::email;
    // The comparison prevents repeated events: going to tab 1 while the state says email adds one
    // toggle to phone, and a further notification with the state already at phone adds none.
    if (method != bloc_.state().loginMethod) bloc_.add(ToggleLoginMethodEvent{method});
}

// Runs for every state, those caused by the form's own typing included, so each part is changed
// only as needed or simply set again to the state's value.
void LoginCredentialsForm::render(const LoginState& state) {
    // If "a" and "ab" were typed and the bloc comes back to this step holding "a", a kept list
    // would pass that off as an echo and leave "ab" on show; the cleared list lets it through.
    if (state.stepper != LoginStepper::initial) {
        // nobody types while another step shows: what the bloc holds on return is what counts
        for (auto& reported : reported_) reported.clear();
    } else {
        followState(Field::email, email_, state.email);
        followState(Field::phone, phone_, state.phone);
        followState(Field::password, password_, state.password);
    }
    const int index = state.loginMethod == LoginMethod::phone ? 1 : 0;
    if (methodStack_->currentIndex() != index) {
        methodStack_->setCurrentIndex(index);
        // Without the blocker, currentChanged would pass a switch made by the bloc on to the tab
        // controller as if a person had tapped the tab.
        const QSignalBlocker blocker(tabBar_);
        tabBar_->setCurrentIndex(index);
    }
    countryPicker_->setCountries(state.countryList);
    countryPicker_->setCountry(state.country);
    // The button follows the state and not the fields, so typed text counts only once the bloc has
    // taken it in.
    login_->setLook(loginFormIsComplete(state), state.isLoading);
}

core_module::TWElevatedButton* LoginCredentialsForm::loginButton() const {
    return login_->button();
}

bool LoginCredentialsForm::loginIsActive() const {
    return login_->isActive();
}

void LoginCredentialsForm::tapForgotPassword() {
    // The address is read from the bloc and not from the e-mail field; it is passed on as it
    // stands, untrimmed and possibly empty.
    push_(forgotPasswordRoute(ForgotPasswordEmailStep{QString::fromStdString(bloc_.state().email)}));
}

void LoginCredentialsForm::tapLogin() {
    login_->tap();
}

}  // namespace user_module
