#include "data_module/src/sync_worker/worker/receipt_template_worker.h"

namespace data_module {

// Not built yet: the job ends at once without touching anything.
QCoro::Task<bool> ReceiptTemplateWorker::doWork(std::shared_ptr<WorkerManager>) {
    co_return false;
}

}  // namespace data_module
