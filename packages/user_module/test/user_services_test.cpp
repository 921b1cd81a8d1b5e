// The user module's services against tools/devserver: the password-expiry check over the login
// type and the server's answer, once per user and sign-in, waiting for a running upgrade check,
// the "Change Now" events on a clock moved by hand, and the plain values other modules receive.
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/entity/user_info_entity.h"
#include "service_module/src/pos/pos_events.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/service/open_conversions.h"
#include "user_module/src/service/password_expiry_presenter.h"
#include "user_module/src/service/user_open_service_impl.h"
#include "user_module/test/nested_loop_wait.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/test/request_tally.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace user_module {
namespace {

using core_module::DI;

constexpr const char* kExpiryPath = "/api/user/user/passwordExpiryInfo";
constexpr const char* kVersionPath = "/api/system/sysPcVersion/checkVersion";

// The defaulted equality lets a test compare whole lists, which checks the number and order of the
// dialogs along with their texts.
struct ShownDialog {
    bool forced = false;
    QString title;
    QString message;
    bool operator==(const ShownDialog&) const = default;
};

// Takes the place of the real dialogs: each call is noted and finishes at once, so a check never
// waits for a user.
class RecordingExpiryPresenter : public PasswordExpiryPresenter {
public:
    // The answer is whatever changeNow holds at the time of the call, so a test sets it before
    // starting the check. True means the user chose to change the password, false means "Later".
    QCoro::Task<bool> showReminder(QString title, QString message) override {
        shown.push_back({false, title, message});
        co_return changeNow;
    }
    // A forced dialog returns no choice, so changeNow has no effect on this path.
    QCoro::Task<> showForceChangePassword(QString title, QString message) override {
        shown.push_back({true, title, message});
        co_return;
    }
    std::vector<ShownDialog> shown;
    bool changeNow = false;
};

// Fills in just the token and the id, both derived from the argument: 42 gives "tok-42". Different
// users therefore never share a token.
data_module::UserEntity servicesSignedIn(int64_t userId) {
    data_module::UserEntity user;
    user.access_token = "tok-" + std::to_string(userId);
    user.userId = userId;
    return user;
}

// GoogleTest builds a new fixture for each test, so the session, the presenter, the clock and the
// recorded events start afresh every time.
class UserServicesTest : public ::testing::Test {
protected:
    // The expected titles and messages are English, so the English texts are loaded once, before
    // the first test of the suite.
    static void SetUpTestSuite() { pavu_test::await(core_module::S::load(core_module::intl::Locale("en"))); }

    void SetUp() override {
        // The server starts first, because the client below is built with its base URL.
        ASSERT_GT(server.start(), 0);
        ASSERT_TRUE(dir.isValid());
        // The tally sits in the client as an interceptor and counts what was sent. The upgrade
        // test compares that count with what the server has received.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{tally});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        // Preferences go to a file in the temporary directory, so a login type stored by one test
        // is not there for the next.
        kv = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                dir.filePath(QStringLiteral("prefs.json")));
        kv->init();
        DI::registerSingleton<zq_storage_kit::KVStorageService>(kv);
        DI::registerSingleton<UserManager>(session);
        DI::registerSingleton<PasswordExpiryPresenter>(presenter);
        // Both listeners capture this, so their subscriptions must be cancelled before the fixture
        // is destroyed.
        tabSubscription = core_module::EventHub::on<service_module::OpenPosDesktopTabEvent>().listen(
            [this](const service_module::OpenPosDesktopTabEvent& e) { tabEvents.push_back(e.tabName); });
        passwordSubscription =
            core_module::EventHub::on<service_module::OpenPosDesktopSettingPasswordEvent>().listen(
                [this](const service_module::OpenPosDesktopSettingPasswordEvent&) { ++passwordEvents; });
        // User 42 is signed in at the start of each test, which is the id the checks on
        // expiryCheckedUserId expect.
        pavu_test::await(session->setUser(servicesSignedIn(42)));
    }

    // Listeners go first so that no late event reaches the fixture. The registrations must be
    // dropped before api.reset(), since the container holds a share of the client and the reset
    // frees it just when that share is gone. Unregistering has to tolerate a missing entry:
    // AppUpgradeBloc is registered by one test alone, and another test removes UserManager itself.
    void TearDown() override {
        tabSubscription.cancel();
        passwordSubscription.cancel();
        // Most tests create no upgrade bloc, hence the null check before it is asked whether it is
        // closed.
        if (upgrade && !upgrade->isClosed()) upgrade->close();
        upgrade.reset();
        DI::unregister<AppUpgradeBloc>();
        DI::unregister<PasswordExpiryPresenter>();
        DI::unregister<UserManager>();
        DI::unregister<zq_storage_kit::KVStorageService>();
        DI::unregister<zq_http_kit::ApiService>();
        api.reset();  // its idle connection would hold the server's stop
        server.stop();
    }

    // No number removes the key altogether, which is a different case from storing 0: the first is
    // an absent login type, the second an unknown one.
    void storeLoginType(std::optional<qint64> number) {
        if (number)
            pavu_test::await(
                kv->setValue(QStringLiteral("login_type"), QVariant::fromValue<qint64>(*number)));
        else
            pavu_test::await(kv->remove(QStringLiteral("login_type")));
    }

    // Plants a successful reply for the expiry path, using the server's fault mechanism although
    // nothing fails. All earlier faults are cleared first, so a later call replaces the answer
    // instead of adding to it. The clearing covers other paths too, so a test that needs a second
    // fault must add it after this call.
    void answerExpiry(const nlohmann::json& info) {
        server.clearFaults();
        devserver::Fault fault;
        fault.path = kExpiryPath;
        fault.body = nlohmann::json{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
        server.addFault(fault);
    }

    // Counts exact path matches over everything the server has received since it started, so
    // repeated checks are compared by difference and not by a fixed number.
    std::size_t requestsOf(const char* path) const {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            if (r.path == path) ++n;
        return n;
    }

    devserver::DevServer server;
    QTemporaryDir dir;
    std::shared_ptr<zq_http_kit::testing::RequestTally> tally =
        std::make_shared<zq_http_kit::testing::RequestTally>();
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_storage_kit::KVStorageService> kv;
    std::shared_ptr<UserManager> session = std::make_shared<UserManager>();
    std::shared_ptr<RecordingExpiryPresenter> presenter = std::make_shared<RecordingExpiryPresenter>();
    // Time moves just when a test calls advance(), so delays are checked to the millisecond
    // without real waiting.
    zq_extensions_kit::ManualTimers timers;
    std::shared_ptr<AppUpgradeBloc> upgrade;
    core_module::StreamSubscription tabSubscription;
    core_module::StreamSubscription passwordSubscription;
    std::vector<QString> tabEvents;
    int passwordEvents = 0;
};

// The 5 here reappears in the expected text below, so the two have to be changed together.
const nlohmann::json kExpireSoonInFive = {{"passwordExpireSoon", true}, {"passwordRemainingDays", 5}};
const QString kExpireSoonTitle = QStringLiteral("Password Expiring Soon");
const QString kExpireSoonInFiveText =
    QStringLiteral("Your password will expire in 5 day(s). Please change it in time.");

// The server's answer would justify a reminder in every case, so the stored login type is the one
// thing that decides. Type 1 shows the dialog; 2, 0, 7 and a missing value do not.
TEST_F(UserServicesTest, OnlyAPasswordOrTokenSignInIsReminded) {
    struct Case {
        const char* name;
        std::optional<qint64> stored;
        bool shown;
    };
    const Case cases[] = {
        {"password or token", 1, true}, {"third party", 2, false},      {"absent", std::nullopt, false},
        {"unknown", 0, false},          {"no type's number", 7, false},
    };
    answerExpiry(kExpireSoonInFive);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->shown.clear();
        storeLoginType(c.stored);
        // A new service for each case, because a service remembers the user it has reminded. With
        // a shared one, the first case would leave 42 behind and the later cases would be stopped
        // by that memory instead of by their login type.
        UserOpenServiceImpl service({.timers = timers.factory()});
        pavu_test::await(service.checkPasswordExpiry());
        if (c.shown) {
            EXPECT_EQ(presenter->shown,
                      (std::vector<ShownDialog>{{false, kExpireSoonTitle, kExpireSoonInFiveText}}));
            // The user is remembered when a dialog was shown. In the other branch the id stays
            // empty, so a later check may still ask.
            EXPECT_EQ(service.expiryCheckedUserId(), std::optional<qint64>(42));
        } else {
            EXPECT_TRUE(presenter->shown.empty());
            EXPECT_EQ(service.expiryCheckedUserId(), std::nullopt);
        }
    }
}

// The rows fix the order of precedence: a forced change comes first, then an expired password,
// then one expiring soon. With forced, expired and 3 overdue days together, the forced dialog
// appears under the "Password Expired" title and the 3 is not mentioned. Forced without expired
// gives the initial-password texts instead.
TEST_F(UserServicesTest, TheAnswerChoosesTheDialogTitleAndMessage) {
    const QString expiredTitle = QStringLiteral("Password Expired");
    const QString initialTitle = QStringLiteral("Change Initial Password");
    const QString initialText =
        QStringLiteral("You are logging in for the first time. Please change your initial password.");
    const QString expiredText = QStringLiteral(
        "Your password has expired. For account security, you must change your password before continuing.");
    // Builds the expected reminder for a number of days: overdue(12) reads "expired 12 day(s)
    // ago". A reply without the count is expected to read as 0 days.
    const auto overdue = [](int days) {
        return QStringLiteral(
                   "Your password expired %1 day(s) ago. It is recommended to change your password to "
                   "ensure account security.")
            .arg(days);
    };
    struct Case {
        const char* name;
        // A null JSON value is not the same as none: it is sent as a successful reply whose info
        // is null, while none takes the failure branch below.
        std::optional<nlohmann::json> info;  // none: the request fails
        std::string failure;                 // "status": HTTP 500, "code": a refused envelope
        std::optional<ShownDialog> shown;
    };
    const std::vector<Case> cases = {
        {"expiring soon", kExpireSoonInFive, "", ShownDialog{false, kExpireSoonTitle, kExpireSoonInFiveText}},
        {"expiring soon without days", nlohmann::json{{"passwordExpireSoon", true}}, "",
         ShownDialog{false, kExpireSoonTitle,
                     QStringLiteral("Your password will expire in 0 day(s). Please change it in time.")}},
        {"initial password", nlohmann::json{{"forceChangePassword", true}}, "",
         ShownDialog{true, initialTitle, initialText}},
        {"expired and forced: the forced dialog, not the overdue reminder",
         nlohmann::json{{"forceChangePassword", true}, {"passwordExpired", true}, {"passwordOverdueDays", 3}},
         "", ShownDialog{true, expiredTitle, expiredText}},
        {"expired, not forced", nlohmann::json{{"passwordExpired", true}, {"passwordOverdueDays", 12}}, "",
         ShownDialog{false, expiredTitle, overdue(12)}},
        {"expired without days", nlohmann::json{{"passwordExpired", true}}, "",
         ShownDialog{false, expiredTitle, overdue(0)}},
        {"expired wins over expiring soon",
         nlohmann::json{{"passwordExpired", true}, {"passwordExpireSoon", true}, {"passwordOverdueDays", 2}},
         "", ShownDialog{false, expiredTitle, overdue(2)}},
        {"nothing to remind", nlohmann::json{{"passwordExpireSoon", false}, {"passwordExpired", false}}, "",
         std::nullopt},
        {"an empty answer", nlohmann::json(nullptr), "", std::nullopt},
        {"a refused request", std::nullopt, "code", std::nullopt},
        {"a failed request", std::nullopt, "status", std::nullopt},
    };
    storeLoginType(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->shown.clear();
        if (c.info) {
            answerExpiry(*c.info);
        } else {
            server.clearFaults();
            devserver::Fault fault;
            fault.path = kExpiryPath;
            // The two failures differ in level. "status" breaks the HTTP exchange itself, whereas
            // "code" delivers a readable envelope whose code is not the "1" of a success. Neither
            // may show a dialog.
            if (c.failure == "status")
                fault.status = 500;
            else
                fault.body = R"({"code":"500100","message":"refused","info":null})";
            server.addFault(fault);
        }
        // Again a new service per row, or the first dialog for user 42 would silence all the rows
        // after it.
        UserOpenServiceImpl service({.timers = timers.factory()});
        pavu_test::await(service.checkPasswordExpiry());
        if (c.shown) {
            EXPECT_EQ(presenter->shown, std::vector<ShownDialog>{*c.shown});
        } else {
            EXPECT_TRUE(presenter->shown.empty());
            EXPECT_EQ(service.expiryCheckedUserId(), std::nullopt);  // asked again at the next trigger
        }
    }
    // All rows share this clock, and 1000 ms is well past the half second that "Change Now" waits,
    // so a settings event wrongly scheduled by a row would be due by now.
    timers.advance(1000);
    pavu_test::drainPostedEvents();   // the bus delivers through the event loop
    EXPECT_EQ(tabEvents.size(), 0u);  // the recording presenter answered "Later"
    EXPECT_EQ(passwordEvents, 0);
}

// One service is kept for the whole test, as the memory under test lives in it. The number of
// dialogs goes 0, 1, 1, 2, 3: nothing to remind, first reminder, repeat suppressed, user 43, and
// user 43 after signing in again.
TEST_F(UserServicesTest, RemindsOncePerUserAndSignIn) {
    storeLoginType(1);
    answerExpiry(nlohmann::json{{"passwordExpireSoon", false}});
    UserOpenServiceImpl service({.timers = timers.factory()});
    pavu_test::await(service.checkPasswordExpiry());
    EXPECT_TRUE(presenter->shown.empty());

    // nothing was shown, so the next trigger asks again
    answerExpiry(kExpireSoonInFive);
    pavu_test::await(service.checkPasswordExpiry());
    ASSERT_EQ(presenter->shown.size(), 1u);

    // Two requests have been made by now. Taking the count first lets the next check prove that
    // the repeat sent none, and not merely that no dialog appeared.
    const std::size_t asked = requestsOf(kExpiryPath);
    pavu_test::await(service.checkPasswordExpiry());
    EXPECT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(requestsOf(kExpiryPath), asked);  // stopped before asking

    // another user of the same run is asked
    pavu_test::await(session->setUser(servicesSignedIn(43)));
    // The service still remembers 42 while the session now holds 43, so the ids differ and the
    // check goes ahead.
    pavu_test::await(service.checkPasswordExpiry());
    EXPECT_EQ(presenter->shown.size(), 2u);

    // Logging out clears the remembered id. Without that, the same user signing in again below
    // would get no reminder.
    pavu_test::await(service.logoutCurrentUser());
    EXPECT_EQ(service.expiryCheckedUserId(), std::nullopt);
    pavu_test::await(session->setUser(servicesSignedIn(43)));
    // The login type is written again so that the check does not depend on what the logout left in
    // storage.
    storeLoginType(1);
    pavu_test::await(service.checkPasswordExpiry());
    EXPECT_EQ(presenter->shown.size(), 3u);
}

// The version reply is held back to keep an upgrade check running while the expiry check starts.
// The expiry check must then send nothing until the upgrade check is over.
TEST_F(UserServicesTest, WaitsForARunningUpgradeCheck) {
    storeLoginType(1);
    answerExpiry(kExpireSoonInFive);
    // This fault has to follow answerExpiry, which clears every fault on the server.
    devserver::Fault held;
    held.path = kVersionPath;
    held.hold = true;
    held.body = R"({"code":"1","message":"success","info":null})";
    server.addFault(held);
    AppUpgradeBloc::Params params;
    params.storage = kv;
    params.buildNumber = QStringLiteral("86");
    params.timers = timers.factory();
    upgrade = std::make_shared<AppUpgradeBloc>(params);
    // The service is not given the bloc directly, so it must be registered before the expiry check
    // starts.
    DI::registerSingleton<AppUpgradeBloc>(upgrade);

    // The task is kept and awaited further down. Awaiting it here would never finish, because its
    // reply is still held.
    auto upgradeCheck = upgrade->checkUpdateSilently();
    // Once the version request has reached the server, the upgrade check is certain to be in
    // progress. The nested loop keeps events running so that the client can send it.
    ASSERT_TRUE(waitInNestedLoop([&] { return requestsOf(kVersionPath) > 0; }));
    // A precondition of the test: without a pending completer there would be no running check to
    // wait for, and the zero counts below would prove nothing.
    ASSERT_TRUE(upgrade->checkCompleter());

    UserOpenServiceImpl service({.timers = timers.factory()});
    auto expiry = service.checkPasswordExpiry();
    // Gives the expiry check a chance to run on, so that one which failed to wait would send its
    // request now and be caught.
    pavu_test::drainPostedEvents();
    // every request sent so far has reached the server: one of the expiry check would be there
    ASSERT_TRUE(waitInNestedLoop([&] { return server.requests().size() >= std::size_t(tally->sent); }));
    EXPECT_EQ(requestsOf(kExpiryPath), 0u);
    EXPECT_TRUE(presenter->shown.empty());

    // The released reply has a null info, which lets the upgrade check end without an offer.
    // Release must come before both awaits, since the expiry task depends on the upgrade task, and
    // that one on this reply.
    server.releaseHeld();
    pavu_test::await(std::move(upgradeCheck));
    pavu_test::await(std::move(expiry));
    EXPECT_EQ(presenter->shown.size(), 1u);
}

// Follows the two events along the hand-moved clock: the tab at 0 ms, nothing more at 499 ms, the
// password settings at 500 ms.
TEST_F(UserServicesTest, ChangeNowOpensThePasswordSettingsHalfASecondAfterTheTab) {
    storeLoginType(1);
    answerExpiry(kExpireSoonInFive);
    presenter->changeNow = true;
    UserOpenServiceImpl service({.timers = timers.factory()});
    // Not awaited yet, because the check stays suspended until the clock is advanced and an await
    // here would hang.
    auto check = service.checkPasswordExpiry();
    ASSERT_TRUE(waitInNestedLoop([&] { return !tabEvents.empty(); }));
    EXPECT_EQ(tabEvents, std::vector<QString>{QStringLiteral("SettingTab")});
    EXPECT_EQ(passwordEvents, 0);
    // The check is still in its delay after the tab event, so its caller does not get control back
    // before the second event is due.
    EXPECT_FALSE(check.isReady());

    // the bus delivers through the event loop
    timers.advance(499);
    // Draining before the count is read matters: an event fired too early would otherwise sit in
    // the queue and go unnoticed.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(passwordEvents, 0);
    // 499 + 1 reaches exactly 500 ms, which together with the check above pins the delay from both
    // sides.
    timers.advance(1);
    EXPECT_TRUE(waitInNestedLoop([&] { return passwordEvents == 1; }));
    pavu_test::await(std::move(check));
    EXPECT_EQ(tabEvents.size(), 1u);
}

// The presenter is set to "Change Now" on purpose, the answer that opens the settings after a
// reminder, to show that it counts for nothing after a forced dialog.
TEST_F(UserServicesTest, AForcedChangeFiresNoSettingsEvents) {
    storeLoginType(1);
    answerExpiry(nlohmann::json{{"forceChangePassword", true}, {"passwordExpired", true}});
    presenter->changeNow = true;
    UserOpenServiceImpl service({.timers = timers.factory()});
    pavu_test::await(service.checkPasswordExpiry());
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_TRUE(presenter->shown[0].forced);
    timers.advance(1000);
    pavu_test::drainPostedEvents();  // the bus delivers through the event loop
    EXPECT_TRUE(tabEvents.empty());
    EXPECT_EQ(passwordEvents, 0);
}

// First the conversions: an empty JSON object must equal a default-constructed value, and a lone
// id must survive. Then the getters, with less and less behind them: a user without info, an empty
// info, and no session at all.
TEST_F(UserServicesTest, AbsentFieldsGiveZeroAndEmptyTexts) {
    EXPECT_EQ(toOpenCompany(data_module::CompanyEntity::fromJson(nlohmann::ordered_json::object())),
              service_module::OpenCompany{});
    EXPECT_EQ(toOpenCompany(data_module::CompanyEntity::fromJson(nlohmann::ordered_json{{"id", "c-7"}})).id,
              QStringLiteral("c-7"));
    EXPECT_EQ(toOpenCountry(data_module::CountryEntity::fromJson(nlohmann::ordered_json::object())),
              service_module::OpenCountry{});
    // The four values pass through unchanged, with the id as a number and the dialling code
    // keeping its plus sign.
    const auto kenya = toOpenCountry(data_module::CountryEntity::fromJson(nlohmann::ordered_json{
        {"id", 110}, {"name", "Kenya"}, {"countryCode", "KE"}, {"mobileCode", "+254"}}));
    EXPECT_EQ(kenya, (service_module::OpenCountry{110, QStringLiteral("Kenya"), QStringLiteral("KE"),
                                                  QStringLiteral("+254")}));

    UserOpenServiceImpl service;
    EXPECT_EQ(service.salesmanId(), QString());
    EXPECT_EQ(service.phoneNumber(), QString());
    pavu_test::await(session->setUserInfo(data_module::UserInfoEntity{}));
    EXPECT_EQ(service.salesmanId(), QString());
    EXPECT_EQ(service.phoneNumber(), QString());
    // The fixture's session object still holds user 42, but the service can no longer find it
    // through the container, so userId() falls back to 0.
    DI::unregister<UserManager>();
    EXPECT_EQ(service.salesmanId(), QString());
    EXPECT_EQ(service.phoneNumber(), QString());
    EXPECT_EQ(service.userId(), 0);
}

// The first call gets the dev server's own list, the second a planted refusal. The result is right
// with the companies or left with a text.
TEST_F(UserServicesTest, TheCompanyListGivesTheCompanyIdsOrTheRefusal) {
    UserOpenServiceImpl service;
    const auto listed = pavu_test::await(service.userCompanies());
    ASSERT_TRUE(listed.isRight());
    // An ASSERT, because the next lines index both entries.
    ASSERT_EQ(listed.right().size(), 2u);
    EXPECT_EQ(listed.right()[0].id, QStringLiteral("1870"));
    EXPECT_EQ(listed.right()[1].id, QStringLiteral("1871"));

    server.clearFaults();
    devserver::Fault refusal;
    refusal.path = "/api/user/company/listCompany";
    refusal.body = nlohmann::json{{"code", "100403"}, {"message", "No company for this account"}}.dump();
    server.addFault(refusal);
    const auto refused = pavu_test::await(service.userCompanies());
    ASSERT_TRUE(refused.isLeft());
    // The caller receives the server's message and not the code 100403.
    EXPECT_EQ(refused.left(), QStringLiteral("No company for this account"));
}

}  // namespace
}  // namespace user_module
