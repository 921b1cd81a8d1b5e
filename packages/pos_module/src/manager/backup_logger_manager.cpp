#include "pos_module/src/manager/backup_logger_manager.h"
#include "pos_module/src/manager/offline_package/local_package_info.h"

#include "config_module/src/flavor.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "data_module/src/api/core_api.h"
#include "data_module/src/db/table/app/backup_logger_entity.h"
#include "data_module/src/entity/device_log_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/backup_logger_helper.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QByteArray>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

namespace pos_module {

namespace {

namespace fs = std::filesystem;
using core_module::DI;

void backupLog(const std::string& line) {
    core_module::app_log::info(QString::fromStdString(line));
}

std::string backupPathText(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path backupPathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string backupAppLogFolder() {
    const auto logger = DI::tryGet<zq_logger_kit::AppLogger>();
    return logger ? logger->logPath().toStdString() : std::string();
}

// Where the offline package keeps an enterprise's databases in the application's data folder.
// The databases where the offline package put them (the one home of that path rule).
BackupDatabasePaths backupOfflinePackagePaths(int64_t enterpriseId, int64_t storeId) {
    fs::path folder;
    try {
        folder = offlineEnterpriseFolder(OfflinePackageFolders{}, enterpriseId);
    } catch (const std::exception&) {
        return {};
    }
    return {backupPathText(folder / ("store_" + std::to_string(storeId) + ".db")),
            backupPathText(folder / ("enterprise_" + std::to_string(enterpriseId) + ".db"))};
}

// The upload's local record and its packing go through the sync worker; without one every
// question is answered no.
template <class T, class M>
QCoro::Task<std::optional<T>> backupAsk(M message) {
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    auto asking = worker->sendMessage<T>(std::move(message));
    auto answer = co_await std::move(asking);
    if (answer.isLeft()) throw std::runtime_error(answer.left().message);
    co_return answer.right();
}

// Removes a finished upload's archive and staging folder, off the UI thread.
QCoro::Task<> backupRemoveUpload(std::string uploadId) {
    const fs::path folder = data_module::BackupLoggerHelper::backupFolderOf(config_module::F::appFlavor());
    auto removing = QtConcurrent::run(&data_module::BackupLoggerHelper::removeUpload, folder, uploadId);
    co_await removing;
}

}  // namespace

BackupLoggerManager::BackupLoggerManager() = default;

BackupLoggerManager::BackupLoggerManager(Params params) : params_(std::move(params)) {}

BackupLoggerManager& BackupLoggerManager::instance() {
    static BackupLoggerManager manager;
    return manager;
}

core_module::TimerService& BackupLoggerManager::timers() const {
    return params_.timers ? *params_.timers : core_module::TimerService::instance();
}

void BackupLoggerManager::registerCheck(bool autoStart, bool runImmediately) {
    unregisterCheck();
    timers().registerTask({.key = core_module::timer_keys::checkUploadDeviceLog,
                           .interval = params_.checkInterval,
                           .callback = [this]() -> QCoro::Task<> { return checkServer(); },
                           .autoStart = autoStart,
                           .runImmediately = runImmediately});
}

void BackupLoggerManager::startCheckTimer(bool autoStart) {
    checksWanted_ = true;
    registerCheck(autoStart, true);
}

void BackupLoggerManager::stopCheckTimer() {
    checksWanted_ = false;
    unregisterCheck();
}

void BackupLoggerManager::unregisterCheck() {
    timers().unregister(core_module::timer_keys::checkUploadDeviceLog);
}

QCoro::Task<> BackupLoggerManager::uploadPending() {
    checksWanted_ = true;
    std::optional<data_module::BackupLoggerEntity> pending;
    try {
        // the answer's own type: a record or none
        auto asking = backupAsk<std::optional<data_module::BackupLoggerEntity>>(
            data_module::QueryUnUploadLoggerMessage{});
        const auto answer = co_await std::move(asking);
        if (answer) pending = *answer;
    } catch (const std::exception& e) {
        backupLog(std::string("日志上传-查询未上传任务失败: ") + e.what());
    }
    if (!pending) {
        backupLog("开始定时器 ==== BackupLoggerManager");
        if (checksWanted_) startCheckTimer(true);  // else the dashboard closed meanwhile
        co_return;
    }
    const data_module::BackupLoggerEntity task = *pending;
    backupLog("本地存在未上传的日志备份: " + task.uploadId + " store: " + std::to_string(task.storeId) +
              " enterpriseId: " + std::to_string(task.enterpriseId));
    auto processing = processUpload(task.uploadId, task.storeId, task.enterpriseId);
    co_await std::move(processing);
}

QCoro::Task<> BackupLoggerManager::checkServer() {
    if (params_.checkServer) {
        auto check = params_.checkServer();
        co_await std::move(check);
        co_return;
    }
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto asking = data_module::checkPosDeviceLog(*api);
    const auto answer = co_await std::move(asking);
    if (answer.isLeft() || !answer.right()) co_return;
    const data_module::DeviceLogEntity request = *answer.right();
    if (!request.id || !request.storeId || !request.enterpriseId) co_return;
    auto processing = processUpload(std::to_string(*request.id), *request.storeId, *request.enterpriseId);
    co_await std::move(processing);
}

QCoro::Task<> BackupLoggerManager::processUpload(std::string uploadId, int64_t storeId,
                                                 int64_t enterpriseId) {
    if (uploadsInProgress_.contains(uploadId)) {
        backupLog("日志上传-该任务正在处理中，忽略重复触发: " + uploadId);
        co_return;
    }
    uploadsInProgress_.insert(uploadId);
    unregisterCheck();
    std::optional<std::string> failure;
    try {
        auto running = runUpload(uploadId, storeId, enterpriseId);
        co_await std::move(running);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    uploadsInProgress_.erase(uploadId);
    if (failure) backupLog("日志上传-处理任务异常: " + *failure);
    // processed, skipped or failed: the checks go on one interval later, unless the dashboard
    // stopped them (or was never open)
    if (checksWanted_) registerCheck(true, false);
}

QCoro::Task<> BackupLoggerManager::runUpload(std::string uploadId, int64_t storeId, int64_t enterpriseId) {
    const fs::path backupFolder =
        data_module::BackupLoggerHelper::backupFolderOf(config_module::F::appFlavor());
    const auto target = data_module::BackupLoggerHelper::targetOf(backupFolder, uploadId);
    // an id is a file name below the backup folder: one that leads elsewhere is no task of ours
    if (!target) throw std::runtime_error("uploadId 不是文件名: " + uploadId);
    const std::string staging = backupPathText(target->staging);
    const std::string archive = backupPathText(target->archive);
    backupLog("处理日志上传任务 uploadId: " + uploadId + " storeId: " + std::to_string(storeId) +
              " enterpriseId: " + std::to_string(enterpriseId) + ", dst: " + staging);

    data_module::CheckLoggerUploadedMessage uploadedQuestion;
    uploadedQuestion.uploadId = uploadId;
    auto checking = backupAsk<bool>(std::move(uploadedQuestion));
    const std::optional<bool> uploaded = co_await std::move(checking);
    if (uploaded == true) {
        backupLog("日志上传-该任务已经上传，忽略");
        co_return;
    }
    std::error_code ec;
    if (fs::exists(target->archive, ec)) {
        backupLog("日志上传-该离线文件已经存在，直接上传");
        auto sending = uploadArchive(uploadId, archive);
        co_await std::move(sending);
        co_return;
    }
    backupLog("日志上传-本地不存在该uploadId 标记");
    auto packing = packArchive(uploadId, storeId, enterpriseId, staging, archive);
    co_await std::move(packing);
    auto sending = uploadArchive(uploadId, archive);
    co_await std::move(sending);
}

QCoro::Task<> BackupLoggerManager::packArchive(std::string uploadId, int64_t storeId, int64_t enterpriseId,
                                               std::string staging, std::string archive) {
    data_module::LoggerDataMessage record;
    record.uploadId = uploadId;
    record.storeId = storeId;
    record.enterpriseId = enterpriseId;
    auto recording = backupAsk<bool>(std::move(record));
    co_await std::move(recording);

    const std::string logFolder = params_.logFolder ? params_.logFolder() : backupAppLogFolder();
    const BackupDatabasePaths databases = params_.databasePaths
                                              ? params_.databasePaths(enterpriseId, storeId)
                                              : backupOfflinePackagePaths(enterpriseId, storeId);
    backupLog("日志上传-日志路径 " + logFolder + " storeDbPath: " + databases.storeDbPath +
              " enterpriseDbPath: " + databases.enterpriseDbPath);
    data_module::LoggerCompressionMessage packing;
    packing.logPath = logFolder;
    packing.storeDbPath = databases.storeDbPath;
    packing.enterpriseDbPath = databases.enterpriseDbPath;
    packing.dst = staging;
    packing.zipPath = archive;
    auto compressing = backupAsk<bool>(std::move(packing));
    const std::optional<bool> packed = co_await std::move(compressing);
    // without an archive nothing can go up: the record stays at 0 and the next run packs again
    if (packed != true) throw std::runtime_error("日志打包失败: " + archive);
}

QCoro::Task<> BackupLoggerManager::waitBeforeRetry(std::chrono::milliseconds wait) {
    if (params_.retryWait) {
        auto waiting = params_.retryWait(wait);
        co_await std::move(waiting);
        co_return;
    }
    auto sleeping = QCoro::sleepFor(wait);
    co_await std::move(sleeping);
}

QCoro::Task<> BackupLoggerManager::uploadArchive(std::string uploadId, std::string archive) {
    std::error_code ec;
    if (!fs::exists(backupPathOf(archive), ec)) {
        backupLog("日志上传-压缩文件不存在: " + archive);
        co_return;
    }
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    std::optional<zq_http_kit::APIError> failure = zq_http_kit::APIError(std::nullopt, "no ApiService", true);
    if (api) {
        auto sending = sendArchive(api, uploadId, archive);
        failure = co_await std::move(sending);
    }
    if (!failure) {
        data_module::UpdateLoggerStateMessage state;
        state.uploadId = uploadId;
        state.state = 1;
        auto updating = backupAsk<bool>(std::move(state));
        co_await std::move(updating);
        auto removing = backupRemoveUpload(uploadId);
        co_await std::move(removing);
    } else {
        // the record stays at 0 and the archive where it is: the next run sends it without packing
        backupLog("日志上传-上传失败: " + uploadId + " " + failure->toString());
    }
}

QCoro::Task<std::optional<zq_http_kit::APIError>> BackupLoggerManager::sendArchive(
    std::shared_ptr<zq_http_kit::ApiService> api, std::string uploadId, std::string archive) {
    QFile file(QString::fromStdString(archive));
    const int64_t size = file.size();
    const int count = static_cast<int>((size + kChunkSize - 1) / kChunkSize);
    const std::string fileName = backupPathText(backupPathOf(archive).filename());

    auto asking = api->checkPosDeviceLogChunks(uploadId, fileName, count);
    const auto status = co_await std::move(asking);
    if (status.isLeft()) co_return status.left();
    if (status.right().completed) co_return std::nullopt;
    std::set<int> held(status.right().uploadedChunks.begin(), status.right().uploadedChunks.end());
    // the server holding every chunk without having completed means its last join failed
    if (count > 0 && static_cast<int>(held.size()) >= count) held.erase(count - 1);

    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + archive);
    std::optional<zq_http_kit::APIError> last;
    for (int index = 0; index < count; ++index) {
        if (held.contains(index)) continue;
        const int64_t offset = static_cast<int64_t>(index) * kChunkSize;
        const int64_t length = std::min<int64_t>(kChunkSize, size - offset);
        if (!file.seek(offset)) throw std::runtime_error("cannot read " + archive);
        const QByteArray bytes = file.read(length);
        if (bytes.size() != length) throw std::runtime_error("cannot read " + archive);
        auto sending = sendChunk(api, bytes.toStdString(), index, fileName, count, uploadId);
        last = co_await std::move(sending);
        if (last) break;
    }
    co_return last;
}

QCoro::Task<std::optional<zq_http_kit::APIError>> BackupLoggerManager::sendChunk(
    std::shared_ptr<zq_http_kit::ApiService> api, std::string bytes, int index, std::string fileName,
    int count, std::string uploadId) {
    std::optional<zq_http_kit::APIError> failure;
    for (int attempt = 1; attempt <= kChunkAttempts; ++attempt) {
        if (attempt > 1) {
            auto waiting = waitBeforeRetry(std::chrono::seconds(attempt - 1));
            co_await std::move(waiting);
        }
        auto sending = api->uploadPosDeviceLogChunk(bytes, fileName, index, count, uploadId);
        const auto sent = co_await std::move(sending);
        if (sent.isRight()) co_return std::nullopt;
        failure = sent.left();
        if (!failure->transport) break;  // the server refused it: the same chunk again gets the same answer
    }
    co_return failure;
}

}  // namespace pos_module
