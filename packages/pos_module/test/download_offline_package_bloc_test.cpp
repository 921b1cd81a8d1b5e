// The offline package bloc against a real sync thread over database files in a temporary folder:
// its texts, the database check, the connection, the store switch, the connectivity listener and
// the guarded resource rebuild.
#include "pos_module/src/screen/download_offline_package/download_offline_package_bloc.h"

#include "pos_module/test/download_offline_package_fixture.h"

#include "core_module/src/ui/component/toast.h"
#include "pos_module/src/manager/offline_package/offline_package_download_manager.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_route.h"
#include "pos_module/src/services/pos_session_release.h"

#include <gtest/gtest.h>

namespace pos_module::testing {
namespace {

using core_module::DI;

TEST(DownloadOfflinePackageTextTest, EventsAndStateReadAsTheirClassAndFields) {
    // storeDbExists is left unset, so the expected text below also pins its default of false.
    OfflinePackageInfo info;
    info.enterpriseDbExists = true;
    info.storeId = 12;
    info.enterpriseId = 7;
    info.enterpriseDbPath = QStringLiteral("/d/7/enterprise_7.db");
    info.storeDbPath = QStringLiteral("/d/7/store_12.db");
    // The package's text is written once and put into the expected text of the events that carry
    // it, so a changed field shows up in each of them.
    const QString infoText = QStringLiteral(
        "OfflinePackageInfo(enterpriseDbExists: true, storeDbExists: false, storeId: 12, enterpriseId: 7, "
        "enterpriseDbPath: /d/7/enterprise_7.db, storeDbPath: /d/7/store_12.db)");
    struct Case {
        DownloadOfflinePackageEvent event;
        QString text;
    };
    const Case kCases[] = {
        {DownloadOfflineCheckDB{}, QStringLiteral("DownloadOfflinePackageEvent.checkDB()")},
        {DownloadOfflineDownload{info, true},
         QStringLiteral("DownloadOfflinePackageEvent.download(packageInfo: %1, focusRefresh: true)")
             .arg(infoText)},
        {DownloadOfflineUpdateStatus{DownloadOfflinePackageProgress{0.5}, info},
         QStringLiteral("DownloadOfflinePackageEvent.updateStatus(downloadStatus: "
                        "DownloadOfflinePackageProgress(progress: 0.5), packageInfo: %1)")
             .arg(infoText)},
        {DownloadOfflineDownloadSuccessfully{info},
         QStringLiteral("DownloadOfflinePackageEvent.downloadSuccessfully(packageInfo: %1)").arg(infoText)},
        {DownloadOfflineConnectDatabase{info, false},
         QStringLiteral("DownloadOfflinePackageEvent.connectDatabase(packageInfo: %1, checkUpgradeDB: false)")
             .arg(infoText)},
        {DownloadOfflineDownloadOtherPackage{},
         QStringLiteral("DownloadOfflinePackageEvent.downloadOtherPackage()")},
        {DownloadOfflineRetry{}, QStringLiteral("DownloadOfflinePackageEvent.retry()")},
        {DownloadOfflineStarted{}, QStringLiteral("DownloadOfflinePackageEvent.started()")},
        {DownloadOfflineDownloadFailure{}, QStringLiteral("DownloadOfflinePackageEvent.downloadFailure()")},
        {DownloadOfflineCancel{}, QStringLiteral("DownloadOfflinePackageEvent.cancel()")},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(core_module::toText(c.event), c.text);
        // The event is compared with a copy of itself, which shows that equality goes by value and
        // not by object.
        EXPECT_EQ(c.event, DownloadOfflinePackageEvent(c.event));
    }
    // the class counts: field-less events differ, and so do their hashes
    EXPECT_NE(DownloadOfflinePackageEvent(DownloadOfflineRetry{}),
              DownloadOfflinePackageEvent(DownloadOfflineCancel{}));
    // Neither event has a field, so the hash can differ only if the class itself goes into it.
    EXPECT_NE(DownloadOfflineRetry{}.hash(), DownloadOfflineCancel{}.hash());
    // and so do the fields
    EXPECT_NE((DownloadOfflineDownload{info, true}), (DownloadOfflineDownload{info, false}));
    EXPECT_NE((DownloadOfflineDownload{info, true}.hash()), (DownloadOfflineDownload{info, false}.hash()));
    // Two separately built events with equal fields must share a hash, as hashed containers need.
    EXPECT_EQ((DownloadOfflineConnectDatabase{info, true}.hash()),
              (DownloadOfflineConnectDatabase{info, true}.hash()));

    const DownloadOfflinePackageState failed{
        DownloadOfflinePackageFailure{DownloadOfflineFailureType::verificationFailed}};
    EXPECT_EQ(failed.toString(),
              QStringLiteral("DownloadOfflinePackageState(status: DownloadOfflinePackageFailure(failureType: "
                             "verificationFailed))"));
    // A state without arguments is the loading state. Other tests compare with it to say that the
    // status has not moved.
    EXPECT_EQ(DownloadOfflinePackageState{}.toString(),
              QStringLiteral("DownloadOfflinePackageState(status: DownloadOfflinePackageLoading)"));
    EXPECT_EQ(DownloadOfflinePackageState{}, DownloadOfflinePackageState{DownloadOfflinePackageLoading{}});
    EXPECT_NE(failed, DownloadOfflinePackageState{});
    EXPECT_NE(failed.hash(), DownloadOfflinePackageState{}.hash());

    EXPECT_EQ(DownloadOfflinePackageRouteArgs(info).toString(),
              QStringLiteral("DownloadOfflinePackageRouteArgs{key: null, packageInfo: %1}").arg(infoText));
}

TEST(DownloadOfflinePackageTextTest, PercentageIsTheBarValueCutToAWholeNumberWithinZeroAndHundred) {
    struct Case {
        DownloadOfflinePackageStatus status;
        double value;
        const char* text;
    };
    // The bar value passes through as it is, even 1.7 or -0.2; the limits apply to the text alone.
    // The text is cut and not rounded, so 0.456 reads 45% and 0.999 reads 99%, and 100% does not
    // show before the value reaches 1.
    const Case kCases[] = {
        {DownloadOfflinePackageLoading{}, 0.01, "1%"},  // a nearly empty bar while the package is prepared
        {DownloadOfflinePackageProgress{0.1}, 0.1, "10%"},
        {DownloadOfflinePackageProgress{0.456}, 0.456, "45%"},
        {DownloadOfflinePackageProgress{0.999}, 0.999, "99%"},
        {DownloadOfflinePackageProgress{1.0}, 1.0, "100%"},
        {DownloadOfflinePackageProgress{1.7}, 1.7, "100%"},
        {DownloadOfflinePackageProgress{0.0}, 0.0, "0%"},
        {DownloadOfflinePackageProgress{-0.2}, -0.2, "0%"},
        {DownloadOfflinePackageSuccessful{}, 1.0, "100%"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(downloadOfflinePackageProgressValue(c.status), c.value);
        // The text is made from the value the first function returns, so the two are tested as a
        // chain from status to label.
        EXPECT_EQ(downloadOfflinePackagePercentText(downloadOfflinePackageProgressValue(c.status)),
                  QString::fromLatin1(c.text));
    }
}

// Adds nothing to the fixture, which brings the folders, the sync thread, the download list and
// the recorded requests and log lines. The name of its own groups these cases.
class DownloadOfflinePackageBlocTest : public DownloadOfflinePackageFixture {};

TEST_F(DownloadOfflinePackageBlocTest, BothFilesPresentConnectWithTheUpgradeCheckAndAnnounceItOnce) {
    makeDatabaseFiles(kOfflineStoreA);
    // Forgets the requests made while the fixture and the files were set up, so the list compared
    // below starts with the bloc's own.
    requests->clear();
    auto bloc = makeBloc();
    bloc->add(DownloadOfflineCheckDB{});
    // The announcement is the last step of the connection, so once it arrives the log and the
    // requests below are complete.
    ASSERT_TRUE(spinUntil([&] { return connectedEvents.count() == 1; }));
    EXPECT_TRUE(storeDatabaseConnected());
    EXPECT_TRUE(downloads.running().empty());
    // With both files there, the check goes straight to the connection: no download starts, and
    // the state is still the initial loading one.
    EXPECT_EQ(bloc->state(), DownloadOfflinePackageState{});  // the status is left as it was
    EXPECT_EQ(bloc->handledStoreId(), kOfflineStoreA);

    const auto info = localPackageInfo(kOfflineEnterprise, kOfflineStoreA, folders);
    // The log shows the path in order: the attempt with the bloc's store beside the package's, the
    // upgrade check being asked for, three sync times that are null in a new database, the check's
    // answer of no upgrade, and the announcement. The comparison covers the whole list, so an
    // extra or swapped step fails as well.
    const QStringList expected{
        QStringLiteral(
            "尝试连接门店数据库: _storeId[12], storeId[12], enterpriseId[7], enterpriseDbPath[%1], "
            "storeDbPath[%2]")
            .arg(info.enterpriseDbPath, info.storeDbPath),
        QStringLiteral("是否需要检查升级数据库[true]"),
        QStringLiteral("serialSyncTime[null]"),
        QStringLiteral("goodsSyncTime[null]"),
        QStringLiteral("memberSyncTime[null]"),
        QStringLiteral("是否需要检查升级数据库结果[false]"),
        QStringLiteral("分发连接数据库成功事件"),
    };
    EXPECT_EQ(bloc_lines(), expected);
    // the sync worker was asked one step after the other
    EXPECT_EQ(std::vector<std::string>(
                  requests->begin(), requests->begin() + std::min<std::ptrdiff_t>(4, std::ssize(*requests))),
              (std::vector<std::string>{"InitStoreDbMessage", "GetStoreGoodsSerialSyncTimeMessage",
                                        "GetStoreGoodsSyncTimeMessage", "GetMemberSyncTimeMessage"}));
    // A second announcement might still be queued, so it gets its turn before the count is taken
    // again.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(connectedEvents.count(), 1);
}

TEST_F(DownloadOfflinePackageBlocTest, MissingFilesStartADownloadForWhatIsMissing) {
    struct Case {
        const char* name;
        bool enterpriseFile;
        bool includeEnterprise;
    };
    // The enterprise database is shared by the stores of one enterprise, so it is fetched only
    // where it is missing. The second row expects a download of the store's file alone.
    const Case kCases[] = {
        {"nothing on disk: both databases", false, true},
        {"only the store database missing: the store alone", true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Files left by the row before would change what counts as missing.
        removeDatabaseFiles();
        if (c.enterpriseFile) makeDatabaseFiles(kOfflineStoreB);  // the enterprise's, and another store's
        auto bloc = makeBloc();
        bloc->add(DownloadOfflineCheckDB{});
        ASSERT_TRUE(spinUntil([&] { return !downloads.running().empty(); }));
        // This refers to an entry of the running list, so it is used only before the disconnect
        // further down empties that list.
        const auto& downloader = downloads.running().front();
        EXPECT_EQ(downloader->includeEnterprise(), c.includeEnterprise);
        EXPECT_FALSE(downloader->forceRefresh());
        EXPECT_EQ(downloader->storeId(), kOfflineStoreA);
        EXPECT_EQ(downloader->enterpriseId(), kOfflineEnterprise);
        EXPECT_EQ(bloc->state(), DownloadOfflinePackageState{DownloadOfflinePackageLoading{}});
        // Ends the download of this row. Otherwise the wait for a running download in the next row
        // could be met by this one.
        await(bloc->disconnectDatabase());
        EXPECT_TRUE(downloads.running().empty());
        bloc->close();
    }
    // No package arrived in either row, so nothing may have been announced as connected.
    EXPECT_EQ(connectedEvents.count(), 0);
}

// A store switch while a package is on its way: the downloads end with cancel, the store database
// is closed, and a success of the old store that still arrives connects nothing.
TEST_F(DownloadOfflinePackageBlocTest, DisconnectDuringADownloadCancelsItAndDropsTheOldStoresPackage) {
    // Store B is open while the bloc fetches a package for store A. The disconnect therefore has
    // both an open database and a running download to deal with.
    makeDatabaseFiles(kOfflineStoreB);
    connectDatabases(kOfflineStoreB);
    ASSERT_TRUE(storeDatabaseConnected());
    auto bloc = makeBloc();
    bloc->add(DownloadOfflineCheckDB{});
    ASSERT_TRUE(spinUntil([&] { return !downloads.running().empty(); }));
    std::vector<DownloadOfflinePackageStatus> seen;
    // The listener has to be attached before the disconnect, because afterwards the downloader can
    // no longer be reached through the running list.
    auto listening = downloads.running().front()->statusStream().listen(
        [&](const DownloadOfflinePackageStatus& status) { seen.push_back(status); });

    await(bloc->disconnectDatabase());
    EXPECT_FALSE(bloc->handledStoreId());
    EXPECT_TRUE(downloads.running().empty());
    // The status may come through the event loop after the disconnect has finished, so the test
    // waits for it before reading the last one.
    ASSERT_TRUE(spinUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), DownloadOfflinePackageStatus(
                               DownloadOfflinePackageFailure{DownloadOfflineFailureType::cancel}));
    // The downloads belonged to store A, yet the open database of store B is closed as well: the
    // disconnect is not tied to the store being fetched.
    EXPECT_FALSE(storeDatabaseConnected());
    EXPECT_EQ(bloc_lines().back(), QStringLiteral("断开数据库"));
    listening.cancel();

    // the old store's package is reported as finished after all
    makeDatabaseFiles(kOfflineStoreA);
    // Opening store B above has already sent this message, so later counts are compared with this
    // number and not with zero.
    const int opened = countOf("InitStoreDbMessage");
    const auto old = localPackageInfo(kOfflineEnterprise, kOfflineStoreA, folders);
    // The success is handed straight to the bloc, as if it had been on its way during the switch.
    // The files of store A are on disk, so a missing file cannot be what keeps the connection from
    // being made.
    bloc->add(DownloadOfflineUpdateStatus{DownloadOfflinePackageSuccessful{}, old});
    // The logged attempt, with no store handled by the bloc, proves that the late success was
    // dealt with. Without this wait the checks below could pass simply because nothing had
    // happened yet.
    ASSERT_TRUE(spinUntil([&] { return bloc_lines().contains(connectAttemptLine(old, std::nullopt)); }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(connectedEvents.count(), 0);
    EXPECT_FALSE(storeDatabaseConnected());
    EXPECT_EQ(countOf("InitStoreDbMessage"), opened);  // only the test's own
}

TEST_F(DownloadOfflinePackageBlocTest, ADatabaseThatDoesNotOpenIsNotAnnounced) {
    makeDatabaseFiles(kOfflineStoreA);
    connectDatabases(kOfflineStoreA);  // a second pair cannot be registered over it
    auto bloc = makeBloc();
    bloc->add(DownloadOfflineCheckDB{});
    // The failed opening is reported through the state, so the failure status marks the end of the
    // attempt.
    ASSERT_TRUE(spinUntil(
        [&] { return std::holds_alternative<DownloadOfflinePackageFailure>(bloc->state().status); }));
    // Gives a wrong announcement time to arrive before its absence is checked.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(connectedEvents.count(), 0);
    EXPECT_FALSE(bloc_lines().contains(QStringLiteral("分发连接数据库成功事件")));
}

// Coming back online re-runs the check only while the status is a failure and the background sync
// is not running.
TEST_F(DownloadOfflinePackageBlocTest, RegainedConnectivityChecksAgainOnlyAfterAFailureWithoutSync) {
    makeDatabaseFiles(kOfflineStoreA);
    requests->clear();
    auto bloc = makeBloc();
    const auto info = localPackageInfo(kOfflineEnterprise, kOfflineStoreA, folders);
    // Puts the bloc into the failure status without a real download that fails. The event is only
    // queued here; it is handled once the loop turns.
    const auto fail = [&] {
        bloc->add(DownloadOfflineUpdateStatus{
            DownloadOfflinePackageFailure{DownloadOfflineFailureType::downloadFailed}, info});
    };

    // online again while loading: nothing
    goOffline();
    goOnline();
    // Each change of the connection asks the worker once whether it is running, so going offline
    // and online makes two questions. Waiting for both shows that the listener has seen the
    // changes.
    ASSERT_TRUE(spinUntil([&] { return countOf("GetWorkManagerWorking") == 2; }));
    // The question may be counted before its answer has been acted on. The round trip lets a check
    // that should not start show itself before the count below.
    roundTrip();
    EXPECT_EQ(countOf("InitStoreDbMessage"), 0);

    // a failure, no sync running: the check connects the files that are there, once
    fail();
    goOffline();
    goOnline();
    // Now the status is a failure and no sync runs, so the check finds the files of store A and
    // connects them.
    ASSERT_TRUE(spinUntil([&] { return connectedEvents.count() == 1; }));
    roundTrip();
    EXPECT_EQ(countOf("InitStoreDbMessage"), 1);

    // a failure while the worker manager runs: nothing
    startSync();
    // The failure is set again, so the running sync is the one thing that can hold the check back
    // in this part.
    fail();
    // Earlier parts have asked as well, so the wait below counts two more questions from here.
    const int asked = countOf("GetWorkManagerWorking");
    goOffline();
    goOnline();
    ASSERT_TRUE(spinUntil([&] { return countOf("GetWorkManagerWorking") == asked + 2; }));
    roundTrip();
    // Still the one opening from the second part: the running sync kept the check from starting.
    EXPECT_EQ(countOf("InitStoreDbMessage"), 1);
    EXPECT_EQ(connectedEvents.count(), 1);
    EXPECT_TRUE(std::holds_alternative<DownloadOfflinePackageFailure>(bloc->state().status));
}

// The forced rebuild replaces the enterprise database: it must not start while members saved at
// the counter wait for upload.
TEST_F(DownloadOfflinePackageBlocTest, ResourceRebuildWaitsForMembersNotUploadedYet) {
    makeDatabaseFiles(kOfflineStoreA);
    connectDatabases(kOfflineStoreA);
    // The waiting member is saved for company 1870, the one the refusal below goes by. The later
    // change to 1871 leaves this member where it is.
    saveCounterMember("1870");
    requests->clear();
    auto bloc = makeBloc();
    // The refusal comes before anything is touched: the checks below find the database open, no
    // download, the sync schedule not stopped and the state unchanged.
    EXPECT_FALSE(await(bloc->updateResourceLibrary()));
    // The refusal is also shown to the user, since nothing else on the screen would change.
    ASSERT_TRUE(core_module::detail::currentToast());
    EXPECT_TRUE(storeDatabaseConnected());
    EXPECT_TRUE(downloads.running().empty());
    EXPECT_EQ(countOf("CloseStoreDbMessage"), 0);
    EXPECT_EQ(countOf("StopSchedulingSyncDataMessage"), 0);
    EXPECT_EQ(bloc->state(), DownloadOfflinePackageState{});

    // another company's waiting members are no loss to this one
    userStub->companyId = QStringLiteral("1871");
    // The same member still waits, but it belongs to another company than the signed-in one, so
    // the count that matters is zero and the rebuild goes ahead.
    ASSERT_TRUE(await(bloc->updateResourceLibrary()));
    EXPECT_FALSE(storeDatabaseConnected());
    ASSERT_EQ(downloads.running().size(), 1u);
    // Both flags are needed: without the forced refresh files already on disk could be kept, and
    // without the enterprise part the database to be rebuilt would be left out.
    EXPECT_TRUE(downloads.running().front()->forceRefresh());
    EXPECT_TRUE(downloads.running().front()->includeEnterprise());
    EXPECT_EQ(countOf("StopSchedulingSyncDataMessage"), 1);
    // The rebuild's download is still running and has to end before the fixture goes away.
    await(bloc->disconnectDatabase());
}

TEST_F(DownloadOfflinePackageBlocTest, ResourceRebuildWithoutLocalDatabasesHasNothingToLose) {
    auto bloc = makeBloc();
    // Without files the answer is yes, and it is given without asking the sync worker, as the
    // count of zero requests shows.
    EXPECT_TRUE(await(bloc->mayReplaceEnterpriseDatabase()));
    EXPECT_EQ(countOf("MemberUnpublishedCountMessage"), 0);
    // files there but not open: nobody can tell, so no
    makeDatabaseFiles(kOfflineStoreA);
    // Now the worker is asked, but the database is not open, so it cannot report a count. An
    // unknown number is treated like waiting members, and the replacement is refused.
    EXPECT_FALSE(await(bloc->mayReplaceEnterpriseDatabase()));
    EXPECT_EQ(countOf("MemberUnpublishedCountMessage"), 1);
}

// Signing out lets go of the store database after the sync worker's session, and of the downloads.
TEST_F(DownloadOfflinePackageBlocTest, SignOutReleasesTheStoreDatabaseAfterTheSyncSession) {
    auto bloc = makeBloc();
    bloc->add(DownloadOfflineCheckDB{});  // nothing on disk: a download starts
    ASSERT_TRUE(spinUntil([&] { return !downloads.running().empty(); }));
    makeDatabaseFiles(kOfflineStoreB);
    // The test opens store B after the download for store A has begun, so the sign-out meets an
    // open database and a running download together.
    connectDatabases(kOfflineStoreB);
    // Drops the requests of the setup, so the exact list below holds just those of the sign-out.
    requests->clear();

    // The bloc is not passed in, yet its download and its handled store are gone afterwards: the
    // release finds it by itself.
    EXPECT_FALSE(await(releasePosSessionData()));
    // The order matters: the schedule stops first, then the session data goes, and the store
    // database closes last, so no scheduled sync still works on it while it is being closed.
    EXPECT_EQ(*requests, (std::vector<std::string>{"StopSchedulingSyncDataMessage", "ClearIsolateDataMessage",
                                                   "CloseStoreDbMessage"}));
    EXPECT_FALSE(storeDatabaseConnected());
    EXPECT_TRUE(downloads.running().empty());
    // With no store handled any more, a late success of the old download would connect nothing, as
    // in the store switch above.
    EXPECT_FALSE(bloc->handledStoreId());
}

}  // namespace
}  // namespace pos_module::testing
