/*
 * Lends table objects their bound connection, throwing while there is none, and by default creates
 * a table by running its createSql().
 */
#include "zq_database_kit/src/table/db_table.h"

#include <sqlite3.h>

#include "zq_database_kit/src/database/database.h"

namespace zq_database_kit {

Database& HasDatabase::database() const {
    if (!database_) throw DbException(SQLITE_MISUSE, "the database of this table is not open");
    return *database_;
}

void DbTable::createTable(Database& db) const {
    db.execute(createSql());
}

}  // namespace zq_database_kit
