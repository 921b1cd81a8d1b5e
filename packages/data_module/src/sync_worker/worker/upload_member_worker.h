#pragma once

#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

namespace data_module {

// The data worker that pushes the members saved while offline.
class UploadMemberWorker : public AbsWorker {
public:
    static constexpr int64_t kPriority = 4;
    UploadMemberWorker() : AbsWorker(kPriority) {}
    std::string_view kind() const override { return "UploadMemberWorker"; }

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;
};

}  // namespace data_module
