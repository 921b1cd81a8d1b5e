#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace core_module {

// Keys of the periodic jobs in use.
namespace timer_keys {
inline const QString heart = QStringLiteral("heart");
inline const QString upgrade = QStringLiteral("kUpgradeTaskId");
inline const QString checkUploadDeviceLog = QStringLiteral("kCheckUploadDeviceLog");
inline const QString pointsPolling = QStringLiteral("points_polling_task_id");
inline const QString serverTime = QStringLiteral("kGetServerTimeId");
}  // namespace timer_keys

// One named periodic job.
struct TimerTask {
    QString key;
    std::chrono::milliseconds interval{0};
    std::function<QCoro::Task<>()> callback;
    bool autoStart = false;
    bool runImmediately = false;
};

// A running periodic timer; destroying it stops it.
class PeriodicTimer {
public:
    virtual ~PeriodicTimer() = default;
};
using PeriodicTimerFactory = std::function<std::unique_ptr<PeriodicTimer>(std::chrono::milliseconds interval,
                                                                          std::function<void()> tick)>;

// The named periodic jobs of the UI thread. A failing job is logged and keeps its timer; a tick
// does not wait for the previous run of the same job.
class TimerService {
public:
    // Qt timers on the calling thread unless a factory is given (tests tick by hand).
    explicit TimerService(PeriodicTimerFactory factory = {});
    ~TimerService();

    static TimerService& instance();

    // Replaces a task of the same key (its running timer keeps running until the next start or
    // stop) and starts it when autoStart is set.
    void registerTask(TimerTask task);
    void start(const QString& key);
    void stop(const QString& key);
    // Stops the task's timer and forgets the task.
    void unregister(const QString& key);
    bool hasPointsPolling() const;

    bool isRegistered(const QString& key) const { return tasks_.contains(key); }
    bool isRunning(const QString& key) const { return timers_.contains(key); }

private:
    void runTask(const QString& key);
    static QCoro::Task<> execute(TimerTask task);

    PeriodicTimerFactory factory_;
    std::map<QString, TimerTask> tasks_;
    std::map<QString, std::unique_ptr<PeriodicTimer>> timers_;
};

}  // namespace core_module
