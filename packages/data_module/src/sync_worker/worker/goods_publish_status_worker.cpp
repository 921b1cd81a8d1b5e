#include "data_module/src/sync_worker/worker/goods_publish_status_worker.h"

namespace data_module {

// Not built yet: the job ends at once without touching anything.
QCoro::Task<bool> GoodsPublishStatusWorker::doWork(std::shared_ptr<WorkerManager>) {
    hasNewData = false;
    co_return false;
}

}  // namespace data_module
