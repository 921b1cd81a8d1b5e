// The POS dashboard page against the dev server and a real sync thread over database files in a
// temporary folder: what it registers, its timer tasks, the log forwarding, its teardown, and the
// store switch of its bloc with carts saved for two stores.
#include "pos_module/src/screen/dashboard/pos_dashboard_page.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/upload_file_store_db.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/manager/offline_package/dashboard_offline_package.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using namespace std::chrono_literals;
namespace keys = core_module::timer_keys;

constexpr int64_t kDashboardUserId = 88;
// Store 311 is where the user starts. The offline fake reports the store database of 312 as
// absent, so a switch to 312 leads to the download page while opening in 311 does not.
constexpr int64_t kDashboardStoreA = 311;
constexpr int64_t kDashboardStoreB = 312;
constexpr const char* kDashboardPingPath = "/api/user/heartbeat/ping";

// The order in which the dashboard's steps reached the sync thread and the services.
using DashboardSteps = std::shared_ptr<std::vector<std::string>>;

// Runs the real handlers but notes each request type first, so the step list shows the order in
// which requests were sent, not the order in which they were answered. It shares the list with the
// user and offline fakes, which puts sync messages and service calls on one timeline.
class DashboardRecordingWorker : public data_module::SyncWorker {
public:
    explicit DashboardRecordingWorker(DashboardSteps steps)
        : data_module::SyncWorker(
              data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}),
          steps_(std::move(steps)) {}

protected:
    QCoro::Task<data_module::SyncAnswer> sendRequest(std::string type, std::string id,
                                                     data_module::JsonValue fields) override {
        // Recorded before the next line moves type away; after the move the string could be empty.
        // The tests look these entries up by a message's kName.
        steps_->push_back(type);
        return data_module::SyncWorker::sendRequest(std::move(type), std::move(id), std::move(fields));
    }

private:
    DashboardSteps steps_;
};

class DashboardUser : public testing::UserOpenServiceStub {
public:
    explicit DashboardUser(DashboardSteps steps) : steps_(std::move(steps)) { id = kDashboardUserId; }
    // Built afresh from storeId on each call, so a caller that asks after switchStore gets the new
    // store, while a copy taken earlier keeps the old one.
    service_module::OpenUser openUser() const override {
        service_module::OpenUser user;
        user.userId = kDashboardUserId;
        user.storeId = storeId;
        return user;
    }
    QString storeName() const override {
        return storeId == kDashboardStoreA ? QStringLiteral("Main") : QStringLiteral("Side");
    }
    std::vector<service_module::OpenStore> openStores() const override {
        return {{kDashboardStoreA, QStringLiteral("Main")}, {kDashboardStoreB, QStringLiteral("Side")}};
    }
    qint64 enterpriseId() const override { return 5; }
    // A QCoro task starts running when it is called, and this body has nothing to wait for, so the
    // step and the new storeId are in place by the time the call returns. Whatever reads
    // openUser() afterwards sees the new store.
    QCoro::Task<> switchStore(service_module::OpenStore store) override {
        steps_->push_back("switchStore");
        storeId = store.id;
        co_return;
    }
    QCoro::Task<> reportPosDevice() override {
        steps_->push_back("reportPosDevice");
        co_return;
    }
    QCoro::Task<> startUpgradeCheck() override {
        // Counted instead of listed as a step, since the opening test needs the exact number of
        // checks and stepIndex finds just the first occurrence of a step.
        ++upgradeChecks;
        co_return;
    }
    QCoro::Task<> checkPasswordExpiry() override {
        steps_->push_back("checkPasswordExpiry");
        co_return;
    }

    qint64 storeId = kDashboardStoreA;
    int upgradeChecks = 0;

private:
    DashboardSteps steps_;
};

// Stands in for the offline package: it touches no files and notes each call in the shared steps.
// What it answers depends on the store id alone.
class DashboardOfflineFake : public DashboardOfflinePackage {
public:
    explicit DashboardOfflineFake(DashboardSteps steps) : steps_(std::move(steps)) {}
    void checkDb() override { steps_->push_back("checkDb"); }
    QCoro::Task<OfflinePackageInfo> localPackageInfo(qint64 enterpriseId, qint64 storeId) override {
        // Both ids are part of the step, so a test can tell which store was checked:
        // "localPackageInfo 5 311" before a switch and "localPackageInfo 5 312" after it. The 5 is
        // DashboardUser's enterpriseId.
        steps_->push_back("localPackageInfo " + std::to_string(enterpriseId) + " " + std::to_string(storeId));
        // For 311 both flags are true and no download page is expected; for 312 storeDbExists is
        // false, which is what makes the store switch test end in openDownloadPage.
        co_return OfflinePackageInfo{.enterpriseDbExists = true,
                                     .storeDbExists = storeId != kDashboardStoreB};
    }
    void openDownloadPage(OfflinePackageInfo) override { steps_->push_back("openDownloadPage"); }
    QCoro::Task<> disconnectDatabase() override {
        steps_->push_back("disconnectDatabase");
        co_return;
    }
    QCoro::Task<> close() override {
        steps_->push_back("closeOfflinePackage");
        co_return;
    }

private:
    DashboardSteps steps_;
};

// Derives the ids from one number, so a line can be recognised after a round trip through the
// database: id 9 gives uuid "line-9", goodsId 509 and skuId 609.
data_module::SkuItem dashboardLine(int64_t id) {
    data_module::SkuItem line;
    line.uuid = "line-" + std::to_string(id);
    line.id = id;
    line.goodsId = 500 + id;
    line.skuId = 600 + id;
    line.name = "Goods " + std::to_string(id);
    line.originPrice = "12.5";
    line.quantity = core_module::QuantityElement::from("1");
    return line;
}

// Takes any range whose elements have an id and keeps its order, so comparing the result with a
// vector checks the order of the carts as well as which ones are there.
template <class Carts>
std::vector<int64_t> dashboardCartIds(const Carts& carts) {
    std::vector<int64_t> ids;
    for (const auto& cart : carts) ids.push_back(cart.id);
    return ids;
}

// Gives the position of the first occurrence, or -1 when the step is absent. Because -1 is less
// than every real position, a "less than" comparison says something about presence only when its
// left side is known to be 0 or more.
std::ptrdiff_t stepIndex(const std::vector<std::string>& steps, std::string_view step) {
    const auto found = std::find(steps.begin(), steps.end(), step);
    return found == steps.end() ? -1 : found - steps.begin();
}

class PosDashboardPageTest : public ::testing::Test {
protected:
    // The order matters: the data folder is redirected before the sync thread starts, the thread
    // has its flavor before the database is opened, and the server runs before its base URL is
    // read. The services are registered last, ready for the page that a test opens afterwards.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Kept for TearDown, because the environment belongs to the whole process and outlasts
        // this test. An unset variable reads as empty here, and TearDown then unsets it again.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        data_module::initDataJsonConvert();
        await(worker.start());
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
        // The worker is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. With the default deleter, dropping the last reference would delete an object
        // that was not allocated with new.
        DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        // The logger writes into sink, which the fixture holds too, so the tests can read the
        // records while the page is open and after it is gone.
        DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     dir.filePath("prefs.json"));
        storage->init();
        DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        DI::registerSingleton<service_module::UserOpenService>(user);
    }
    // Undoes SetUp roughly in reverse. The page goes first, because its teardown still sends a
    // message to the sync thread and calls services; the registrations, the server and the worker
    // have to last until that has ended.
    void TearDown() override {
        close();
        testing::spinUntil([&] { return !fileSync.isInitialized(); });
        // The timer service is one instance for the whole process, so a key left registered would
        // carry over into the next test.
        for (const auto& key :
             {keys::heart, keys::upgrade, keys::pointsPolling, keys::serverTime, keys::checkUploadDeviceLog})
            core_module::TimerService::instance().unregister(key);
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<zq_storage_kit::KVStorageService>();
        DI::unregister<zq_logger_kit::AppLogger>();
        DI::unregister<zq_http_kit::ApiService>();
        DI::unregister<data_module::AbsSyncWorker>();
        api.reset();
        server.stop();
        worker.stop();
        if (savedDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome);
    }

    // Sends one message to the sync thread and waits for its answer, so two calls in a row are
    // handled one after the other. A failure names the message through M::kName.
    template <class M>
    void tell(M message) {
        auto answer = await(worker.sendMessage<data_module::JsonValue>(std::move(message)));
        ASSERT_TRUE(answer.isRight()) << M::kName << ": " << answer.left().message;
    }
    // Stores one cart per id, each with a single line of the same id: cart 2 holds goods 502.
    // Tests call it before open(), so that the page finds the rows when it restores the carts of
    // this store and user.
    void saveCarts(int64_t storeId, const std::vector<int64_t>& ids) {
        data_module::CartLocalRepository repository;
        for (const auto id : ids) {
            data_module::CartAggregate cart(id);
            cart.items.push_back(dashboardLine(id));
            auto written = await(repository.upsertCart(cart, storeId, kDashboardUserId));
            ASSERT_TRUE(written.isRight() && written.right());
        }
    }
    // The default interval of 300 seconds keeps repeated heartbeats out of tests that don't look
    // at them; the opening test passes 150ms to see several.
    PosDashboardPageOptions options(std::chrono::milliseconds heart = 300s) {
        PosDashboardPageOptions made;
        made.heartInterval = heart;
        made.fileSync = &fileSync;
        made.uploadStore = [] { return data_module::openUploadFileStore(config_module::Flavor::dev); };
        // Copies the shared pointer to the steps into the lambda, so the factory does not depend
        // on the fixture's this. Each call makes a new fake, all of them writing to the same list.
        made.offlinePackage = [steps = steps] { return std::make_shared<DashboardOfflineFake>(steps); };
        return made;
    }
    void open(std::chrono::milliseconds heart = 300s) {
        page = std::make_unique<PosDashboardPage>(options(heart));
    }
    // Closes the page and waits for its teardown, which goes on after the page, to reach its end.
    void close() {
        // TearDown calls this too, after tests that have already closed the page and possibly
        // after one that failed before opening it; with no page there is nothing to wait for.
        if (!page) return;
        page.reset();
        // The rest of the teardown needs the event loop, so the wait spins it. The price cache
        // being unregistered and the log check timer being stopped together serve as the sign that
        // it has ended.
        ASSERT_TRUE(testing::spinUntil([] {
            return !DI::isRegistered<GoodsRetailPriceMemoryCache>() &&
                   !core_module::TimerService::instance().isRunning(keys::checkUploadDeviceLog);
        })) << "the dashboard's teardown never ended";
    }
    // The dashboard's start has reached the sync thread and the services: the bloc's database
    // check is its last step.
    void waitStarted() {
        // Built from the user's current store, so it waits for "localPackageInfo 5 311" unless the
        // store was switched. The spin after it lets events that are already queued run, so a
        // caller can clear the steps without late entries from the start slipping in.
        ASSERT_TRUE(testing::spinUntil(
            [&] { return stepIndex(*steps, "localPackageInfo 5 " + std::to_string(user->storeId)) >= 0; }));
        ASSERT_TRUE(testing::spinPastQueued());
    }
    // A request through the page's client, answered after what that client sent before it.
    void roundTrip() {
        auto request = api->post<nlohmann::json>("/__dev/echo");
        auto answered = request.execute();
        ASSERT_TRUE(await(std::move(answered)).isRight());
    }
    int requestsTo(const std::string& path) const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == path ? 1 : 0;
        return count;
    }
    // Collects the page's registrations as untyped pointers, so that services of different types
    // fit in one list and two snapshots can be compared position by position. An entry is null
    // when its service is not registered.
    std::vector<std::shared_ptr<void>> services() const {
        return {DI::tryGet<POSRemoteConfigManager>(),
                DI::tryGet<PosDashboardBloc>(),
                DI::tryGet<CartDataManager>(),
                DI::tryGet<CartListBloc>(),
                DI::tryGet<GoodsRetailPriceMemoryCache>(),
                DI::tryGet<DashboardOfflinePackage>()};
    }

    QTemporaryDir dir;
    QByteArray savedDataHome;
    // Declared before worker and user, whose initialisers copy this pointer; members are
    // initialised in declaration order, so moving it below them would hand them a null list.
    DashboardSteps steps = std::make_shared<std::vector<std::string>>();
    DashboardRecordingWorker worker{steps};
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<DashboardUser> user = std::make_shared<DashboardUser>(steps);
    core_module::FileSyncManager fileSync;
    // Declared last and therefore destroyed first, while the file sync manager whose address it
    // was given, the user and the worker still exist.
    std::unique_ptr<PosDashboardPage> page;
};

TEST_F(PosDashboardPageTest, OpeningRegistersTheServicesStartsTheTasksAndRestoresTheCarts) {
    saveCarts(kDashboardStoreA, {2, 3});
    // Short enough for the later wait to see three heartbeats: one at once and two more after
    // about 300ms.
    open(150ms);
    for (const auto& service : services()) EXPECT_TRUE(service);
    EXPECT_EQ(DI::get<CartDataManager>()->storeId(), kDashboardStoreA);
    EXPECT_EQ(DI::get<GoodsRetailPriceMemoryCache>()->storeId(), kDashboardStoreA);
    auto& timers = core_module::TimerService::instance();
    // The log check key is left out of this loop because it starts later, after an answer from the
    // sync thread, and gets a wait of its own below.
    for (const auto& key : {keys::heart, keys::upgrade, keys::pointsPolling, keys::serverTime}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(timers.isRunning(key));
    }
    // the log check starts once the sync thread said no backup is left unsent
    EXPECT_TRUE(testing::spinUntil([&] { return timers.isRunning(keys::checkUploadDeviceLog); }));
    EXPECT_TRUE(fileSync.isInitialized());
    // wide it shows the desktop layout; the mobile one is made when the page first gets narrow
    EXPECT_EQ(page->shownLayout(), page->desktopLayout());
    EXPECT_EQ(page->mobileLayout(), nullptr);
    page->show();  // a hidden page hears of its size only when shown
    // The limit itself counts as wide: one pixel below kNarrowWidth gives the mobile layout, and
    // exactly kNarrowWidth, a few lines down, brings the desktop layout back.
    page->resize(PosDashboardPage::kNarrowWidth - 1, 800);
    ASSERT_NE(page->mobileLayout(), nullptr);
    EXPECT_EQ(page->shownLayout(), page->mobileLayout());
    EXPECT_EQ(page->mobileLayout()->objectName(), QStringLiteral("PosDashboardMobileLayout"));
    page->resize(PosDashboardPage::kNarrowWidth, 800);
    EXPECT_EQ(page->shownLayout(), page->desktopLayout());
    // both database files of store 311 are there: checked, no download page
    ASSERT_TRUE(testing::spinUntil([&] { return stepIndex(*steps, "localPackageInfo 5 311") >= 0; }));
    EXPECT_NE(stepIndex(*steps, "checkDb"), -1);
    EXPECT_EQ(stepIndex(*steps, "openDownloadPage"), -1);

    // the points and the server time are asked at once, the heartbeat too, then once per interval
    // each waited for on its own: the three timers fire at once, their requests in no set order
    ASSERT_TRUE(testing::spinUntil([&] { return requestsTo(kDashboardPingPath) >= 1; }));
    EXPECT_TRUE(testing::spinUntil([&] { return requestsTo("/api/pos/posPull/serverTime") >= 1; }));
    EXPECT_TRUE(
        testing::spinUntil([&] { return requestsTo("/api/user/pointRule/switchAndDeductRule") >= 1; }));
    ASSERT_TRUE(testing::spinUntil([&] { return requestsTo(kDashboardPingPath) >= 3; }));
    int heartbeatLines = 0;
    for (const auto& record : sink->records)
        heartbeatLines +=
            record.level == QLatin1String("debug") && record.message == QStringLiteral("发送心跳");
    // At least three rather than exactly three, since another interval may pass between the wait
    // above and this count.
    EXPECT_GE(heartbeatLines, 3);
    // one silent check at the start; none from the hourly task
    EXPECT_EQ(user->upgradeChecks, 1);

    // The manager starts with one fresh cart, so a size of 2 is reached once both stored carts
    // have been restored. The ids are compared afterwards, in order.
    ASSERT_TRUE(testing::spinUntil([] { return DI::get<CartDataManager>()->carts().size() == 2; }));
    EXPECT_EQ(dashboardCartIds(DI::get<CartDataManager>()->carts()), (std::vector<int64_t>{2, 3}));
}

TEST_F(PosDashboardPageTest, LeavingTearsDownInOrderKeepsTheCartRowsAndReopeningMakesFreshServices) {
    saveCarts(kDashboardStoreA, {2, 3});
    open();
    ASSERT_TRUE(testing::spinUntil([] { return DI::get<CartDataManager>()->carts().size() == 2; }));
    // Holding these pointers keeps the old services allocated, so a new service can't land at an
    // old address. That makes the comparison after reopening a sure test that the objects are
    // different.
    const auto before = services();
    // Drops the steps of the start, so that positions 0 and 1 below count from the beginning of
    // the teardown.
    steps->clear();

    close();
    for (const auto& service : services()) EXPECT_FALSE(service);
    auto& timers = core_module::TimerService::instance();
    for (const auto& key :
         {keys::heart, keys::upgrade, keys::pointsPolling, keys::serverTime, keys::checkUploadDeviceLog}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(timers.isRunning(key));
    }
    // Scheduling is stopped before anything else, and the offline package is closed directly after
    // it, with no other recorded step between them.
    EXPECT_EQ(stepIndex(*steps, data_module::StopSchedulingSyncDataMessage::kName), 0);
    EXPECT_EQ(stepIndex(*steps, "closeOfflinePackage"), 1);
    bool destroyedLine = false;
    for (const auto& record : sink->records)
        destroyedLine |= record.message == QStringLiteral("pos dashboard 销毁");
    EXPECT_TRUE(destroyedLine);
    // Waited for separately, because close() does not include the file sync manager in its own
    // condition.
    ASSERT_TRUE(testing::spinUntil([&] { return !fileSync.isInitialized(); }));

    open();
    const auto after = services();
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(after[i]);
        EXPECT_NE(after[i], before[i]);
    }
    // Finding carts 2 and 3 again shows that closing the page left their rows in the database.
    ASSERT_TRUE(testing::spinUntil([] { return DI::get<CartDataManager>()->carts().size() == 2; }));
    EXPECT_EQ(dashboardCartIds(DI::get<CartDataManager>()->carts()), (std::vector<int64_t>{2, 3}));
}

TEST_F(PosDashboardPageTest, SyncLogLinesReachTheLogAndFlaggedErrorsAreUploadedOnce) {
    open();
    data_module::LoggerMessage line;
    line.message = "pulled 12 goods";
    core_module::EventHub::fire(line);
    data_module::LoggerErrorMessage quiet;
    quiet.message = "quiet failure";
    quiet.error = std::string("E1");
    core_module::EventHub::fire(quiet);
    data_module::LoggerErrorMessage loud;
    loud.message = "pull failed";
    loud.error = std::string("timeout");
    loud.stackTree = std::string("#0 pull");
    loud.upload = true;
    core_module::EventHub::fire(loud);
    ASSERT_TRUE(testing::spinUntil([&] { return requestsTo("/api/pos/posPush/errorLog") == 1; }));
    // the quiet line came first; a second upload of the loud one would reach the server before this
    ASSERT_NO_FATAL_FAILURE(roundTrip());
    EXPECT_EQ(requestsTo("/api/pos/posPush/errorLog"), 1);
    for (const auto& request : server.requests()) {
        if (request.path != "/api/pos/posPush/errorLog") continue;
        // Fixes the exact text that is uploaded: the message first, then the error and the stack
        // trace, each on a line of its own behind its label.
        EXPECT_EQ(nlohmann::json::parse(request.body)["content"],
                  "pull failed\nerror:timeout\nstackTrace:#0 pull");
    }
    int infos = 0;
    int errors = 0;
    for (const auto& record : sink->records) {
        // Counts just the records marked as coming from the data module; other lines logged
        // through the same sink would otherwise blur the numbers.
        if (record.attributes.value("logger_source") != QStringLiteral("data_module")) continue;
        if (record.level == QLatin1String("info") && record.message == QStringLiteral("pulled 12 goods"))
            ++infos;
        if (record.level == QLatin1String("recordError")) {
            ++errors;
            ASSERT_TRUE(record.error);
            EXPECT_TRUE(record.error->text == "E1" || record.error->text == "timeout");
        }
    }
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(errors, 2);

    close();
    core_module::EventHub::fire(line);
    ASSERT_TRUE(testing::spinPastQueued());  // delivered, had anyone still listened
    int after = 0;
    for (const auto& record : sink->records) after += record.message == QStringLiteral("pulled 12 goods");
    // The one match is the line logged while the page was open. The total would be 2 if the event
    // fired after closing had been logged as well.
    EXPECT_EQ(after, 1);  // the subscriptions ended with the page
}

// The two stores hold different cart ids, so the list alone tells which store it was loaded from.
// The test leaves an unwritten change in the old store's cart and follows it through the switch
// into that store's rows.
TEST_F(PosDashboardPageTest, StoreSwitchMovesCartsCachesAndServicesToTheNewStoreInOrder) {
    saveCarts(kDashboardStoreA, {2});
    saveCarts(kDashboardStoreB, {4, 5});
    open();
    const auto bloc = DI::get<PosDashboardBloc>();
    // the stored cart has taken the place of the fresh one the manager starts with
    ASSERT_TRUE(testing::spinUntil(
        [] { return dashboardCartIds(DI::get<CartDataManager>()->carts()) == std::vector<int64_t>{2}; }));
    // The old manager, cart bloc and price cache are held across the switch, which keeps their
    // addresses taken and lets the checks below prove that they were replaced.
    auto oldCarts = DI::get<CartDataManager>();
    const auto oldCartBloc = DI::get<CartListBloc>();
    const auto oldPrices = DI::get<GoodsRetailPriceMemoryCache>();
    // waitStarted() asserts inside itself, and such a failure returns just from the helper; the
    // macro ends this test too, before the steps are cleared.
    ASSERT_NO_FATAL_FAILURE(waitStarted());                     // nothing of the start comes after the clear
    oldCarts->currentCart().items.push_back(dashboardLine(9));  // a change to cart 2 not written yet
    steps->clear();

    bloc->add(PosDashboardStoreChangedEvent{{kDashboardStoreB, QStringLiteral("Side")}});
    // The download page comes after the package check for store 312, so the steps compared below
    // have been recorded by the time this wait ends.
    ASSERT_TRUE(testing::spinUntil([&] { return stepIndex(*steps, "openDownloadPage") >= 0; }));
    const auto& seen = *steps;
    const auto stop = stepIndex(seen, data_module::StopSchedulingSyncDataMessage::kName);
    const auto persist = stepIndex(seen, data_module::CartUpsertMessage::kName);
    const auto switched = stepIndex(seen, "switchStore");
    const auto disconnected = stepIndex(seen, "disconnectDatabase");
    const auto restored = stepIndex(seen, data_module::CartQueryAllMessage::kName);
    const auto reported = stepIndex(seen, "reportPosDevice");
    const auto checked = stepIndex(seen, "checkDb");
    // Anchors the chain below. With stop at 0, each following position must be greater than the
    // one before it, so a missing step, which reads as -1, fails its comparison.
    EXPECT_EQ(stop, 0);
    EXPECT_LT(stop, persist);
    // The carts have to be written while the user is still in the old store; after switchStore the
    // user service reports the new one.
    EXPECT_LT(persist, switched);
    EXPECT_LT(switched, disconnected);
    EXPECT_LT(disconnected, restored);
    EXPECT_LT(restored, reported);
    EXPECT_LT(reported, checked);
    EXPECT_NE(stepIndex(seen, "localPackageInfo 5 312"), -1);

    EXPECT_EQ(bloc->state().store, (OpenStore{kDashboardStoreB, QStringLiteral("Side")}));
    const auto newCarts = DI::get<CartDataManager>();
    EXPECT_NE(newCarts, oldCarts);
    EXPECT_NE(DI::get<CartListBloc>(), oldCartBloc);
    EXPECT_NE(DI::get<GoodsRetailPriceMemoryCache>(), oldPrices);
    EXPECT_EQ(newCarts->storeId(), kDashboardStoreB);
    EXPECT_EQ(DI::get<GoodsRetailPriceMemoryCache>()->storeId(), kDashboardStoreB);
    EXPECT_EQ(dashboardCartIds(newCarts->carts()), (std::vector<int64_t>{4, 5}));
    // the old store's carts were written before the switch
    data_module::CartLocalRepository repository;
    const auto saved = await(repository.queryAll(kDashboardStoreA, kDashboardUserId));
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_FALSE(saved.front().items.empty());
    EXPECT_EQ(saved.front().items.back().goodsId, 509);
}

TEST_F(PosDashboardPageTest, TheConnectedDatabaseRestartsTheSyncThenChecksThePasswordExpiry) {
    open();
    ASSERT_NO_FATAL_FAILURE(waitStarted());
    // The start has reached its last step here, so what is recorded from now on follows from the
    // event fired next.
    steps->clear();
    core_module::EventHub::fire(core_module::DatabaseDidConnectedEvent{});
    ASSERT_TRUE(testing::spinUntil([&] { return stepIndex(*steps, "checkPasswordExpiry") >= 0; }));
    EXPECT_LT(stepIndex(*steps, data_module::StartSchedulingSyncDataMessage::kName),
              stepIndex(*steps, "checkPasswordExpiry"));
}

}  // namespace
}  // namespace pos_module
