#pragma once

#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

namespace data_module {

struct MemberEntity;

// The data worker that pushes the members saved while offline. A member the server accepted
// gets its server id and number stored even when the worker was stopped meanwhile: a row left
// unpublished would create the member a second time at the next start.
class UploadMemberWorker : public AbsWorker {
public:
    static constexpr int64_t kPriority = 4;
    static constexpr int kMaxConcurrentPushes = 3;
    UploadMemberWorker() : AbsWorker(kPriority) {}
    std::string_view kind() const override { return "UploadMemberWorker"; }

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;

private:
    static QCoro::Task<> pushOne(std::shared_ptr<WorkerManager> manager, MemberEntity member);
};

}  // namespace data_module
