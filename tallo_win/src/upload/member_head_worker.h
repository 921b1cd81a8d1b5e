#pragma once

#include "core_base/src/ui/file_picker/cache/file_sync_worker.h"

#include <memory>
#include <vector>

namespace tallo_win {

// Uploads a member's photo taken while editing the member and records its address on the member
// through the sync worker ("head", "publish_status" 0). Success only when the upload and the
// worker's change both succeeded, so a failed change leaves the file queued for the next run.
// Serves the rows the picker's cacheForUpload queues for member pictures.
class MemberHeadWorker : public core_module::FileSyncWorker {
public:
    static constexpr int kType = core_module::kUploadTypeMemberHead;

    int type() const override { return kType; }
    QCoro::Task<bool> upload(core_module::PavuUploadFile file) override;
};

// The upload workers the shell gives the POS dashboard's file sync: the member pictures' one.
std::vector<std::shared_ptr<core_module::FileSyncWorker>> posFileSyncWorkers();

}  // namespace tallo_win
