#include "data_module/src/sync_worker/worker_manager/run_queued.h"

#include "core_base/src/download/task_queue.h"
#include "data_module/src/sync_worker/sync_isolate.h"

namespace data_module {

QCoro::Task<> runQueued(int maxConcurrent, std::vector<QueuedJob> jobs) {
    core_module::TaskQueue<void> queue(maxConcurrent);
    for (auto& job : jobs) {
        // the queue runs each job to its end; nobody awaits the added item itself
        auto added = queue.add(std::move(job));
        runDetached(std::move(added));
    }
    auto idle = queue.whenIdle();
    co_await idle;
}

}  // namespace data_module
