/*
 * Replaces the local databases with a fresh download and puts things back when that fails.
 * rebuildResourceLibrary asks the download bloc for permission; resourceRebuildSteps then stops
 * the sync scheduling, closes the database, queues the download and opens its page, in that order.
 * A stage value moves on as the steps take effect and travels inside ResourceRebuildFailure, which
 * tells restoreAfterResourceRebuildFailure how much to undo. Failures of the steps come back as
 * values, with a std::exception turned into one as well.
 */
#include "pos_module/src/screen/setting/feedback/resource_rebuild.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_bloc.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_route.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"

#include <exception>

namespace pos_module {

namespace {

// Chinese for "error while regenerating the resource files"; it goes to the logger next to the
// error text.
const QString kResourceRebuildMessage = QStringLiteral("重新生成资源文件报错");

// stackTrace receives the name of the step, not a call stack.
ResourceRebuildFailure resourceRebuildFailure(QString error, QString step, ResourceRebuildStage stage) {
    return ResourceRebuildFailure{.error = std::move(error), .stackTrace = std::move(step), .stage = stage};
}

struct ResourceRebuildIds {
    qint64 enterpriseId = 0;
    qint64 storeId = 0;
};

// Both ids stay 0 when no user service is registered.
ResourceRebuildIds resourceRebuildIds() {
    ResourceRebuildIds ids;
    if (const auto user = core_module::DI::tryGet<service_module::UserOpenService>()) {
        ids.storeId = user->openUser().storeId;
        ids.enterpriseId = user->enterpriseId();
    }
    return ids;
}

// The steps after the question about waiting members; `stage` follows them.
QCoro::Task<std::optional<ResourceRebuildFailure>> resourceRebuildSteps(
    std::shared_ptr<DownloadOfflinePackageBloc> bloc, ResourceRebuildStage* stage) {
    // Looked up before anything is changed, so a failure here still carries nothingChanged and
    // needs no restoring.
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker)
        co_return resourceRebuildFailure(QStringLiteral("no sync worker"),
                                         QStringLiteral("StopSchedulingSyncDataMessage"), *stage);
    auto stopping = worker->sendMessage<data_module::JsonValue>(data_module::StopSchedulingSyncDataMessage{});
    const auto stopped = co_await std::move(stopping);
    // whatever the answer, the scheduling may be stopped now
    *stage = ResourceRebuildStage::schedulingStopped;
    // With a left answer the stage is already schedulingStopped, so the restore sends the start
    // message even though the stop was not confirmed.
    if (stopped.isLeft())
        co_return resourceRebuildFailure(QString::fromStdString(stopped.left().message),
                                         QStringLiteral("StopSchedulingSyncDataMessage"), *stage);
    // The bloc may have been closed while the worker was answering, so the caller's earlier test
    // no longer counts.
    if (bloc->isClosed())
        co_return resourceRebuildFailure(QStringLiteral("the offline package download was closed"),
                                         QStringLiteral("disconnectDatabase"), *stage);
    auto disconnecting = bloc->disconnectDatabase();
    co_await std::move(disconnecting);
    *stage = ResourceRebuildStage::databaseClosed;

    const auto ids = resourceRebuildIds();
    // The flags are changed in this local object, and the same object then goes to the download
    // event and to the page.
    OfflinePackageInfo info = bloc->localPackageInfo(ids.enterpriseId, ids.storeId);
    // both count as missing, so both are downloaded again
    info.enterpriseDbExists = false;
    info.storeDbExists = false;
    if (bloc->isClosed())
        co_return resourceRebuildFailure(QStringLiteral("the offline package download was closed"),
                                         QStringLiteral("download"), *stage);
    bloc->add(DownloadOfflineDownload{.packageInfo = info, .focusRefresh = true});
    // By now the download is queued, so a missing navigator fails at databaseClosed and the
    // restore has to disconnect once more.
    if (!core_module::DI::tryGet<core_module::AppNavigator>())
        co_return resourceRebuildFailure(QStringLiteral("no navigator to open the download page"),
                                         QStringLiteral("openDownloadOfflinePackagePage"), *stage);
    auto opening = openDownloadOfflinePackagePage(info);  // its result is not awaited
    (void)opening;
    // No failure means that the download was started, not that it has finished.
    co_return std::nullopt;
}

}  // namespace

// A missing or closed bloc ends the rebuild at nothingChanged. The shared pointer in this frame
// keeps the bloc alive through the waits below.
QCoro::Task<std::optional<ResourceRebuildFailure>> rebuildResourceLibrary() {
    const auto bloc = currentDownloadOfflinePackageBloc();
    if (!bloc || bloc->isClosed())
        co_return resourceRebuildFailure(QStringLiteral("the offline package download is not running"),
                                         QStringLiteral("mayReplaceEnterpriseDatabase"),
                                         ResourceRebuildStage::nothingChanged);
    // Declared outside the try so that the catch can read the last stage reached. It lives in this
    // coroutine's frame, which waits for the steps, so the pointer passed to them stays valid.
    auto stage = ResourceRebuildStage::nothingChanged;
    try {
        auto asking = bloc->mayReplaceEnterpriseDatabase();
        const bool allowed = co_await std::move(asking);
        if (!allowed) co_return std::nullopt;  // the bloc said why
        auto steps = resourceRebuildSteps(bloc, &stage);
        auto failure = co_await std::move(steps);
        co_return failure;
    } catch (const std::exception& e) {
        // For example, an exception out of disconnectDatabase is returned with schedulingStopped,
        // because the stage becomes databaseClosed only after that wait.
        co_return resourceRebuildFailure(QString::fromUtf8(e.what()),
                                         QStringLiteral("rebuildResourceLibrary"), stage);
    }
}

// The logger and the server are served independently: if one of the two is not registered, the
// other still gets the failure.
void reportResourceRebuildFailure(const ResourceRebuildFailure& failure) {
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->recordError(
            zq_logger_kit::RecordedError{.text = failure.error,
                                         .typeName = QStringLiteral("ResourceRebuildFailure")},
            failure.stackTrace, kResourceRebuildMessage);
    if (const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>())
        api->reportResourceRebuildError(failure.error.toStdString(), failure.stackTrace.toStdString());
}

// The failure is taken by value because a reference could dangle once the coroutine is suspended.
QCoro::Task<> restoreAfterResourceRebuildFailure(ResourceRebuildFailure failure) {
    switch (failure.stage) {
        case ResourceRebuildStage::nothingChanged:
            co_return;
        case ResourceRebuildStage::schedulingStopped: {
            const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
            if (!worker) co_return;
            auto starting =
                worker->sendMessage<data_module::JsonValue>(data_module::StartSchedulingSyncDataMessage{});
            co_await std::move(starting);
            co_return;
        }
        case ResourceRebuildStage::databaseClosed: {
            const auto bloc = currentDownloadOfflinePackageBloc();
            if (!bloc || bloc->isClosed()) co_return;
            // a forced download started before the failure must not replace the files once they are open
            auto disconnecting = bloc->disconnectDatabase();
            co_await std::move(disconnecting);
            // Tested again, since the bloc may have been closed during the disconnect.
            if (!bloc->isClosed()) bloc->add(DownloadOfflineCheckDB{});
            co_return;
        }
    }
}

}  // namespace pos_module
