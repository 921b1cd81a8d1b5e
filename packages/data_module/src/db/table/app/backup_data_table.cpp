#include "data_module/src/db/table/app/backup_data_table.h"

#include "data_module/src/domain/value_object/local_date_time.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

namespace data_module {

using zq_database_kit::DbRow;

const std::string_view BackupDataTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `backup_data_table` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER,\n"
    "  `enterprise_id` INTEGER,\n"
    "  `state` INTEGER DEFAULT 0,\n"
    "  `upload_id` Text UNIQUE,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

std::optional<int64_t> BackupDataTable::insert(int64_t enterpriseId, int64_t storeId,
                                               const std::string& uploadId) {
    return zq_database_kit::runDbSafely([&]() -> std::optional<int64_t> {
        const DbRow row{{"upload_id", uploadId},
                        {"state", 0},
                        {"store_id", storeId},
                        {"enterprise_id", enterpriseId},
                        {"updated_at", localIsoText(localNow())}};
        const auto id = database().insert(kName, row, zq_database_kit::ConflictAlgorithm::replace);
        if (id < 1) return std::nullopt;
        return id;
    });
}

std::optional<BackupLoggerEntity> BackupDataTable::queryUnUpload() {
    return zq_database_kit::runDbSafely([&]() -> std::optional<BackupLoggerEntity> {
        zq_database_kit::QueryOptions options;
        options.where = "state = ?";
        options.whereArgs = {0};
        const auto row = database().queryFirst(kName, std::move(options));
        if (!row) return std::nullopt;
        const auto uploadId = row->value("upload_id").toText();
        const auto storeId = row->value("store_id").toInt();
        const auto enterpriseId = row->value("enterprise_id").toInt();
        if (!uploadId || !storeId || !enterpriseId || row->value("state").isNull()) return std::nullopt;
        BackupLoggerEntity entity;
        entity.uploadId = *uploadId;
        entity.storeId = *storeId;
        entity.enterpriseId = *enterpriseId;
        return entity;
    });
}

bool BackupDataTable::checkUploaded(const std::string& uploadId) {
    const auto uploaded = zq_database_kit::runDbSafely([&] {
        zq_database_kit::QueryOptions options;
        options.columns = {"state"};
        options.where = "upload_id = ? AND state = ?";
        options.whereArgs = {uploadId, 1};
        return database().queryFirst(kName, std::move(options)).has_value();
    });
    return uploaded.value_or(false);
}

bool BackupDataTable::updateState(const std::string& uploadId) {
    const auto done = zq_database_kit::runDbSafely([&] {
        const DbRow values{{"state", 1}, {"updated_at", localIsoText(localNow())}};
        return database().update(kName, values, "upload_id = ?", {uploadId}) > 0;
    });
    return done.value_or(false);
}

}  // namespace data_module
