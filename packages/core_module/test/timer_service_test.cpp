/*
 * Tests TimerService through timers that tick on demand, so that intervals of minutes cost no
 * waiting. The service gets its timers from a factory; the fake keeps each tick function under an
 * id, and tickAll() runs them by hand. Jobs count their runs, and the log lines taken from the
 * recording logger show in which order the service acted. One test uses the service's own timers
 * on the event loop instead.
 */
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/test/recorded_log.h"
#include "tests/support/event_wait.h"

#include <QCoro/QCoroTimer>
#include <QEventLoop>
#include <QTimer>

#include <map>
#include <stdexcept>

using namespace core_module;
using namespace std::chrono_literals;

namespace {

// Timers that tick only when the test says so.
class FakeTimers {
public:
    // A timer lives as long as its object: destroying it removes its tick, so the size of ticks is
    // the number of timers alive. The owner must outlive its timers, because the destructor writes
    // to it.
    struct Timer : PeriodicTimer {
        Timer(FakeTimers* owner, int id) : owner(owner), id(id) {}
        ~Timer() override { owner->ticks.erase(id); }
        FakeTimers* owner;
        int id;
    };

    // The returned function keeps a pointer to this object. Ids only count up, so a replaced timer
    // and its successor never share an entry.
    PeriodicTimerFactory factory() {
        return [this](std::chrono::milliseconds interval, std::function<void()> tick) {
            const int id = ++lastId;
            ticks[id] = std::move(tick);
            intervals[id] = interval;
            return std::make_unique<Timer>(this, id);
        };
    }
    void tickAll() {
        // Ticks run from a copy, because a job may start or stop a timer and so change the map
        // during the loop.
        auto copy = ticks;
        for (auto& [id, tick] : copy) tick();
    }

    int lastId = 0;
    std::map<int, std::function<void()>> ticks;  // the timers alive
    // Entries stay after their timer is gone, unlike those in ticks.
    std::map<int, std::chrono::milliseconds> intervals;
};

class TimerServiceTest : public core_module::testing::RecordedLogTest {
protected:
    // The job counts its run within the call itself: a QCoro task starts at once, and this body
    // does not suspend. Tests can therefore read runs directly after a start or a tick.
    TimerTask counting(const QString& key, std::chrono::milliseconds interval, bool autoStart,
                       bool immediately) {
        return {key, interval,
                [this, key]() -> QCoro::Task<> {
                    ++runs[key];
                    co_return;
                },
                autoStart, immediately};
    }
    // Declared before the service so that it is destroyed after it; the service's remaining timers
    // still erase themselves from ticks.
    FakeTimers timers;
    TimerService service{timers.factory()};
    std::map<QString, int> runs;
};

}  // namespace

TEST_F(TimerServiceTest, RegisterWithoutAutoStartWaitsForStart) {
    // Running immediately takes effect at the start, not at the registration: without auto-start
    // the job has not run yet.
    service.registerTask(counting(timer_keys::heart, 300s, false, true));
    EXPECT_TRUE(service.isRegistered(timer_keys::heart));
    EXPECT_FALSE(service.isRunning(timer_keys::heart));
    EXPECT_EQ(runs[timer_keys::heart], 0);
    EXPECT_EQ(takeLines(), QStringList{"debug 注册定时任务: heart, 间隔: 5分钟, 立即执行: true"});

    service.start(timer_keys::heart);
    EXPECT_EQ(runs[timer_keys::heart], 1);  // at once, before the first interval
    EXPECT_EQ(timers.ticks.size(), 1u);
    EXPECT_EQ(timers.intervals.at(timers.lastId), 300s);
    // The first run is logged before the line that reports the start.
    EXPECT_EQ(takeLines(), (QStringList{"debug 执行定时任务: heart", "debug 启动定时任务: heart"}));

    timers.tickAll();
    timers.tickAll();
    EXPECT_EQ(runs[timer_keys::heart], 3);
    EXPECT_EQ(takeLines(), (QStringList{"debug 执行定时任务: heart", "debug 执行定时任务: heart"}));
}

TEST_F(TimerServiceTest, AutoStartAndTheIntervalInWholeMinutes) {
    struct Case {
        std::chrono::milliseconds interval;
        bool immediately;
        const char* line;
        int runs;
    };
    // The logged interval is cut to whole minutes: 119 s reads as 1 and 30 s as 0. The timer
    // itself is still started in each case.
    const Case kCases[] = {
        {3600s, false, "debug 注册定时任务: kUpgradeTaskId, 间隔: 60分钟, 立即执行: false", 0},
        {119s, true, "debug 注册定时任务: kUpgradeTaskId, 间隔: 1分钟, 立即执行: true", 1},
        {30s, true, "debug 注册定时任务: kUpgradeTaskId, 间隔: 0分钟, 立即执行: true", 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        runs.clear();
        service.registerTask(counting(timer_keys::upgrade, c.interval, true, c.immediately));
        EXPECT_TRUE(service.isRunning(timer_keys::upgrade));
        EXPECT_EQ(runs[timer_keys::upgrade], c.runs);
        // With auto-start the registration is logged last, after the lines of the start and of a
        // first run, hence last().
        EXPECT_EQ(takeLines().last(), QString::fromUtf8(c.line));
    }
    EXPECT_EQ(timers.ticks.size(), 1u);  // each start replaced the earlier timer
}

TEST_F(TimerServiceTest, StartRestartAndStop) {
    service.start(QStringLiteral("nope"));
    EXPECT_EQ(takeLines(), QStringList{"error 任务不存在: nope"});
    EXPECT_TRUE(timers.ticks.empty());

    service.registerTask(counting(timer_keys::serverTime, 300s, true, true));
    // Starting a running task runs the job again at once: one run from the registration and one
    // from here make two.
    service.start(timer_keys::serverTime);
    EXPECT_EQ(timers.ticks.size(), 1u);  // the first timer was cancelled
    EXPECT_EQ(runs[timer_keys::serverTime], 2);
    takeLines();

    service.stop(timer_keys::serverTime);
    EXPECT_TRUE(timers.ticks.empty());
    EXPECT_TRUE(service.isRegistered(timer_keys::serverTime));  // only the timer goes
    EXPECT_EQ(takeLines(), QStringList{"debug 停止定时任务: kGetServerTimeId"});
    // Stopping a task that has no timer, or a key that is unknown, is silent, whereas starting an
    // unknown key logs an error.
    service.stop(timer_keys::serverTime);
    service.stop(QStringLiteral("never"));
    EXPECT_TRUE(takeLines().isEmpty());
}

TEST_F(TimerServiceTest, FailingJobIsLoggedAndKeepsItsTimer) {
    int calls = 0;
    service.registerTask({QStringLiteral("k"), 60s,
                          [&calls]() -> QCoro::Task<> {
                              ++calls;
                              // The co_return below is not reached, but it makes the lambda a
                              // coroutine, so the exception ends up in the task and does not leave
                              // the call directly.
                              throw std::runtime_error("boom");
                              co_return;
                          },
                          true, true});
    service.registerTask(counting(QStringLiteral("other"), 60s, true, false));
    timers.tickAll();
    // One run at the registration and one from the tick, so the first failure did not cancel the
    // timer.
    EXPECT_EQ(calls, 2);
    // "other" has the higher id and ticks after "k", so it runs only if the failure does not break
    // out of the round.
    EXPECT_EQ(runs[QStringLiteral("other")], 1);
    EXPECT_TRUE(takeLines().contains("error 定时任务执行失败: k, 错误: boom"));
    EXPECT_TRUE(service.isRunning(QStringLiteral("k")));
}

TEST_F(TimerServiceTest, TickDoesNotWaitForTheRunBefore) {
    int started = 0;
    int finished = 0;
    service.registerTask({QStringLiteral("slow"), 60s,
                          [&]() -> QCoro::Task<> {
                              ++started;
                              co_await QCoro::sleepFor(30ms);
                              ++finished;
                          },
                          true, true});
    timers.tickAll();
    // Both runs are suspended in their sleep at this point: the second began while the first was
    // unfinished.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(finished, 0);
    // The wait also keeps the two counters alive until both coroutines, which refer to them, have
    // ended.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return finished == 2; }));
}

TEST_F(TimerServiceTest, PointsPollingIsKnownByItsKey) {
    EXPECT_FALSE(service.hasPointsPolling());
    service.registerTask(counting(timer_keys::pointsPolling, 60s, false, true));
    // Registration alone counts as having points polling; the timer need not run.
    EXPECT_TRUE(service.hasPointsPolling());
    EXPECT_FALSE(service.isRunning(timer_keys::pointsPolling));
}

TEST_F(TimerServiceTest, QtTimersTickOnTheEventLoop) {
    // Built without a factory, so this service makes real timers.
    TimerService real;
    real.registerTask(counting(QStringLiteral("fast"), 10ms, true, false));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return runs[QStringLiteral("fast")] >= 3; }));
    real.stop(QStringLiteral("fast"));
    const int seen = runs[QStringLiteral("fast")];
    EXPECT_GE(seen, 3);
    // a timer of the same interval started after the stop ticks three times: the stopped one would
    // have ticked meanwhile
    int probeTicks = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { ++probeTicks; });
    probe.start(10ms);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return probeTicks >= 3; }));
    EXPECT_EQ(runs[QStringLiteral("fast")], seen);  // nothing after stop
}

TEST_F(TimerServiceTest, UnregisterStopsTheTimerAndForgetsTheTask) {
    service.registerTask(counting(timer_keys::pointsPolling, 60s, true, false));
    service.registerTask(counting(timer_keys::serverTime, 300s, true, false));
    service.unregister(timer_keys::pointsPolling);
    EXPECT_FALSE(service.isRegistered(timer_keys::pointsPolling));
    EXPECT_FALSE(service.isRunning(timer_keys::pointsPolling));
    EXPECT_FALSE(service.hasPointsPolling());
    // Only the server time task still has a tick here; the unregistered one took its timer along.
    timers.tickAll();
    EXPECT_EQ(runs[timer_keys::pointsPolling], 0);
    EXPECT_EQ(runs[timer_keys::serverTime], 1) << "the other task runs on";
    service.unregister(QStringLiteral("never-registered"));  // nothing to do
    service.start(timer_keys::pointsPolling);                // gone: not started again
    EXPECT_FALSE(service.isRunning(timer_keys::pointsPolling));
}
