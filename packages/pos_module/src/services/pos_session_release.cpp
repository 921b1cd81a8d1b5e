#include "pos_module/src/services/pos_session_release.h"

#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "pos_module/src/manager/offline_package/dashboard_offline_package.h"

namespace pos_module {

namespace {

std::optional<service_module::SessionReleaseFailure> posReleaseFailureOf(
    const core_module::Either<data_module::SyncError, std::optional<data_module::JsonValue>>& answer) {
    if (answer.isRight()) return std::nullopt;
    const auto& error = answer.left();
    return service_module::SessionReleaseFailure{QString::fromStdString(error.type),
                                                 QString::fromStdString(error.message),
                                                 QString::fromStdString(error.stackTrace)};
}

}  // namespace

QCoro::Task<std::optional<service_module::SessionReleaseFailure>> releasePosSessionData() {
    if (const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>()) {
        auto stopTask = worker->sendMessage(data_module::StopSchedulingSyncDataMessage{});
        const auto stopped = co_await std::move(stopTask);
        if (auto failure = posReleaseFailureOf(stopped)) co_return failure;
        auto clearTask = worker->sendMessage(data_module::ClearIsolateDataMessage{});
        const auto cleared = co_await std::move(clearTask);
        if (auto failure = posReleaseFailureOf(cleared)) co_return failure;
    }
    if (const auto offline = core_module::DI::tryGet<DashboardOfflinePackage>()) {
        auto disconnecting = offline->disconnectDatabase();
        co_await std::move(disconnecting);
    }
    co_return std::nullopt;
}

}  // namespace pos_module
