#pragma once

#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

#include <chrono>
#include <cstddef>
#include <memory>

namespace data_module {

struct UploadOrderPage;

// The data worker that pushes the orders stored for upload, a page at a time. The rows of a page's
// accepted orders are deleted together once the page is done, even when the worker was stopped
// meanwhile; a row kept after the server has the sale (a kill or a failed delete) is sent again by
// the next start, and the server knows the sale by its request id.
class UploadOrderWorker : public AbsWorker {
public:
    static constexpr int64_t kPriority = 2;
    // Started in the order the sales were stored (by row, not by clock), at most three at once.
    static constexpr int kMaxConcurrentUploads = 3;
    // Orders per page: one delete transaction each, and at most this many sent again after a kill.
    static constexpr std::size_t kUploadPageSize = 100;
    // Overrides the send and receive time-out of an order's save (milliseconds).
    static constexpr const char* kSaveTimeoutSetting = "PAVU_ORDER_SAVE_TIMEOUT_MS";

    UploadOrderWorker() : AbsWorker(kPriority) {}
    std::string_view kind() const override { return "UploadOrderWorker"; }

    // The save time-out: the setting when it holds a positive number, else 30 seconds.
    static std::chrono::milliseconds saveTimeout();

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;

private:
    static QCoro::Task<> uploadOrder(std::shared_ptr<UploadOrderPage> page, std::size_t index,
                                     std::chrono::milliseconds timeout);
};

}  // namespace data_module
