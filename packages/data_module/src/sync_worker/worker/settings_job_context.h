#pragma once

#include "data_module/src/sync_worker/worker/enterprise_data_jobs.h"

#include <memory>

namespace data_module {

class AbsWorker;
class WorkerManager;

// What a settings job sees of its worker and manager: the session values, the manager's
// enterprise database read when asked (null once the manager has exited) and the worker's die.
EnterpriseJobContext settingsJobContext(std::shared_ptr<WorkerManager> manager,
                                        std::shared_ptr<AbsWorker> worker);

// True once the worker has been stopped.
bool settingsWorkerStopped(const AbsWorker& worker);

}  // namespace data_module
