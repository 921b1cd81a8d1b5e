#include "data_module/src/sync_worker/worker_control_handlers.h"

#include "core_base/src/di/di.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/isolate_data.h"
#include "data_module/src/sync_worker/sync_isolate.h"
#include "data_module/src/sync_worker/sync_log.h"

namespace data_module {

using core_module::DI;

namespace {

template <class T>
std::string workerControlNullable(const std::optional<T>& value) {
    if (!value) return "null";
    if constexpr (std::is_same_v<T, std::string>) {
        return *value;
    } else {
        return std::to_string(*value);
    }
}

void stopRegisteredManager() {
    auto manager = getOrNull<WorkerManager>();
    if (!manager) return;
    manager->exit();
    DI::unregister<WorkerManager>();
}

}  // namespace

QCoro::Task<> StartSchedulingSyncDataHandler::handle(StartSchedulingSyncDataMessage) {
    const auto record = getOrNull<IsolateData>();
    const IsolateData session = record ? *record : IsolateData{};
    if (!session.storeId || !session.companyId || !session.userId) {
        LogErrorDetails details;
        details.upload = true;
        logError("StartSchedulingSyncDataHandler 初始化失败, storeId " +
                     workerControlNullable(session.storeId) + " companyId " +
                     workerControlNullable(session.companyId) + " userId " +
                     workerControlNullable(session.userId),
                 details);
        co_return;
    }
    // a missing database fails the request before anything changes
    WorkerManagerContext context;
    context.appDatabase = DI::get<AppDatabase>();
    context.enterpriseDatabase = DI::get<EnterpriseDatabase>();
    context.storeDatabase = DI::get<StoreDatabase>();
    context.storeId = *session.storeId;
    context.companyId = *session.companyId;
    context.companyName = session.companyName.value_or("");
    context.userId = *session.userId;
    stopRegisteredManager();
    auto workers = params_.workers ? params_.workers() : WorkerManager::dataWorkers();
    auto manager = WorkerManager::create(std::move(context), std::move(workers), params_.options);
    DI::registerSingleton<WorkerManager>(manager);
    runDetached(manager->run());
    co_return;
}

QCoro::Task<> StopSchedulingSyncDataHandler::handle(StopSchedulingSyncDataMessage) {
    stopRegisteredManager();
    co_return;
}

QCoro::Task<> ParseSchedulingSyncDataHandler::handle(ParseSchedulingSyncDataMessage) {
    if (auto manager = getOrNull<WorkerManager>()) manager->pause();
    co_return;
}

QCoro::Task<> ResumeSchedulingSyncDataHandler::handle(ResumeSchedulingSyncDataMessage) {
    if (auto manager = getOrNull<WorkerManager>()) manager->resume();
    co_return;
}

QCoro::Task<> SyncDataMessageNowHandler::handle(SyncDataMessageNowMessage) {
    if (auto manager = getOrNull<WorkerManager>()) manager->scheduleNow();
    co_return;
}

QCoro::Task<> SyncDataMessageByTypeHandler::handle(SyncDataMessageByTypeMessage message) {
    auto manager = getOrNull<WorkerManager>();
    if (!manager) co_return;
    for (const auto& worker : manager->workers()) {
        if (worker->kind() != message.workerType || worker->status() == WorkerStatus::running) continue;
        auto run = worker->run(manager, false);
        co_await run;
    }
}

QCoro::Task<bool> GetWorkManagerWorkingHandler::handle(GetWorkManagerWorking) {
    co_return getOrNull<WorkerManager>() != nullptr;
}

}  // namespace data_module
