/*
 * Runs the category tree pull for one store: it fills a job context with the HTTP client, the
 * store id and two callbacks, then passes the job's answer on. Without an HTTP client it answers
 * false before any job exists.
 */
#include "data_module/src/sync_worker/worker/category_worker.h"

#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/category_tree_job.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker/settings_job_context.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<bool> CategoryWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    CategoryJobContext context;
    context.api = getOrNull<zq_http_kit::ApiService>();
    if (!context.api) co_return false;
    context.storeId = manager->storeId();
    // The job asks the manager through this callback, so it gets the database held at that moment.
    context.storeDatabase = [manager] { return manager->storeDatabase(); };
    // The captured shared pointer keeps this worker alive for as long as the callback exists.
    context.stopped = [self = shared_from_this()] { return settingsWorkerStopped(*self); };
    auto job = pullCategoryTree(std::move(context));
    co_return co_await job;
}

}  // namespace data_module
