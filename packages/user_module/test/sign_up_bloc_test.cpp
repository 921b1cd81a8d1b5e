// SignUpBloc driven by events against tools/devserver and the real sync thread: the field handlers
// and step moves, the initial loads of both opening steps, the account and company registrations,
// the enterprise retries, the Google road and the masked texts.
#include "auth_fixture.h"
#include "sign_up_google_support.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/toast.h"
#include "user_module/src/application/sign_up/sign_up_bloc.h"
#include "user_module/src/application/sign_up/sign_up_route.h"

#include <QElapsedTimer>
#include <QLabel>

#include <nlohmann/json.hpp>

#include <functional>

namespace user_module::testing {
namespace {

using Json = nlohmann::ordered_json;
using data_module::CountryEntity;

// Feeds events to a SignUpBloc and judges the outcome by its state, the requests the server
// recorded, the toast and the route on top. A test calls open(), which pushes the sign-up route
// over a login route and builds the bloc by hand, then adds events and waits for the state or the
// request log to show the effect. The server, navigator and bloc are shared through the fixture,
// and open() clears the request log, so the counts from sent() start at the latest open(). Answers
// and refusals for the initial load have to be set on the server before open(). The last two
// suites need no fixture and check text forms and step arithmetic directly.
constexpr const char* kSignUpPath = "/admin/official/signUp";
constexpr const char* kSignUpIndustryPath = "/base/industry/listIndustry";
constexpr const char* kSignUpUserInfoPath = "/user/user/getUserInfo";
constexpr const char* kSignUpCompanyPath = "/user/company/companyRegistration";
constexpr const char* kSignUpTreePath = "/user/posUserRetailStore/getCompanyPosStore";
constexpr const char* kSignUpPolicyPath = "/user/user/passwordStrengthEnabled";
constexpr const char* kSignUpSocialPath = "/user/socialLogin/appSocialLogin";

// Reads the toast through a cast that gives null when there is no toast or it is not a label, so
// "nothing shown" comes back as an empty string instead of a crash.
QString signUpToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// Holds one navigator and at most one open bloc. The page widget is not built here; the pushed
// route alone stands for the page, and its pop is seen through pageResult.
class SignUpBlocTest : public AuthFixture {
public:
    void SetUp() override {
        // The base fixture goes first because server and users, which the tests rely on, come from
        // it. The login route is then pushed so that closing the sign-up leaves a known route on
        // top.
        AuthFixture::SetUp();
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("LoginRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        // The bloc is closed before it is destroyed, and destroyed before the wait, so the
        // remaining work is only what was already under way. The navigator's registration is taken
        // back after that wait, so late work can still find it.
        if (bloc) bloc->close();
        bloc.reset();
        // The Google test's listener writes to a vector that is local to the test body and gone by
        // now, so the subscription has to end before any further waiting can deliver an event.
        googleEvents.cancel();
        EXPECT_TRUE(waitForRest());
        core_module::ToastUtils::dismissLoading();
        core_module::DI::unregister<core_module::AppNavigator>();
        AuthFixture::TearDown();
    }

    // The sign-up page opened over the login page, its bloc once the initial load has emitted.
    void open(SignUpBlocParams params) {
        // A test may open several times. The earlier bloc is closed first, and the log is cleared
        // so that sent() counts from this opening on.
        if (bloc) bloc->close();
        server.clearRequests();
        // The two optionals tell three cases apart: outer empty means the page is still open,
        // outer set with an empty inner means it closed without a result, and both set means it
        // closed with one. A new object per opening keeps an earlier page's watcher from writing
        // into this one.
        pageResult = std::make_shared<std::optional<std::optional<QVariant>>>();
        auto pushed = navigator->push(
            signUpRoute(params.token, params.viewStep, params.enterpriseId, params.enterpriseName));
        watchResult(std::move(pushed), pageResult);
        // The parameters are moved only here, after the route above has read them.
        bloc = std::make_unique<SignUpBloc>(std::move(params));
        // ASSERT_TRUE returns from the enclosing function without a value, so open() has to stay
        // void. Once it passes, kenya() has a country list to search.
        ASSERT_TRUE(waitFor([](const SignUpState& s) { return !s.countryList.empty(); }));
    }
    // Waits for the page's pop and stores its outcome. Both parameters are taken by value because
    // the coroutine goes on long after open() has returned, and references to that call's locals
    // would dangle.
    static QCoro::Task<> watchResult(QCoro::Task<std::optional<QVariant>> pushed,
                                     std::shared_ptr<std::optional<std::optional<QVariant>>> into) {
        *into = co_await std::move(pushed);
    }
    QString topRoute() const { return core_module::routeNameText(router->top().get()); }

    // Runs the event loop until the bloc's state satisfies the condition where the steps rest (a
    // step that waits on a timer rests meanwhile: the condition is asked again after it).
    bool waitFor(const std::function<bool(const SignUpState&)>& done) {
        // The && chain asks for rest only once the condition holds, and the second look rejects a
        // state that was met in passing and changed while the work finished.
        return pavu_test::spinUntil(
            [&] { return done(bloc->state()) && waitForRest() && done(bloc->state()); });
    }
    // Unlike waitFor, this does not ask for the steps to rest, so it suits moments in the middle
    // of work, such as counting tries while a retry is still pending.
    bool waitUntil(const std::function<bool()>& done) { return pavu_test::spinUntil(done); }
    // Picks requests by exact path after adding the prefix, so "/user/user/getUserInfo" matches
    // only "/api/user/user/getUserInfo". The result holds copies in the order of the log, which
    // stay valid after clearRequests().
    std::vector<devserver::RecordedRequest> sent(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == "/api" + path) found.push_back(r);
        return found;
    }
    CountryEntity kenya() const {
        for (const auto& c : bloc->state().countryList)
            if (c.countryCode == std::optional<std::string>("KE")) return c;
        // The function returns a value, so a fatal ASSERT cannot be used here; the failure is
        // recorded and an empty country is returned.
        ADD_FAILURE() << "no Kenya in the list";
        return {};
    }
    // Fills every entry the account step needs, with the agreement ticked, so that only the e-mail
    // or password passed in can make the form invalid. It does not submit.
    void typeAccount(const std::string& email, const std::string& password) {
        bloc->add(SignUpEnterpriseNameChangedEvent{"Savanna Group"});
        bloc->add(SignUpEmailChangedEvent{email});
        bloc->add(SignUpCountryChangedEvent{kenya()});
        bloc->add(SignUpPhoneChangedEvent{"712345678"});
        bloc->add(SignUpPasswordChangedEvent{password});
        bloc->add(SignUpCheckChangedEvent{true});
    }

    // Declared before the navigator because members are initialised in order of declaration and
    // the navigator's initialiser uses it.
    std::shared_ptr<core_module::StackRouter> router =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
    std::unique_ptr<SignUpBloc> bloc;
    std::shared_ptr<std::optional<std::optional<QVariant>>> pageResult;
    core_module::StreamSubscription googleEvents;
};

// Runs one bloc through a list of events and compares the whole state after each, so an event that
// also touched another field would fail its row.
TEST_F(SignUpBlocTest, EachSetterChangesItsFieldOnlyAndTheStepsStopAtBothEnds) {
    open({.enterpriseName = "Savanna Group"});
    data_module::IndustryEntity retail;
    retail.id = 7;
    retail.name = "Retail";
    // One row: the event to add and the change it should make to a copy of the state from just
    // before it.
    struct Case {
        const char* name;
        SignUpEvent event;
        std::function<void(SignUpState&)> expected;
    };
    const CountryEntity ke = kenya();
    // The rows build on each other, so their order matters. The challenge event toggles an entry
    // in a comma-separated list: A gives "A", B gives "A,B", A again takes it out and leaves "B",
    // and C gives "B,C". The last three rows end at the account step, which the code after the
    // loop starts from.
    const std::vector<Case> cases = {
        {"country", SignUpCountryChangedEvent{std::nullopt}, [](SignUpState& s) { s.country.reset(); }},
        {"enterprise name", SignUpEnterpriseNameChangedEvent{"Acacia"},
         [](SignUpState& s) { s.enterpriseName = "Acacia"; }},
        {"email", SignUpEmailChangedEvent{"a@b.co"}, [](SignUpState& s) { s.email = "a@b.co"; }},
        {"phone", SignUpPhoneChangedEvent{"700"}, [](SignUpState& s) { s.phone = "700"; }},
        {"password", SignUpPasswordChangedEvent{"pw"}, [](SignUpState& s) { s.password = "pw"; }},
        {"check", SignUpCheckChangedEvent{true}, [](SignUpState& s) { s.agreeFlag = true; }},
        {"first name", SignUpFirstNameChangedEvent{"Amina"}, [](SignUpState& s) { s.firstName = "Amina"; }},
        {"last name", SignUpLastNameChangedEvent{"Otieno"}, [](SignUpState& s) { s.lastName = "Otieno"; }},
        {"company name", SignUpCompanyNameChangedEvent{"Acacia Ltd"},
         [](SignUpState& s) { s.companyName = "Acacia Ltd"; }},
        {"role", SignUpRoleChangeEvent{"Owner"}, [](SignUpState& s) { s.role = "Owner"; }},
        {"company country", SignUpCompanyCountryChangedEvent{ke},
         [ke](SignUpState& s) { s.companyCountry = ke; }},
        {"industry", SignUpIndustryChangedEvent{retail}, [retail](SignUpState& s) { s.industry = retail; }},
        {"employees", SignUpEmployeesChangedEvent{"1-10"}, [](SignUpState& s) { s.employees = "1-10"; }},
        {"using system", SignUpUsingSystemChangedEvent{"Excel"},
         [](SignUpState& s) { s.usingSystem = "Excel"; }},
        {"challenge A", SignUpBusinessChallengeChangedEvent{"A"},
         [](SignUpState& s) { s.businessChallenge = "A"; }},
        {"challenge B", SignUpBusinessChallengeChangedEvent{"B"},
         [](SignUpState& s) { s.businessChallenge = "A,B"; }},
        {"challenge A again", SignUpBusinessChallengeChangedEvent{"A"},
         [](SignUpState& s) { s.businessChallenge = "B"; }},
        {"challenge C", SignUpBusinessChallengeChangedEvent{"C"},
         [](SignUpState& s) { s.businessChallenge = "B,C"; }},
        {"back at the first step", SignUpPrevViewStepEvent{}, [](SignUpState&) {}},
        {"to the profile", SignUpNextViewStepEvent{},
         [](SignUpState& s) { s.viewStep = SignUpStep::personalProfile; }},
        {"back to the account", SignUpPrevViewStepEvent{},
         [](SignUpState& s) { s.viewStep = SignUpStep::createAccount; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy is taken before the event is added. The comparison follows add() with no wait
        // between, so it also requires these events to be handled within the call.
        SignUpState expected = bloc->state();
        c.expected(expected);
        bloc->add(c.event);
        EXPECT_EQ(bloc->state(), expected);
    }

    // entering the company step copies the enterprise name and loads the industries, every time
    bloc->add(SignUpNextViewStepEvent{});
    // From the account step the first event leads to the profile and this second one to the
    // company step.
    bloc->add(SignUpNextViewStepEvent{});
    ASSERT_TRUE(waitFor([](const SignUpState& s) { return s.industries.size() == 3; }));
    EXPECT_EQ(bloc->state().viewStep, SignUpStep::companyInfo);
    // The table had set the company name to "Acacia Ltd"; entering the step replaced it with the
    // enterprise name "Acacia".
    EXPECT_EQ(bloc->state().companyName, "Acacia");
    // The retail entity built above has id 7 and the name "Retail", which is what the server's
    // list is expected to start with.
    EXPECT_EQ(bloc->state().industries.front(), industrySelector(retail));
    EXPECT_EQ(bloc->state().industries.front().label, QStringLiteral("Retail"));
    const SignUpState atEnd = bloc->state();
    bloc->add(SignUpNextViewStepEvent{});  // nothing after the company step
    EXPECT_EQ(bloc->state(), atEnd);
    // An edit made on the company step does not outlive leaving it: going back and forward again
    // puts "Acacia" over "Edited".
    bloc->add(SignUpCompanyNameChangedEvent{"Edited"});
    bloc->add(SignUpPrevViewStepEvent{});
    bloc->add(SignUpNextViewStepEvent{});
    EXPECT_EQ(bloc->state().companyName, "Acacia");
    // Two entries into the company step make two requests, so the industries of the first visit
    // are not reused.
    ASSERT_TRUE(waitUntil([this] { return sent(kSignUpIndustryPath).size() == 2; }));
    // the empty token still goes ("Bearer " on the wire; the server's parser drops the trailing blank)
    EXPECT_EQ(sent(kSignUpIndustryPath).front().header("authorization"),
              std::optional<std::string>("Bearer"));
}

TEST_F(SignUpBlocTest, TheInitialLoadOfTheAccountStepAsksForThePolicyAndNoOwnerRecord) {
    open({});
    // The country is preselected once the list has arrived; nothing was typed or picked before
    // this point.
    ASSERT_TRUE(waitFor([](const SignUpState& s) { return s.country.has_value(); }));
    EXPECT_EQ(bloc->state().country->countryCode, std::optional<std::string>("KE"));
    EXPECT_EQ(bloc->state().companyCountry, bloc->state().country);
    EXPECT_EQ(sent(kSignUpPolicyPath).size(), 1u);
    EXPECT_TRUE(sent(kSignUpUserInfoPath).empty());
    EXPECT_EQ(bloc->state().phone, "");
    EXPECT_TRUE(bloc->state().emailEnable);

    open({.viewStep = SignUpStep::personalProfile});  // no token: neither
    // That a request was not made can only be judged once the initial work has come to rest; an
    // earlier check could pass just because the request had not left yet.
    ASSERT_TRUE(waitForRest());
    EXPECT_TRUE(sent(kSignUpPolicyPath).empty());
    EXPECT_TRUE(sent(kSignUpUserInfoPath).empty());
}

// Opens the profile step once per owner record and follows the phone and its country into the
// state.
TEST_F(SignUpBlocTest, TheProfileStepReadsTheOwnersPhoneWithoutItsDiallingCode) {
    struct Case {
        const char* name;
        Json record;
        const char* phone;
        const char* countryCode;
    };
    // The code is compared without its plus and cut only from the front: "+254" turns
    // "254712345678" into "712345678", while "812547" has 254 in the middle and stays whole.
    // "+999" belongs to no listed country, so "99912" still loses its three digits but the country
    // remains Kenya.
    const Case cases[] = {
        {"prefix dropped", Json{{"phone", "254712345678"}, {"telCode", "+254"}}, "712345678", "KE"},
        {"no prefix", Json{{"phone", "712345678"}, {"telCode", "+254"}}, "712345678", "KE"},
        {"code elsewhere", Json{{"phone", "812547"}, {"telCode", "+254"}}, "812547", "KE"},
        {"another country", Json{{"phone", "2348031234567"}, {"telCode", "+234"}}, "8031234567", "NG"},
        {"unknown code", Json{{"phone", "99912"}, {"telCode", "+999"}}, "12", "KE"},
        {"no record", Json(), "", "KE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left on the server. The new record has to be in place
        // before open(), because the bloc asks for it during its initial load.
        server.clearFaults();
        answer(kSignUpUserInfoPath, c.record);
        open({.token = "tok-owner",
              .enterpriseId = 12,
              .enterpriseName = "Savanna Group",
              .viewStep = SignUpStep::personalProfile});
        // Waits for the country as well as the phone: in the row without a record the expected
        // phone is empty and would match before anything had loaded.
        ASSERT_TRUE(waitFor([&](const SignUpState& s) { return s.country && s.phone == c.phone; }));
        EXPECT_EQ(bloc->state().country->countryCode, std::optional<std::string>(c.countryCode));
        // Only the phone's country follows the owner's record. In the "+234" row the phone country
        // becomes NG while the company country keeps the default.
        EXPECT_EQ(bloc->state().companyCountry->countryCode, std::optional<std::string>("KE"));
        EXPECT_EQ(bloc->state().companyName, "Savanna Group");
        const auto asked = sent(kSignUpUserInfoPath);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked.front().header("authorization"), std::optional<std::string>("Bearer tok-owner"));
        EXPECT_TRUE(sent(kSignUpPolicyPath).empty());
    }
}

TEST_F(SignUpBlocTest, TheAccountStepSendsOnlyAValidFormAndInstallsTheNewOwner) {
    // Set before open(), since the account step asks for the policy in its initial load.
    answer(kSignUpPolicyPath, false);  // the basic rules only: blanks around the password are allowed
    open({});
    // an address the check refuses, then a password the server's rules refuse: nothing is sent
    typeAccount("not-an-address", "Str0ng!Passw0rd");
    // Everything but the address is valid here, so the toast can only come from the e-mail check.
    bloc->add(SignUpSubmitEvent{});
    ASSERT_TRUE(waitForRest());
    EXPECT_EQ(signUpToastText(), QStringLiteral("Please enter a valid email address"));
    bloc->add(SignUpEmailChangedEvent{"owner@savanna.example"});
    bloc->add(SignUpPasswordChangedEvent{"abc"});
    bloc->add(SignUpSubmitEvent{});
    ASSERT_TRUE(waitForRest());
    // The wording of the password message is left open; it only has to exist and differ from the
    // e-mail message, which proves that the second submit got past the address.
    EXPECT_NE(signUpToastText(), QStringLiteral("Please enter a valid email address"));
    EXPECT_FALSE(signUpToastText().isEmpty());
    EXPECT_TRUE(sent(kSignUpPath).empty());

    // a country record without an id: nothing is sent and loading is cleared
    CountryEntity noId = kenya();
    noId.id.reset();
    bloc->add(SignUpCountryChangedEvent{noId});
    // The password now has blanks at both ends. They pass the check, and the request body compared
    // further down carries the password without them.
    bloc->add(SignUpPasswordChangedEvent{" Str0ng!Passw0rd "});
    bloc->add(SignUpSubmitEvent{});
    ASSERT_TRUE(waitForRest());
    EXPECT_FALSE(bloc->state().loading);
    EXPECT_TRUE(sent(kSignUpPath).empty());

    // the server's refusal keeps every entry
    bloc->add(SignUpCountryChangedEvent{kenya()});
    refuse(kSignUpPath, "100301", "This e-mail is already registered");
    // Taken before the submit, so comparing with it afterwards proves that the refusal changed no
    // entry, kept the step and switched loading off again.
    const SignUpState typed = bloc->state();
    bloc->add(SignUpSubmitEvent{});
    // Both halves are needed: loading is also false before the submit has begun, and a recorded
    // request alone does not mean that its answer has been handled.
    ASSERT_TRUE(waitUntil([this] { return !sent(kSignUpPath).empty() && !bloc->state().loading; }));
    EXPECT_EQ(signUpToastText(), QStringLiteral("This e-mail is already registered"));
    EXPECT_EQ(bloc->state(), typed);
    EXPECT_FALSE(users->user());

    server.clearFaults();
    // With the refusal lifted the same entries are sent again. The log is emptied as well, so that
    // front() below is this request and not the refused one.
    server.clearRequests();
    bloc->add(SignUpSubmitEvent{});
    ASSERT_TRUE(waitFor([](const SignUpState& s) { return s.viewStep == SignUpStep::personalProfile; }));
    const auto body = Json::parse(sent(kSignUpPath).front().body);
    // Json is an ordered type whose comparison includes the order of the keys, so this pins the
    // order of the fields as well as their values. The country code goes out with its plus here.
    EXPECT_EQ(body, (Json{{"companyName", "Savanna Group"},
                          {"countryCode", "+254"},
                          {"countryId", *kenya().id},
                          {"mail", "owner@savanna.example"},
                          {"password", "Str0ng!Passw0rd"},
                          {"phone", "712345678"}}));
    ASSERT_TRUE(users->user());
    EXPECT_EQ(users->user()->access_token, std::optional<std::string>("dev-signup-token-5e21"));
    // open({}) passed neither token nor enterprise id, so both come from the registration's
    // answer. The bloc holds them for the company registration, which sends them as headers.
    EXPECT_EQ(bloc->token(), "dev-signup-token-5e21");
    EXPECT_EQ(bloc->enterpriseId(), 31);
    EXPECT_FALSE(bloc->state().loading);
    EXPECT_EQ(bloc->state().email, "owner@savanna.example");

    // neither the password nor the token reaches a text form or a log line
    EXPECT_FALSE(bloc->state().toString().contains(QStringLiteral("Str0ng")));
    // The password is searched without its blanks, which also finds the padded form that was
    // typed.
    for (const auto& line : everyLogLine()) {
        EXPECT_EQ(line.find("Str0ng!Passw0rd"), std::string::npos) << line;
        EXPECT_EQ(line.find("dev-signup-token-5e21"), std::string::npos) << line;
    }
}

// Completes a registration while the enterprise tree fails twice, then checks the page's result
// and the exact request.
TEST_F(SignUpBlocTest, TheCompanyStepRegistersRetriesTheTreeAndClosesThePageWithIt) {
    open({.token = "tok-owner",
          .enterpriseId = 12,
          .enterpriseName = "Savanna Group",
          .viewStep = SignUpStep::personalProfile});
    // The owner's record sets the phone and its country, so the test waits for it before making
    // its own choices; otherwise a late record could replace them.
    ASSERT_TRUE(waitFor([](const SignUpState& s) { return s.phone == "254712345678"; }));
    data_module::IndustryEntity retail;
    retail.id = 7;
    // The step stays at the profile for the whole test: neither these events nor the completion
    // depends on which step is shown. The company name is already there, copied from the
    // enterprise name at opening.
    bloc->add(SignUpFirstNameChangedEvent{"Amina"});
    bloc->add(SignUpLastNameChangedEvent{"Otieno"});
    bloc->add(SignUpRoleChangeEvent{"Owner"});
    bloc->add(SignUpCountryChangedEvent{kenya()});
    bloc->add(SignUpIndustryChangedEvent{retail});
    bloc->add(SignUpEmployeesChangedEvent{"1-10"});
    bloc->add(SignUpBusinessChallengeChangedEvent{"Stock"});
    bloc->add(SignUpBusinessChallengeChangedEvent{"Sales"});
    bloc->add(SignUpUsingSystemChangedEvent{"Excel"});
    devserver::Fault failing;
    failing.path = std::string("/api") + kSignUpTreePath;
    failing.body = Json{{"code", "100500"}, {"message", "not ready"}, {"info", nullptr}}.dump();
    // The first two tries are refused and the third gets the normal answer, which is why three
    // tree requests are counted below.
    failing.times = 2;
    server.addFault(failing);
    bloc->add(SignUpCompleteEvent{});
    // Checked right after add(), so loading has to be switched on within the call and not on a
    // later turn of the event loop.
    EXPECT_TRUE(bloc->state().loading);
    ASSERT_TRUE(waitUntil([this] { return pageResult->has_value(); }));
    EXPECT_EQ(sent(kSignUpTreePath).size(), 3u);
    ASSERT_TRUE(pageResult->value().has_value());
    const auto result = pageResult->value()->value<SignUpResult>();
    EXPECT_EQ(result.enterprises.size(), 2u);  // the seed tree
    EXPECT_EQ(topRoute(), "LoginRoute");
    // The pop is seen before the bloc has necessarily finished, so loading is checked only after
    // the rest.
    ASSERT_TRUE(waitForRest());
    EXPECT_FALSE(bloc->state().loading);

    const auto registration = sent(kSignUpCompanyPath);
    // One registration against three tree requests: a retry repeats only the loading of the
    // enterprises and does not register the company again.
    ASSERT_EQ(registration.size(), 1u);
    EXPECT_EQ(registration.front().header("authorization"), std::optional<std::string>("Bearer tok-owner"));
    EXPECT_EQ(registration.front().header("enterprise_id"), std::optional<std::string>("12"));
    // The dialling code goes out without its plus here, unlike in the account request, and the
    // phone is sent as it stands in the state. The challenges keep the order in which they were
    // ticked.
    EXPECT_EQ(Json::parse(registration.front().body), (Json{{"companyName", "Savanna Group"},
                                                            {"countryId", *kenya().id},
                                                            {"industryId", 7},
                                                            {"employeeCount", "1-10"},
                                                            {"firstName", "Amina"},
                                                            {"lastName", "Otieno"},
                                                            {"marketRoleName", "Owner"},
                                                            {"telCode", "254"},
                                                            {"phone", "254712345678"},
                                                            {"businessChallenge", "Stock,Sales"},
                                                            {"usingSystem", "Excel"}}));
}

// Checks that closing the bloc stops the repeated loading and that no later answer closes the
// page.
TEST_F(SignUpBlocTest, ClosingDuringTheRetriesEndsThemWithoutAPop) {
    open({.token = "tok-owner", .enterpriseId = 12, .viewStep = SignUpStep::personalProfile});
    refuse(kSignUpTreePath, "100500", "not ready");
    bloc->add(SignUpCompleteEvent{});
    // A second request proves that the retry loop is running when the bloc is closed.
    ASSERT_TRUE(waitUntil([this] { return sent(kSignUpTreePath).size() >= 2; }));
    bloc->close();
    const size_t tries = sent(kSignUpTreePath).size();
    ASSERT_TRUE(waitForRest());  // the try on its way when the bloc closed has been answered
    // another try would follow one interval after that answer
    QElapsedTimer sinceAnswer;
    sinceAnswer.start();
    // Waits by running the event loop instead of sleeping, so a retry timer that was still alive
    // would get its chance to fire.
    ASSERT_TRUE(
        waitUntil([&] { return sinceAnswer.elapsed() > SignUpBloc::kEnterpriseRetryInterval.count(); }));
    ASSERT_TRUE(waitForRest());
    // One more than the count at closing is allowed, because a try could already have left without
    // being recorded yet.
    EXPECT_LE(sent(kSignUpTreePath).size(), tries + 1);
    EXPECT_EQ(topRoute(), kSignUpRouteName);
    EXPECT_FALSE(pageResult->has_value());
    EXPECT_NE(signUpToastText(), QStringLiteral("not ready"));  // the retries show nothing
}

TEST_F(SignUpBlocTest, TheGoogleRoadFiresTheEnterprisesAndClosesThePage) {
    // Called before open() because the Google client reads its endpoints once, at first use, and
    // this call points them at the local server.
    auto& browser = sharedGoogleBrowser();
    open({});
    std::vector<GoogleLoginEvent> heard;
    googleEvents = core_module::EventHub::on<GoogleLoginEvent>().listen(
        [&heard](const GoogleLoginEvent& e) { heard.push_back(e); });

    // the browser cannot open: no credentials, nothing sent, nothing shown
    browser.opens = false;
    bloc->add(SignUpGoogleEvent{});
    ASSERT_TRUE(waitUntil([&browser] { return browser.opened > 0; }));
    ASSERT_TRUE(waitForRest());
    EXPECT_TRUE(sent(kSignUpSocialPath).empty());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    // the enterprise load refused: its message, the overlay closed, the page stays
    browser.opens = true;
    refuse(kSignUpTreePath, "100401", "Your account has been disabled, please contact management");
    bloc->add(SignUpGoogleEvent{});
    // The toast text marks the end of the refused attempt; the checks after it show that nothing
    // was fired and the page stayed.
    ASSERT_TRUE(waitUntil([] {
        return signUpToastText() ==
               QStringLiteral("Your account has been disabled, please contact management");
    }));
    ASSERT_TRUE(waitForRest());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_EQ(topRoute(), kSignUpRouteName);
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(sent(kSignUpSocialPath).size(), 1u);
    // The social login itself succeeded, so the user is installed although the enterprises could
    // not be loaded.
    EXPECT_TRUE(users->user());

    server.clearFaults();
    bloc->add(SignUpGoogleEvent{});
    ASSERT_TRUE(waitUntil([&heard] { return !heard.empty(); }));
    ASSERT_TRUE(waitForRest());
    EXPECT_EQ(heard.front().enterprises.size(), 2u);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_EQ(topRoute(), "LoginRoute");
    ASSERT_TRUE(pageResult->has_value());
    EXPECT_FALSE(pageResult->value().has_value());  // closed without a result
    // The log holds the refused and the successful attempt by now, so the token is taken from the
    // last one. It has to be non-empty for the log search below to mean anything.
    const auto idToken = Json::parse(sent(kSignUpSocialPath).back().body).value("idToken", "");
    EXPECT_FALSE(idToken.empty());
    for (const auto& line : everyLogLine()) EXPECT_EQ(line.find(idToken), std::string::npos) << line;
}

// Checks that text forms hide secrets while the objects themselves still carry them.
TEST(SignUpTextTest, ThePasswordAndTheTokenStayOutOfTheTextForms) {
    SignUpState state;
    state.enterpriseName = "Savanna";
    state.password = "s3cret-pw";
    // The mask has six signs for a password of nine characters, so it does not give away the
    // length.
    const QString text = state.toString();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("SignUpState(enterpriseName: Savanna, email: , emailEnable: true, "
                                       "country: null, phone: , password: ******, agreeFlag: false")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("usingSystem: , loading: false)")));
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(SignUpPasswordChangedEvent{"s3cret-pw"}.toString().contains(QStringLiteral("s3cret")));

    SignUpRouteArgs args;
    args.token = "tok-owner-123";
    args.viewStep = SignUpStep::personalProfile;
    args.enterpriseId = 12;
    args.enterpriseName = "Savanna";
    EXPECT_EQ(args.toString(), QStringLiteral("SignUpRouteArgs{token: ******, email: , viewStep: "
                                              "SignUpStep.personalProfile, enterpriseId: 12, enterpriseName: "
                                              "Savanna, key: null}"));
    // An empty token prints as empty and not as a mask, so the text still tells whether a token
    // was given.
    args.token.clear();
    EXPECT_TRUE(args.toString().startsWith(QStringLiteral("SignUpRouteArgs{token: , email: ")));
    const auto route = signUpRoute("tok-owner-123", SignUpStep::personalProfile, 12, "Savanna");
    EXPECT_EQ(route.routeName(), kSignUpRouteName);
    EXPECT_FALSE(route.toString().contains(QStringLiteral("tok-owner-123")));
    // The route's text hides the token, but its typed arguments have to hold the real value,
    // because the page is built from them.
    const auto* typed = dynamic_cast<const SignUpRouteArgs*>(route.args().get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->token, "tok-owner-123");
    EXPECT_EQ(typed->email, "");
}

TEST(SignUpStepTest, StepsMoveByIndexAndStopAtTheEnds) {
    EXPECT_EQ(signUpStepAfter(SignUpStep::createAccount), SignUpStep::personalProfile);
    EXPECT_EQ(signUpStepAfter(SignUpStep::personalProfile), SignUpStep::companyInfo);
    EXPECT_EQ(signUpStepAfter(SignUpStep::companyInfo), std::nullopt);
    EXPECT_EQ(signUpStepBefore(SignUpStep::createAccount), std::nullopt);
    EXPECT_EQ(signUpStepBefore(SignUpStep::companyInfo), SignUpStep::personalProfile);
    EXPECT_EQ(signUpStepAt(2), SignUpStep::companyInfo);
    // An index outside the three steps, above or below, falls back to the account step instead of
    // failing.
    EXPECT_EQ(signUpStepAt(7), SignUpStep::createAccount);
    EXPECT_EQ(signUpStepAt(-1), SignUpStep::createAccount);
    // The plus is ignored and the rest is cut from the front: "+254" on "254712" leaves "712". A
    // missing phone gives an empty text.
    EXPECT_EQ(signUpPhoneWithoutCode(std::string("254712"), std::string("+254")), "712");
    EXPECT_EQ(signUpPhoneWithoutCode(std::nullopt, std::nullopt), "");
}

}  // namespace
}  // namespace user_module::testing
