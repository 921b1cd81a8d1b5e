#pragma once

#include "data_module/src/sync_worker/worker_manager/worker_status.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <string_view>

namespace data_module {

class WorkerManager;

// A data worker of the sync context. A worker declares its kind (its class name, which is also
// what SyncDataMessageByTypeMessage names), its priority (1 to 4, the higher starts first) and
// its job:
//   class CategoryWorker : public AbsWorker {
//   public:
//       CategoryWorker() : AbsWorker(2) {}
//       std::string_view kind() const override { return "CategoryWorker"; }
//   protected:
//       QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;
//   };
// Rules for a job: it reads the databases, the session values, status() and forceRefresh() from
// the manager and itself; it never keeps a database pointer across a co_await (read
// manager->storeDatabase() again after each one and end without writing when it is gone); a
// database transaction never spans a co_await.
class AbsWorker : public std::enable_shared_from_this<AbsWorker> {
public:
    explicit AbsWorker(int64_t priority) : priority_(priority) {}
    virtual ~AbsWorker() = default;
    AbsWorker(const AbsWorker&) = delete;
    AbsWorker& operator=(const AbsWorker&) = delete;

    virtual std::string_view kind() const = 0;

    int64_t priority() const { return priority_; }
    WorkerStatus status() const { return status_; }
    bool forceRefresh() const { return forceRefresh_; }
    // The manager's exit marks its workers dead; a dead worker never starts again.
    void setStatus(WorkerStatus status) { status_ = status; }

    // True when this worker starts before the other one in a cycle.
    bool comesBefore(const AbsWorker& other) const { return priority_ > other.priority_; }

    // Runs the job once with the force flag. Answers false at once, leaving the running job
    // alone, when the worker runs already or is dead. What the job throws goes to the debug
    // output and answers false; the worker is idle afterwards either way.
    QCoro::Task<bool> run(std::shared_ptr<WorkerManager> manager, bool force);

protected:
    virtual QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) = 0;

private:
    int64_t priority_;
    WorkerStatus status_ = WorkerStatus::init;
    bool forceRefresh_ = false;
};

// A worker whose written rows make the goods lists reload: after a cycle in which one of them
// has new data, the manager sends one RefreshGoodsEvent.
class GoodsChangeWorker : public AbsWorker {
public:
    using AbsWorker::AbsWorker;
    bool hasNewData = false;
};

}  // namespace data_module
