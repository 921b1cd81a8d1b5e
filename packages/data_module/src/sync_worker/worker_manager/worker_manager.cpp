/*
 * Drives the data workers in an endless loop: run() does a cycle, arms the idle timer and then
 * waits on pendingWake_. A cycle puts one job per worker into runQueued and sends progress events
 * to the sync isolate. The timer, scheduleNow() and exit() all end the wait through wake(), which
 * passes on the reason and the force flag for the next cycle. pause() and resume() steer the loop
 * only through status_ and the timer.
 */
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"

#include "data_module/src/db/app_database.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "data_module/src/sync_worker/sync_isolate.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker/data_workers.h"
#include "data_module/src/sync_worker/worker_manager/run_queued.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace data_module {

namespace {

// Sole owner of a QTimer without a parent. The timer is also the context object of its connection,
// so `fire` cannot be called once the timer is gone.
class QtIdleTimer : public IdleTimer {
public:
    QtIdleTimer(std::chrono::milliseconds timeout, std::function<void()> fire) : timer_(new QTimer()) {
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(fire));
        timer_->start(timeout);
    }
    ~QtIdleTimer() override {
        timer_->stop();
        // the timer may be dropped from its own timeout
        timer_->deleteLater();
    }

private:
    QTimer* timer_;
};

template <class E>
void sendWorkerManagerEvent(E event) {
    // Without a registered isolate the event is dropped.
    if (auto isolate = getOrNull<SyncIsolate>()) isolate->send(std::move(event));
}

}  // namespace

std::unique_ptr<IdleTimer> qtIdleTimer(std::chrono::milliseconds timeout, std::function<void()> fire) {
    return std::make_unique<QtIdleTimer>(timeout, std::move(fire));
}

// Builds new worker objects on each call. The list order matters: it settles, through addWorker,
// which of several workers of equal priority starts first.
std::vector<std::shared_ptr<AbsWorker>> WorkerManager::dataWorkers() {
    return {
        std::make_shared<UploadMemberWorker>(),
        std::make_shared<CompanyConfigWorker>(),
        std::make_shared<GoodsWorker>(),
        std::make_shared<PaymentWorker>(),
        std::make_shared<GoodsPublishStatusWorker>(),
        std::make_shared<ReceiptTemplateWorker>(),
        std::make_shared<DeviceWorker>(),
        std::make_shared<OrderRuleWorker>(),
        std::make_shared<CategoryWorker>(),
        std::make_shared<MemberLevelWorker>(),
        std::make_shared<EnterpriseCompanyApplicationUserinfoWorker>(),
        std::make_shared<UploadOrderWorker>(),
        std::make_shared<MemberWorker>(),
        std::make_shared<GoodsSerialWorker>(),
    };
}

std::shared_ptr<WorkerManager> WorkerManager::create(WorkerManagerContext context,
                                                     WorkerManagerOptions options) {
    return create(std::move(context), dataWorkers(), std::move(options));
}

std::shared_ptr<WorkerManager> WorkerManager::create(WorkerManagerContext context,
                                                     std::vector<std::shared_ptr<AbsWorker>> workers,
                                                     WorkerManagerOptions options) {
    return std::shared_ptr<WorkerManager>(
        new WorkerManager(std::move(context), std::move(workers), std::move(options)));
}

WorkerManager::WorkerManager(WorkerManagerContext context, std::vector<std::shared_ptr<AbsWorker>> workers,
                             WorkerManagerOptions options)
    : options_(std::move(options)), context_(std::move(context)) {
    // armIdleTimer calls the factory unchecked, and calling an empty std::function throws.
    if (!options_.timers) options_.timers = &qtIdleTimer;
    for (auto& worker : workers) addWorker(std::move(worker));
}

// A heap insert: the new worker moves up past every parent that does not come strictly before it,
// so of two workers of equal priority the later one may end up first (GoodsWorker starts before
// UploadMemberWorker and CompanyConfigWorker).
void WorkerManager::addWorker(std::shared_ptr<AbsWorker> worker) {
    if (!worker) return;
    workers_.push_back(std::move(worker));
    std::size_t index = workers_.size() - 1;
    // Index 5 is compared with parent 2, then 0. Three workers A, B, C of equal priority end as C,
    // A, B: B swaps with A, then C swaps with B.
    while (index > 0) {
        const std::size_t parent = (index - 1) / 2;
        if (workers_[parent]->comesBefore(*workers_[index])) break;
        std::swap(workers_[parent], workers_[index]);
        index = parent;
    }
}

std::vector<std::shared_ptr<AbsWorker>> WorkerManager::workers() const {
    auto ordered = workers_;
    // A stable sort keeps the heap's order among equal priorities, so the start order is the same
    // in every cycle.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->comesBefore(*b); });
    return ordered;
}

QCoro::Task<> WorkerManager::run() {
    // Only a new manager passes, so neither a second call nor one after exit() starts a loop.
    if (status_ != WorkerStatus::init) co_return;
    // the loop keeps its manager alive after the stop handler has dropped it from DI
    auto self = shared_from_this();
    isExit_ = false;
    QElapsedTimer sinceWake;
    sinceWake.start();
    while (!isExit_) {
        co_await runCycle();
        // A pause() or exit() during the cycle has changed the status; then no timer is armed, and
        // a paused loop waits until resume() or scheduleNow() leads to a wake.
        if (status_ == WorkerStatus::running) {
            status_ = WorkerStatus::idle;
            armIdleTimer(WorkerSchedulingData::kByTimer);
        }
        // An exit() during the cycle found no wait to wake, so the loop must look here before it
        // starts one that nothing would end.
        if (isExit_) break;
        // Each wait needs a completer of its own, since one completes only once.
        core_module::Completer<WorkerSchedulingData> wakeUp;
        pendingWake_ = wakeUp;
        auto woken = wakeUp.future();
        WorkerSchedulingData data = co_await woken;
        schedulingData_ = data;
        const QString reason = data.reason.empty() ? QString::fromUtf8(WorkerSchedulingData::kByTimer)
                                                   : QString::fromStdString(data.reason);
        // restart() gives the time since the last wake, so a 5 s cycle followed by a 60 s wait
        // logs about 65000 ms.
        qDebug().noquote() << QString("Scheduling sync data [%1], scheduling time %2ms")
                                  .arg(reason)
                                  .arg(sinceWake.restart());
    }
}

QCoro::Task<> WorkerManager::runCycle() {
    status_ = WorkerStatus::running;
    SyncDataProgressMessage started;
    started.progress = 0;
    sendWorkerManagerEvent(std::move(started));
    // The first cycle has no scheduling data and is not forced; later ones take the flag of the
    // wake that started them.
    const bool force = schedulingData_ ? schedulingData_->forceRefresh : false;
    auto self = shared_from_this();
    std::vector<QueuedJob> jobs;
    // workers() is a copy and each job holds its worker and the manager, so an exit() that empties
    // workers_ in mid-cycle takes nothing from the queued jobs.
    for (const auto& worker : workers())
        jobs.push_back([self, worker, force]() { return runJob(self, worker, force); });
    auto all = runQueued(options_.maxConcurrentJobs, std::move(jobs));
    co_await all;
    announceNewGoods();
}

// Static, with its arguments by value: they live in the coroutine's frame, so the job does not
// depend on the lambda that started it.
QCoro::Task<> WorkerManager::runJob(std::shared_ptr<WorkerManager> self, std::shared_ptr<AbsWorker> worker,
                                    bool force) {
    auto job = worker->run(self, force);
    co_await job;
    self->reportProgress();
}

void WorkerManager::reportProgress() const {
    double progress = 0;
    // With 7 of 14 workers idle the progress is 0.5; with no workers, as after exit(), it stays 0
    // instead of dividing by zero.
    if (!workers_.empty()) {
        const auto idle = std::count_if(workers_.begin(), workers_.end(),
                                        [](const auto& w) { return w->status() == WorkerStatus::idle; });
        progress = static_cast<double>(idle) / static_cast<double>(workers_.size());
    }
    SyncDataProgressMessage message;
    message.progress = progress;
    sendWorkerManagerEvent(std::move(message));
    qDebug().noquote() << QString("[WorkerManager] progress:%1").arg(progress);
}

void WorkerManager::announceNewGoods() const {
    for (const auto& worker : workers()) {
        const auto* goods = dynamic_cast<const GoodsChangeWorker*>(worker.get());
        // The first goods worker with new data is enough: one event per cycle, however many have
        // some.
        if (goods && goods->hasNewData) {
            RefreshGoodsEvent event;
            event.scrollToTop = false;
            sendWorkerManagerEvent(std::move(event));
            return;
        }
    }
}

// The callback holds the manager weakly, because the manager owns the timer and a strong reference
// would form a cycle. `reason` is kept as a bare pointer, so it must outlive the timer, as the
// constants of WorkerSchedulingData do.
void WorkerManager::armIdleTimer(const char* reason) {
    std::weak_ptr<WorkerManager> weak = weak_from_this();
    idleTimer_ = options_.timers(options_.idleInterval, [weak, reason] {
        auto self = weak.lock();
        if (!self) return;
        // dropped after the wake: the loop may arm the next timer meanwhile
        auto expired = std::move(self->idleTimer_);
        self->wake({reason, false});
    });
}

void WorkerManager::cancelIdleTimer() {
    idleTimer_.reset();
}

void WorkerManager::wake(WorkerSchedulingData data) {
    // taken first: the woken loop may run a whole cycle and wait again before complete() returns
    auto pending = std::exchange(pendingWake_, std::nullopt);
    if (pending) pending->complete(std::move(data));
}

// The wake comes last: the loop may resume inside it and must find isExit_ set and the timer,
// databases and workers already released.
void WorkerManager::exit() {
    isExit_ = true;
    cancelIdleTimer();
    status_ = WorkerStatus::die;
    context_.appDatabase.reset();
    context_.enterpriseDatabase.reset();
    context_.storeDatabase.reset();
    auto workers = std::exchange(workers_, {});
    for (const auto& worker : workers) worker->setStatus(WorkerStatus::die);
    wake({WorkerSchedulingData::kExit, false});
}

// A cycle in progress runs on to its end; the changed status only keeps run() from arming the next
// timer.
void WorkerManager::pause() {
    status_ = WorkerStatus::parse;
    cancelIdleTimer();
}

// Starts no cycle at once: a waiting loop is woken after another full idleInterval. If a cycle is
// still going, its end replaces this timer with its own.
void WorkerManager::resume() {
    status_ = WorkerStatus::running;
    cancelIdleTimer();
    armIdleTimer(WorkerSchedulingData::kByUser);
}

void WorkerManager::scheduleNow() {
    // Must precede the wake: the woken loop may already have armed its next timer when wake()
    // returns, and cancelling then would remove that one.
    cancelIdleTimer();
    wake({WorkerSchedulingData::kByApp, true});
}

}  // namespace data_module
