/*
 * Builds the context through which a settings job reaches its worker and manager: the ids are
 * copied once, while the database and the stop state are asked for afresh at each call.
 */
#include "data_module/src/sync_worker/worker/settings_job_context.h"

#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"

namespace data_module {

EnterpriseJobContext settingsJobContext(std::shared_ptr<WorkerManager> manager,
                                        std::shared_ptr<AbsWorker> worker) {
    EnterpriseJobContext context;
    context.companyId = manager->companyId();
    context.storeId = manager->storeId();
    // The callbacks hold shared pointers, so manager and worker live at least as long as the
    // context.
    context.enterpriseDatabase = [manager] { return manager->enterpriseDatabase(); };
    context.stopped = [worker] { return settingsWorkerStopped(*worker); };
    return context;
}

bool settingsWorkerStopped(const AbsWorker& worker) {
    return worker.status() == WorkerStatus::die;
}

}  // namespace data_module
