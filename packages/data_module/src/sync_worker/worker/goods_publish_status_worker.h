#pragma once

#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

namespace data_module {

// The data worker that pulls changed prices and publish statuses after its cursor.
class GoodsPublishStatusWorker : public GoodsChangeWorker {
public:
    static constexpr int64_t kPriority = 3;
    GoodsPublishStatusWorker() : GoodsChangeWorker(kPriority) {}
    std::string_view kind() const override { return "GoodsPublishStatusWorker"; }

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;
};

}  // namespace data_module
