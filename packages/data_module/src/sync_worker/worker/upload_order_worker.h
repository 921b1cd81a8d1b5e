#pragma once

#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

#include <chrono>

namespace data_module {

struct PendingOrder;

// The data worker that pushes the orders stored for upload. An accepted order's row is deleted
// even when the worker was stopped meanwhile: a row kept after the server has the sale would be
// sent again by the next start.
class UploadOrderWorker : public AbsWorker {
public:
    static constexpr int64_t kPriority = 2;
    static constexpr int kMaxConcurrentUploads = 3;
    // Overrides the send and receive time-out of an order's save (milliseconds).
    static constexpr const char* kSaveTimeoutSetting = "PAVU_ORDER_SAVE_TIMEOUT_MS";

    UploadOrderWorker() : AbsWorker(kPriority) {}
    std::string_view kind() const override { return "UploadOrderWorker"; }

    // The save time-out: the setting when it holds a positive number, else 30 seconds.
    static std::chrono::milliseconds saveTimeout();

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;

private:
    static QCoro::Task<> uploadOrder(std::shared_ptr<WorkerManager> manager, PendingOrder pending,
                                     std::chrono::milliseconds timeout);
};

}  // namespace data_module
