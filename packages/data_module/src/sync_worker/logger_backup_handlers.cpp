/*
 * Keeps the record of a log backup task in the user database and packs the task's archive. The
 * upload id ties the record's steps together: one message inserts the row, another updates its
 * state and a third asks whether it was uploaded. These three get their table through one helper,
 * which logs the caller's line and gives null without a database. Packing touches no record, so
 * its result has to be followed by a separate state message.
 */
#include "data_module/src/sync_worker/logger_backup_handlers.h"

#include "data_module/src/db/app_database.h"
#include "data_module/src/db/table/app/backup_data_table.h"
#include "data_module/src/sync_worker/backup_logger_helper.h"
#include "data_module/src/sync_worker/sync_flavor.h"
#include "data_module/src/sync_worker/sync_log.h"

namespace data_module {

namespace {

// The backup table of the registered user database, or null after the handler's info line.
std::shared_ptr<BackupDataTable> loggerBackupTable(const char* missingLine) {
    const auto db = getOrNull<AppDatabase>();
    if (!db) {
        logInfo(missingLine);
        return nullptr;
    }
    return db->call<BackupDataTable>();
}

std::string loggerBackupFlag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// False means either not uploaded or no user database; only the log tells the two apart.
QCoro::Task<bool> CheckLoggerUploadedMessageHandler::handle(CheckLoggerUploadedMessage message) {
    const auto table = loggerBackupTable("AppDatabase 未初始化，无法查询备份任务状态");
    if (!table) co_return false;
    const bool uploaded = table->checkUploaded(message.uploadId);
    logInfo("查询备份任务状态: " + message.uploadId + ", 已上传: " + loggerBackupFlag(uploaded));
    co_return uploaded;
}

QCoro::Task<bool> LoggerDataMessageHandler::handle(LoggerDataMessage message) {
    const auto table = loggerBackupTable("AppDatabase 未初始化，无法处理备份任务");
    if (!table) co_return false;
    // The insert gives the new row's id, or nothing when it failed; the id goes to the log, and
    // the sender learns only true or false.
    const auto rowId = table->insert(message.enterpriseId, message.storeId, message.uploadId);
    if (!rowId) {
        logInfo("插入备份任务记录失败: " + message.uploadId);
        co_return false;
    }
    logInfo("创建备份任务记录: " + message.uploadId + ", id: " + std::to_string(*rowId));
    co_return true;
}

QCoro::Task<bool> LoggerCompressionMessageHandler::handle(LoggerCompressionMessage message) {
    // The helper lives in the coroutine's frame, so it outlasts the packing awaited below.
    BackupLoggerHelper helper(BackupLoggerHelper::backupFolderOf(currentSyncFlavor()));
    // The paths are moved out of the message, so its fields must not be read after this call.
    auto packing = helper.copyAndCompressionFile(std::move(message.dst), std::move(message.logPath),
                                                 std::move(message.storeDbPath), std::move(message.zipPath));
    const bool packed = co_await std::move(packing);
    co_return packed;
}

QCoro::Task<bool> UpdateLoggerStateMessageHandler::handle(UpdateLoggerStateMessage message) {
    const auto table = loggerBackupTable("AppDatabase 未初始化，无法更新备份任务状态");
    // Without a table no update is tried, and the sender gets the same false as for an update that
    // failed.
    if (!table) co_return false;
    const bool updated = table->updateState(message.uploadId);
    logInfo(std::string(updated ? "更新备份任务状态成功: " : "更新备份任务状态失败: ") + message.uploadId +
            ", state: " + std::to_string(message.state));
    co_return updated;
}

}  // namespace data_module
