// The sign-up page offscreen against tools/devserver and the real sync thread: the "Create
// Account" rule, the back walk from either opening step, the app bar of the later steps, the way
// back to the sign-in page and the whole road to "Complete Setup".
#include "auth_fixture.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "tests/support/design_system_audit.h"
#include "user_module/src/application/sign_up/sign_up_bloc.h"
#include "user_module/src/application/sign_up/sign_up_route.h"
#include "user_module/src/presentation/router/user_router_binding.h"
#include "user_module/src/presentation/screen/forgot_password/forgot_password_page.h"
#include "user_module/src/presentation/screen/modify_password/modify_password_page.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_company_info_view.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_form_parts.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_page.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_personal_profile_view.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_progress_view.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_view.h"
#include "user_module/src/presentation/widget/country_picker.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>

namespace user_module::testing {
namespace {

using data_module::CountryEntity;

// Builds the sign-up page itself, plays a user on its widgets and checks what the page shows, what
// reaches the server and how the page closes. The route pushed in open() supplies only the result
// and the place on the stack; the widget is created by the test and owned by the fixture. Input
// goes through clicks and keys or straight to the page's bloc, whose states reach the views one
// turn of the event loop later, so the helpers drain the queue after each action. Code that adds
// events directly has to call settlePage() or waitUntil() before it looks at a widget.
constexpr const char* kSignUpPagePath = "/admin/official/signUp";
constexpr const char* kSignUpPagePolicyPath = "/user/user/passwordStrengthEnabled";

// Keeps the page as a raw pointer, null until open() runs; some tests work without it.
class SignUpPageTest : public AuthFixture {
public:
    void SetUp() override {
        AuthFixture::SetUp();
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("LoginRoute")));
        // The navigator registered here is the one open() pushes on, so a pop by the page ends the
        // task that pageResult watches.
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        // The page has no parent, so the fixture deletes it, before the wait and while the
        // navigator is still registered. In tests that did not open a page the pointer is null and
        // the delete does nothing.
        delete page;
        page = nullptr;
        EXPECT_TRUE(waitForRest());
        core_module::ToastUtils::dismissLoading();
        core_module::DI::unregister<core_module::AppNavigator>();
        AuthFixture::TearDown();
    }

    // The page pushed over the login page, once the countries have arrived.
    void open(SignUpPage::Params params) {
        // The outer optional is set when the page closes, and the inner one only when it closes
        // with a result. The tests use this to tell "still open", "cancelled" and "completed"
        // apart.
        pageResult = std::make_shared<std::optional<std::optional<QVariant>>>();
        auto pushed = navigator->push(
            signUpRoute(params.token, params.viewStep, params.enterpriseId, params.enterpriseName));
        watchResult(std::move(pushed), pageResult);
        // The route above has already read the parameters, so they can be moved into the page now.
        // The page gets a fixed size and is shown, so that its controls are laid out before they
        // are clicked.
        page = new SignUpPage(std::move(params));
        page->resize(480, 900);
        page->show();
        ASSERT_TRUE(waitUntil([this] { return !page->bloc().state().countryList.empty(); }));
    }
    // Takes its arguments by value, because it is still waiting for the pop when open() has
    // returned.
    static QCoro::Task<> watchResult(QCoro::Task<std::optional<QVariant>> pushed,
                                     std::shared_ptr<std::optional<std::optional<QVariant>>> into) {
        *into = co_await std::move(pushed);
    }
    // Drains the queue once more after the condition is met, so the widgets have caught up with
    // the state that met it. A wait that fails returns without draining.
    bool waitUntil(const std::function<bool()>& done) {
        if (!pavu_test::spinUntil(done)) return false;
        settlePage();
        return true;
    }
    // What was queued so far has run: the page's bloc answers typing and taps at once, its states
    // reach the views on the next turn.
    static void settlePage() { pavu_test::drainPostedEvents(); }
    // Calls the page's own handler with "not popped yet" and no result, so the page itself decides
    // between going one step back and closing.
    void back() {
        page->onPopInvokedWithResult(false, std::nullopt);
        settlePage();
    }
    void tap(QWidget* target) {
        // Clicks near the top left corner instead of the centre, which is the default, so the
        // target has to be more than four pixels wide and high.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, 4));
        settlePage();
    }
    void press(core_module::TWElevatedButton* button) {
        // The detector has to report that it accepted the tap, so pressing a button without an
        // action fails here and not at some later wait.
        EXPECT_TRUE(button->gestureDetector()->tap());
        settlePage();
    }
    void type(core_module::PavuInputField* field, const QString& text) {
        // Selecting first makes the keys replace the old text. An empty text would send no keys
        // and leave the field as it was, which is why the table below empties entries through the
        // bloc.
        field->textBox()->selectAll();
        QTest::keyClicks(field->textBox(), text);
        settlePage();
    }
    CountryEntity kenya() const {
        for (const auto& c : page->bloc().state().countryList)
            if (c.countryCode == std::optional<std::string>("KE")) return c;
        // Recorded as a non-fatal failure, since a function that returns a value cannot use
        // ASSERT.
        ADD_FAILURE() << "no Kenya in the list";
        return {};
    }
    // Wraps the country as a menu item, with the name as label and the whole entity as value, for
    // fields that are set through choose().
    core_module::PavuSelector kenyaItem() const {
        return {QString::fromStdString(kenya().name.value_or("")), QVariant::fromValue(kenya())};
    }
    // Through the open menu of the phone field, as a person would.
    void pickKenya(CountryPicker* picker) {
        // the menu of an earlier pick fades out before it can open again
        ASSERT_TRUE(waitUntil([&] { return !picker->menu()->popup()->state()->isShowing(); }));
        // The popup is opened through its state, and its list exists only some time later, hence
        // the wait before it is searched.
        picker->menu()->popup()->state()->show();
        ASSERT_TRUE(waitUntil([&] { return picker->menu()->menuView() != nullptr; }));
        auto* menu = picker->menu()->menuView();
        ASSERT_NE(menu, nullptr);
        // The blanks around the code are deliberate: the search still has to narrow the list to
        // one row, which is then clicked.
        menu->search(QStringLiteral(" 254 "));
        ASSERT_EQ(menu->menus().size(), 1);
        QTest::mouseClick(menu->row(0), Qt::LeftButton);
        // Ends only when the choice has reached the bloc, so the caller can go on with a complete
        // state.
        ASSERT_TRUE(waitUntil([this] { return page->bloc().state().country == std::optional(kenya()); }));
    }
    // Gives null when the view on show is of another type, so the tests also use it to check which
    // step is displayed.
    template <class View>
    View* view() const {
        return qobject_cast<View*>(page->currentView());
    }
    std::vector<devserver::RecordedRequest> sent(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == "/api" + path) found.push_back(r);
        return found;
    }

    std::shared_ptr<core_module::StackRouter> router =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
    SignUpPage* page = nullptr;
    std::shared_ptr<std::optional<std::optional<QVariant>>> pageResult;
};

// Takes the "Create Account" button through a complete form, one missing entry at a time, then
// through the agreement row and the loading state.
TEST_F(SignUpPageTest, CreateAccountActsOnlyWithEveryFieldTheCountryAndTheAgreement) {
    open({});
    auto* account = view<SignUpView>();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(page->appBar(), nullptr);
    struct Case {
        const char* name;
        std::function<void(SignUpBloc&)> unset;
    };
    // The first row leaves the form complete; the others each undo one entry through the bloc.
    const Case cases[] = {
        {"nothing missing", [](SignUpBloc&) {}},
        {"no company name", [](SignUpBloc& b) { b.add(SignUpEnterpriseNameChangedEvent{""}); }},
        {"no e-mail", [](SignUpBloc& b) { b.add(SignUpEmailChangedEvent{""}); }},
        {"no phone", [](SignUpBloc& b) { b.add(SignUpPhoneChangedEvent{""}); }},
        {"no password", [](SignUpBloc& b) { b.add(SignUpPasswordChangedEvent{""}); }},
        {"no phone country", [](SignUpBloc& b) { b.add(SignUpCountryChangedEvent{std::nullopt}); }},
        {"no agreement", [](SignUpBloc& b) { b.add(SignUpCheckChangedEvent{false}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One page serves all rows, so the whole form is filled again each time and an entry
        // removed by the previous row does not carry over.
        type(account->enterpriseNameField(), "Savanna Group");
        type(account->emailField(), "owner@savanna.example");
        type(account->phoneField()->numberField(), "712345678");
        type(account->passwordField(), "Str0ng!Passw0rd");
        pickKenya(account->phoneField()->countryMenu());
        page->bloc().add(SignUpCheckChangedEvent{true});
        settlePage();
        c.unset(page->bloc());
        settlePage();
        // The row's name doubles as its expectation, so renaming the first row would turn its
        // expected result round.
        const bool full = std::string(c.name) == "nothing missing";
        EXPECT_EQ(account->createButton()->condition(), full);
        EXPECT_EQ(account->createButton()->hasAction(), full);
        EXPECT_EQ(account->createButton()->color(),
                  full ? core_module::R::colorThemeExtension().colors->theme : signUpInactiveColor());
    }

    // the agreement row: a tap beside the links toggles it, a second tap within 150 ms is ignored
    const std::chrono::milliseconds tapTime{1000};
    // The clock is frozen at 1000 ms, so the second tap comes 0 ms after the first and falls
    // within the 150 ms however slowly the test runs.
    account->agreeRow()->setClock([tapTime] { return tapTime; });
    // The last row left everything filled except the agreement. Starting from unticked, the tap
    // below completes the form again, which the press on the button further down depends on.
    page->bloc().add(SignUpCheckChangedEvent{false});
    settlePage();
    EXPECT_TRUE(account->agreeRow()->tap());
    settlePage();
    EXPECT_TRUE(page->bloc().state().agreeFlag);
    EXPECT_TRUE(account->agreeBox()->isChecked());
    EXPECT_FALSE(account->agreeRow()->tap());

    // loading: the button keeps its colour, loses its action and spins
    answer(kSignUpPagePolicyPath, false);
    devserver::Fault hold;
    hold.path = std::string("/api") + kSignUpPagePath;
    // The server keeps the registration waiting, which holds the page in its loading state for as
    // long as the checks need.
    hold.hold = true;
    server.addFault(hold);
    press(account->createButton()->button());
    // Waits for the held request too, so that releaseHeld() is sure to have something to release.
    ASSERT_TRUE(waitUntil([this] { return page->bloc().state().loading && server.heldRequests() == 1; }));
    // The condition, which decides the colour, stays true while the action is taken away; a rule
    // based on one of them alone would either grey the button or allow a second submit.
    EXPECT_TRUE(account->createButton()->condition());
    EXPECT_FALSE(account->createButton()->hasAction());
    EXPECT_TRUE(account->createButton()->button()->isLoading());
    server.releaseHeld();
    // The answer is awaited so that the registration is over before the page is torn down.
    ASSERT_TRUE(waitUntil([this] { return !page->bloc().state().loading; }));
}

TEST_F(SignUpPageTest, OpenedAtTheAccountStepBackWalksStepByStepAndClosesAtTheFirst) {
    open({});
    // The bloc moves on without checking the entries, so an empty form can be walked to the last
    // step. The rule about complete fields lives in the buttons.
    page->bloc().add(SignUpNextViewStepEvent{});
    page->bloc().add(SignUpNextViewStepEvent{});
    // Waits for shownStep() and not for the bloc's step, because the view is swapped only after
    // the state has changed.
    ASSERT_TRUE(waitUntil([this] { return page->shownStep() == SignUpStep::companyInfo; }));
    ASSERT_NE(view<SignUpCompanyInfoView>(), nullptr);
    ASSERT_NE(page->appBar(), nullptr);
    // True if any one part is missing: a bar without a title control, with a hidden one, or with
    // one that has no accessible name all count as having no title.
    EXPECT_FALSE(page->appBar()->titleControl() && page->appBar()->titleControl()->isVisible() &&
                 !page->appBar()->titleControl()->accessibleName().isEmpty());

    // the app bar's back comes to the same place
    tap(page->backControl());
    ASSERT_TRUE(waitUntil([this] { return page->shownStep() == SignUpStep::personalProfile; }));
    ASSERT_NE(view<SignUpPersonalProfileView>(), nullptr);
    EXPECT_NE(page->appBar(), nullptr);
    back();
    ASSERT_TRUE(waitUntil([this] { return page->shownStep() == SignUpStep::createAccount; }));
    EXPECT_NE(view<SignUpView>(), nullptr);
    EXPECT_EQ(page->appBar(), nullptr);
    // Two steps back have not closed the page; only the next one, from the first step, does.
    EXPECT_FALSE(pageResult->has_value());
    back();
    ASSERT_TRUE(waitUntil([this] { return pageResult->has_value(); }));
    EXPECT_FALSE(pageResult->value().has_value());
    EXPECT_EQ(core_module::routeNameText(router->top().get()), "LoginRoute");
}

// The step the page was opened at is the end of the back walk: from the company step back leads to
// the profile, and from there it closes the page.
TEST_F(SignUpPageTest, OpenedAtTheProfileStepTheAccountStepIsNeverShown) {
    open({.token = "tok-owner", .enterpriseId = 12, .viewStep = SignUpStep::personalProfile});
    EXPECT_NE(view<SignUpPersonalProfileView>(), nullptr);
    EXPECT_NE(page->appBar(), nullptr);
    page->bloc().add(SignUpNextViewStepEvent{});
    ASSERT_TRUE(waitUntil([this] { return page->shownStep() == SignUpStep::companyInfo; }));
    back();
    ASSERT_TRUE(waitUntil([this] { return page->shownStep() == SignUpStep::personalProfile; }));
    back();
    ASSERT_TRUE(waitUntil([this] { return pageResult->has_value(); }));
    EXPECT_FALSE(pageResult->value().has_value());
    // The page still shows the profile after closing, and the search through its children proves
    // that no account view was built, not even a hidden one.
    EXPECT_EQ(page->shownStep(), SignUpStep::personalProfile);
    EXPECT_EQ(page->findChild<SignUpView*>(), nullptr);
}

// Each step of the sign-up in the theme the root view gives: the theme's family, every control framed.
TEST_F(SignUpPageTest, EveryStepDrawsInTheThemeFontWithFramedControls) {
    // Created before open() so that the page is built under the theme, and kept in a named
    // variable so that the theme stays in force until the test ends.
    const pavu_test::ApplicationThemeScope theme;
    open({});
    // The report lists what breaks the design rules, so an empty text means no findings. It is
    // taken once per step because only the current step's view is on show.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "") << "the account step";
    page->bloc().add(SignUpNextViewStepEvent{});
    ASSERT_TRUE(waitUntil([this] { return page->shownStep() == SignUpStep::personalProfile; }));
    EXPECT_EQ(pavu_test::designSystemReport(*page), "") << "the profile step";
    page->bloc().add(SignUpNextViewStepEvent{});
    ASSERT_TRUE(waitUntil([this] { return page->shownStep() == SignUpStep::companyInfo; }));
    EXPECT_EQ(pavu_test::designSystemReport(*page), "") << "the company step";
}

TEST_F(SignUpPageTest, SignInClosesThePageWithoutAResult) {
    open({});
    // The link is handed out under a more general type, so the cast has to succeed before it can
    // be tapped. The outcome matches back from the first step: closed, no result.
    auto* link = qobject_cast<zu_devora_zar::SingleGestureDetector*>(view<SignUpView>()->signInLink());
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->tap());
    ASSERT_TRUE(waitUntil([this] { return pageResult->has_value(); }));
    EXPECT_FALSE(pageResult->value().has_value());
}

// Builds the progress view on its own, without opening the page.
TEST_F(SignUpPageTest, TheProgressViewMarksTheCurrentStep) {
    struct Case {
        SignUpStep step;
        int marker;
        bool themeLine;
    };
    // The marker equals the step's position, counted from 0. The line has the theme colour from
    // the second step on and a fixed colour at the first.
    const Case cases[] = {{SignUpStep::createAccount, 0, false},
                          {SignUpStep::personalProfile, 1, true},
                          {SignUpStep::companyInfo, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(signUpStepName(c.step));
        SignUpProgressView progress(c.step);
        EXPECT_EQ(progress.height(), SignUpProgressView::kHeight);
        EXPECT_EQ(progress.currentMarker(), c.marker);
        EXPECT_EQ(progress.lineColor(), c.themeLine ? core_module::R::colorThemeExtension().colors->theme
                                                    : QColor::fromRgba(0xFFC5C5C5));
    }
}

// Goes through all three steps with one page, using the controls for every entry, and checks at
// each step when its button becomes active.
TEST_F(SignUpPageTest, TheWholeRoadEndsWithCompleteSetupClosingThePageWithItsResult) {
    answer(kSignUpPagePolicyPath, false);
    open({});
    auto* account = view<SignUpView>();
    // a picture of the first step for people to look at: $PAVU_SCREENSHOT_DIR, or
    // "pavupos-screenshots" in the temporary folder (never the source tree)
    QString shots = qEnvironmentVariable("PAVU_SCREENSHOT_DIR");
    // An unset or empty variable falls back to the temporary folder. The folder is created first,
    // since saving the picture does not create it and the test expects the save to succeed.
    if (shots.isEmpty()) shots = QDir::temp().absoluteFilePath(QStringLiteral("pavupos-screenshots"));
    QDir().mkpath(shots);
    EXPECT_TRUE(page->grab().save(shots + QStringLiteral("/sign_up_create_account.png")));

    type(account->enterpriseNameField(), "Savanna Group");
    type(account->emailField(), "owner@savanna.example");
    pickKenya(account->phoneField()->countryMenu());
    type(account->phoneField()->numberField(), "712345678");
    type(account->passwordField(), "Str0ng!Passw0rd");
    tap(account->agreeBox());
    // Fatal on purpose: without the agreement the button has no action, and the wait for the next
    // step could not succeed.
    ASSERT_TRUE(page->bloc().state().agreeFlag);
    press(account->createButton()->button());
    ASSERT_TRUE(waitUntil([this] { return page->shownStep() == SignUpStep::personalProfile; }));
    EXPECT_EQ(sent(kSignUpPagePath).size(), 1u);

    // Fetched anew because every step has its own view; the pointer to the account view is not
    // used after the step has changed.
    auto* profile = view<SignUpPersonalProfileView>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->findChild<SignUpProgressView*>()->currentMarker(), 1);
    EXPECT_EQ(profile->roleField()->items().size(), 8);
    EXPECT_FALSE(profile->nextButton()->condition());
    // The other two entries are filled in next, so the blank first name is then the only thing
    // that keeps the button inactive.
    type(profile->firstNameField(), "   ");
    type(profile->lastNameField(), "Otieno");
    profile->roleField()->choose(profile->roleField()->items().front());
    settlePage();
    EXPECT_FALSE(profile->nextButton()->condition());  // a first name of blanks
    type(profile->firstNameField(), "Amina");
    ASSERT_TRUE(profile->nextButton()->condition());
    EXPECT_EQ(profile->roleField()->shown(), "Owner/Founder");
    press(profile->nextButton()->button());
    ASSERT_TRUE(waitUntil([this] { return page->shownStep() == SignUpStep::companyInfo; }));

    auto* company = view<SignUpCompanyInfoView>();
    ASSERT_NE(company, nullptr);
    // Entering the step starts the loading of the industries, and the industry field has no items
    // to choose from until they have arrived.
    ASSERT_TRUE(waitUntil([this] { return !page->bloc().state().industries.empty(); }));
    // Nobody typed this name here; it was carried over from the account step when the company step
    // was entered.
    EXPECT_EQ(company->companyNameField()->text(), "Savanna Group");
    // The labels join the value and the word without a blank, as in "6-20employees". After the
    // choice the field shows only the value "6-20", which is checked further down.
    const QStringList employeeLabels = [&] {
        QStringList labels;
        for (const auto& item : company->employeesField()->items()) labels << item.label;
        return labels;
    }();
    EXPECT_EQ(employeeLabels, (QStringList{"1-5employees", "6-20employees", "21-50employees",
                                           "51-100employees", "101-500employees", "501+employees"}));
    EXPECT_EQ(company->challengeRows().size(), 9);
    EXPECT_EQ(company->usingSystemField()->items().size(), 8);
    company->countryField()->choose(kenyaItem());
    settlePage();
    // the company's country menu: flag and name rows, the current country highlighted
    ASSERT_TRUE(waitUntil([&] { return !company->countryField()->menu()->popup()->state()->isShowing(); }));
    company->countryField()->menu()->popup()->state()->show();
    ASSERT_TRUE(waitUntil([&] { return company->countryField()->menu()->menuView() != nullptr; }));
    auto* countries = company->countryField()->menu()->menuView();
    ASSERT_NE(countries, nullptr);
    countries->search(QStringLiteral("254"));
    ASSERT_EQ(countries->menus().size(), 1);
    bool chosenRow = false;
    // The mark sits on some widget inside the row, not on the row itself, so all its children are
    // asked and one that answers "chosen" is enough.
    for (auto* w : countries->row(0)->findChildren<QWidget*>()) chosenRow |= w->property("chosen").toBool();
    EXPECT_TRUE(chosenRow);
    // Waits for the popup to finish closing before the other fields are used.
    pavu_test::await(company->countryField()->menu()->popup()->state()->hide());  // faded out
    settlePage();
    EXPECT_EQ(company->countryField()->shown(), QString::fromStdString(kenya().name.value_or("")));
    company->industryField()->choose(company->industryField()->items().front());
    company->employeesField()->choose(company->employeesField()->items().at(1));
    company->usingSystemField()->choose(company->usingSystemField()->items().at(1));
    settlePage();
    EXPECT_EQ(company->employeesField()->shown(), "6-20");  // the bare value
    // All the fields are filled at this point and only a challenge is missing, so the button has
    // to wait for the tick that follows.
    EXPECT_FALSE(company->completeButton()->condition());
    EXPECT_TRUE(company->challengeRows().at(1)->tap());
    settlePage();
    // Row 1 was tapped, so row 1 is ticked and row 0 is not, which shows that each row reports its
    // own state.
    EXPECT_TRUE(company->challengeTicked(1));
    EXPECT_FALSE(company->challengeTicked(0));
    ASSERT_TRUE(company->completeButton()->condition());
    press(company->completeButton()->button());
    ASSERT_TRUE(waitUntil([this] { return pageResult->has_value(); }));
    // Unlike back and the sign-in link, completing closes the page with a value, so the inner
    // optional has to be set before it is read.
    ASSERT_TRUE(pageResult->value().has_value());
    EXPECT_FALSE(pageResult->value()->value<SignUpResult>().enterprises.empty());
}

// Builds pages straight from the router's declarations, with and without arguments, and does not
// push them.
TEST_F(SignUpPageTest, TheRouteRowsBuildTheirPages) {
    core_module::AppRouter appRouter({std::make_shared<UserRouterBinding>()});

    // the sign-up row has no path and takes the defaults without arguments
    const auto* signUp = appRouter.declarationOf(QString::fromLatin1(kSignUpRouteName));
    ASSERT_NE(signUp, nullptr);
    // declared without a path (the router derives one from the name)
    const auto declared = UserRouterBinding().routes({});
    EXPECT_EQ(declared.front().name, QString::fromLatin1(kSignUpRouteName));
    EXPECT_FALSE(declared.front().path.has_value());
    // The builder returns a bare pointer, so the test takes ownership at once.
    std::unique_ptr<QWidget> built(
        signUp->builder(core_module::PageRouteInfo(QString::fromLatin1(kSignUpRouteName))));
    auto* signUpPage = dynamic_cast<SignUpPage*>(built.get());
    ASSERT_NE(signUpPage, nullptr);
    // Without arguments the page starts at the account step with an empty token and enterprise id
    // 0.
    EXPECT_EQ(signUpPage->shownStep(), SignUpStep::createAccount);
    EXPECT_EQ(signUpPage->bloc().token(), "");
    EXPECT_EQ(signUpPage->bloc().enterpriseId(), 0);
    // reset() builds the second page first and then deletes the first one, so signUpPage must not
    // be used after this line.
    built.reset(signUp->builder(signUpRoute("tok", SignUpStep::personalProfile, 12, "Savanna")));
    EXPECT_EQ(static_cast<SignUpPage*>(built.get())->shownStep(), SignUpStep::personalProfile);
    EXPECT_EQ(static_cast<SignUpPage*>(built.get())->bloc().enterpriseId(), 12);
    built.reset();

    // Here the row is found by its path, and the match has to lead back to the route's name before
    // its page is built.
    const auto modify = appRouter.match(QStringLiteral("/modifyPassword"));
    ASSERT_TRUE(modify);
    EXPECT_EQ(modify->routeName(), QStringLiteral("ModifyPasswordRoute"));
    built.reset(appRouter.declarationOf(modify->routeName())->builder(*modify));
    EXPECT_NE(dynamic_cast<ModifyPasswordPage*>(built.get()), nullptr);
    built.reset();

    // the recovery row needs its step
    const auto forgot = appRouter.match(QStringLiteral("/forgotPassword"));
    ASSERT_TRUE(forgot);
    const auto* forgotDeclaration = appRouter.declarationOf(forgot->routeName());
    ASSERT_NE(forgotDeclaration, nullptr);
    // A match by path alone carries no arguments, and this builder has no default step to fall
    // back on, so it throws. With a step given, the same declaration builds the page.
    EXPECT_THROW(forgotDeclaration->builder(*forgot), core_module::MissingOrInvalidParameterError);
    built.reset(forgotDeclaration->builder(
        forgotPasswordRoute(ForgotPasswordEmailStep{QStringLiteral("a@b.example")})));
    EXPECT_NE(dynamic_cast<ForgotPasswordPage*>(built.get()), nullptr);
    built.reset();
    // Runs whatever the deleted pages left in the event queue before the fixture is torn down.
    settlePage();
}

}  // namespace
}  // namespace user_module::testing
