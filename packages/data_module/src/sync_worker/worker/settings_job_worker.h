#pragma once

#include "data_module/src/sync_worker/worker/enterprise_data_jobs.h"
#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

#include <memory>

namespace data_module {

// A data worker that pulls one kind of settings: its job runs with the API from DI and the
// settings context of this worker and its manager; false without an API.
class SettingsJobWorker : public AbsWorker {
public:
    using Job = QCoro::Task<bool> (*)(std::shared_ptr<zq_http_kit::ApiService> api,
                                      EnterpriseJobContext context);

protected:
    SettingsJobWorker(int64_t priority, Job job) : AbsWorker(priority), job_(job) {}
    QCoro::Task<bool> doWork(std::shared_ptr<WorkerManager> manager) override;

private:
    Job job_;
};

}  // namespace data_module
