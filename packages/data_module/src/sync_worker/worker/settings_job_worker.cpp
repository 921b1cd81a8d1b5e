/*
 * Runs the job function given at construction with the registered API service and a fresh context,
 * and passes its result on.
 */
#include "data_module/src/sync_worker/worker/settings_job_worker.h"

#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker/settings_job_context.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<bool> SettingsJobWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    auto api = getOrNull<zq_http_kit::ApiService>();
    if (!api) co_return false;
    auto context = settingsJobContext(std::move(manager), shared_from_this());
    // Manager and API are moved onward, so neither may be used after this.
    auto job = job_(std::move(api), std::move(context));
    co_return co_await job;
}

}  // namespace data_module
