#include "data_module/src/sync_worker/sync_enterprise_company_application_userinfo_handler.h"

#include "data_module/src/db/app_database.h"
#include "data_module/src/db/sync_user_all_info.h"
#include "data_module/src/sync_worker/isolate_data.h"
#include "data_module/src/sync_worker/sync_log.h"

#include <atomic>

namespace data_module {

namespace {
std::atomic<SyncUserAllInfoFn> installedSyncUserAllInfo{nullptr};
}  // namespace

void setSyncUserAllInfo(SyncUserAllInfoFn fn) {
    installedSyncUserAllInfo = fn;
}

SyncUserAllInfoFn syncUserAllInfoFn() {
    return installedSyncUserAllInfo;
}

QCoro::Task<bool> SyncEnterpriseCompanyApplicationUserinfoHandler::handle(
    SyncEnterpriseCompanyApplicationUserinfoMessage) {
    const auto record = getOrNull<IsolateData>();
    const auto db = getOrNull<AppDatabase>();
    if (!record || !record->userId || !db) co_return false;
    const SyncUserAllInfoFn pull = syncUserAllInfoFn();
    if (pull) {
        auto task = pull(*db, *record->userId, false);
        const bool done = co_await std::move(task);
        co_return done;
    }
    auto task = syncUserAllInfo(db, *record->userId, false);
    const bool done = co_await std::move(task);
    co_return done;
}

}  // namespace data_module
