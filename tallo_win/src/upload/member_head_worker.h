#pragma once

#include "tallo_win/src/upload/upload_contracts.h"

namespace tallo_win {

// Uploads a member's photo taken while editing the member and records its address on the member
// through the sync worker ("head", "publish_status" 0). Success only when the upload and the
// worker's change both succeeded, so a failed change leaves the file queued for the next run.
class MemberHeadWorker : public FileSyncWorker {
public:
    static constexpr int kType = 2000;

    int type() const override { return kType; }
    QCoro::Task<bool> upload(PavuUploadFile file) override;
};

}  // namespace tallo_win
