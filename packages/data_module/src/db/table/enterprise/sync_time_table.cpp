/*
 * Remembers for each company the server time its member pull has reached. Reading opens its own
 * guarded access and reports an error as a value, whereas writing runs on a connection handed in
 * by the caller and lets failures through.
 */
#include "data_module/src/db/table/enterprise/sync_time_table.h"

#include "zq_database_kit/src/database/database.h"

namespace data_module {

const std::string_view SyncTimeTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `sync_time` (\n"
    "  \"id\" INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  \"company_id\" Text,\n"
    "  \"member_time\" Text,\n"
    "  \"created_at\" TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  \"updated_at\" TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

// Keeps a failed read apart from a company that has no cursor yet: the first is a DatabaseError,
// the second a successful result holding nothing.
core_module::Either<zq_database_kit::DatabaseError, std::optional<std::string>> SyncTimeTable::getValue(
    const std::string& companyId) {
    return zq_database_kit::runDbEither([&]() -> std::optional<std::string> {
        zq_database_kit::QueryOptions options;
        options.where = "company_id = ?";
        options.whereArgs = {companyId};
        const auto rows = database().query(kName, options);
        if (rows.empty()) return std::nullopt;
        return rows.front().value("member_time").toText();
    });
}

// Uses the connection passed in, not database(), so that the cursor commits or rolls back together
// with the caller's other writes. A cursor saved without its members would make the next pull skip
// them.
void SyncTimeTable::setMemberTime(zq_database_kit::Database& db, const std::string& companyId,
                                  const std::optional<std::string>& serverTime) {
    zq_database_kit::QueryOptions existing;
    existing.where = "company_id = ?";
    existing.whereArgs = {companyId};
    if (db.query(kName, existing).empty()) {
        db.insert(kName, {{"company_id", companyId}, {"member_time", serverTime}});
    } else {
        db.update(kName, {{"member_time", serverTime}}, "company_id = ?", {companyId});
    }
}

}  // namespace data_module
