// The feedback view's two actions against tools/devserver and a real sync thread: the device-log
// request and what it does to the log-backup uploader, and the rebuild of the local resources
// with its guard, its refusal for waiting members and its recovery from a failure halfway.
#include "pos_module/src/screen/setting/feedback/feedback_desk_layout.h"

#include "pos_module/test/download_offline_package_fixture.h"

#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "pos_module/src/manager/backup_logger_manager.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_route.h"
#include "pos_module/src/screen/setting/feedback/feedback_page.h"
#include "pos_module/test/pos_test_support.h"
#include "tools/devserver/device_log_stand_in.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module::testing {
namespace {

using core_module::DI;

// SetUp puts both values into the client's default headers. The tests then expect the udid in the
// created log entry and in the error report, and the token's text nowhere in the report's source.
constexpr const char* kFeedbackUdid = "udid-7f3a";
constexpr const char* kFeedbackToken = "Bearer feedback-secret";

// Adds to the offline package fixture a client with session headers, a timer service without a
// clock and an uploader whose server check is a counter. The fixture owns the layout, which holds
// the address of `backup`, so it must be deleted while that member still exists.
class FeedbackDeskLayoutTest : public DownloadOfflinePackageFixture {
protected:
    void SetUp() override {
        DownloadOfflinePackageFixture::SetUp();
        // Loaded once and kept for the whole process. The tests compare button names such as
        // "Upload", "Update" and "Back", so the English texts have to be in place before a layout
        // is built.
        static const auto texts = loadTexts("en");
        (void)texts;
        // the application's client carries the device and the session in its default headers
        DI::unregister<zq_http_kit::ApiService>();
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{},
            zq_http_kit::HeaderMap{{"udid", kFeedbackUdid}, {"Authorization", kFeedbackToken}});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
    }
    void TearDown() override {
        // The window is the layout's parent, but deleting a child widget takes it off its parent,
        // so it is not deleted twice. It has to go before the base fixture is torn down; on null
        // the delete does nothing.
        delete layout;
        layout = nullptr;
        // The test of a failure halfway takes the navigator out. It is put back here rather than
        // at that test's end, so that a failed assertion there can't leave it missing for the base
        // tear-down.
        if (!DI::isRegistered<core_module::AppNavigator>())
            DI::registerSingleton<core_module::AppNavigator>(navigator);
        DownloadOfflinePackageFixture::TearDown();
    }

    // May be called repeatedly: the former layout is deleted first, so a pointer from an earlier
    // call is no longer valid. Set the user's store id before the call, as the tests do.
    FeedbackDeskLayout* makeLayout() {
        delete layout;
        layout = new FeedbackDeskLayout({.backupLogger = &backup}, &window);
        layout->resize(900, 400);
        layout->show();
        return layout;
    }
    // The cast is unchecked: pass only a button that really is a `ButtonBox`, and not null.
    // Tapping the gesture detector directly needs no mouse events, and its result tells the caller
    // whether the tap was taken.
    static bool press(QWidget* button) {
        auto* box = static_cast<core_module::detail::ButtonBox*>(button);
        return box->gestureDetector()->tap();
    }
    // Presses, then spins the event loop until the layout emits the given signal. A failed ASSERT
    // in here returns from this helper only; the calling test carries on.
    void pressAndWait(QWidget* button, void (FeedbackDeskLayout::*ended)()) {
        bool done = false;
        // Connected before the press, so that a signal emitted during the tap itself is not
        // missed.
        const auto connection = QObject::connect(layout, ended, layout, [&] { done = true; });
        ASSERT_TRUE(press(button));
        ASSERT_TRUE(spinUntil([&] { return done; }));
        QObject::disconnect(connection);
    }
    // Matches the whole path and returns copies in the recorded order, so `front()` is the
    // earliest request to that path.
    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == path) found.push_back(request);
        return found;
    }
    // The download page on top of the stack, with its arguments.
    std::shared_ptr<const DownloadOfflinePackageRouteArgs> shownDownloadPage() const {
        // Null covers an empty stack, another route on top and arguments of another type. Callers
        // can therefore spin on it until the page appears, or expect null to show that it was not
        // opened.
        const auto top = router->top();
        if (!top || !top->page() ||
            top->page()->routeName() != QLatin1String(kDownloadOfflinePackageRouteName))
            return nullptr;
        return std::dynamic_pointer_cast<const DownloadOfflinePackageRouteArgs>(top->page()->args());
    }
    // Running and registered are told apart on purpose: after `startCheckTimer(false)` the check
    // is registered but not running, and the refused request has to leave exactly that pair.
    bool checkRunning() const { return timers.isRunning(core_module::timer_keys::checkUploadDeviceLog); }
    bool checkRegistered() const {
        return timers.isRegistered(core_module::timer_keys::checkUploadDeviceLog);
    }

    // Ticks only by hand: the check runs when the uploader starts it at once, never by itself.
    core_module::TimerService timers{[](std::chrono::milliseconds, std::function<void()>) {
        return std::make_unique<core_module::PeriodicTimer>();
    }};
    int serverChecks = 0;
    // Declared after `timers`, whose address it takes: members are built in this order and
    // destroyed in reverse, so the service outlives the uploader.
    BackupLoggerManager backup{
        BackupLoggerManager::Params{.timers = &timers, .checkServer = [this]() -> QCoro::Task<> {
                                        // The check finishes at once and only counts, so
                                        // `serverChecks` tells how often the uploader started one.
                                        ++serverChecks;
                                        co_return;
                                    }}};
    FeedbackDeskLayout* layout = nullptr;
};

TEST_F(FeedbackDeskLayoutTest, TheLogRequestCarriesTheDeviceAndStoreAndStartsThePendingUpload) {
    struct Case {
        const char* name;
        qint64 storeId;
    };
    for (const auto& c : {Case{"with a store", kOfflineStoreA}, Case{"without a store: 0", 0}}) {
        SCOPED_TRACE(c.name);
        userStub->storeId = c.storeId;
        backup.startCheckTimer(false);  // the dashboard's periodic check, waiting
        // The counter lives as long as the fixture, so the second case would otherwise start with
        // the first case's check.
        serverChecks = 0;
        makeLayout();
        EXPECT_EQ(layout->uploadButton()->accessibleName(), QStringLiteral("Upload"));
        // The server keeps its entries across the cases, so the count is compared with the one
        // before the press: the second case starts at 1 and expects 2.
        const auto before = server.deviceLogs().created().size();
        pressAndWait(layout->uploadButton(), &FeedbackDeskLayout::logsUploadEnded);
        const auto created = server.deviceLogs().created();
        ASSERT_EQ(created.size(), before + 1);
        // The udid comes from the client's default header and the store from the user. Without a
        // store, 0 is sent and the request is still made.
        EXPECT_EQ(created.back(), (std::pair<std::string, int64_t>{kFeedbackUdid, c.storeId}));
        // the check task was replaced: nothing waits for upload, so the uploader checks at once
        ASSERT_TRUE(spinUntil([&] { return serverChecks == 1; }));
        EXPECT_TRUE(checkRunning());
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    }
}

TEST_F(FeedbackDeskLayoutTest, ARefusedLogRequestLeavesTheUploaderAlone) {
    // The server answers this path with status 500, so the request itself fails while the rest of
    // the server works as usual.
    devserver::Fault refused;
    refused.path = "/api/user/heartbeat/createPosDeviceLog";
    refused.status = 500;
    server.addFault(refused);
    backup.startCheckTimer(false);
    makeLayout();
    pressAndWait(layout->uploadButton(), &FeedbackDeskLayout::logsUploadEnded);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    // Lets work queued behind the end signal run first; without it the checks for "nothing
    // happened" could pass merely by being early.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(checkRegistered());
    EXPECT_FALSE(checkRunning());
    EXPECT_EQ(serverChecks, 0);
    EXPECT_TRUE(server.deviceLogs().created().empty());
}

TEST_F(FeedbackDeskLayoutTest, TheRebuildStopsClosesAndDownloadsBothDatabasesAgainOnce) {
    makeDatabaseFiles(kOfflineStoreA);
    connectDatabases(kOfflineStoreA);
    makeBloc();
    // Drops what the preparation sent, so the counts below cover the rebuild alone.
    requests->clear();
    makeLayout();
    ASSERT_TRUE(layout->updateButton());
    EXPECT_EQ(layout->updateButton()->accessibleName(), QStringLiteral("Update"));

    bool ended = false;
    // Connected by hand instead of through `pressAndWait`, because the test has to step in between
    // the press and the end.
    QObject::connect(layout, &FeedbackDeskLayout::resourceUpdateEnded, layout, [&] { ended = true; });
    ASSERT_TRUE(press(layout->updateButton()));
    // The flag is already set when the press returns, which is what lets the guard turn away the
    // call that follows. The counts of 1 below show that this call added no second stop or close.
    EXPECT_TRUE(layout->isUpdating());
    await(layout->updateResource());  // a second press while the first runs: nothing
    ASSERT_TRUE(spinUntil([&] { return ended; }));
    EXPECT_FALSE(layout->isUpdating());

    EXPECT_EQ(countOf("StopSchedulingSyncDataMessage"), 1);
    EXPECT_EQ(countOf("CloseStoreDbMessage"), 1);
    EXPECT_FALSE(storeDatabaseConnected());
    ASSERT_EQ(downloads.running().size(), 1u);
    EXPECT_TRUE(downloads.running().front()->forceRefresh());
    // the package task asks for both kinds although both files are there
    ASSERT_TRUE(spinUntil([&] { return !requestsTo("/api/pos/posOfflineSyncTask/createTask").empty(); }));
    const auto body =
        nlohmann::json::parse(requestsTo("/api/pos/posOfflineSyncTask/createTask").front().body);
    // The arrays are compared in order, so "store" has to come before "enterprise".
    EXPECT_EQ(body.at("dbType"), nlohmann::json::array({"store", "enterprise"}));
    EXPECT_EQ(body.at("forceRefresh"), true);
    EXPECT_EQ(body.at("storeId"), kOfflineStoreA);

    ASSERT_TRUE(spinUntil([&] { return shownDownloadPage() != nullptr; }));
    const auto info = shownDownloadPage()->packageInfo;
    // Both flags are false although the files were made above: the page is told to treat them as
    // missing, while ids and path still point to the current store.
    EXPECT_FALSE(info.enterpriseDbExists);
    EXPECT_FALSE(info.storeDbExists);
    EXPECT_EQ(info.storeId, kOfflineStoreA);
    EXPECT_EQ(info.enterpriseId, kOfflineEnterprise);
    EXPECT_EQ(info.storeDbPath, localPackageInfo(kOfflineEnterprise, kOfflineStoreA, folders).storeDbPath);
}

TEST_F(FeedbackDeskLayoutTest, WaitingMembersKeepSyncAndDatabasesAsTheyWere) {
    makeDatabaseFiles(kOfflineStoreA);
    connectDatabases(kOfflineStoreA);
    saveCounterMember("1870");
    makeBloc();
    requests->clear();
    makeLayout();
    // The end signal comes on a refusal too, so waiting for it works here as it does after a full
    // rebuild.
    pressAndWait(layout->updateButton(), &FeedbackDeskLayout::resourceUpdateEnded);
    EXPECT_EQ(countOf("StopSchedulingSyncDataMessage"), 0);
    EXPECT_EQ(countOf("CloseStoreDbMessage"), 0);
    EXPECT_TRUE(storeDatabaseConnected());
    EXPECT_TRUE(downloads.running().empty());
    EXPECT_EQ(shownDownloadPage(), nullptr);
    // Refusing is a normal outcome and sends no error report, unlike the failure halfway.
    EXPECT_TRUE(requestsTo("/api/pos/posPush/errorLog").empty());
}

TEST_F(FeedbackDeskLayoutTest, WithoutACurrentStoreOnlyTheLogCardShows) {
    userStub->storeId = 0;
    makeLayout();
    EXPECT_TRUE(layout->uploadButton());
    // Without a store the getter returns null, not a hidden button, so callers have to test it
    // before use.
    EXPECT_EQ(layout->updateButton(), nullptr);
}

// The download page cannot be opened once the database is closed: the failure is reported, and
// the files still in place are connected again, which the dashboard takes to restart the sync.
TEST_F(FeedbackDeskLayoutTest, AFailureHalfwayIsReportedAndTheDatabaseComesBack) {
    makeDatabaseFiles(kOfflineStoreA);
    connectDatabases(kOfflineStoreA);
    makeBloc();
    makeLayout();
    // Taken out only after the layout and bloc exist, so the rebuild gets through stopping and
    // closing and fails at opening the page.
    DI::unregister<core_module::AppNavigator>();
    requests->clear();
    pressAndWait(layout->updateButton(), &FeedbackDeskLayout::resourceUpdateEnded);
    EXPECT_FALSE(layout->isUpdating());

    const auto recorded = std::find_if(sink->records.begin(), sink->records.end(), [](const auto& record) {
        return record.level == QLatin1String("recordError");
    });
    // Stops the test when no such record exists, since the lines below dereference the iterator.
    ASSERT_NE(recorded, sink->records.end());
    EXPECT_EQ(recorded->message, QStringLiteral("重新生成资源文件报错"));
    EXPECT_EQ(recorded->error->text, QStringLiteral("no navigator to open the download page"));

    // The report travels over HTTP and may arrive after the end signal, so it is waited for before
    // `front()` is used.
    ASSERT_TRUE(spinUntil([&] { return !requestsTo("/api/pos/posPush/errorLog").empty(); }));
    const auto report = requestsTo("/api/pos/posPush/errorLog").front();
    const auto sent = nlohmann::json::parse(report.body);
    EXPECT_EQ(sent.at("content").get<std::string>(),
              "error: no navigator to open the download page\nstackTrace: openDownloadOfflinePackagePage\n"
              "message: 重新生成资源文件报错");
    // The source names the device so that a report can be matched to it, but must not carry the
    // session token, although both sit in the same default headers.
    const auto source = sent.at("source").get<std::string>();
    EXPECT_NE(source.find(std::string("udid=") + kFeedbackUdid), std::string::npos) << source;
    EXPECT_EQ(source.find("feedback-secret"), std::string::npos) << source;

    // The reconnection is awaited through its event before the state is read, as it may finish
    // after the end signal.
    ASSERT_TRUE(spinUntil([&] { return connectedEvents.count() == 1; }));
    EXPECT_TRUE(storeDatabaseConnected());
    EXPECT_TRUE(downloads.running().empty());  // the forced download does not replace open files
    EXPECT_EQ(countOf("StopSchedulingSyncDataMessage"), 1);
}

TEST_F(FeedbackDeskLayoutTest, TheFeedbackPageGoesBackWithItsButton) {
    (void)router->push(core_module::PageRouteInfo(QStringLiteral("FeedbackRoute")));
    // The router builds the page, so the test has to find it among the window's children once the
    // push has taken effect.
    FeedbackPage* page = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (page = window.findChild<FeedbackPage*>()) != nullptr; }));
    EXPECT_EQ(page->backButton()->accessibleName(), QStringLiteral("Back"));
    EXPECT_TRUE(page->desktopView()->isVisible());
    // From here on only the router is asked, because going back may destroy the page.
    ASSERT_TRUE(press(page->backButton()));
    ASSERT_TRUE(
        spinUntil([&] { return router->top()->page()->routeName() == QLatin1String("PosDashboardRoute"); }));
}

}  // namespace
}  // namespace pos_module::testing
