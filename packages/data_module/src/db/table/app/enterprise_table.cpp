/*
 * Stores enterprises as one row per enterprise and user, and reads them back by user. Saving swaps
 * the user's whole set within a batch, while the entity itself carries no user id, so callers pass
 * it alongside.
 */
#include "data_module/src/db/table/app/enterprise_table.h"

#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

namespace data_module {

using zq_database_kit::DbRow;

// The key spans both ids, so two users of the same enterprise each hold a row and replacing one
// user's set leaves the other's alone.
const std::string_view EnterpriseTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `enterprise` (\n"
    "  `id` INTEGER,\n"
    "  `user_id` INTEGER,\n"
    "  `enterprise_name` Text NOT NULL,\n"
    "  `enterprise_logo_image` Text,\n"
    "  `is_ban` INTEGER,\n"
    "  `valid_start` TEXT,\n"
    "  `valid_end` TEXT,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  PRIMARY KEY(`id`, `user_id`)\n"
    ")";

// The two timestamps are not set here, so an insert takes the column defaults.
DbRow EnterpriseTable::toRow(const EnterpriseEntity& enterprise, int64_t userId) {
    return DbRow{{"id", enterprise.id},
                 {"user_id", userId},
                 {"enterprise_name", enterprise.enterpriseName},
                 {"enterprise_logo_image", enterprise.enterpriseLogoImage},
                 {"is_ban", enterprise.isBan},
                 {"valid_start", enterprise.validStart},
                 {"valid_end", enterprise.validEnd}};
}

// Each pair names a column and the JSON key that fromJson is given for it; a new column needs an
// entry here as well as in toRow and the table's SQL.
EnterpriseEntity EnterpriseTable::fromRow(const DbRow& row) {
    return EnterpriseEntity::fromJson(accountRowMap(row, {{"id", "id"},
                                                          {"enterprise_name", "enterpriseName"},
                                                          {"enterprise_logo_image", "enterpriseLogoImage"},
                                                          {"is_ban", "isBan"},
                                                          {"valid_start", "validStart"},
                                                          {"valid_end", "validEnd"}}));
}

void EnterpriseTable::mutInsert(const std::vector<EnterpriseEntity>& enterprises, int64_t userId) {
    auto batch = database().batch();
    // Removing first drops enterprises the new list no longer has; an empty list leaves the user
    // with none.
    batch.remove(std::string(kName), "user_id = ?", {userId});
    // With replace, an id listed twice keeps its later entry instead of failing on the primary
    // key.
    for (const auto& enterprise : enterprises)
        batch.insert(std::string(kName), toRow(enterprise, userId),
                     zq_database_kit::ConflictAlgorithm::replace);
    batch.commit();
}

// No order is requested, so callers cannot rely on the sequence of the rows.
std::vector<EnterpriseEntity> EnterpriseTable::queryByUserId(int64_t userId) {
    zq_database_kit::QueryOptions options;
    options.where = "user_id = ?";
    options.whereArgs = {userId};
    std::vector<EnterpriseEntity> enterprises;
    for (const auto& row : database().query(kName, options)) enterprises.push_back(fromRow(row));
    return enterprises;
}

}  // namespace data_module
