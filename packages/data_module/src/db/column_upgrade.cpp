/*
 * Brings older database files up to date by adding the columns they lack, part by part in the
 * order given.
 */
#include "data_module/src/db/column_upgrade.h"

#include <string>

#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_database_kit/src/upgrade/db_migration.h"

namespace data_module::detail {

void runColumnParts(zq_database_kit::Database& db, int oldVersion, const std::vector<ColumnPart>& parts) {
    for (const auto& part : parts) {
        // With a stored version of 9, a part below 5 is skipped and one below 10 runs.
        if (oldVersion >= part.below) continue;
        zq_database_kit::runDbSafely([&] {
            for (const auto& added : part.columns) {
                // SQLite refuses to add a column twice, and that error would end the part before
                // its later columns.
                if (zq_database_kit::columnExists(db, added.table, added.column)) continue;
                db.execute("ALTER TABLE " + std::string(added.table) + " ADD COLUMN " +
                           std::string(added.column) + " " + std::string(added.definition));
            }
        });
    }
}

}  // namespace data_module::detail
