#pragma once

#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

namespace data_module {

// The data worker that pulls the company's changed members after its cursor.
class MemberWorker : public AbsWorker {
public:
    static constexpr int64_t kPriority = 1;
    MemberWorker() : AbsWorker(kPriority) {}
    std::string_view kind() const override { return "MemberWorker"; }

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;
};

}  // namespace data_module
