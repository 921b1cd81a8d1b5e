// The POS module's release at sign-out against the real sync thread.
#include "pos_module/src/services/pos_session_release.h"

#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/isolate_data.h"
#include "data_module/src/sync_worker/session_handlers.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/worker_control_handlers.h"
#include "data_module/test/sync_test_support.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"

#include <mutex>
#include <stdexcept>

namespace pos_module {
namespace {

using data_module::testing::FunctionHandler;

// Guards the list of steps, because the handlers add to it on the sync thread while the test reads
// it on its own.
std::mutex gReleaseStepsMutex;
std::vector<std::string> gReleaseSteps;
bool gStopFails = false;

void releaseStep(std::string step) {
    std::lock_guard lock(gReleaseStepsMutex);
    gReleaseSteps.push_back(std::move(step));
}

// Stands in front of the real handler: it notes the step, then runs the real one, so the order is
// observed without changing what the stop does.
QCoro::Task<data_module::JsonValue> recordedStop(data_module::StopSchedulingSyncDataMessage message) {
    releaseStep("stop scheduling");
    // The step is noted before the throw, so a failed stop still appears in the list as having
    // been tried.
    if (gStopFails) throw std::runtime_error("worker manager is busy");
    // The handler lives in the coroutine's frame and so stays alive until the awaited task is
    // done.
    data_module::StopSchedulingSyncDataHandler handler;
    auto task = handler.handle(std::move(message));
    co_await std::move(task);
    co_return data_module::JsonValue();
}
QCoro::Task<data_module::JsonValue> recordedClear(data_module::ClearIsolateDataMessage message) {
    releaseStep("clear");
    data_module::ClearIsolateDataMessageHandler handler;
    auto task = handler.handle(std::move(message));
    co_await std::move(task);
    co_return data_module::JsonValue();
}

// Starts from the full set of real handlers and merges the two recording ones over it. The
// direction matters: the recorded versions must replace the real ones for their messages, or no
// step would be noted.
data_module::MessageHandlerMap releaseTestHandlers() {
    auto map = data_module::syncMessageHandlers();
    data_module::MessageHandlerMap probes;
    probes.add(
        std::make_shared<FunctionHandler<data_module::StopSchedulingSyncDataMessage, data_module::JsonValue>>(
            &recordedStop));
    probes.add(
        std::make_shared<FunctionHandler<data_module::ClearIsolateDataMessage, data_module::JsonValue>>(
            &recordedClear));
    map.merge(probes);
    return map;
}

class PosSessionReleaseTest : public ::testing::Test {
public:
    void SetUp() override {
        // The list and the flag are globals that outlive the fixture, so each test resets what the
        // previous one left.
        std::lock_guard lock(gReleaseStepsMutex);
        gReleaseSteps.clear();
        gStopFails = false;
    }
    void TearDown() override {
        // The worker is stopped before it leaves the registry. This also runs for the test that
        // never started it.
        worker->stop();
        core_module::DI::unregister<data_module::AbsSyncWorker>();
    }
    // Returns a copy made under the lock, so the caller can compare it without holding the mutex.
    std::vector<std::string> steps() {
        std::lock_guard lock(gReleaseStepsMutex);
        return gReleaseSteps;
    }

    // Each test gets its own worker, as gtest builds a new fixture object every time. The handlers
    // are given as a function and not as a finished map.
    std::shared_ptr<data_module::SyncWorker> worker = std::make_shared<data_module::SyncWorker>(
        data_module::SyncWorkerOptions{.syncHandlers = &releaseTestHandlers});
};

TEST_F(PosSessionReleaseTest, WithoutAnyServiceNothingHappens) {
    // No value means no failure, so a sign-out with nothing registered counts as a success.
    EXPECT_EQ(pavu_test::await(releasePosSessionData()), std::nullopt);
    EXPECT_TRUE(steps().empty());
}

// The worker is started and awaited before it is registered, so the release finds one that already
// answers messages.
TEST_F(PosSessionReleaseTest, TheScheduledSyncStopsBeforeTheSessionIsCleared) {
    pavu_test::await(worker->start());
    core_module::DI::registerSingleton<data_module::AbsSyncWorker>(worker);
    EXPECT_EQ(pavu_test::await(releasePosSessionData()), std::nullopt);
    EXPECT_EQ(steps(), (std::vector<std::string>{"stop scheduling", "clear"}));
}

// A stop that throws is not passed on as an exception: the release returns a failure carrying the
// exception's text, and the clear that would follow is never sent.
TEST_F(PosSessionReleaseTest, AFailedStepEndsTheReleaseWithItsFailure) {
    pavu_test::await(worker->start());
    core_module::DI::registerSingleton<data_module::AbsSyncWorker>(worker);
    gStopFails = true;
    const auto failure = pavu_test::await(releasePosSessionData());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, QStringLiteral("worker manager is busy"));
    EXPECT_EQ(steps(), std::vector<std::string>{"stop scheduling"});
}

// A store database that keeps none of the cached prices (their goods aren't stored there) answers
// false: the sign-out still stops the old session's sync and clears it, and tells the prices last.
TEST_F(PosSessionReleaseTest, PricesNotWrittenStillReleaseTheSyncSession) {
    pavu_test::await(worker->start());
    core_module::DI::registerSingleton<data_module::AbsSyncWorker>(worker);
    // The writer always answers false without throwing, which stands for prices that could not be
    // stored.
    auto prices = std::make_shared<GoodsRetailPriceMemoryCache>(
        7,
        [](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> { co_return false; });
    data_module::GoodsPosPullSpuItem price;
    price.goodsId = 501;
    prices->putAll({price}, false);
    core_module::DI::registerSingleton<GoodsRetailPriceMemoryCache>(prices);
    const auto failure = pavu_test::await(releasePosSessionData());
    // Unregistered before the assertion, which would leave the test at once if it failed. TearDown
    // removes only the worker, so the cache would otherwise remain for later tests.
    core_module::DI::unregister<GoodsRetailPriceMemoryCache>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->type, QString::fromLatin1(kRetailPriceCacheNotWritten));
    // Unlike a stop that throws, unwritten prices don't cut the release short: both steps ran, and
    // the failure is still returned.
    EXPECT_EQ(steps(), (std::vector<std::string>{"stop scheduling", "clear"}));
}

}  // namespace
}  // namespace pos_module
