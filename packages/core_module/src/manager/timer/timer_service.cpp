#include "core_module/src/manager/timer/timer_service.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"

#include <QDebug>
#include <QTimer>

namespace core_module {

namespace {

void logDebug(const QString& line) {
    app_log::debug(line);
}

void logError(const QString& line) {
    app_log::error(line);
}

class QtPeriodicTimer : public PeriodicTimer {
public:
    QtPeriodicTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
        timer_.setInterval(interval);
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start();
    }

private:
    QTimer timer_;
};

}  // namespace

TimerService::TimerService(PeriodicTimerFactory factory) : factory_(std::move(factory)) {
    if (!factory_)
        factory_ = [](std::chrono::milliseconds interval, std::function<void()> tick) {
            return std::make_unique<QtPeriodicTimer>(interval, std::move(tick));
        };
}

TimerService::~TimerService() = default;

TimerService& TimerService::instance() {
    static TimerService service;
    return service;
}

void TimerService::registerTask(TimerTask task) {
    const QString key = task.key;
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(task.interval).count();
    const bool autoStart = task.autoStart;
    const bool immediately = task.runImmediately;
    tasks_[key] = std::move(task);
    if (autoStart) start(key);
    logDebug(QStringLiteral("注册定时任务: ") + key + QStringLiteral(", 间隔: ") + QString::number(minutes) +
             QStringLiteral("分钟, 立即执行: ") +
             (immediately ? QStringLiteral("true") : QStringLiteral("false")));
}

void TimerService::start(const QString& key) {
    const auto it = tasks_.find(key);
    if (it == tasks_.end()) {
        logError(QStringLiteral("任务不存在: ") + key);
        return;
    }
    stop(key);
    if (it->second.runImmediately) runTask(key);
    timers_[key] = factory_(it->second.interval, [this, key] { runTask(key); });
    logDebug(QStringLiteral("启动定时任务: ") + key);
}

void TimerService::stop(const QString& key) {
    const auto it = timers_.find(key);
    if (it == timers_.end()) return;
    timers_.erase(it);
    logDebug(QStringLiteral("停止定时任务: ") + key);
}

void TimerService::unregister(const QString& key) {
    stop(key);
    tasks_.erase(key);
}

bool TimerService::hasPointsPolling() const {
    return tasks_.contains(timer_keys::pointsPolling);
}

void TimerService::runTask(const QString& key) {
    const auto it = tasks_.find(key);
    if (it == tasks_.end()) return;
    // runs on by itself; the next tick does not wait for it
    auto running = execute(it->second);
    (void)running;
}

QCoro::Task<> TimerService::execute(TimerTask task) {
    logDebug(QStringLiteral("执行定时任务: ") + task.key);
    try {
        if (task.callback) co_await task.callback();
    } catch (const std::exception& e) {
        logError(QStringLiteral("定时任务执行失败: ") + task.key + QStringLiteral(", 错误: ") +
                 QString::fromUtf8(e.what()));
    } catch (...) {
        logError(QStringLiteral("定时任务执行失败: ") + task.key + QStringLiteral(", 错误: unknown"));
    }
}

}  // namespace core_module
