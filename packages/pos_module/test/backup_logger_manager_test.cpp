// The device-log check timer on a TimerService whose timers tick when the test says so.
#include "pos_module/src/manager/backup_logger_manager.h"
#include "core_module/src/manager/timer/timer_service.h"

#include <gtest/gtest.h>

#include <map>

namespace pos_module {
namespace {

using core_module::timer_keys::checkUploadDeviceLog;

class BackupCheckTimers {
public:
    struct Timer : core_module::PeriodicTimer {
        Timer(BackupCheckTimers* owner, int id) : owner(owner), id(id) {}
        ~Timer() override { owner->ticks.erase(id); }
        BackupCheckTimers* owner;
        int id;
    };
    core_module::PeriodicTimerFactory factory() {
        return [this](std::chrono::milliseconds interval, std::function<void()> tick) {
            const int id = ++lastId;
            ticks[id] = std::move(tick);
            intervals[id] = interval;
            return std::make_unique<Timer>(this, id);
        };
    }
    void tickAll() {
        auto copy = ticks;
        for (auto& [id, tick] : copy) tick();
    }
    int lastId = 0;
    std::map<int, std::function<void()>> ticks;
    std::map<int, std::chrono::milliseconds> intervals;
};

class BackupLoggerManagerTest : public ::testing::Test {
protected:
    BackupCheckTimers clock;
    core_module::TimerService service{clock.factory()};
    int checks = 0;
    BackupLoggerManager manager{{.timers = &service, .checkServer = [this]() -> QCoro::Task<> {
                                     ++checks;
                                     co_return;
                                 }}};
};

TEST_F(BackupLoggerManagerTest, AutoStartRunsAtOnceThenEveryMinute) {
    manager.startCheckTimer(true);
    EXPECT_EQ(checks, 1);
    ASSERT_EQ(clock.ticks.size(), 1u);
    EXPECT_EQ(clock.intervals.at(clock.lastId), std::chrono::milliseconds(60000));
    clock.tickAll();
    EXPECT_EQ(checks, 2);

    // a second start leaves one task whose timer starts again, running the check at once
    manager.startCheckTimer(true);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(clock.ticks.size(), 1u);
    clock.tickAll();
    EXPECT_EQ(checks, 4);
}

TEST_F(BackupLoggerManagerTest, WithoutAutoStartTheTaskWaitsRegistered) {
    manager.startCheckTimer();
    EXPECT_TRUE(service.isRegistered(checkUploadDeviceLog));
    EXPECT_FALSE(service.isRunning(checkUploadDeviceLog));
    EXPECT_EQ(checks, 0);

    // after a running check, a start without autoStart stops it
    manager.startCheckTimer(true);
    manager.startCheckTimer();
    EXPECT_FALSE(service.isRunning(checkUploadDeviceLog));
    EXPECT_TRUE(clock.ticks.empty());
    EXPECT_EQ(checks, 1);
}

TEST_F(BackupLoggerManagerTest, StopCancelsTheTimerAndForgetsTheTask) {
    manager.stopCheckTimer();  // nothing runs: nothing happens
    EXPECT_FALSE(service.isRegistered(checkUploadDeviceLog));

    manager.startCheckTimer(true);
    manager.stopCheckTimer();
    EXPECT_FALSE(service.isRunning(checkUploadDeviceLog));
    EXPECT_FALSE(service.isRegistered(checkUploadDeviceLog));
    EXPECT_TRUE(clock.ticks.empty());
    EXPECT_EQ(checks, 1);

    manager.startCheckTimer(true);  // a new start registers it again
    EXPECT_EQ(checks, 2);
}

}  // namespace
}  // namespace pos_module
