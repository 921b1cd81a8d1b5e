/*
 * Drives ShorebirdManager with a scripted updater and compares the log lines, the number of checks
 * and the number of updates. A status taken from the script decides whether the manager asks for
 * an update, and the result of that update decides whether polling goes on. Tests call
 * checkForUpdate() directly or let a timer of 5 ms do it while the event loop is spun.
 */
#include "core_module/src/diff/shorebird_manager.h"

#include "core_base/src/di/di.h"
#include "zq_download_kit/test/support/wait.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <gtest/gtest.h>
#include <QTimer>

#include <deque>

namespace core_module {
namespace {

using zq_download_kit::testing::waitUntil;

// Answers the statuses and update results it is given, in order; then up to date.
class ScriptedUpdater : public CodePushUpdater {
public:
    // Both queues are used up from the front, so a test must fill them in the order in which the
    // manager will ask.
    std::deque<UpdateStatus> statuses;
    std::deque<std::optional<UpdateException>> updates;
    int checks = 0;
    int updateCalls = 0;

    QCoro::Task<UpdateStatus> checkForUpdate() override {
        ++checks;
        if (statuses.empty()) co_return UpdateStatus::upToDate;
        const auto s = statuses.front();
        statuses.pop_front();
        co_return s;
    }
    QCoro::Task<std::optional<UpdateException>> update() override {
        ++updateCalls;
        // nullopt means that the update succeeded, and an empty queue gives the same answer.
        auto u = updates.empty() ? std::nullopt : updates.front();
        if (!updates.empty()) updates.pop_front();
        co_return u;
    }
};

class ShorebirdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recorder}));
    }
    void TearDown() override { DI::unregister<zq_logger_kit::AppLogger>(); }
    // Records are not cleared here, so each expected list holds everything logged since the test
    // began.
    std::vector<QString> lines() const {
        std::vector<QString> out;
        for (const auto& r : recorder->records) out.push_back(r.level + " " + r.message);
        return out;
    }

    std::shared_ptr<zq_logger_kit::RecordingLogger> recorder =
        std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<ScriptedUpdater> updater = std::make_shared<ScriptedUpdater>();
};

TEST_F(ShorebirdManagerTest, OnlyAnOutdatedBuildIsUpdated) {
    ShorebirdManager manager(updater);
    for (const auto status :
         {UpdateStatus::upToDate, UpdateStatus::restartRequired, UpdateStatus::unavailable}) {
        // One status for each direct check; no polling is started in this test.
        updater->statuses = {status};
        QCoro::waitFor(manager.checkForUpdate());
    }
    EXPECT_EQ(lines(), (std::vector<QString>{"info Shorebird check status: upToDate",
                                             "info Shorebird check status: restartRequired",
                                             "info Shorebird check status: unavailable"}));
    EXPECT_EQ(updater->updateCalls, 0);
    EXPECT_FALSE(manager.hasPatched());

    // The stand-in of this platform never has anything to fetch.
    ShorebirdManager desktop(std::make_shared<UnavailableCodePushUpdater>());
    QCoro::waitFor(desktop.checkForUpdate());
    EXPECT_EQ(lines().back(), "info Shorebird check status: unavailable");
}

TEST_F(ShorebirdManagerTest, PollsUntilAPatchIsDownloaded) {
    // The short interval lets the timer tick several times within the test.
    ShorebirdManager manager(updater, std::chrono::milliseconds(5));
    updater->statuses = {UpdateStatus::outdated, UpdateStatus::outdated};
    // The first tick meets "disk full", which is logged and leaves the timer running. The second
    // tick finds the build outdated again, and its update succeeds, which sets hasPatched() and
    // ends the polling: two checks, two updates, three lines.
    updater->updates = {UpdateException{"disk full"}, std::nullopt};
    manager.startPolling();
    EXPECT_EQ(updater->checks, 0);  // no check at once
    ASSERT_TRUE(waitUntil([&] { return manager.hasPatched(); }));
    EXPECT_FALSE(manager.isPolling());
    EXPECT_EQ(updater->updateCalls, 2);
    EXPECT_EQ(lines(), (std::vector<QString>{"info Shorebird check status: outdated",
                                             "error Shorebird UpdateException: disk full",
                                             "info Shorebird check status: outdated"}));

    // The other dashboard opens: it still checks once, but no timer starts again.
    QCoro::waitFor(manager.checkForUpdate());
    manager.startPolling();
    EXPECT_FALSE(manager.isPolling());
    // Two ticks and the direct check make three. The script is used up by then, so the last check
    // reads upToDate.
    EXPECT_EQ(updater->checks, 3);
}

TEST_F(ShorebirdManagerTest, StopPollingEndsTheTicks) {
    ShorebirdManager manager(updater, std::chrono::milliseconds(5));
    manager.startPolling();
    // Waiting for a second check shows that an upToDate answer does not end the polling.
    ASSERT_TRUE(waitUntil([&] { return updater->checks >= 2; }));
    manager.stopPolling();
    // Read after the stop, so that a later check would show as a difference.
    const int checks = updater->checks;
    // several intervals: a timer of the same interval started after the stop ticks eight times
    int probeTicks = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { ++probeTicks; });
    probe.start(std::chrono::milliseconds(5));
    ASSERT_TRUE(waitUntil([&] { return probeTicks >= 8; }));
    EXPECT_EQ(updater->checks, checks);
}

}  // namespace
}  // namespace core_module
