#include "data_module/src/sync_worker/worker/enterprise_company_application_userinfo_worker.h"

#include "data_module/src/db/app_database.h"
#include "data_module/src/db/sync_user_all_info.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker/settings_job_context.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

// The account refresh with the manager's user and this run's force flag; what it throws ends the
// run as a failure.
QCoro::Task<bool> EnterpriseCompanyApplicationUserinfoWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    auto database = manager->appDatabase();
    auto api = getOrNull<zq_http_kit::ApiService>();
    if (!database || !api) co_return false;
    const int64_t userId = manager->userId();
    auto stopped = [self = shared_from_this()] { return settingsWorkerStopped(*self); };
    auto job =
        syncUserAllInfo(std::move(database), std::move(api), userId, forceRefresh(), std::move(stopped));
    co_return co_await job;
}

}  // namespace data_module
