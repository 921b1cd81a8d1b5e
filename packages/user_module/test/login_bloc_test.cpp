// LoginBloc driven by events against tools/devserver and the real sync thread: the password roads
// through the enterprise, company and store steps, the company check's refusal and transport
// failure, the back walk, the tab controller and the masked log texts.
#include "auth_fixture.h"
#include "desktop_sign_in_support.h"
#include "sign_up_google_support.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "user_module/src/application/login/login_bloc.h"
#include "user_module/src/application/login/login_tab_controller.h"
#include "user_module/src/application/sign_up/sign_up_route.h"
#include "user_module/src/application/use_case/country_list_loader.h"
#include "user_module/src/domain/password/md5_hex.h"
#include "user_module/src/helper/apple_sign/sign_in_with_apple_windows_client.h"
#include "user_module/src/manager/session_user_info.h"

#include <QApplication>
#include <QLabel>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace user_module::testing {
namespace {

using Json = nlohmann::ordered_json;
using data_module::CompanyEntity;
using data_module::EnterpriseEntity;
using data_module::StoreEntity;

// The paths are written without the "/api" prefix that the server records; sentBody and requested
// put it in front.
constexpr const char* kLoginBlocLoginPath = "/user/login/tallowinPosLogin";
constexpr const char* kLoginBlocTreePath = "/user/posUserRetailStore/getCompanyPosStore";
constexpr const char* kLoginBlocMenuPath = "/user/permission/getApplicationMenuSystem";
constexpr const char* kLoginBlocDevicePath = "/user/posDeviceMapping/reportPosDevice";
constexpr const char* kLoginBlocInfoPath = "/user/user/posInfo";

Json loginBlocStore(int64_t id, const std::string& companyId) {
    return Json{{"id", id}, {"companyId", companyId}, {"storeName", "Store " + std::to_string(id)}};
}
// The id is text and must consist of digits, since std::stoll derives the numeric companyId from
// it: "1870" gives 1870. Anything else would throw while the answer is being built.
Json loginBlocCompany(const std::string& id, int64_t enterpriseId, Json stores) {
    return Json{{"id", id},
                {"companyId", std::stoll(id)},
                {"enterpriseId", enterpriseId},
                {"isBan", 0},
                {"stores", std::move(stores)}};
}
// The name follows from the id, so enterprise 12 is "E12"; the sign-up test relies on that.
Json loginBlocEnterprise(int64_t id, Json companies) {
    return Json{
        {"id", id}, {"enterpriseName", "E" + std::to_string(id)}, {"isBan", 0}, {"companyList", companies}};
}

QString loginBlocToastText() {
    // Gives an empty text when no toast is up or the toast is not a label.
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// Puts a real router, navigator and tab controller around the bloc, with the login page at the
// bottom of the stack, so that entering the application shows as a change of topRoute. Most tests
// prepare the server's answers, add events and then wait with waitFor, since the steps run
// asynchronously against the server.
class LoginBlocTest : public AuthFixture {
public:
    void SetUp() override {
        AuthFixture::SetUp();
        (void)sharedGoogleBrowser();  // before any bloc makes the Google client
        // The two home pages the login can end at. They are defined, and the navigator is
        // registered, before the bloc starts and may navigate.
        router->define(QStringLiteral("/posDashboard"), QStringLiteral("PosDashboardRoute"));
        router->define(QStringLiteral("/erp"), QStringLiteral("ErpRoute"));
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("LoginRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        startBloc();
    }
    // A new bloc, once its start has restored the remembered logins and loaded the countries.
    void startBloc() {
        // The old bloc is closed before its successor exists, so two blocs do not react to the
        // same session. Calling this again within a test stands for a new visit to the login page.
        if (bloc) bloc->close();
        bloc = std::make_unique<LoginBloc>(tabs);
        // Loaded countries mark the end of the start. An event added earlier could have its fields
        // overwritten when the remembered logins are restored.
        ASSERT_TRUE(waitFor([](const LoginState& s) { return !s.countryList.empty(); }));
    }
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        // Handlers of the closed bloc may still be unwinding; they come to rest before the
        // navigator and the fixture's services are taken away.
        EXPECT_TRUE(waitForRest());
        core_module::DI::unregister<core_module::AppNavigator>();
        AuthFixture::TearDown();
    }
    QString topRoute() const { return core_module::routeNameText(router->top().get()); }
    // One enterprise whose one company has one store.
    void serveOneOfEach() {
        // With a single choice at every level the steps run through by themselves: enterprise 12,
        // company 1870, store 311.
        answer(kLoginBlocTreePath, Json::array({loginBlocEnterprise(
                                       12, Json::array({loginBlocCompany(
                                               "1870", 12, Json::array({loginBlocStore(311, "1870")}))}))}));
    }

    // Runs the event loop until the bloc's state satisfies the condition where the steps rest (a
    // step that waits on a timer rests meanwhile: the condition is asked again after it).
    bool waitFor(const std::function<bool(const LoginState&)>& done) {
        // The condition is cheap and asked first; the wait for rest follows only once it holds.
        // The second question catches a state that was merely passed through while the steps were
        // still moving.
        return pavu_test::spinUntil(
            [&] { return done(bloc->state()) && waitForRest() && done(bloc->state()); });
    }
    void typeEmail(const std::string& email, const std::string& password) {
        bloc->add(LoginEmailChangedEvent{email});
        bloc->add(LoginPasswordChangedEvent{password});
    }
    // Confirms and waits until the chain rests: not loading and past the credentials form.
    bool confirmAndSettle() {
        // The form counts as unfinished, so this does not suit a login that is expected to stay
        // there; such tests wait on a toast or a request instead.
        bloc->add(LoginOnConfirm{});
        return waitFor(
            [](const LoginState& s) { return !s.isLoading && s.stepper != LoginStepper::initial; });
    }
    // Waits until the chain rests past the credentials form (the confirm already added).
    bool confirmAndSettleWithout() {
        return waitFor(
            [](const LoginState& s) { return !s.isLoading && s.stepper != LoginStepper::initial; });
    }
    Json sentBody(const std::string& path) const {
        // Searched from the newest back, so after a retry the body of the last attempt is
        // returned. Without a matching request the result is a null value, which compares unequal
        // to any expected object.
        const auto requests = server.requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->path == "/api" + path) return Json::parse(it->body);
        return Json();
    }
    bool requested(const std::string& path) const {
        // Looks at every request since the last clearRequests, so a check that something was not
        // asked needs that call, or has to come before the step that does ask.
        for (const auto& r : server.requests())
            if (r.path == "/api" + path) return true;
        return false;
    }

    std::shared_ptr<core_module::StackRouter> router =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
    // Declared before the bloc and so destroyed after it: the bloc works on this controller, and
    // the tests see its moves through it.
    LoginTabController tabs;
    std::unique_ptr<LoginBloc> bloc;
};

TEST_F(LoginBlocTest, TheEmailAndPhoneRoadsSendTheTrimmedNameAndTheHashOfTheTrimmedPassword) {
    data_module::CountryEntity kenya;
    // The dialling code keeps its plus sign here; the sent login name does not.
    kenya.mobileCode = std::string("+254");
    struct Case {
        const char* name;
        LoginMethod method;
        const char* typed;
        const char* sent;
    };
    // The blanks around the typed name go. The phone number also gets the country's code in front,
    // without the plus: " 712345678  " with +254 becomes "254712345678".
    const Case cases[] = {{"email", LoginMethod::email, "  ana@shop.example ", "ana@shop.example"},
                          {"phone", LoginMethod::phone, " 712345678  ", "254712345678"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bloc for each case; the form would otherwise still hold the step reached by the
        // case before.
        startBloc();
        bloc->add(ToggleLoginMethodEvent{c.method});
        if (c.method == LoginMethod::email) {
            bloc->add(LoginEmailChangedEvent{c.typed});
        } else {
            bloc->add(LoginSelectedCountryEvent{kenya});
            bloc->add(LoginPhoneChangedEvent{c.typed});
        }
        bloc->add(LoginPasswordChangedEvent{" password "});
        ASSERT_TRUE(confirmAndSettle());
        // The hash is the MD5 of "password", without the blanks typed around it. The body is
        // compared as a whole, so a further field or the plain password in it would fail.
        EXPECT_EQ(sentBody(kLoginBlocLoginPath),
                  (Json{{"loginName", c.sent}, {"password", "5f933566e6a228758725650790720349"}}));
        const auto remembered = pavu_test::await(AuthUseCase().loadLoginPo(c.method));
        ASSERT_TRUE(remembered);
        // What is remembered is the name as it was sent, including the dialling code; the start
        // takes the code off again when it restores the field.
        EXPECT_EQ(remembered->loginName, c.sent);
        ASSERT_TRUE(users->user());
        // the seed tree holds two enterprises: the chain stops at their list
        EXPECT_EQ(bloc->state().stepper, LoginStepper::enterprise);
        EXPECT_EQ(bloc->state().enterprises.size(), 2u);
        EXPECT_FALSE(bloc->state().enterprise);
    }
}

TEST_F(LoginBlocTest, OneEnterpriseOneCompanyOneStoreEnterThePosWithoutATap) {
    serveOneOfEach();
    typeEmail("ana@shop.example", "password");
    bloc->add(LoginOnConfirm{});
    ASSERT_TRUE(waitFor([this](const LoginState& s) {
        // The store and the page are both asked for, because the store is set before the entry has
        // replaced the page.
        return s.store && !s.isLoading && topRoute() == "PosDashboardRoute";
    }));
    EXPECT_EQ(router->stack().size(), 1u);  // the login page was replaced
    EXPECT_TRUE(requested(kLoginBlocDevicePath));
    EXPECT_TRUE(users->userInfo());
    const auto cached = pavu_test::await(data_module::LoginCacheStore(kv).read());
    // Two separate questions: Left is a failed read, and a Right may still hold nothing.
    ASSERT_TRUE(cached.isRight());
    ASSERT_TRUE(cached.right());
    // The entry path is what tells a later start which home page was entered.
    EXPECT_EQ(*cached.right()->entryPath, "/posDashboard");
    EXPECT_EQ(cached.right()->company->id, "1870");
    EXPECT_EQ(cached.right()->store->id, std::optional<int64_t>(311));
    const auto& s = bloc->state();
    EXPECT_EQ(s.enterprise->id, std::optional<int64_t>(12));
    EXPECT_EQ(s.company->id, "1870");
    EXPECT_EQ(s.store->id, std::optional<int64_t>(311));
    // The session must agree with the bloc's state: the state drives the login page, while the
    // rest of the application reads the session.
    ASSERT_TRUE(users->company());
    EXPECT_EQ(users->company()->id, "1870");
    ASSERT_TRUE(users->store());
    EXPECT_EQ(users->store()->id, std::optional<int64_t>(311));
    EXPECT_EQ(users->stores().size(), 1u);
    EXPECT_TRUE(requested(kLoginBlocMenuPath));
}

TEST_F(LoginBlocTest, TheWalkAsksTheServerInTheUsersOrderAndTellsTheSyncWorkerTheStoreOnce) {
    serveOneOfEach();
    typeEmail("ana@shop.example", "password");
    server.clearRequests();
    // A baseline, as messages sent before the confirm are counted too.
    const int storesBefore = worker->sentOf("SetStoreIdMessage");
    bloc->add(LoginOnConfirm{});
    ASSERT_TRUE(waitFor([this](const LoginState& s) {
        return s.store && !s.isLoading && topRoute() == "PosDashboardRoute";
    }));
    const std::vector<std::string> walk = {kLoginBlocLoginPath, kLoginBlocTreePath, kLoginBlocMenuPath,
                                           kLoginBlocInfoPath, kLoginBlocDevicePath};
    std::vector<std::string> asked;
    // Keeps the requests of the walk in the order of their arrival and skips the others. A
    // repeated request would appear twice in asked and fail the comparison just as a changed order
    // would.
    for (const auto& r : server.requests()) {
        const std::string path = r.path.substr(std::string("/api").size());
        if (std::find(walk.begin(), walk.end(), path) != walk.end()) asked.push_back(path);
    }
    EXPECT_EQ(asked, walk);
    // Exactly one message: the store passes through several steps, and each of them could tell the
    // worker again.
    EXPECT_EQ(worker->sentOf("SetStoreIdMessage") - storesBefore, 1);
    ASSERT_TRUE(users->store());
    EXPECT_EQ(users->store()->id, std::optional<int64_t>(311));
}

TEST_F(LoginBlocTest, ABlocClosedWhileAStepWaitsForTheServerTakesNoFurtherStep) {
    struct Case {
        const char* name;
        const char* heldPath;
        // Asking for this path would prove that the chain went on after the close.
        const char* nextPath;  // the following step's request, never made
        bool chosen;           // company and store were taken before the held request
    };
    const Case cases[] = {
        {"the enterprises", kLoginBlocTreePath, kLoginBlocMenuPath, false},
        {"the company check", kLoginBlocMenuPath, kLoginBlocInfoPath, false},
        {"the user information", kLoginBlocInfoPath, kLoginBlocDevicePath, true},
    };
    // Each round holds one request of the chain, closes the bloc while it waits, and then lets the
    // answer through. The answer must find no one who takes the next step.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        devserver::Fault hold;
        hold.path = std::string("/api") + c.heldPath;
        hold.hold = true;
        server.addFault(hold);  // before the tree's answer: the first matching fault is taken
        serveOneOfEach();
        // The session is emptied because the last round may have left a company and a store, which
        // would falsify the checks on c.chosen.
        pavu_test::await(users->clear());
        startBloc();
        ASSERT_TRUE(waitForRest());
        // Cleared after the bloc's start has come to rest, so that its requests are not mistaken
        // for those of the chain.
        server.clearRequests();
        const int storesBefore = worker->sentOf("SetStoreIdMessage");
        // Fetched while the bloc is open; the count is still read after the close to see the
        // waiting handler finish.
        const auto running = bloc->runningHandlers();
        typeEmail("ana@shop.example", "password");
        bloc->add(LoginOnConfirm{});
        // The chain has now reached the held request and stands there. Closing before this point
        // would test a login that has not got as far as the case says.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));

        // Closed before the release. The other way round the answer could arrive at an open bloc
        // and the next step would be legitimate.
        bloc->close();  // as the page's deletion does
        server.releaseHeld();
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *running == 0; }));
        ASSERT_TRUE(waitForRest());
        EXPECT_FALSE(requested(c.nextPath));
        // Only the user information is asked for after the choice, so only there are the company
        // and the store already in the session and the worker already told. What was done before
        // the close is not taken back.
        EXPECT_EQ(users->company().has_value(), c.chosen);
        EXPECT_EQ(users->store().has_value(), c.chosen);
        EXPECT_FALSE(users->userInfo());
        EXPECT_EQ(worker->sentOf("SetStoreIdMessage") - storesBefore, c.chosen ? 1 : 0);
        EXPECT_EQ(topRoute(), "LoginRoute");
    }
    server.clearFaults();
    for (const auto& line : logLinesSoFar())
        EXPECT_EQ(line.find("被忽略"), std::string::npos) << line;  // nothing added or emitted after close
}

TEST_F(LoginBlocTest, SeveralCompaniesStopAtTheCompanyStepAndSeveralStoresAtTheStoreStep) {
    // One enterprise is taken without asking, two companies are not. Company 1870 has two stores
    // and so stops again at the store step, where 1902 with its single store would run through.
    answer(
        kLoginBlocTreePath,
        Json::array({loginBlocEnterprise(
            12, Json::array(
                    {loginBlocCompany(
                         "1870", 12, Json::array({loginBlocStore(311, "1870"), loginBlocStore(312, "1870")})),
                     loginBlocCompany("1902", 12, Json::array({loginBlocStore(401, "1902")}))}))}));
    typeEmail("ana@shop.example", "password");
    ASSERT_TRUE(confirmAndSettle());
    ASSERT_EQ(bloc->state().stepper, LoginStepper::company);
    EXPECT_EQ(bloc->state().enterprise->id, std::optional<int64_t>(12));

    bloc->add(LoginDidSelectedCompany{bloc->state().enterprise->companyList->front()});
    ASSERT_TRUE(
        waitFor([](const LoginState& s) { return s.stepper == LoginStepper::store && !s.isLoading; }));
    EXPECT_EQ(bloc->state().company->id, "1870");
    EXPECT_FALSE(bloc->state().store);

    // The second of the two stores, 312, so that a chain that simply took the first one would be
    // noticed below.
    bloc->add(LoginDidSelectedStore{bloc->state().company->stores->back()});
    ASSERT_TRUE(waitFor([this](const LoginState& s) {
        return s.store && !s.isLoading && topRoute() == "PosDashboardRoute";
    }));
    EXPECT_EQ(users->store()->id, std::optional<int64_t>(312));
}

TEST_F(LoginBlocTest, TheServersRefusalOfTheCompanyStopsItAndATransportFailureDoesNot) {
    const Json tree = Json::array({loginBlocEnterprise(
        12, Json::array({loginBlocCompany("1870", 12, Json::array({loginBlocStore(311, "1870")})),
                         loginBlocCompany("1902", 12, Json::array({loginBlocStore(401, "1902")}))}))});
    answer(kLoginBlocTreePath, tree);
    typeEmail("ana@shop.example", "password");
    ASSERT_TRUE(confirmAndSettle());
    ASSERT_EQ(bloc->state().stepper, LoginStepper::company);
    // A copy, used for both attempts: the reference returned by front() would depend on a state
    // that the events replace.
    const auto company = bloc->state().enterprise->companyList->front();

    refuse(kLoginBlocMenuPath, "100500", "No POS application for this company");
    bloc->add(LoginDidSelectedCompany{company});
    ASSERT_TRUE(waitFor([](const LoginState& s) { return !s.isLoading; }));
    EXPECT_EQ(loginBlocToastText(), QStringLiteral("No POS application for this company"));
    // A refusal comes from the server and is final: the step stays, and neither the state nor the
    // session keeps the company that was tried.
    EXPECT_EQ(bloc->state().stepper, LoginStepper::company);
    EXPECT_FALSE(bloc->state().company);
    EXPECT_FALSE(users->company());

    // Takes the prepared tree away along with the refusal. That does no harm here, as the company
    // to select was copied before.
    server.clearFaults();
    devserver::Fault drop;
    drop.path = std::string("/api") + kLoginBlocMenuPath;
    // The connection breaks without an answer. That says nothing against the company, so the steps
    // go on and take its one store.
    drop.drop = true;
    server.addFault(drop);
    bloc->add(LoginDidSelectedCompany{company});
    ASSERT_TRUE(waitFor([](const LoginState& s) { return s.store && !s.isLoading; }));
    EXPECT_EQ(users->company()->id, "1870");
}

TEST_F(LoginBlocTest, ARefusedPasswordToastsTheServersTextAndStaysAtTheForm) {
    refuse(kLoginBlocLoginPath, "100203", "Account locked by the administrator");
    typeEmail("ana@shop.example", "password");
    bloc->add(LoginOnConfirm{});
    // At the start the state is already not loading and at the form. Without asking for the
    // request the wait could end before the login was even sent.
    ASSERT_TRUE(
        waitFor([this](const LoginState& s) { return !s.isLoading && requested(kLoginBlocLoginPath); }));
    EXPECT_EQ(loginBlocToastText(), QStringLiteral("Account locked by the administrator"));
    EXPECT_EQ(bloc->state().stepper, LoginStepper::initial);
    EXPECT_FALSE(users->user());
    EXPECT_FALSE(requested(kLoginBlocTreePath));
    // The login is remembered after success only, so a refused name is not offered at the next
    // visit.
    EXPECT_FALSE(pavu_test::await(AuthUseCase().loadLoginPo(LoginMethod::email)));
}

TEST_F(LoginBlocTest, NoLogLineHoldsThePasswordOrItsHash) {
    serveOneOfEach();
    typeEmail("ana@shop.example", "s3cret-Pa55");
    const auto running = bloc->runningHandlers();
    bloc->add(LoginOnConfirm{});
    // Waits for the page alone and not for the steps to rest, because the close below has to fall
    // into the pause that follows the entry.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == "PosDashboardRoute"; }));
    bloc->close();  // as the replaced page does, during the entry's pause
    // Counts the lines that print a state; their number at the close is compared with the number
    // once the last handler has ended.
    const auto stateLines = [](const std::vector<std::string>& lines) {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("LoginState(") != std::string::npos;
        });
    };
    const auto atClose = stateLines(logLinesSoFar());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *running == 0; }));
    EXPECT_EQ(stateLines(everyLogLine()), atClose);       // the closed bloc emits nothing after its pause
    // The password now travels in an event that a closed bloc refuses, so it passes through the
    // warning's text, one more way into the log.
    bloc->add(LoginPasswordChangedEvent{"s3cret-Pa55"});  // dropped with a warning line
    const auto lines = everyLogLine();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("LoginPasswordChangedEvent") != std::string::npos;
    }));
    // The hash is sent in place of the password, so in a log it would reveal as much as the
    // password itself; both are searched for.
    const std::string hash = md5Hex(QStringLiteral("s3cret-Pa55")).toStdString();
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("s3cret-Pa55"), std::string::npos) << line;
        EXPECT_EQ(line.find(hash), std::string::npos) << line;
    }
}

TEST_F(LoginBlocTest, TheStartRestoresTheRememberedLoginsAndTheCountries) {
    // nothing remembered: the current country is asked for and selected, the fresh list cached
    ASSERT_TRUE(waitFor([](const LoginState& s) { return s.country.has_value(); }));
    EXPECT_EQ(bloc->state().country->countryCode, std::optional<std::string>("KE"));
    EXPECT_TRUE(requested("/base/country/getCurrentCountryCode"));
    EXPECT_EQ(tabs.index(), 0);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requested("/base/country/listCountry"); }));
    ASSERT_TRUE(waitForRest());
    // The mapper turns every entry into 0, as only the presence of entries in the cached list
    // matters here and not their content.
    EXPECT_FALSE(pavu_test::await(files->getList<int>(QString::fromLatin1(kCountryListKey), [](const auto&) {
                     return 0;
                 })).empty());

    // a remembered phone login alone: the phone tab, the number without its dialling code
    data_module::CountryEntity kenya = *bloc->state().country;
    // Saved with the country, which is what lets the start separate the code from the number
    // again: "254712345678" with +254 gives "712345678".
    pavu_test::await(AuthUseCase().saveLoginPo(kenya, LoginMethod::phone, "254712345678"));
    server.clearRequests();
    int toggles = 0;
    // Listening begins after the controller's first use, so the count covers the new start alone.
    tabs.addListener([&] { ++toggles; });
    startBloc();
    EXPECT_EQ(tabs.index(), 1);
    // One announcement means a jump; a tap's animation would announce its change twice.
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(bloc->state().phone, "712345678");
    EXPECT_EQ(bloc->state().email, "");
    EXPECT_EQ(bloc->state().country, kenya);
    ASSERT_TRUE(waitForRest());
    // The remembered login brings its country along, so the current one is not asked for.
    EXPECT_FALSE(requested("/base/country/getCurrentCountryCode"));

    // with a remembered e-mail login as well the tab stays
    tabs.jumpTo(0);
    pavu_test::await(AuthUseCase().saveLoginPo(std::nullopt, LoginMethod::email, "ana@shop.example"));
    startBloc();
    // With both logins remembered both fields are filled, but the e-mail tab stays in front; the
    // jump to the phone tab is for a phone login alone.
    EXPECT_EQ(tabs.index(), 0);
    EXPECT_EQ(bloc->state().email, "ana@shop.example");
    EXPECT_EQ(bloc->state().phone, "712345678");
}

TEST_F(LoginBlocTest, AnotherAccountClearsTheSessionAndKeepsTheCountries) {
    serveOneOfEach();
    typeEmail("ana@shop.example", "password");
    bloc->add(LoginOnConfirm{});
    ASSERT_TRUE(
        waitFor([this](const LoginState& s) { return !s.isLoading && topRoute() == "PosDashboardRoute"; }));
    // Moved to the phone tab so that the return to 0 below is the reset's work.
    tabs.jumpTo(1);
    size_t statesWithoutCountries = 0;
    // Adds 1 for each emitted state with an empty country list. Looking at the last state alone
    // would miss a list that vanished briefly and came back.
    auto watching =
        bloc->stream().listen([&](const LoginState& s) { statesWithoutCountries += s.countryList.empty(); });
    bloc->add(LoginSignOtherAccount{});
    ASSERT_TRUE(
        waitFor([](const LoginState& s) { return s.stepper == LoginStepper::initial && !s.enterprise; }));
    EXPECT_FALSE(users->user());
    EXPECT_FALSE(users->company());
    EXPECT_FALSE(users->store());
    EXPECT_EQ(tabs.index(), 0);
    // The reset is followed by a new start; its states have to be counted too before the listener
    // is cancelled.
    ASSERT_TRUE(waitForRest());
    watching.cancel();
    EXPECT_EQ(statesWithoutCountries, 0u);  // the reset keeps them until the start reloads them
    // The password is not remembered, so unlike the e-mail address it does not return with the
    // start.
    EXPECT_TRUE(bloc->state().password.empty());
    EXPECT_EQ(bloc->state().email, "ana@shop.example");  // restored again from the remembered login
}

TEST_F(LoginBlocTest, TheTokenRoadRecordsThePasswordLoginTypeAndRemembersNoLogin) {
    refuse("/user/login/tokenLogin", "401", "Token expired");
    bloc->add(LoginOnConfirm{std::string("tok-outdated")});
    // Waits for the toast, as the state offers nothing to wait on: a refused token leaves the bloc
    // at the form where it began.
    ASSERT_TRUE(waitFor([](const LoginState&) { return loginBlocToastText() == "Token expired"; }));
    EXPECT_FALSE(requested(kLoginBlocTreePath));
    EXPECT_FALSE(users->user());
    EXPECT_EQ(bloc->state().stepper, LoginStepper::initial);

    server.clearFaults();
    // The refusal is gone, so the same bloc can sign in with another token; a failed attempt must
    // not block the next one.
    bloc->add(LoginOnConfirm{std::string("tok-fresh")});
    ASSERT_TRUE(confirmAndSettleWithout());
    EXPECT_TRUE(users->user());
    // The token login counts as a password login for the next start, though no name was typed and
    // none is remembered under either method.
    EXPECT_EQ(pavu_test::await(kv->get<qint64>(QString::fromLatin1(AuthUseCase::kLoginTypeKey))),
              std::optional<qint64>(loginTypeNumber(LoginType::accountPassword)));
    EXPECT_FALSE(pavu_test::await(AuthUseCase().loadLoginPo(LoginMethod::email)));
    EXPECT_FALSE(pavu_test::await(AuthUseCase().loadLoginPo(LoginMethod::phone)));
}

TEST_F(LoginBlocTest, WithoutTheServerTheSameRoadRunsFromTheLocalCopies) {
    serveOneOfEach();
    typeEmail("ana@shop.example", "password");
    // This first walk with the server present fills the local copies that the second one lives on.
    bloc->add(LoginOnConfirm{});
    ASSERT_TRUE(
        waitFor([this](const LoginState& s) { return !s.isLoading && topRoute() == "PosDashboardRoute"; }));
    server.clearFaults();

    // the next visit, with the server gone
    router->replaceNamed(QStringLiteral("LoginRoute"));
    // The session is emptied, so the company and the store found at the end come from the offline
    // walk and not from the first.
    pavu_test::await(users->clear());
    ASSERT_TRUE(server.setNetworkAway(true));
    startBloc();
    // Only the password is typed: the new bloc has restored the name from the remembered login.
    bloc->add(LoginPasswordChangedEvent{"password"});
    bloc->add(LoginOnConfirm{});
    ASSERT_TRUE(
        waitFor([this](const LoginState& s) { return !s.isLoading && topRoute() == "PosDashboardRoute"; }));
    EXPECT_EQ(bloc->state().store->id, std::optional<int64_t>(311));
    EXPECT_EQ(users->company()->id, "1870");
    // The fixture's remaining work runs with the server reachable again.
    server.setNetworkAway(false);
}

TEST_F(LoginBlocTest, AnEnterpriseWithoutCompaniesStopsAUserWhoIsNoOwnerWithTheToast) {
    answer(kLoginBlocTreePath, Json::array({loginBlocEnterprise(12, Json::array())}));
    // isSuper 0 makes this user no owner, who therefore gets the toast. An owner in the same
    // position is led to the sign-up page, as LoginRoadsTest shows.
    answer(kLoginBlocLoginPath, Json{{"access_token", "tok-77"}, {"userId", 77}, {"isSuper", 0}});
    typeEmail("ana@shop.example", "password");
    bloc->add(LoginOnConfirm{});
    // The enterprise is chosen before its empty company list is noticed, so its presence shows
    // that the chain got as far as the check.
    ASSERT_TRUE(waitFor([](const LoginState& s) { return s.enterprise && !s.isLoading; }));
    EXPECT_EQ(loginBlocToastText(),
              QStringLiteral("There are no companies under this account. Please confirm before logging in!"));
    EXPECT_EQ(bloc->state().stepper, LoginStepper::initial);
    // The user remains signed in; just the company is missing.
    EXPECT_EQ(users->user()->isSuper, std::optional<int64_t>(0));
    EXPECT_FALSE(users->company());
}

TEST_F(LoginBlocTest, TheErpApplicationEndsTheStepsAtTheErpHomeAndAnotherGoesOnToTheStore) {
    answer(
        kLoginBlocTreePath,
        Json::array({loginBlocEnterprise(
            12, Json::array({loginBlocCompany("1870", 12, Json::array({loginBlocStore(311, "1870")})),
                             loginBlocCompany("1902", 12, Json::array({loginBlocStore(401, "1902")}))}))}));
    typeEmail("ana@shop.example", "password");
    ASSERT_TRUE(confirmAndSettle());
    // Company 1870 has one store, so this choice alone already runs on to the store.
    bloc->add(LoginDidSelectedCompany{bloc->state().enterprise->companyList->front()});
    // the company's one store is chosen by the smart jump; the application step comes from a card
    ASSERT_TRUE(waitFor([](const LoginState& s) { return s.company && !s.isLoading; }));

    data_module::ApplicationEntity pos;
    pos.systemType = kPosSystemType;
    // The POS application is stored in the session and the steps continue to the store.
    bloc->add(LoginDidSelectedApplication{pos});
    ASSERT_TRUE(waitFor([](const LoginState& s) { return s.store && !s.isLoading; }));
    EXPECT_EQ(users->application()->systemType, kPosSystemType);

    data_module::ApplicationEntity erp;
    erp.systemType = kErpSystemType;
    // The ERP needs no store, so its choice ends the steps there and then. The entry path in the
    // login cache changes to "/erp" with it, so a later start does not open the POS.
    bloc->add(LoginDidSelectedApplication{erp});
    ASSERT_TRUE(waitFor([this](const LoginState& s) { return !s.isLoading && topRoute() == "ErpRoute"; }));
    const auto cached = pavu_test::await(data_module::LoginCacheStore(kv).read());
    ASSERT_TRUE(cached.isRight() && cached.right());
    EXPECT_EQ(*cached.right()->entryPath, "/erp");
    EXPECT_EQ(cached.right()->application->systemType, kErpSystemType);
}

TEST_F(LoginBlocTest, ACompanyOfferingTheErpAloneEntersItAndWithThePosTooTheStepsGoOn) {
    struct Case {
        const char* what;
        // The answer to the question which applications the company offers; an empty list is valid
        // and leads to the POS.
        Json applications;
        const char* entered;
    };
    const Json erp = {{"id", 6}, {"name", "ERP"}, {"systemType", kErpSystemType}};
    const Json pos = {{"id", 5}, {"name", "POS"}, {"systemType", kPosSystemType}};
    // In the second case the ERP is listed first and the POS is entered all the same, so the order
    // of the list does not decide.
    for (const Case& c : {Case{"the ERP alone", Json::array({erp}), "ErpRoute"},
                          Case{"the POS and the ERP", Json::array({erp, pos}), "PosDashboardRoute"},
                          Case{"none", Json::array(), "PosDashboardRoute"}}) {
        SCOPED_TRACE(c.what);
        router->replaceNamed(QStringLiteral("LoginRoute"));
        pavu_test::await(users->clear());
        // Comes before the answers below are set, since it would remove them as well, and it drops
        // those of the case before.
        server.clearFaults();
        startBloc();
        serveOneOfEach();
        answer("/user/user/getAppShowApplication", c.applications);
        typeEmail("ana@shop.example", "password");
        bloc->add(LoginOnConfirm{});
        ASSERT_TRUE(waitFor([&](const LoginState& s) { return !s.isLoading && topRoute() == c.entered; }));
        const bool inErp = QLatin1String(c.entered) == QLatin1String("ErpRoute");
        if (inErp) {
            ASSERT_TRUE(users->application());
            EXPECT_EQ(users->application()->systemType, kErpSystemType);
        }
        const auto cached = pavu_test::await(data_module::LoginCacheStore(kv).read());
        ASSERT_TRUE(cached.isRight() && cached.right());
        EXPECT_EQ(*cached.right()->entryPath, inErp ? "/erp" : "/posDashboard");
    }
}

TEST_F(LoginBlocTest, QuickLoginSignsNobodyInAndLogsOneLine) {
    bloc->add(LoginByBiometric{});
    ASSERT_TRUE(waitForRest());
    EXPECT_FALSE(users->user());
    EXPECT_FALSE(bloc->state().isLoading);
    const auto lines = everyLogLine();
    // Exactly one line: none would hide from the log why nothing happened, two would mean that the
    // event was handled twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(kQuickLoginUnavailableLog)), 1);
}

TEST_F(LoginBlocTest, BackFromTheCompanyStepOfOneEnterpriseReturnsToTheFormWithTheFieldsKept) {
    // Empty store lists are enough: two companies stop the walk before any store is looked at.
    answer(
        kLoginBlocTreePath,
        Json::array({loginBlocEnterprise(12, Json::array({loginBlocCompany("1870", 12, Json::array()),
                                                          loginBlocCompany("1902", 12, Json::array())}))}));
    typeEmail("ana@shop.example", "password");
    ASSERT_TRUE(confirmAndSettle());
    ASSERT_EQ(bloc->state().stepper, LoginStepper::company);
    bloc->add(LoginBackEvent{});
    // Read straight after the event, so the back step takes effect at once. With a single
    // enterprise the list of enterprises offers no choice and is passed over.
    EXPECT_EQ(bloc->state().stepper, LoginStepper::initial);
    EXPECT_FALSE(bloc->state().enterprise);
    EXPECT_EQ(bloc->state().email, "ana@shop.example");
    EXPECT_EQ(bloc->state().password, "password");
    int emitted = 0;
    // Counts emissions from here on, so even a state equal to the last one would be noticed.
    auto watching = bloc->stream().listen([&](const LoginState&) { ++emitted; });
    bloc->add(LoginBackEvent{});  // at the first step: nothing
    ASSERT_TRUE(waitForRest());
    watching.cancel();
    EXPECT_EQ(emitted, 0);
}

// The owner's roads to the sign-up page, the sign-up's Google event and the social sign-ins.
// Shown before a step that must show nothing: a toast of an earlier test may still be up.
const QString kLoginRoadsNoToast = QStringLiteral("(no toast yet)");
class LoginRoadsTest : public LoginBlocTest {
public:
    void TearDown() override {
        // Runs after every test of this class, although the Apple settings are registered by one
        // test alone. Both go before the base class takes down the bloc and its services.
        core_module::DI::unregister<UrlOpener>();
        core_module::DI::unregister<SignInWithAppleWindowsClient::Settings>();
        LoginBlocTest::TearDown();
    }
    const SignUpRouteArgs* signUpArgsOnTop() const {
        const auto& page = router->top() ? router->top()->page() : std::nullopt;
        // Null for an empty router, a route without a page and, through the cast, a page with
        // other arguments. The tests therefore use it as the question whether the sign-up page is
        // on top. The pointer belongs to the route's arguments and is good only while that page is
        // on the router.
        if (!page) return nullptr;
        return dynamic_cast<const SignUpRouteArgs*>(page->args().get());
    }
    static Json oneOfEachTree() {
        return Json::array({loginBlocEnterprise(
            12, Json::array({loginBlocCompany("1870", 12, Json::array({loginBlocStore(311, "1870")}))}))});
    }
    static std::vector<EnterpriseEntity> enterprisesOf(const Json& tree) {
        std::vector<EnterpriseEntity> list;
        // The parsed entity is dereferenced without a check, so every element has to be a valid
        // enterprise.
        for (const auto& e : tree) list.push_back(*data_module::fromJsonAsT<EnterpriseEntity>(e));
        return list;
    }
};

TEST_F(LoginRoadsTest, AnOwnerWithoutCompaniesRegistersOneAndItsResultContinuesTheSteps) {
    answer(kLoginBlocTreePath, Json::array({loginBlocEnterprise(12, Json::array())}));
    typeEmail("ana@shop.example", "password");
    core_module::showToast(kLoginRoadsNoToast);
    bloc->add(LoginOnConfirm{});
    ASSERT_TRUE(waitFor([this](const LoginState& s) { return !s.isLoading && signUpArgsOnTop(); }));
    const auto* args = signUpArgsOnTop();
    // The sign-up opens at the profile step and gets the known enterprise and the token, so the
    // owner neither names the enterprise nor signs in a second time.
    EXPECT_EQ(args->viewStep, SignUpStep::personalProfile);
    EXPECT_EQ(args->enterpriseId, 12);
    EXPECT_EQ(args->enterpriseName, "E12");
    EXPECT_EQ(args->token, "dev-access-token-7f3a");
    // The toast is for users who are no owners; the text set before the confirm guards against one
    // left by another test.
    EXPECT_NE(loginBlocToastText(),
              QStringLiteral("There are no companies under this account. Please confirm before logging in!"));
    // the route's log text carries no token
    for (const auto& line : everyLogLine())
        EXPECT_EQ(line.find("dev-access-token-7f3a"), std::string::npos) << line;

    // The page's result carries the enterprises with the new company. The server would still
    // answer with an empty company list, so the steps must work on the result and not ask again.
    navigator->pop(QVariant::fromValue(SignUpResult{enterprisesOf(oneOfEachTree())}));
    ASSERT_TRUE(waitFor([this](const LoginState& s) {
        return s.store && !s.isLoading && topRoute() == "PosDashboardRoute";
    }));
    EXPECT_EQ(users->company()->id, "1870");
}

TEST_F(LoginRoadsTest, AnOwnerWhoseEnterprisesFailGoesToTheSignUpOfTheFirstEnterprise) {
    refuse(kLoginBlocTreePath, "100404", "No enterprise for this account");
    // The second source for an owner: when the tree is refused, the first enterprise of this list
    // opens the sign-up page.
    answer("/user/user/getAllCompany", Json::array({Json{{"id", 55}, {"enterpriseName", "Acacia"}}}));
    typeEmail("ana@shop.example", "password");
    bloc->add(LoginOnConfirm{});
    ASSERT_TRUE(waitFor([this](const LoginState& s) { return !s.isLoading && signUpArgsOnTop(); }));
    EXPECT_EQ(signUpArgsOnTop()->enterpriseId, 55);
    EXPECT_EQ(signUpArgsOnTop()->enterpriseName, "Acacia");
    // Without a result there are no enterprises to continue with, so the bloc must stay at the
    // form and end its loading state.
    navigator->pop();  // left without a result: nothing more happens
    ASSERT_TRUE(waitForRest());
    EXPECT_EQ(bloc->state().stepper, LoginStepper::initial);
    EXPECT_FALSE(bloc->state().isLoading);

    // the owner's company list refused: its message
    server.clearFaults();
    // The tree is refused again because clearing the faults removed the refusal too. With the
    // owner's list failing as well there is no enterprise to sign up for, so its message is shown
    // and no page opens.
    refuse(kLoginBlocTreePath, "100404", "No enterprise for this account");
    refuse("/user/user/getAllCompany", "100500", "Enterprise service unavailable");
    bloc->add(LoginEnterpriseEvent{});
    ASSERT_TRUE(waitFor([](const LoginState& s) { return !s.isLoading; }));
    EXPECT_EQ(loginBlocToastText(), QStringLiteral("Enterprise service unavailable"));
    EXPECT_FALSE(signUpArgsOnTop());
}

TEST_F(LoginRoadsTest, TheSignUpsGoogleEventBringsItsEnterprisesToTheSteps) {
    const Json two =
        Json::array({loginBlocEnterprise(12, Json::array()), loginBlocEnterprise(13, Json::array())});
    core_module::EventHub::fire(GoogleLoginEvent{enterprisesOf(two)});
    ASSERT_TRUE(waitFor([](const LoginState& s) { return s.stepper == LoginStepper::enterprise; }));
    EXPECT_EQ(bloc->state().enterprises.size(), 2u);
    // The enterprises come with the event, so the server is not asked for them.
    EXPECT_FALSE(requested(kLoginBlocTreePath));
    bloc->close();
    // The hub is global and outlives the bloc. The closed bloc must have ended its subscription,
    // or this event would reach it.
    core_module::EventHub::fire(GoogleLoginEvent{enterprisesOf(two)});  // a closed bloc hears nothing
    EXPECT_TRUE(waitForRest());
}

TEST_F(LoginRoadsTest, TheGoogleRoadSignsInAsAThirdPartyAndEndsSilentlyWithoutCredentials) {
    auto& browser = sharedGoogleBrowser();
    // The browser does not open, so no credentials arrive. That ends the road without a request
    // and without a toast, and the loading state must end with it.
    browser.opens = false;
    core_module::showToast(kLoginRoadsNoToast);
    bloc->add(LoginGoogleEvent{});
    ASSERT_TRUE(waitForRest());
    EXPECT_FALSE(requested("/user/socialLogin/appSocialLogin"));
    EXPECT_FALSE(bloc->state().isLoading);
    EXPECT_EQ(loginBlocToastText(), kLoginRoadsNoToast);

    browser.opens = true;
    // Here the credentials exist and the server rejects them; unlike a missing credential, this is
    // told to the user.
    refuse("/user/socialLogin/appSocialLogin", "100601", "Google account not linked");
    bloc->add(LoginGoogleEvent{});
    ASSERT_TRUE(waitFor([](const LoginState& s) {
        return !s.isLoading && loginBlocToastText() == QStringLiteral("Google account not linked");
    }));
    EXPECT_FALSE(users->user());

    server.clearFaults();
    bloc->add(LoginGoogleEvent{});
    ASSERT_TRUE(confirmAndSettleWithout());
    EXPECT_TRUE(users->user());
    EXPECT_EQ(pavu_test::await(kv->get<qint64>(QString::fromLatin1(AuthUseCase::kLoginTypeKey))),
              std::optional<qint64>(loginTypeNumber(LoginType::thirdParty)));
    // A social login is recorded by its type but fills no name into the form at the next start.
    EXPECT_FALSE(pavu_test::await(AuthUseCase().loadLoginPo(LoginMethod::email)));
    const auto body = sentBody("/user/socialLogin/appSocialLogin");
    const std::string idToken = body.value("idToken", "");
    // The token has to be there for the search of the log below to prove anything.
    ASSERT_FALSE(idToken.empty());
    for (const auto& line : everyLogLine()) EXPECT_EQ(line.find(idToken), std::string::npos) << line;
}

// Plays the browser on Apple's page: the back end's callback reaches the loopback listener with
// the request's state and nonce, or with the user's cancellation.
class AppleBrowserStandIn : public UrlOpener {
public:
    // What the callback reports: agree adds an authorization code, cancel adds a code together
    // with an error, and noCode sends the state and the token alone.
    enum class Answer { agree, cancel, noCode };
    bool openUrl(const QUrl& url) override {
        const QUrlQuery query(url);
        // The state and the nonce are taken from the opened address and returned, the state in the
        // callback and the nonce inside the token, so that the answer belongs to this very
        // request.
        const QByteArray state = query.queryItemValue("state", QUrl::FullyDecoded).toUtf8();
        const QByteArray nonce = query.queryItemValue("nonce", QUrl::FullyDecoded).toUtf8();
        const auto encode = [](const QByteArray& v) { return QUrl::toPercentEncoding(QString::fromUtf8(v)); };
        // Base64 in its URL form without padding, as the parts of a JSON web token are written.
        const auto b64 = [](const QByteArray& v) {
            return v.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        };
        const QByteArray token = b64(R"({"alg":"RS256"})") + '.' +
                                 b64(R"({"iss":"https://appleid.apple.com","sub":"001.apple","nonce":")" +
                                     nonce + R"(","email":"apple@example.com"})") +
                                 ".c2ln";
        // The values are percent-encoded, since the state may hold characters that would otherwise
        // split the query.
        QByteArray target = "/apple/callback?state=" + encode(state) + "&id_token=" + encode(token);
        if (answer == Answer::agree) target += "&code=c0de.apple";
        if (answer == Answer::cancel) target += "&code=c&error=user_cancelled";
        // Runs from the event loop after openUrl has returned, as a browser answers later and not
        // from within the call. The object is captured by its address and has to live until then.
        QTimer::singleShot(0, [this, target] {
            (void)browserGet(port, target);
            ++served;  // the listener has answered: the credential request has ended
        });
        return true;
    }
    Answer answer = Answer::agree;
    // Grows with each answered callback, so a waiting test compares it with the value it read
    // before the event.
    int served = 0;
    // the listener's: a port of its own, as another test's outgoing connection may hold the fixed one
    const quint16 port = freeLoopbackPort();
};

TEST_F(LoginRoadsTest, TheAppleRoadEndsQuietlyOnACancellationAndSignsInWithACode) {
    auto apple = std::make_shared<AppleBrowserStandIn>();
    auto settings = SignInWithAppleWindowsClient::applicationSettings();
    settings.urlOpener = apple;
    settings.port = apple->port;
    // Registered before the first event, so that the sign-in finds these settings and not a real
    // browser.
    core_module::DI::registerSingleton(std::make_shared<SignInWithAppleWindowsClient::Settings>(settings));
    struct Case {
        const char* name;
        AppleBrowserStandIn::Answer answer;
    };
    // The silent cases run before the successful one: requested looks at every request so far and
    // could not show an absence afterwards.
    for (const Case& c : {Case{"cancelled", AppleBrowserStandIn::Answer::cancel},
                          Case{"no code", AppleBrowserStandIn::Answer::noCode}}) {
        SCOPED_TRACE(c.name);
        // The listener of the round before may still hold the port, and the new one could not
        // listen on it.
        ASSERT_TRUE(waitLoopbackPortFree(apple->port));
        core_module::showToast(kLoginRoadsNoToast);
        apple->answer = c.answer;
        const int served = apple->served;
        bloc->add(LoginAppleEvent{});
        // the request has ended once its listener closed, after the answer and its pause
        ASSERT_TRUE(
            pavu_test::spinUntil([&] { return apple->served > served && loopbackPortFree(apple->port); }));
        ASSERT_TRUE(waitForRest());
        EXPECT_FALSE(requested("/user/socialLogin/appSocialLogin"));
        EXPECT_EQ(loginBlocToastText(), kLoginRoadsNoToast);
        EXPECT_FALSE(bloc->state().isLoading);
    }

    apple->answer = AppleBrowserStandIn::Answer::agree;
    ASSERT_TRUE(waitLoopbackPortFree(apple->port));
    bloc->add(LoginAppleEvent{});
    ASSERT_TRUE(confirmAndSettleWithout());
    const auto body = sentBody("/user/socialLogin/appSocialLogin");
    EXPECT_EQ(body.value("socialType", ""), "apple");
    // The code from the callback must reach the server unchanged; it is good for one sign-in, so
    // the check after this keeps it out of the log.
    EXPECT_EQ(body.value("authorizationCode", ""), "c0de.apple");
    EXPECT_TRUE(users->user());
    EXPECT_EQ(pavu_test::await(kv->get<qint64>(QString::fromLatin1(AuthUseCase::kLoginTypeKey))),
              std::optional<qint64>(loginTypeNumber(LoginType::thirdParty)));
    for (const auto& line : everyLogLine()) EXPECT_EQ(line.find("c0de.apple"), std::string::npos) << line;
}

// The back walk, over every step and list size.
TEST(LoginBackTest, TheWalkStopsAtTheNearestStepThatOffersAChoice) {
    EnterpriseEntity one;
    // One company and several companies are all the walk needs to know about an enterprise; a step
    // offers a choice when its list has more than one entry.
    one.id = 1;
    one.companyList = data_module::List<CompanyEntity>(1);
    EnterpriseEntity several;
    several.id = 2;
    several.companyList = data_module::List<CompanyEntity>(2);
    struct Case {
        const char* name;
        LoginStepper from;
        size_t enterprises;
        bool severalCompanies;
        LoginStepper to;
        bool keepsEnterprise;
        bool keepsCompany;
    };
    // From the store step with one company and two enterprises the walk passes the company step,
    // stops at the enterprises and drops the company. With two companies it stops at the company
    // step and keeps both choices. The application step does not stop at the companies even when
    // there are two: it goes to the enterprises, or to the form when there is no list to choose
    // from.
    const Case cases[] = {
        {"enterprise", LoginStepper::enterprise, 2, true, LoginStepper::initial, false, false},
        {"company, 2 enterprises", LoginStepper::company, 2, true, LoginStepper::enterprise, true, false},
        {"company, 1 enterprise", LoginStepper::company, 1, true, LoginStepper::initial, false, false},
        {"application, 2 enterprises", LoginStepper::application, 2, true, LoginStepper::enterprise, true,
         false},
        {"application, 0 enterprises", LoginStepper::application, 0, true, LoginStepper::initial, false,
         false},
        {"store, 2 companies", LoginStepper::store, 1, true, LoginStepper::company, true, true},
        {"completed, 2 companies", LoginStepper::completed, 1, true, LoginStepper::company, true, true},
        {"store, 1 company, 2 enterprises", LoginStepper::store, 2, false, LoginStepper::enterprise, true,
         false},
        {"completed, 1 company, 2 enterprises", LoginStepper::completed, 2, false, LoginStepper::enterprise,
         true, false},
        {"store, 1 company, 1 enterprise", LoginStepper::store, 1, false, LoginStepper::initial, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginState state;
        state.stepper = c.from;
        state.enterprise = c.severalCompanies ? several : one;
        // Company, store and loading flag are set in every case, also where the step would not
        // have them yet, so a field that the walk forgets to clear shows up.
        state.company = CompanyEntity{};
        state.store = StoreEntity{};
        state.enterprises = std::vector<EnterpriseEntity>(c.enterprises);
        state.email = "ana@shop.example";
        state.password = "typed";
        state.isLoading = true;
        const auto back = loginStateAfterBack(state);
        EXPECT_EQ(back.stepper, c.to);
        EXPECT_EQ(back.enterprise.has_value(), c.keepsEnterprise);
        EXPECT_EQ(back.company.has_value(), c.keepsCompany);
        EXPECT_FALSE(back.store);
        EXPECT_FALSE(back.isLoading);
        // The list itself survives every step back, as the enterprise step needs it to be shown
        // again; so do the typed fields.
        EXPECT_EQ(back.enterprises.size(), c.enterprises);
        EXPECT_EQ(back.email, "ana@shop.example");
        EXPECT_EQ(back.password, "typed");
    }
}

TEST(LoginTabControllerTest, AJumpMovesAtOnceAndATapAnnouncesItsChange) {
    LoginTabController tabs;
    std::vector<std::pair<int, bool>> heard;
    // Records what a listener can see at the moment of each announcement, not just the final
    // index.
    tabs.addListener([&] { heard.emplace_back(tabs.index(), tabs.indexIsChanging()); });
    tabs.jumpTo(0);  // already shown: nothing
    EXPECT_TRUE(heard.empty());
    tabs.jumpTo(1);
    // A jump is announced once, with the new index and no change in progress.
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{1, false}}));
    heard.clear();
    tabs.animateTo(0);
    // A tap is announced twice, and the new index is visible from the first time on;
    // indexIsChanging alone tells the start from the end. A listener that should act once per tap
    // has to look at it.
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
}

TEST(LoginStateTextTest, ThePasswordAndTheTokenAreMasked) {
    LoginState state;
    state.password = "s3cret";
    state.email = "ana@shop.example";
    // A missing entity prints as null and an empty phone as nothing, while the password is
    // replaced by asterisks.
    const QString text = state.toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("LoginState(enterprise: null, company: null")));
    EXPECT_TRUE(text.contains(QStringLiteral("password: ******, phone: , email: ana@shop.example")));
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));
    // The events mask their texts on their own, apart from the state, since an event is also
    // printed when it is dropped.
    EXPECT_FALSE(LoginPasswordChangedEvent{"s3cret"}.toString().contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(LoginOnConfirm{std::string("tok-1")}.toString().contains(QStringLiteral("tok-1")));
}

}  // namespace
}  // namespace user_module::testing
