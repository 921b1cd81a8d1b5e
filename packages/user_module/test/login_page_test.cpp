// The sign-in page's desktop layout over a stand-in of its bloc: the completeness rule, "Login"
// while inactive or loading, the tabs and their one toggle event, and the step shown per state.
#include "config_module/src/flavor.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "tests/support/layout_wait.h"
#include "user_module/src/application/forgot_password/forgot_password_step.h"
#include "user_module/src/application/login/login_bloc.h"
#include "user_module/src/application/login/login_tab_controller.h"
#include "user_module/src/application/sign_up/sign_up_route.h"
#include "user_module/src/presentation/login/login_credentials_form.h"
#include "user_module/src/presentation/login/login_desktop.h"
#include "user_module/src/presentation/login/login_language_menu.h"
#include "user_module/src/presentation/login/login_mobile_layout.h"
#include "user_module/src/presentation/login/token_login_dialog.h"
#include "user_module/src/presentation/widget/country_picker.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace user_module {
namespace {

// The bloc here answers at once; what it emitted, and what the page queued, has run by the return.
void loginPageSettle() {
    pavu_test::drainPostedEvents();
}

// Stands in for LoginBloc: applies the typing events to its state and notes every event.
class LoginPageProbeBloc : public core_module::Bloc<LoginEvent, LoginState> {
public:
    // Starts from a default LoginState, so the tabs begin on the email method and no country is
    // set. Each typing handler copies the current state, changes its one field and emits the copy.
    // The other fields survive, which lets a test type an email and a password one after the other
    // and end with both.
    LoginPageProbeBloc() : Bloc(LoginState{}) {
        on<LoginEmailChangedEvent>([this](const LoginEmailChangedEvent& e) {
            events.push_back(e);
            auto next = state();
            next.email = e.email;
            emit(next);
        });
        on<LoginPhoneChangedEvent>([this](const LoginPhoneChangedEvent& e) {
            events.push_back(e);
            auto next = state();
            next.phone = e.phone;
            emit(next);
        });
        on<LoginPasswordChangedEvent>([this](const LoginPasswordChangedEvent& e) {
            events.push_back(e);
            auto next = state();
            next.password = e.password;
            emit(next);
        });
        // The method is the one thing that changes here: email, phone, password and country stay
        // in the state. The tests on kept text and on password recovery from the phone tab rest on
        // that.
        on<ToggleLoginMethodEvent>([this](const ToggleLoginMethodEvent& e) {
            events.push_back(e);
            auto next = state();
            next.loginMethod = e.loginMethod;
            emit(next);
        });
        // From here to the enterprise event the handlers note the event and emit nothing. A tap on
        // Login therefore neither sets isLoading nor moves the stepper; a test that needs such a
        // state puts it in with show().
        on<LoginOnConfirm>([this](const LoginOnConfirm& e) { events.push_back(e); });
        on<LoginBackEvent>([this](const LoginBackEvent& e) { events.push_back(e); });
        on<LoginGoogleEvent>([this](const LoginGoogleEvent& e) { events.push_back(e); });
        on<LoginAppleEvent>([this](const LoginAppleEvent& e) { events.push_back(e); });
        on<LoginSignOtherAccount>([this](const LoginSignOtherAccount& e) { events.push_back(e); });
        on<LoginEnterpriseEvent>([this](const LoginEnterpriseEvent& e) { events.push_back(e); });
        on<LoginSelectedCountryEvent>([this](const LoginSelectedCountryEvent& e) {
            events.push_back(e);
            auto next = state();
            next.country = e.country;
            emit(next);
        });
    }
    // Puts a whole state in place without an event, so the counts stay as they were. Callers
    // change a copy of state() rather than build a new one, or the fields typed so far would be
    // lost. The settle inside lets them check the widgets right after the call.
    void show(LoginState state) {
        emit(std::move(state));
        loginPageSettle();
    }
    // LoginEvent is a variant, so an event is counted by the alternative it holds. E has to be one
    // of the variant's types exactly, or the call does not compile.
    template <class E>
    int count() const {
        int n = 0;
        for (const auto& e : events) n += std::holds_alternative<E>(e) ? 1 : 0;
        return n;
    }
    // Kept in order of arrival and not cleared during a test, so a count covers the test from its
    // start. An expected 2 means two in total, not two since the last check.
    std::vector<LoginEvent> events;
};

// The mobile code here has no plus sign, unlike the "+254" that the country menu test sets on its
// copy. Tests that need a second country change the id as well, so the two stay distinct.
data_module::CountryEntity loginCountry() {
    data_module::CountryEntity c;
    c.id = 1;
    c.name = "Brazil";
    c.mobileCode = "55";
    return c;
}

// Builds the real desktop layout inside a shown window, with the probe bloc behind it. The window
// has to be shown, since isVisible() on the back arrow or the language menu is false for a child
// of a hidden window.
class LoginPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The English texts are loaded before the layout is built; later checks compare titles
        // such as "Terms Of Service" and "Privacy Policy" word for word.
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        desktop = new LoginDesktop(bloc, tabs, &window);
        window.resize(1280, 800);
        desktop->setGeometry(0, 0, 1280, 800);
        window.show();
        loginPageSettle();
    }
    // Asked of the desktop at each call instead of kept in a field, so it follows the desktop
    // pointer if a test builds the layout anew.
    LoginCredentialsForm* form() const { return desktop->credentialsForm(); }
    // Sends real key clicks, so the text goes through the field's own input handling and on to the
    // bloc. Focus set from code does not select the old text, so the keys add to it: "   "
    // followed by "pw" leaves "   pw" in the field.
    void type(core_module::PavuInputField* field, const QString& text) {
        field->textBox()->setFocus();
        QTest::keyClicks(field->textBox(), text);
        loginPageSettle();
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // window goes before tabs and bloc and takes the desktop, its child, with it. The layout holds
    // on to both objects and must not outlive them.
    LoginPageProbeBloc bloc;
    LoginTabController tabs;
    QWidget window;
    LoginDesktop* desktop = nullptr;
};

// Checks loginFormIsComplete on plain states, with no widget involved. The two methods differ in
// one point: the email method does not count a password of blanks, the phone method does. An email
// or a phone number of blanks counts for neither.
TEST(LoginFormCompleteness, BothMethodsNeedAllTheirFieldsAndAPasswordBeyondBlanks) {
    struct Case {
        const char* name;
        LoginMethod method;
        std::string email, phone, password;
        bool withCountry;
        bool complete;
    };
    // Several rows fill in the other method's field on purpose. "no email" carries a phone number
    // and a country, "phone without country" and "no phone" carry an email; they stay incomplete
    // because a field of the method not chosen does not stand in for a missing one.
    const Case cases[] = {
        {"email and password", LoginMethod::email, "a@b.c", "", "secret", false, true},
        {"blank-only password", LoginMethod::email, "a@b.c", "", "   ", false, false},
        {"no email", LoginMethod::email, "", "5551234", "secret", true, false},
        {"no password", LoginMethod::email, "a@b.c", "", "", false, false},
        {"phone, country and password", LoginMethod::phone, "", "5551234", "secret", true, true},
        {"phone without country", LoginMethod::phone, "a@b.c", "5551234", "secret", false, false},
        {"blank-only email", LoginMethod::email, "  ", "", "secret", false, false},
        {"phone blank-only password counts", LoginMethod::phone, "", "5551234", " \t", true, true},
        {"phone empty password", LoginMethod::phone, "", "5551234", "", true, false},
        {"no phone", LoginMethod::phone, "a@b.c", "", "secret", true, false},
        {"blank-only phone", LoginMethod::phone, "", "   ", "secret", true, false},
    };
    for (const auto& c : cases) {
        // Puts the row's name into the failure message; without it a failed row would show just
        // two booleans.
        SCOPED_TRACE(c.name);
        LoginState state;
        state.loginMethod = c.method;
        state.email = c.email;
        state.phone = c.phone;
        state.password = c.password;
        if (c.withCountry) state.country = loginCountry();
        EXPECT_EQ(loginFormIsComplete(state), c.complete);
    }
}

TEST_F(LoginPageTest, LoginTurnsActiveWhenCompleteAndIgnoresTapsWhileInactiveOrLoading) {
    EXPECT_FALSE(form()->loginIsActive());
    form()->tapLogin();
    EXPECT_EQ(bloc.count<LoginOnConfirm>(), 0);

    // The button is followed through three stages of typing: an email with an empty password, a
    // password of three blanks, then "   pw". Blanks around real characters do not spoil the
    // password.
    type(form()->emailField(), QStringLiteral("anna@shop.test"));
    type(form()->passwordField(), QStringLiteral("   "));
    EXPECT_FALSE(form()->loginIsActive());
    type(form()->passwordField(), QStringLiteral("pw"));
    EXPECT_TRUE(form()->loginIsActive());

    // The copy keeps the complete email and password, so the loading flag is the one reason left
    // for the tap to be ignored.
    auto loading = bloc.state();
    loading.isLoading = true;
    bloc.show(loading);
    EXPECT_TRUE(form()->loginButton()->isLoading());
    form()->tapLogin();
    EXPECT_EQ(bloc.count<LoginOnConfirm>(), 0);

    loading.isLoading = false;
    bloc.show(loading);
    form()->tapLogin();
    loginPageSettle();
    // The count covers the whole test, so exactly one confirm also shows that neither the tap on
    // the empty form nor the one while loading got through late.
    ASSERT_EQ(bloc.count<LoginOnConfirm>(), 1);
    // the form's button signs in with the typed fields, never with a token
    for (const auto& e : bloc.events) {
        if (const auto* confirm = std::get_if<LoginOnConfirm>(&e)) {
            EXPECT_FALSE(confirm->token.has_value());
        }
    }
}

// Types 120 digits and reads the length from the bloc's state, so the limit is checked on what the
// page reports and not just on what it draws. Each digit is one byte in the std::string, so size()
// equals the number of characters.
TEST_F(LoginPageTest, PhoneNumbersAreCutAtOneHundredCharacters) {
    // Index 1 is the phone tab. It has to be shown first, as the phone field takes its keys there.
    form()->tabBar()->setCurrentIndex(1);
    loginPageSettle();
    type(form()->phoneField(), QString(120, QLatin1Char('7')));
    EXPECT_EQ(bloc.state().phone.size(), 100u);
}

// Goes from email to phone and back. Choosing the tab already shown must stay silent: QTabBar
// signals a change of index, not a repeated choice.
TEST_F(LoginPageTest, ATabChangeAddsOneToggleAndEachMethodKeepsItsText) {
    type(form()->emailField(), QStringLiteral("anna@shop.test"));
    form()->tabBar()->setCurrentIndex(0);  // the tab already shown
    loginPageSettle();
    EXPECT_EQ(bloc.count<ToggleLoginMethodEvent>(), 0);

    form()->tabBar()->setCurrentIndex(1);
    loginPageSettle();
    // The toggle comes back to the page as a new state, and the page also sets the tab from the
    // state. If that answer were reported as another choice, the count would be above one here.
    ASSERT_EQ(bloc.count<ToggleLoginMethodEvent>(), 1);
    EXPECT_EQ(bloc.state().loginMethod, LoginMethod::phone);
    type(form()->phoneField(), QStringLiteral("5551234"));

    form()->tabBar()->setCurrentIndex(0);
    loginPageSettle();
    EXPECT_EQ(bloc.count<ToggleLoginMethodEvent>(), 2);
    // Both texts are read after the way back, so a switch that cleared or shared the text between
    // the two fields would show up here.
    EXPECT_EQ(form()->emailField()->text(), QStringLiteral("anna@shop.test"));
    EXPECT_EQ(form()->phoneField()->text(), QStringLiteral("5551234"));
}

TEST_F(LoginPageTest, ForgotPasswordOpensTheRecoveryWithTheStatesEmailAlsoFromThePhoneTab) {
    std::vector<core_module::PageRouteInfo> pushed;
    // Takes the place of the page's navigation: the route is caught in a list, so no router is
    // needed. The same pattern serves setPushName and setPushWebView in the tests below.
    form()->setPush([&](core_module::PageRouteInfo route) { pushed.push_back(std::move(route)); });
    type(form()->emailField(), QStringLiteral("anna@shop.test"));
    form()->tabBar()->setCurrentIndex(1);
    loginPageSettle();
    form()->tapForgotPassword();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].routeName(), QString::fromLatin1(kForgotPasswordRouteName));
    // The arguments travel as a pointer to a base type, and the cast gives null if the route
    // carries another kind. The assertion has to stand before the access to step.
    const auto args = std::dynamic_pointer_cast<const ForgotPasswordRouteArgs>(pushed[0].args());
    ASSERT_TRUE(args);
    EXPECT_EQ(args->step, ForgotPasswordStep(ForgotPasswordEmailStep{QStringLiteral("anna@shop.test")}));
}

// Drives the buttons' clocks by hand, so the limit is tested to the millisecond without waiting.
// Both lambdas read the same variable by reference; moving it moves the time for both buttons.
TEST_F(LoginPageTest, GoogleAndAppleTakeOneTapPerHundredFiftyMilliseconds) {
    using std::chrono::milliseconds;
    milliseconds now{10'000};
    form()->googleButton()->setClock([&] { return now; });
    form()->appleButton()->setClock([&] { return now; });
    EXPECT_TRUE(form()->googleButton()->tap());
    now += milliseconds(149);
    EXPECT_FALSE(form()->googleButton()->tap());
    EXPECT_TRUE(form()->appleButton()->tap());  // each button guards itself
    // The time is now 10300. That is 300 ms after the Google tap that was taken and 151 ms after
    // the one refused at 10149, so the tap passes by either measure.
    now += milliseconds(151);
    EXPECT_TRUE(form()->googleButton()->tap());
    loginPageSettle();
    EXPECT_EQ(bloc.count<LoginGoogleEvent>(), 2);
    EXPECT_EQ(bloc.count<LoginAppleEvent>(), 1);
}

// A window lower than the form: the form scrolls, each of its controls keeps its whole size.
TEST_F(LoginPageTest, ALowWindowScrollsTheFormAndSqueezesNoControl) {
    // The window shrinks from 800 to 600 pixels in height. The desktop sits in no layout, so its
    // geometry has to be set along with the window's.
    window.resize(1280, 600);
    desktop->setGeometry(0, 0, 1280, 600);
    loginPageSettle();
    for (QWidget* control : std::initializer_list<QWidget*>{form()->googleButton(), form()->appleButton()}) {
        SCOPED_TRACE(control->accessibleName().toStdString());
        EXPECT_GE(control->height(), 48);
        EXPECT_GE(control->width(), 48);
    }
    for (auto* field : form()->findChildren<core_module::PavuInputField*>()) {
        // Fields of the tab not shown are passed over, since their size says nothing about what
        // the user sees. isVisibleTo() asks about the way up to the form and leaves the form's own
        // visibility out.
        if (!field->isVisibleTo(form())) continue;
        EXPECT_GE(field->height(), field->minimumSizeHint().height())
            << field->textBox()->accessibleName().toStdString();
    }
}

TEST_F(LoginPageTest, FiveQuickTapsOnTheVersionLineOpenFeedbackAndTheLinksOpenTheirPages) {
    std::vector<QString> named;
    std::vector<std::pair<QString, QString>> pages;
    form()->setPushName([&](const QString& path) { named.push_back(path); });
    form()->setPushWebView([&](const QString& url, const QString& title) { pages.emplace_back(url, title); });
    // Taps on the version line are judged by this hand-moved time. The first four fall at 5000,
    // 5300, 5600 and 5900. The loop leaves the time at 6200 and the next step adds 400, so the
    // fifth tap at 6600 comes 700 ms after the one before and starts a new run.
    int64_t now = 5000;
    form()->versionLine()->setClock([&] { return now; });
    for (int i = 0; i < 4; ++i, now += 300) form()->versionLine()->tap();
    now += 400;
    form()->versionLine()->tap();  // too slow: the first of a new run
    EXPECT_TRUE(named.empty());
    // The run begun at 6600 goes on with taps at 6600, 6950, 7300 and 7650. The last is its fifth
    // and opens the page, which also shows that a gap of exactly 350 ms still counts as quick.
    for (int i = 0; i < 4; ++i, now += 350) form()->versionLine()->tap();
    // Compares the whole list, so a second opening or another path would fail as well.
    EXPECT_EQ(named, std::vector<QString>{QStringLiteral("/feedback")});
    EXPECT_TRUE(form()->versionLine()->accessibleName().startsWith(QLatin1Char('v')));

    form()->tapTermsOfUse();
    form()->tapPrivacyPolicy();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], std::make_pair(loginTermsOfUseUrl(), QStringLiteral("Terms Of Service")));
    EXPECT_EQ(pages[1], std::make_pair(loginPrivacyPolicyUrl(), QStringLiteral("Privacy Policy")));
}

TEST_F(LoginPageTest, ThePhoneFieldsCountryMenuReportsAChoiceAndShowsTheStatesCountry) {
    // A copy of the first country with its own id, name and codes. Both go into the state's list,
    // so the search further down has something to leave out.
    auto kenya = loginCountry();
    kenya.id = 2;
    kenya.name = "Kenya";
    kenya.countryCode = "KE";
    kenya.mobileCode = "+254";
    auto state = bloc.state();
    state.countryList = {loginCountry(), kenya};
    bloc.show(state);
    form()->tabBar()->setCurrentIndex(1);
    loginPageSettle();
    auto* picker = form()->countryPicker();
    EXPECT_EQ(picker->shownCode(), "");
    type(form()->phoneField(), QStringLiteral("712345678"));
    // One blank is enough for a password with the phone method, so after this line the country is
    // the one thing missing and the next check tests that alone.
    type(form()->passwordField(), QStringLiteral(" "));
    EXPECT_FALSE(form()->loginIsActive());  // no country yet

    // Opens the menu through its popup's state instead of a click. The view need not be there when
    // the call returns, so the test runs the event loop until it is.
    picker->menu()->popup()->state()->show();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return picker->menu()->menuView() != nullptr; }));
    auto* menu = picker->menu()->menuView();
    ASSERT_NE(menu, nullptr);
    // The digits are found inside "+254", so a search works without the plus sign. One row is
    // left, and row(0) is therefore Kenya and not Brazil.
    menu->search(QStringLiteral("254"));
    ASSERT_EQ(menu->menus().size(), 1);
    QTest::mouseClick(menu->row(0), Qt::LeftButton);
    // The click may report its choice after it returns, so the test waits for the event before it
    // reads the state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc.count<LoginSelectedCountryEvent>() == 1; }));
    loginPageSettle();
    // Compares the whole entity, not just the id: the choice has to hand over the country as it
    // stood in the list.
    EXPECT_EQ(bloc.state().country, std::optional(kenya));
    EXPECT_EQ(form()->countryPicker()->shownCode(), "+254");
    EXPECT_TRUE(form()->loginIsActive());  // a password of one blank counts on the phone tab
    const QDir folder(QDir::temp().filePath(QStringLiteral("pavupos-login-screens")));
    // mkpath(".") creates the folder itself and also succeeds if it is already there, so the tests
    // that save pictures can run in any order.
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(window.grab().save(folder.filePath(QStringLiteral("credentials-phone-desktop.png"))));
}

TEST_F(LoginPageTest, FieldsShowWhatTheBlocSetsByItselfAndKeepWhatIsTyped) {
    // Covers three ways a state can meet the fields: values from the bloc fill empty fields, an
    // older echo leaves newer typing alone, and a return to the form after another step empties
    // it.
    auto restored = bloc.state();
    restored.email = "kept@shop.test";
    restored.password = "remembered";
    bloc.show(restored);  // the start restores a remembered sign-in after the form is built
    EXPECT_EQ(form()->emailField()->text(), QStringLiteral("kept@shop.test"));
    EXPECT_EQ(form()->passwordField()->text(), QStringLiteral("remembered"));

    type(form()->emailField(), QStringLiteral(".ke"));
    auto late = bloc.state();
    late.email = "kept@shop.test.k";  // a late echo of typing changes nothing
    bloc.show(late);
    EXPECT_EQ(form()->emailField()->text(), QStringLiteral("kept@shop.test.ke"));

    // The two states have to be shown one after the other. The form then sees a step away and a
    // return to the first step, unlike the late echo above, which came while the form stayed on
    // screen.
    auto away = bloc.state();
    away.stepper = LoginStepper::enterprise;
    bloc.show(away);
    auto other = away;  // another account: back at the form, emptied
    other.stepper = LoginStepper::initial;
    other.email.clear();
    other.password.clear();
    bloc.show(other);
    EXPECT_EQ(form()->emailField()->text(), QString());
    EXPECT_EQ(form()->passwordField()->text(), QString());
    EXPECT_FALSE(form()->loginIsActive());
}

// The tab follows the state here, not a tap. Moving the tab bar from code signals a change as a
// tap does, so the page must not pass this one on as a choice by the user; the count of 0 checks
// that.
TEST_F(LoginPageTest, ARememberedPhoneLoginOpensThePhoneTab) {
    auto state = bloc.state();
    state.loginMethod = LoginMethod::phone;
    bloc.show(state);
    EXPECT_EQ(form()->tabBar()->currentIndex(), 1);
    EXPECT_EQ(bloc.count<ToggleLoginMethodEvent>(), 0);
}

TEST_F(LoginPageTest, EachStepShowsItsView) {
    // The page numbers do not follow the order of the steps: store is page 3, and application and
    // completed share page 4. The mobile layout has its own numbering, so the two tables must not
    // be merged.
    const struct {
        LoginStepper step;
        int page;
    } cases[] = {
        {LoginStepper::initial, 0},     {LoginStepper::enterprise, 1}, {LoginStepper::company, 2},
        {LoginStepper::application, 4}, {LoginStepper::store, 3},      {LoginStepper::completed, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(loginStepperName(c.step));
        auto state = bloc.state();
        state.stepper = c.step;
        bloc.show(state);
        EXPECT_EQ(desktop->steps()->currentIndex(), c.page);
        // Back arrow and language menu take turns: the menu is there at the first step, the arrow
        // at the others.
        EXPECT_EQ(desktop->backButton()->isVisible(), c.step != LoginStepper::initial);
        EXPECT_EQ(desktop->languageMenu()->isVisible(), c.step == LoginStepper::initial);
    }
}

// A choice taken hides the step that took it; Qt's chain would hand its focus to the back arrow.
TEST_F(LoginPageTest, EachStepShownStartsOnItsOwnFirstControlNotOnTheBackArrow) {
    // Qt gives a focus widget only inside an active window, so without this wait the focus checks
    // below would find nothing.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Built from the inside out, as each list is filled with an entity already complete. The chain
    // of one enterprise, one company and one store gives each step shown below something to
    // choose, and so a control that can take the focus.
    data_module::StoreEntity store;
    store.id = 31;
    store.storeName = "Main Street";
    data_module::CompanyEntity company;
    company.id = "21";
    company.companyName = "Company 21";
    company.enterpriseId = 11;
    company.stores = data_module::List<data_module::StoreEntity>{store};
    data_module::EnterpriseEntity enterprise;
    enterprise.id = 11;
    enterprise.enterpriseName = "Enterprise 11";
    enterprise.companyList = data_module::List<data_module::CompanyEntity>{company};
    auto state = bloc.state();
    state.enterprises = {enterprise};
    state.enterprise = enterprise;
    state.company = company;
    // the order a sign-in goes, then back again
    for (const LoginStepper step : {LoginStepper::enterprise, LoginStepper::company, LoginStepper::store,
                                    LoginStepper::company, LoginStepper::enterprise}) {
        SCOPED_TRACE(loginStepperName(step));
        state.stepper = step;
        bloc.show(state);
        // Read anew at each step, because the stack shows another page after show().
        QWidget* shown = desktop->steps()->currentWidget();
        // The focus may move a little after the state is shown, so the condition is tried until it
        // holds. It asks for a visible control inside the current page; one left behind on the
        // hidden page does not count.
        EXPECT_TRUE(pavu_test::spinUntil([&] {
            const QWidget* focus = QApplication::focusWidget();
            return focus && shown->isAncestorOf(focus) && focus->isVisible();
        })) << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName().toStdString()
                                            : std::string("nothing"));
        EXPECT_NE(QApplication::focusWidget(), desktop->backButton());
    }
}

TEST_F(LoginPageTest, FiveQuickTapsOnTheLogoOpenTheTokenDialogAtAnyStep) {
    // The first four taps fall at 1000, 1350, 1700 and 2050. After the loop the time is 2400, and
    // one more millisecond makes the gap 351, just past the limit. That tap is the first of a new
    // run, and the four after it at the same instant complete the five.
    int64_t now = 1000;
    desktop->logo()->setClock([&] { return now; });
    int opened = 0;
    std::function<void(const QString&)> confirm;
    // Instead of a dialog the callback is kept, so the test can call it later as the dialog's
    // confirm button would.
    desktop->setTokenDialogOpener([&](std::function<void(const QString&)> onConfirm) {
        ++opened;
        confirm = std::move(onConfirm);
    });
    auto state = bloc.state();
    state.stepper = LoginStepper::company;
    bloc.show(state);
    for (int i = 0; i < 4; ++i, now += 350) desktop->logo()->tap();
    EXPECT_EQ(opened, 0);
    now += 1;  // 351 ms: the count starts again at this tap
    desktop->logo()->tap();
    EXPECT_EQ(opened, 0);
    for (int i = 0; i < 4; ++i) desktop->logo()->tap();
    ASSERT_EQ(opened, 1);

    // The token holds blanks at both ends and a line break inside. It has to reach the event
    // unchanged, so neither the page nor the event may trim it.
    confirm(QStringLiteral("  tok\nen "));
    loginPageSettle();
    ASSERT_EQ(bloc.count<LoginOnConfirm>(), 1);
    for (const auto& e : bloc.events) {
        if (const auto* c = std::get_if<LoginOnConfirm>(&e)) {
            EXPECT_EQ(c->token, std::optional<std::string>("  tok\nen "));
        }
    }
}

// No opener is set here, so the taps on the logo run the page's own one with a real router and a
// real dialog. The logo also keeps its own clock, as the taps follow each other at once.
TEST_F(LoginPageTest, TheTokenDialogStaysOnATapOutsideAndConfirmPopsItBeforeSigningIn) {
    auto router = std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    // The router puts its layers into this window, which is why the search for dialogs below
    // starts from it.
    router->setHost(&window);
    (void)router->push(core_module::PageRouteInfo(QStringLiteral("LoginRoute")));
    // The opener finds its navigator through this registration, so it has to be in place before
    // the first tap.
    core_module::DI::registerSingleton<core_module::AppNavigator>(
        std::make_shared<core_module::AppNavigator>(router));
    // Gives back the layer that is still open, or null. The check on isPopped() matters at the
    // second call: the first dialog's layer may still be a child of the window after it was
    // popped.
    const auto openDialog = [&]() -> core_module::DialogRoute* {
        for (int i = 0; i < 5; ++i) desktop->logo()->tap();
        loginPageSettle();
        for (auto* layer : window.findChildren<core_module::DialogRoute*>())
            if (!layer->isPopped()) return layer;
        return nullptr;
    };
    auto* layer = openDialog();
    ASSERT_NE(layer, nullptr);
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(4, 4));  // the barrier
    loginPageSettle();
    EXPECT_FALSE(layer->isPopped());
    auto* dialog = layer->findChild<TokenLoginDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Closing pops the layer without a sign-in, so the count stays 0 and the later count of 1
    // belongs to the second dialog alone.
    dialog->closeDialog();
    loginPageSettle();
    EXPECT_TRUE(layer->isPopped());
    EXPECT_EQ(bloc.count<LoginOnConfirm>(), 0);

    layer = openDialog();
    ASSERT_NE(layer, nullptr);
    dialog = layer->findChild<TokenLoginDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->tokenBox()->setPlainText(QStringLiteral(" eyJ.token "));
    dialog->confirm();
    loginPageSettle();
    EXPECT_TRUE(layer->isPopped());
    ASSERT_EQ(bloc.count<LoginOnConfirm>(), 1);
    for (const auto& e : bloc.events)
        if (const auto* c = std::get_if<LoginOnConfirm>(&e)) {
            EXPECT_EQ(c->token, std::optional<std::string>(" eyJ.token "));
        }
    // The registration is shared by the whole process and outlasts the fixture. It is taken back
    // here, before the window that hosts the router is destroyed.
    core_module::DI::unregister<core_module::AppNavigator>();
}

TEST_F(LoginPageTest, TheLanguageMenuOffersFiveEntriesAndChangesToTheChosenMode) {
    using core_module::LanguageMode;
    auto* menu = desktop->languageMenu();
    EXPECT_NE(menu->trigger()->focusPolicy() & Qt::TabFocus, 0) << "a keyboard reaches the trigger";
    // The labels and the modes below are matched by index, so an entry added to one list has to go
    // to the same place in the other.
    const QStringList labels{"English", "Français", "Português", "عربي", "中文"};
    const LanguageMode modes[] = {LanguageMode::en, LanguageMode::fr, LanguageMode::pt, LanguageMode::ar,
                                  LanguageMode::zh};
    std::vector<LanguageMode> chosen;
    menu->setChangeLanguage([&](LanguageMode mode) { chosen.push_back(mode); });
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // the trigger's key opens the panel as a press does
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(menu->trigger(), &space);
        // Waits for all five entries, since the panel need not be complete when the key event
        // returns.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return menu->entryButtons().size() == 5; }));
        // The buttons are fetched again in each round. The panel closes after a choice, and
        // pointers from the round before must not be used.
        const auto entries = menu->entryButtons();
        // One pixel wider on each side, so an entry that touches the window's edge still counts as
        // inside.
        const QRect inWindow = desktop->window()->rect().adjusted(-1, -1, 1, 1);
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(entries[j]->text(), labels[j]);
            EXPECT_GE(entries[j]->height(), 40);
            EXPECT_TRUE(inWindow.contains(
                QRect(entries[j]->mapTo(entries[j]->window(), QPoint(0, 0)), entries[j]->size())))
                << "the panel stays inside the window";
        }
        entries[i]->click();
        ASSERT_EQ(chosen.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(chosen.back(), modes[i]);
        // The panel has to be gone before the next round. Otherwise the wait for five entries
        // would be met at once by the old buttons, and the key would reach a trigger whose panel
        // is still open.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return menu->entryButtons().isEmpty(); }))
            << "a choice closes the panel";
    }
}

TEST(LoginLanguageModeFromTag, MapsEveryTagExactlyAndAnythingElseToEnglish) {
    using core_module::LanguageMode;
    // The tag is matched as a whole, not by its language part: "fr-FR" gives French, but "fr"
    // alone falls back to English, as does an empty tag. The table also covers sw and ha, which
    // the menu above does not offer.
    const std::pair<const char*, LanguageMode> cases[] = {
        {"en-US,en", LanguageMode::en}, {"sw-KE", LanguageMode::sw}, {"zh-CN,zh", LanguageMode::zh},
        {"pt-AO", LanguageMode::pt},    {"fr-FR", LanguageMode::fr}, {"ha-NG", LanguageMode::ha},
        {"ar-SA", LanguageMode::ar},    {"en-US", LanguageMode::en}, {"", LanguageMode::en},
        {"fr", LanguageMode::en},
    };
    for (const auto& [tag, mode] : cases) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(core_module::languageModeFromTag(QString::fromUtf8(tag)), mode);
    }
}

TEST_F(LoginPageTest, TheCredentialsAndChoiceStepsRenderOffscreen) {
    // kept for a look by eye: <temp>/pavupos-login-screens
    const QDir folder(QDir::temp().filePath(QStringLiteral("pavupos-login-screens")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    type(form()->emailField(), QStringLiteral("anna@shop.test"));
    const QImage credentials = window.grab().toImage();
    ASSERT_FALSE(credentials.isNull());
    EXPECT_TRUE(credentials.save(folder.filePath(QStringLiteral("credentials-desktop.png"))));
    auto state = bloc.state();
    state.stepper = LoginStepper::enterprise;
    bloc.show(state);
    const QImage choice = window.grab().toImage();
    EXPECT_TRUE(choice.save(folder.filePath(QStringLiteral("enterprise-desktop.png"))));
    // The two pictures must differ; if the step had not changed what is drawn, the files would be
    // saved all the same.
    EXPECT_NE(credentials, choice);
}

// Every step of the desktop sign-in in the theme the root view gives: the theme's family, every
// control framed.
TEST_F(LoginPageTest, EveryStepDrawsInTheThemeFontWithFramedControls) {
    // Has to come before the layout is built and stay alive to the end of the test. The layout
    // from SetUp was made without the theme, so it is replaced.
    const pavu_test::ApplicationThemeScope theme;
    // Deleting a child takes it out of its parent's list, so the window does not delete it a
    // second time. The pointer is set again at once, as the fixture's helpers read it.
    delete desktop;  // built again in the theme, as the program builds it
    desktop = new LoginDesktop(bloc, tabs, &window);
    desktop->setGeometry(0, 0, 1280, 800);
    // A child added to a window already on screen stays hidden until it is shown itself.
    desktop->show();
    for (const LoginStepper step : {LoginStepper::initial, LoginStepper::enterprise, LoginStepper::company,
                                    LoginStepper::store, LoginStepper::application}) {
        auto state = bloc.state();
        state.stepper = step;
        bloc.show(state);
        ASSERT_TRUE(pavu_test::settleLayout(window));
        // The report is text and empty when there is nothing to say, so a failure prints the
        // findings instead of a bare false.
        EXPECT_EQ(pavu_test::designSystemReport(window), "") << loginStepperName(step);
    }
}

TEST(TokenLoginDialogTest, ConfirmHandsOverTheTextAsTypedAndCloseHandsOverNothing) {
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    // The empty text is a case of its own: confirming it still calls back once, with an empty
    // string. The dialog does not hold back a missing token.
    for (const QString& typed : {QString(), QStringLiteral(" a.b\nc ")}) {
        SCOPED_TRACE(typed.toStdString());
        std::vector<QString> confirmed;
        TokenLoginDialog dialog([&](const QString& token) { confirmed.push_back(token); });
        dialog.tokenBox()->setPlainText(typed);
        // Close and confirm are called on the same dialog. The single entry checked at the end
        // shows that closing added none and confirming added exactly one.
        dialog.closeDialog();
        EXPECT_TRUE(confirmed.empty());
        dialog.confirm();
        ASSERT_EQ(confirmed.size(), 1u);
        EXPECT_EQ(confirmed.front(), typed);
    }
}

}  // namespace
}  // namespace user_module

namespace user_module {
namespace {

// The narrow counterpart of the desktop fixture, at 390 by 844. It works on the same kinds of bloc
// and tab controller, so the tests here cover what differs: titles, headings, bottom links,
// sign-up and the system's back key.
class LoginMobileTest : public ::testing::Test {
protected:
    void SetUp() override {
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        core_module::installAccessibleControls();  // before the first show, as the program does
        mobile = new LoginMobileLayout(bloc, tabs, &window);
        window.resize(390, 844);
        mobile->setGeometry(0, 0, 390, 844);
        window.show();
        loginPageSettle();
    }
    // Changes the step and keeps the rest of the state. The settle inside show() means the widgets
    // can be checked right after the call.
    void at(LoginStepper step) {
        auto state = bloc.state();
        state.stepper = step;
        bloc.show(state);
    }

    // Destroyed in reverse order, as in the desktop fixture: the window and its layout go first,
    // while bloc and tabs are still there.
    LoginPageProbeBloc bloc;
    LoginTabController tabs;
    QWidget window;
    LoginMobileLayout* mobile = nullptr;
};

TEST_F(LoginMobileTest, EachStepShowsItsTitleHeadingViewAndBottomLinks) {
    // In this layout application is page 3, store page 4 and completed has page 5 to itself,
    // unlike on the desktop. The completed step shares its empty title and its heading with the
    // first step, but still has the back arrow and the link to another account.
    const struct {
        LoginStepper step;
        const char* title;
        const char* heading;
        int page;
    } cases[] = {
        {LoginStepper::initial, "", "Welcome Back", 0},
        {LoginStepper::enterprise, "Enterprise", "Select Your Enterprise", 1},
        {LoginStepper::company, "Company", "Select Your Company", 2},
        {LoginStepper::application, "Application", "Select the application you want to access", 3},
        {LoginStepper::store, "Store", "Select Your Store", 4},
        {LoginStepper::completed, "", "Welcome Back", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(loginStepperName(c.step));
        at(c.step);
        const bool first = c.step == LoginStepper::initial;
        EXPECT_EQ(mobile->title()->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(mobile->headingText()->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(mobile->steps()->currentIndex(), c.page);
        EXPECT_EQ(mobile->backButton()->isVisible(), !first);
        EXPECT_EQ(mobile->languageMenu()->isVisible(), first);
        EXPECT_EQ(mobile->firstStepLinks()->isVisible(), first);
        EXPECT_EQ(mobile->otherAccountLink()->isVisible(), !first);
    }
    // The casts are not checked at run time, so these two accessors must go on returning that
    // detector type. Both taps happen at the completed step, where the loop ended and both
    // controls are visible.
    static_cast<zu_devora_zar::SingleGestureDetector*>(mobile->otherAccountLink())->tap();
    static_cast<zu_devora_zar::SingleGestureDetector*>(mobile->backButton())->tap();
    loginPageSettle();
    EXPECT_EQ(bloc.count<LoginSignOtherAccount>(), 1);
    EXPECT_EQ(bloc.count<LoginBackEvent>(), 1);
}

TEST_F(LoginMobileTest, TheFirstStepShowsTheAgreementOnceAndEveryControlAFingerWide) {
    at(LoginStepper::initial);
    loginPageSettle();
    // Both audits return a list of findings, and comparing with an empty list prints them on
    // failure. The second asks for targets of at least 40 pixels.
    EXPECT_EQ(pavu_test::accessibilityFaultsOf(window), QStringList());
    EXPECT_EQ(pavu_test::smallTouchTargetsOf(window, 40), QStringList());
    // Looks the lines up by object name and adds one for each that is visible. The layout may hold
    // more than one, as long as a single one shows.
    int agreements = 0;
    for (const QWidget* line : window.findChildren<QWidget*>(QStringLiteral("loginConsentLine")))
        agreements += line->isVisibleTo(&window);
    EXPECT_EQ(agreements, 1);
}

TEST_F(LoginMobileTest, TheHeadingOpensDebugAtTheFirstStepOnlyAndTheLogoTheTokenDialogAtAny) {
    std::vector<QString> named;
    mobile->setPushName([&](const QString& path) { named.push_back(path); });
    int opened = 0;
    mobile->setTokenDialogOpener([&](auto) { ++opened; });
    int64_t now = 0;
    mobile->heading()->setClock([&] { return now; });
    mobile->logo()->setClock([&] { return now; });
    // Five taps 100 ms apart, then a pause. The last tap falls at 400 and the time ends at 1500,
    // so the next run starts 1100 ms later and cannot be joined to this one. Heading and logo
    // share this clock.
    const auto fiveTaps = [&](core_module::ContinuousTapGestureDetector* target) {
        for (int i = 0; i < 5; ++i, now += 100) target->tap();
        now += 1000;
    };
    // The heading stays silent here while the logo opens its dialog; back at the first step the
    // same five taps on the heading do open their page.
    at(LoginStepper::enterprise);
    fiveTaps(mobile->heading());
    EXPECT_TRUE(named.empty());
    fiveTaps(mobile->logo());
    EXPECT_EQ(opened, 1);
    at(LoginStepper::initial);
    fiveTaps(mobile->heading());
    EXPECT_EQ(named, std::vector<QString>{QStringLiteral("/debug")});
}

TEST_F(LoginMobileTest, SystemBackWarnsThenLeavesWithinTwoSecondsAndStepsBackLater) {
    using std::chrono::milliseconds;
    // The first press at 100000 warns. The second at 102001 is 2001 ms later and warns again,
    // which starts the two seconds anew. The third at 104001 comes exactly 2000 ms after that
    // warning and leaves, so the limit itself still counts.
    milliseconds now{100'000};
    int exits = 0;
    std::vector<QString> toasts;
    mobile->setClock([&] { return now; });
    mobile->setExit([&] { ++exits; });
    mobile->setToast([&](const QString& text) { toasts.push_back(text); });
    mobile->handleSystemBack();
    now += milliseconds(2001);
    mobile->handleSystemBack();  // too late: a new warning
    EXPECT_EQ(exits, 0);
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0], "Press the back button again to exit the app.");
    now += milliseconds(2000);
    mobile->handleSystemBack();
    EXPECT_EQ(exits, 1);

    // At a later step the system's back sends LoginBackEvent and needs no second press. The number
    // of exits stays at 1 from the part above.
    at(LoginStepper::company);
    mobile->handleSystemBack();
    QTest::keyClick(mobile, Qt::Key_Back);  // the device's back key takes the same road
    loginPageSettle();
    EXPECT_EQ(bloc.count<LoginBackEvent>(), 2);
    EXPECT_EQ(exits, 1);
}

TEST_F(LoginMobileTest, SignUpContinuesTheStepsOnlyWhenAResultComesBack) {
    std::vector<QString> pushed;
    std::optional<QVariant> answer;
    mobile->setPushRoute([&](core_module::PageRouteInfo route) -> QCoro::Task<std::optional<QVariant>> {
        pushed.push_back(route.routeName());
        co_return answer;
    });
    // tapSignUp() is a task that ends after the pushed route has answered, so awaiting it means
    // the answer has been dealt with before the count is read.
    pavu_test::await(mobile->tapSignUp());
    loginPageSettle();
    EXPECT_EQ(bloc.count<LoginEnterpriseEvent>(), 0);
    // The result must be wrapped as a SignUpResult, with one enterprise in its list. The route is
    // pushed both times; what decides about the event is whether an answer came back.
    answer = QVariant::fromValue(SignUpResult{{data_module::EnterpriseEntity{}}});
    pavu_test::await(mobile->tapSignUp());
    loginPageSettle();
    EXPECT_EQ(pushed, (std::vector<QString>{QStringLiteral("SignUpRoute"), QStringLiteral("SignUpRoute")}));
    ASSERT_EQ(bloc.count<LoginEnterpriseEvent>(), 1);
}

TEST(LoginDebugButton, ShownInEveryFlavorButProd) {
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    // The flavor is shared by the whole process, so the value found here is put back at the end
    // for the tests that follow.
    const auto before = config_module::F::appFlavor();
    for (const auto flavor :
         {config_module::Flavor::dev, config_module::Flavor::uat, config_module::Flavor::prod}) {
        SCOPED_TRACE(config_module::name(flavor).toStdString());
        // Set before the layouts are built, since whether the button exists at all is checked on
        // fresh layouts in each round.
        config_module::F::setAppFlavor(flavor);
        LoginPageProbeBloc bloc;
        LoginTabController tabs;
        // These layouts have no parent and live on the stack. Declared after bloc and tabs, they
        // are destroyed before them.
        LoginDesktop desktop(bloc, tabs);
        LoginMobileLayout mobile(bloc, tabs);
        const bool shown = flavor != config_module::Flavor::prod;
        EXPECT_EQ(desktop.debugButton() != nullptr, shown);
        EXPECT_EQ(mobile.debugButton() != nullptr, shown);
        // Under prod both pointers are null, so the rest of the round, which uses the buttons, has
        // to be skipped.
        if (!shown) continue;
        EXPECT_EQ(desktop.debugButton()->text(), QStringLiteral("debug我是90版本"));
        EXPECT_EQ(mobile.debugButton()->text(), QStringLiteral("debug"));
        // in a low window as on a phone: under the sign-in, never over one of its controls
        for (QWidget* layout : {static_cast<QWidget*>(&desktop), static_cast<QWidget*>(&mobile)}) {
            // The desktop gets a height of 600 and the mobile layout 700, both lower than in the
            // fixtures, where the button has the least room.
            layout->resize(layout == &desktop ? QSize(1366, 600) : QSize(420, 700));
            layout->show();
            ASSERT_TRUE(pavu_test::settleLayout(*layout));
            QPushButton* debug = layout == &desktop ? desktop.debugButton() : mobile.debugButton();
            // Lists the controls that lie under the button. Joined to one text, a failure names
            // each of them.
            EXPECT_EQ(pavu_test::controlsCoveredBy(*layout, *debug).join('\n').toStdString(), "");
        }
        std::vector<QString> named;
        desktop.setPushName([&](const QString& path) { named.push_back(path); });
        mobile.setPushName([&](const QString& path) { named.push_back(path); });
        // Both layouts write into the same list, desktop first, so two equal entries mean that
        // each button opened the page once.
        desktop.debugButton()->click();
        mobile.debugButton()->click();
        EXPECT_EQ(named, (std::vector<QString>{QStringLiteral("/debug"), QStringLiteral("/debug")}));
    }
    config_module::F::setAppFlavor(before);
}

// Every step of the narrow sign-in in the theme the root view gives.
TEST_F(LoginMobileTest, EveryStepDrawsInTheThemeFontWithFramedControls) {
    // Stays in force to the end of the test, and the layout built in SetUp is replaced so that its
    // widgets are made under the theme.
    const pavu_test::ApplicationThemeScope theme;
    delete mobile;  // built again in the theme, as the program builds it
    mobile = new LoginMobileLayout(bloc, tabs, &window);
    mobile->setGeometry(0, 0, 390, 844);
    // Needed because the window is already on screen: a child added now would stay hidden, and the
    // report would look at an empty window.
    mobile->show();
    for (const LoginStepper step : {LoginStepper::initial, LoginStepper::enterprise, LoginStepper::company,
                                    LoginStepper::application, LoginStepper::store}) {
        at(step);
        ASSERT_TRUE(pavu_test::settleLayout(window));
        EXPECT_EQ(pavu_test::designSystemReport(window), "") << loginStepperName(step);
    }
}

TEST_F(LoginMobileTest, TheMobileLayoutRendersOffscreen) {
    const QDir folder(QDir::temp().filePath(QStringLiteral("pavupos-login-screens")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // The first picture is taken in the state SetUp leaves, the empty sign-in form; the second
    // shows the company step with no companies in the state.
    const QImage credentials = window.grab().toImage();
    EXPECT_TRUE(credentials.save(folder.filePath(QStringLiteral("credentials-mobile.png"))));
    at(LoginStepper::company);
    EXPECT_TRUE(window.grab().toImage().save(folder.filePath(QStringLiteral("company-mobile.png"))));
}

}  // namespace
}  // namespace user_module
