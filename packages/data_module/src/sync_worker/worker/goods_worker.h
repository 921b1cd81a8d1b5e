#pragma once

#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

namespace data_module {

// The data worker that pulls the store's changed goods after its cursor.
class GoodsWorker : public GoodsChangeWorker {
public:
    static constexpr int64_t kPriority = 4;
    GoodsWorker() : GoodsChangeWorker(kPriority) {}
    std::string_view kind() const override { return "GoodsWorker"; }

protected:
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;
};

}  // namespace data_module
