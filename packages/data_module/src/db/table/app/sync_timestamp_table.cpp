/*
 * Remembers one version number per user, written by setUserSyncTime and read by getUserSyncTime.
 * Both run inside runDbSafely, so a database error becomes a plain false or none instead of an
 * exception.
 */
#include "data_module/src/db/table/app/sync_timestamp_table.h"

#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

namespace data_module {

using zq_database_kit::DbRow;

// `user_id` has no unique constraint, so the table itself would take a second row for a user; the
// lookup in setUserSyncTime is what keeps it to one.
const std::string_view SyncTimestampTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `sync_timestamp` (\n"
    "  `user_id` INTEGER,\n"
    "  \"user_sync_time\" INT,\n"
    "  \"created_at\" TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  \"updated_at\" TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

bool SyncTimestampTable::setUserSyncTime(int64_t versionCode, int64_t userId) {
    const auto done = zq_database_kit::runDbSafely([&]() -> bool {
        auto& db = database();
        zq_database_kit::QueryOptions existing;
        existing.where = "user_id = ?";
        existing.whereArgs = {userId};
        if (db.query(kName, existing).empty())
            return db.insert(kName, DbRow{{"user_id", userId}, {"user_sync_time", versionCode}}) > 0;
        return db.update(kName, DbRow{{"user_sync_time", versionCode}}, "user_id = ?", {userId}) > 0;
    });
    return done.value_or(false);
}

std::optional<int64_t> SyncTimestampTable::getUserSyncTime(int64_t userId) {
    const auto found = zq_database_kit::runDbSafely([&]() -> std::optional<int64_t> {
        zq_database_kit::QueryOptions options;
        options.columns = {"user_sync_time"};
        options.where = "user_id = ?";
        options.whereArgs = {userId};
        const auto row = database().queryFirst(kName, std::move(options));
        // No row, a null value and a caught error all look the same to the caller: none.
        if (!row) return std::nullopt;
        return row->value("user_sync_time").toInt();
    });
    return found;
}

}  // namespace data_module
