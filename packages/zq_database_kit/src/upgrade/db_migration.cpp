#include "zq_database_kit/src/upgrade/db_migration.h"

#include "zq_database_kit/src/database/database.h"

namespace zq_database_kit {

void DbMigration::migrate(Database& db, int oldVersion, int newVersion) const {
    for (const auto& step : steps) step(db, newVersion, oldVersion);
}

bool columnExists(Database& db, std::string_view table, std::string_view column) {
    // The table-valued form takes the name as an argument, so no name is spliced into the SQL.
    const auto rows = db.rawQuery("SELECT name FROM pragma_table_info(?)", {DbValue(table)});
    for (const auto& row : rows) {
        if (row.value("name").toText() == column) return true;
    }
    return false;
}

}  // namespace zq_database_kit
