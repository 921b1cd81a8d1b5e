#pragma once

#include "core_base/src/download/task_queue.h"
#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {

class AppDatabase;
class EnterpriseDatabase;
class StoreDatabase;

// What ends a wait of the manager's loop.
struct WorkerSchedulingData {
    static constexpr const char* kByTimer = "Scheduling by timer";
    static constexpr const char* kByApp = "Scheduling by app";
    static constexpr const char* kByUser = "Scheduling by user";
    static constexpr const char* kExit = "exit";

    std::string reason;
    bool forceRefresh = false;
};

// A pending one-shot timer; destroying it cancels it.
class IdleTimer {
public:
    virtual ~IdleTimer() = default;
};
// Arms a one-shot timer on the calling thread that calls `fire` after `timeout`.
using IdleTimerFactory =
    std::function<std::unique_ptr<IdleTimer>(std::chrono::milliseconds timeout, std::function<void()> fire)>;
// A Qt timer on the calling thread's event loop.
std::unique_ptr<IdleTimer> qtIdleTimer(std::chrono::milliseconds timeout, std::function<void()> fire);

struct WorkerManagerOptions {
    static constexpr std::chrono::milliseconds kDefaultIdleInterval{60000};
    // The wait between two cycles, and after resume.
    std::chrono::milliseconds idleInterval = kDefaultIdleInterval;
    IdleTimerFactory timers = &qtIdleTimer;  // tests pass a clock moved by hand
    int maxConcurrentJobs = 3;
};

// The three databases and the session a manager works for.
struct WorkerManagerContext {
    std::shared_ptr<AppDatabase> appDatabase;
    std::shared_ptr<EnterpriseDatabase> enterpriseDatabase;
    std::shared_ptr<StoreDatabase> storeDatabase;
    int64_t storeId = 0;
    std::string companyId;
    std::string companyName;
    int64_t userId = 0;
};

// Runs the data workers of the sync context in cycles: every worker once per cycle, higher
// priority first, at most three jobs at a time; between cycles it waits idleInterval, or less
// when woken. Lives on the sync thread; made by StartSchedulingSyncDataHandler and registered in
// DI until StopSchedulingSyncDataHandler calls exit() and removes it.
//   auto manager = WorkerManager::create(context);      // the 14 data workers
//   runDetached(manager->run());
class WorkerManager : public std::enable_shared_from_this<WorkerManager> {
public:
    // The 14 data workers in their registration order.
    static std::vector<std::shared_ptr<AbsWorker>> dataWorkers();

    static std::shared_ptr<WorkerManager> create(WorkerManagerContext context,
                                                 WorkerManagerOptions options = {});
    static std::shared_ptr<WorkerManager> create(WorkerManagerContext context,
                                                 std::vector<std::shared_ptr<AbsWorker>> workers,
                                                 WorkerManagerOptions options = {});

    // The scheduling loop; does nothing unless the manager is new. Holds the manager until it ends.
    QCoro::Task<> run();
    // Ends the loop for good: wakes a pending wait with "exit", cancels the timer, marks every
    // worker dead, drops the workers and the database references.
    void exit();
    // Cancels the idle timer; a pending wait stays pending until resume or scheduleNow.
    void pause();
    // Arms a new idle timer (cancelling one already armed) whose expiry wakes the loop by user.
    void resume();
    // Wakes a waiting loop at once with force; during a cycle it changes nothing.
    void scheduleNow();

    // Null once the manager has exited. Read again after every co_await of a job.
    std::shared_ptr<AppDatabase> appDatabase() const { return context_.appDatabase; }
    std::shared_ptr<EnterpriseDatabase> enterpriseDatabase() const { return context_.enterpriseDatabase; }
    std::shared_ptr<StoreDatabase> storeDatabase() const { return context_.storeDatabase; }
    int64_t storeId() const { return context_.storeId; }
    const std::string& companyId() const { return context_.companyId; }
    const std::string& companyName() const { return context_.companyName; }
    int64_t userId() const { return context_.userId; }

    WorkerStatus status() const { return status_; }
    bool isExit() const { return isExit_; }
    bool hasIdleTimer() const { return idleTimer_ != nullptr; }
    bool isWaiting() const { return pendingWake_.has_value(); }
    const std::optional<WorkerSchedulingData>& schedulingData() const { return schedulingData_; }
    // The workers in their start order (priority, higher first); empty after exit.
    std::vector<std::shared_ptr<AbsWorker>> workers() const;

private:
    WorkerManager(WorkerManagerContext context, std::vector<std::shared_ptr<AbsWorker>> workers,
                  WorkerManagerOptions options);

    void addWorker(std::shared_ptr<AbsWorker> worker);
    QCoro::Task<> runCycle();
    static QCoro::Task<> runJob(std::shared_ptr<WorkerManager> self, std::shared_ptr<AbsWorker> worker,
                                bool force);
    void reportProgress() const;
    void announceNewGoods() const;
    void armIdleTimer(const char* reason);
    void cancelIdleTimer();
    void wake(WorkerSchedulingData data);

    // A heap in the order of AbsWorker::comesBefore; workers() sorts a copy.
    std::vector<std::shared_ptr<AbsWorker>> workers_;
    WorkerStatus status_ = WorkerStatus::init;
    bool isExit_ = false;
    std::optional<WorkerSchedulingData> schedulingData_;
    std::optional<core_module::Completer<WorkerSchedulingData>> pendingWake_;
    std::unique_ptr<IdleTimer> idleTimer_;
    WorkerManagerOptions options_;

    WorkerManagerContext context_;  // the databases are released at exit
};

}  // namespace data_module
