/*
 * Fetches the member grades with one request and saves them in the enterprise database.
 */
#include "data_module/src/sync_worker/worker/member_level_worker.h"

#include "data_module/src/api/serial_pull_api.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker/pulled_rows.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<bool> MemberLevelWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    auto api = getOrNull<zq_http_kit::ApiService>();
    if (!api) co_return false;
    auto answer = co_await getMemberGrades(*api);
    // Checked after the await, so a worker stopped during the request writes nothing; the error
    // side is excluded before the payload is read.
    if (status() == WorkerStatus::die || answer.isLeft()) co_return false;
    auto enterprise = manager->enterpriseDatabase();  // read again after the request
    // Without an open connection the levels are not saved, yet the run still answers true.
    if (enterprise && enterprise->connection() && enterprise->connection()->isOpen()) {
        // A missing payload becomes an empty list, which is still passed to the save.
        const std::vector<LevelEntity> levels = answer.right().value_or(List<LevelEntity>{});
        saveMemberLevels(*enterprise->connection(), levels);
    }
    co_return true;
}

}  // namespace data_module
