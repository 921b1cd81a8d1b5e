// The version check against tools/devserver: when the dialog is shown, what is remembered across
// runs, the patch hand-off, the query, and the failures with their one pending retry.
#include "upgrade_fixture.h"

#include "core_base/generated/l10n/l10n.h"
#include "user_module/src/application/upgrade_version/upgrade_rules.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/service/user_open_service_impl.h"

namespace user_module::upgrade_test {
namespace {

class AppUpgradeCheckTest : public UpgradeFixture {
protected:
    static void SetUpTestSuite() { pavu_test::await(core_module::S::load(core_module::intl::Locale("en"))); }
};

TEST(UpgradeRulesTest, InstalledNumberIsTheLargerOfBuildAndRunnerWithOneForNoNumber) {
    struct Case {
        const char* build;
        std::optional<int> runner;
        int installed;
    };
    const Case cases[] = {
        {"86", std::nullopt, 86},
        {"86", 90, 90},
        {"86", 12, 86},
        {"abc", std::nullopt, 1},
        {"", 0, 1},
        {"abc", 5, 5},
        {"8a", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        EXPECT_EQ(installedBuildNumber(QString::fromLatin1(c.build), c.runner), c.installed);
    }
}

TEST(UpgradeRulesTest, PercentIsCutAndVersionTextNeverShowsNull) {
    EXPECT_EQ(upgradePercentText(0.999), QStringLiteral("99%"));
    EXPECT_EQ(upgradePercentText(1.0), QStringLiteral("100%"));
    EXPECT_EQ(upgradePercentText(0.001), QStringLiteral("0%"));
    EXPECT_EQ(upgradePercentText(0.29), QStringLiteral("29%"));
    data_module::UpgradeEntity offer;
    EXPECT_EQ(upgradeVersionText(offer), QStringLiteral("v"));
    offer.versionName = "1.7.0";
    EXPECT_EQ(upgradeVersionText(offer), QStringLiteral("v1.7.0"));
}

TEST(UpgradeRulesTest, ProgressIsCappedAndAbsentWithoutLength) {
    EXPECT_EQ(downloadProgress(50, 100), 0.5);
    EXPECT_EQ(downloadProgress(100, 100), kUpgradeProgressCap);
    EXPECT_EQ(downloadProgress(150, 100), kUpgradeProgressCap);
    EXPECT_EQ(downloadProgress(50, 0), std::nullopt);
    EXPECT_EQ(downloadProgress(50, -1), std::nullopt);
}

TEST_F(AppUpgradeCheckTest, DialogFollowsVersionsForcedFlagFrequencyAndManual) {
    struct Case {
        const char* name;
        int installed;
        int forced;
        int frequency;
        bool manual;
        bool emitted;
        bool dialog;
    };
    const Case cases[] = {
        {"equal", 87, 2, 1, false, false, false},
        {"installed above", 90, 2, 1, true, false, false},
        {"forced 2", 86, 2, 0, false, true, true},
        {"optional, once per pair", 86, 1, 1, false, true, true},
        {"optional, once per run", 86, 1, 2, false, true, true},
        {"optional, no frequency", 86, 1, 0, false, true, false},
        {"optional, no frequency, manual", 86, 1, 0, true, true, true},
        {"not offered as dialog", 86, 0, 1, false, true, false},
        {"not offered as dialog, manual", 86, 0, 1, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath(QStringLiteral("prefs.json")));
        buildNumber = QString::number(c.installed);
        newRun();
        offer(newerOffer(c.forced, c.frequency));
        check({.manual = c.manual});
        EXPECT_EQ(!states.empty(), c.emitted);
        if (!states.empty()) {
            EXPECT_EQ(states.back().upgradeEntity.versionCode, 87);
        }
        EXPECT_EQ(dialogRoutes(), c.dialog ? 1u : 0u);
        if (dialogRoutes()) closeDialog();
        EXPECT_FALSE(bloc->checkCompleter());
    }
}

TEST_F(AppUpgradeCheckTest, LatestVersionIsToastedOnlyWhenAsked) {
    buildNumber = QStringLiteral("87");
    newRun();
    offer(newerOffer(2, 1));
    check({});
    EXPECT_EQ(upgradeToastText(), QString());
    check({.manual = true, .toastResult = true});
    EXPECT_EQ(upgradeToastText(), kLatestVersionText);
    EXPECT_TRUE(states.empty());
}

TEST_F(AppUpgradeCheckTest, OncePerPairReminderSurvivesARestartButNotAManualCheck) {
    newRun();
    offer(newerOffer(1, 1));
    check({});
    ASSERT_EQ(dialogRoutes(), 1u);
    closeDialog();
    EXPECT_EQ(pavu_test::await(openStorage()->get<qint64>(QStringLiteral("86_87"))),
              std::optional<qint64>(1));

    newRun();
    check({});
    EXPECT_EQ(dialogRoutes(), 0u);
    check({.manual = true});
    EXPECT_EQ(dialogRoutes(), 1u);
    closeDialog();

    // another offered version is another pair
    offer(newerOffer(1, 1, 88));
    check({});
    EXPECT_EQ(dialogRoutes(), 1u);
}

TEST_F(AppUpgradeCheckTest, OncePerRunFrequencyCountsEveryDialogOfTheRun) {
    newRun();
    offer(newerOffer(1, 2));
    check({});
    ASSERT_EQ(dialogRoutes(), 1u);
    closeDialog();
    check({});
    EXPECT_EQ(dialogRoutes(), 0u);

    newRun();
    offer(newerOffer(2, 0));
    check({});
    ASSERT_EQ(dialogRoutes(), 1u);
    closeDialog();
    offer(newerOffer(1, 2));
    check({});
    EXPECT_EQ(dialogRoutes(), 0u);
    EXPECT_EQ(bloc->dialogShownCount(), 1);
}

TEST_F(AppUpgradeCheckTest, OverlappingChecksNeverShowASecondDialog) {
    newRun();
    offer(newerOffer(2, 0));
    check({});
    ASSERT_EQ(dialogRoutes(), 1u);
    // a second check ends while the first one's dialog is open; it must not lower the guard
    check({});
    EXPECT_EQ(dialogRoutes(), 1u);
    check({});
    EXPECT_EQ(dialogRoutes(), 1u);
    EXPECT_TRUE(bloc->dialogShowing());
    closeDialog();
    EXPECT_FALSE(bloc->dialogShowing());
    check({});
    EXPECT_EQ(dialogRoutes(), 1u);
}

TEST_F(AppUpgradeCheckTest, NewerOfferWithoutInstallerOnlyHandsThePatchOver) {
    newRun();
    auto info = newerOffer(2, 1);
    info.erase("downloadUrl");
    info["diffFile"] = "http://127.0.0.1:1/patch87.bin";
    info["diffFileMd5"] = "aa11";
    info["afterPatchFileMd5"] = "bb22";
    offer(info);
    check({.manual = true});
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(dialogRoutes(), 0u);
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].newMd5, QStringLiteral("bb22"));
    EXPECT_EQ(patches[0].url, QStringLiteral("http://127.0.0.1:1/patch87.bin"));
    EXPECT_EQ(patches[0].patchMd5, QStringLiteral("aa11"));
    EXPECT_EQ(patches[0].versionCode, 87);
}

TEST_F(AppUpgradeCheckTest, PatchIsHandedOverWhateverTheDialogDecides) {
    struct Case {
        const char* name;
        int forced;
        int installed;
        bool dialog;
    };
    const Case cases[] = {
        {"dialog shown", 2, 86, true}, {"no dialog", 0, 86, false}, {"not newer", 2, 87, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        patches.clear();
        buildNumber = QString::number(c.installed);
        newRun();
        auto info = newerOffer(c.forced, 0);
        info["diffFile"] = "p";
        info["diffFileMd5"] = "m";
        info["afterPatchFileMd5"] = "n";
        offer(info);
        check({});
        EXPECT_EQ(patches.size(), 1u);
        EXPECT_EQ(dialogRoutes(), c.dialog ? 1u : 0u);
        if (dialogRoutes()) closeDialog();
    }
    // an incomplete patch offer is not handed over
    patches.clear();
    auto info = newerOffer(0, 0);
    info["diffFile"] = "p";
    info["diffFileMd5"] = "";
    info["afterPatchFileMd5"] = "n";
    offer(info);
    check({});
    EXPECT_TRUE(patches.empty());
}

TEST_F(AppUpgradeCheckTest, QueryCarriesInstalledNumberPublisherAndUpperCasedApplication) {
    struct Case {
        const char* name;
        const char* build;
        std::optional<int> runner;
        const char* application;  // null: none chosen
        const char* versionCode;
        const char* appName;
    };
    const Case cases[] = {
        {"build number", "86", 0, nullptr, "86", "POS"},
        {"runner above", "86", 93, "Pavu erp", "93", "PAVU ERP"},
        {"runner answers nothing", "86", std::nullopt, "pos", "86", "POS"},
        {"not a number", "abc", 0, nullptr, "1", "POS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        buildNumber = QString::fromLatin1(c.build);
        runnerVersion = c.runner;
        core_module::DI::unregister<UserManager>();
        if (c.application) {
            auto users = std::make_shared<UserManager>();
            data_module::ApplicationEntity application;
            application.name = c.application;
            application.systemType = 40;
            users->setApplication(application);
            core_module::DI::registerSingleton<UserManager>(users);
        }
        newRun();
        offer(newerOffer(0, 0, 1));
        check({});
        const auto requests = checkRequestList();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].query.at("versionCode"), c.versionCode);
        EXPECT_EQ(requests[0].query.at("publisher"), "3");
        EXPECT_EQ(requests[0].query.at("appName"), c.appName);
    }
    core_module::DI::unregister<UserManager>();
}

TEST_F(AppUpgradeCheckTest, FailureToastsOnlyWhenAskedAndKeepsOneRetryPending) {
    newRun();
    failChecks("500", "server busy");
    check({});
    EXPECT_EQ(upgradeToastText(), QString());
    EXPECT_TRUE(bloc->retryPending());
    EXPECT_EQ(timers.pending(), 1u);
    // further failures while the retry waits add none (the server being away would pile them up)
    check({.manual = true, .toastResult = true});
    EXPECT_EQ(upgradeToastText(), QStringLiteral("server busy"));
    check({});
    EXPECT_EQ(timers.pending(), 1u);
    EXPECT_TRUE(states.empty());

    // the retry is a silent check of its own, which fails again and waits again
    const std::size_t before = checkRequests();
    timers.advance(AppUpgradeBloc::kRetryDelay.count() - 1);
    EXPECT_EQ(checkRequests(), before);
    timers.advance(1);
    ASSERT_TRUE(waitInNestedLoop([&] { return checkRequests() == before + 1; }));
    ASSERT_TRUE(waitInNestedLoop([&] { return timers.pending() == 1u; }));
    EXPECT_FALSE(bloc->checkCompleter() && bloc->checkCompleter()->isCompleted());

    // a successful check cancels the pending retry
    offer(newerOffer(0, 0));
    check({});
    EXPECT_FALSE(bloc->retryPending());
    EXPECT_EQ(timers.pending(), 0u);
    ASSERT_TRUE(waitInNestedLoop([&] { return !bloc->checkCompleter(); }));
}

TEST_F(AppUpgradeCheckTest, TransportFailureIsRetriedButCode900001007IsNot) {
    newRun();
    failChecks(kUpgradeNoRetryCode, "stop asking");
    check({.toastResult = true});
    EXPECT_EQ(upgradeToastText(), QStringLiteral("stop asking"));
    EXPECT_FALSE(bloc->retryPending());
    EXPECT_FALSE(bloc->checkCompleter());

    server.clearFaults();
    devserver::Fault down;
    down.path = kCheckVersionPath;
    down.status = 502;
    server.addFault(down);
    check({});
    EXPECT_TRUE(bloc->retryPending());
}

TEST_F(AppUpgradeCheckTest, SilentCheckCompletesOnlyAfterItsDialogClosed) {
    newRun();
    offer(newerOffer(2, 0));
    bool done = false;
    auto waitForCheck = [](std::shared_ptr<AppUpgradeBloc> b, bool* flag) -> QCoro::Task<> {
        co_await b->checkUpdateSilently();
        *flag = true;
    };
    auto task = waitForCheck(bloc, &done);
    ASSERT_TRUE(waitInNestedLoop([&] { return dialogRoutes() == 1u; }));
    pavu_test::drainPostedEvents();  // whatever the shown dialog set off has run
    EXPECT_FALSE(done);
    ASSERT_TRUE(bloc->checkCompleter());
    closeDialog();
    ASSERT_TRUE(waitInNestedLoop([&] { return done; }));
    EXPECT_FALSE(bloc->checkCompleter());
}

TEST_F(AppUpgradeCheckTest, ClosedBlocEndsItsSilentCheckAndItsPendingRetry) {
    newRun();
    failChecks("500", "server busy");
    check({});
    ASSERT_TRUE(bloc->retryPending());
    bloc->close();
    EXPECT_FALSE(bloc->retryPending());
    EXPECT_EQ(timers.pending(), 0u);
    pavu_test::await(bloc->checkUpdateSilently());  // would wait for ever on a dropped check
}

TEST_F(AppUpgradeCheckTest, OpenServiceStartsTheSilentCheckOfTheBlocInDI) {
    UserOpenServiceImpl service;
    pavu_test::await(service.startUpgradeCheck());  // no bloc registered: nothing to wait for
    newRun();
    offer(newerOffer(0, 0));
    pavu_test::await(service.startUpgradeCheck());
    ASSERT_TRUE(waitInNestedLoop([&] { return !states.empty(); }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(checkRequests(), 1u);
    EXPECT_EQ(states.size(), 1u);
}

}  // namespace
}  // namespace user_module::upgrade_test
