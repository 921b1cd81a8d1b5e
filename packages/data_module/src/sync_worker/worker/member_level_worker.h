#pragma once

#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

namespace data_module {

// The data worker that pulls the member levels.
class MemberLevelWorker : public AbsWorker {
public:
    static constexpr int64_t kPriority = 2;
    MemberLevelWorker() : AbsWorker(kPriority) {}
    std::string_view kind() const override { return "MemberLevelWorker"; }

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;
};

}  // namespace data_module
