/*
 * Keeps one row per store and prefix holding the highest number used, and changes it with single
 * upsert statements, so no separate read comes between comparing and writing.
 */
#include "data_module/src/db/table/app/order_number_high_table.h"

#include "data_module/src/db/table/local_save_failure.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"

namespace data_module {

// Both upserts name this primary key as their conflict target and would fail without it.
const std::string_view OrderNumberHighTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `order_number_high` (\n"
    "  `store_id` INTEGER NOT NULL,\n"
    "  `prefix` TEXT NOT NULL,\n"
    "  `highest` INTEGER NOT NULL,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  PRIMARY KEY(`store_id`, `prefix`)\n"
    ")";

void OrderNumberHighTable::keep(int64_t storeId, const std::string& prefix, int64_t value) const {
    try {
        // With 12 kept, a value of 9 leaves 12 and 15 raises it to 15; the timestamp is renewed
        // either way.
        database().execute(
            "INSERT INTO `order_number_high` (`store_id`, `prefix`, `highest`) VALUES (?, ?, ?) "
            "ON CONFLICT(`store_id`, `prefix`) DO UPDATE SET `highest` = max(`highest`, excluded.`highest`), "
            "`updated_at` = CURRENT_TIMESTAMP",
            {storeId, prefix, value});
    } catch (...) {
        rethrowAsLoggedLocalSaveFailure();
    }
}

bool OrderNumberHighTable::claim(int64_t storeId, const std::string& prefix, int64_t value) const {
    try {
        // The answer comes from the count of changed rows. With 12 kept, claiming 12 fails the
        // WHERE, changes nothing and gives false; 13 gives true, as does the first claim under a
        // prefix.
        return database().rawUpdate(
                   "INSERT INTO `order_number_high` (`store_id`, `prefix`, `highest`) VALUES (?, ?, ?) "
                   "ON CONFLICT(`store_id`, `prefix`) DO UPDATE SET `highest` = excluded.`highest`, "
                   "`updated_at` = CURRENT_TIMESTAMP WHERE `highest` < excluded.`highest`",
                   {storeId, prefix, value}) > 0;
    } catch (...) {
        rethrowAsLoggedLocalSaveFailure();
    }
}

int64_t OrderNumberHighTable::highest(int64_t storeId, const std::string& prefix) const {
    try {
        const auto rows = database().rawQuery(
            "SELECT `highest` FROM `order_number_high` WHERE `store_id` = ? AND `prefix` = ?",
            {storeId, prefix});
        if (rows.empty()) return 0;
        return rows.front().value("highest").toInt().value_or(0);
    } catch (...) {
        // Logs and rethrows the original exception, unlike the two writers, which convert theirs.
        zq_database_kit::logCurrentDbError();
        throw;
    }
}

}  // namespace data_module
