#pragma once

#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

namespace data_module {

// The data worker that pulls the receipt templates.
class ReceiptTemplateWorker : public AbsWorker {
public:
    static constexpr int64_t kPriority = 3;
    ReceiptTemplateWorker() : AbsWorker(kPriority) {}
    std::string_view kind() const override { return "ReceiptTemplateWorker"; }

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;
};

}  // namespace data_module
