#include "data_module/src/db/table/enterprise/member_level_table.h"

#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/level_entity.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_value.h"

#include <nlohmann/json.hpp>

namespace data_module {

const std::string_view MemberLevelTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `member_level` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `level_id` INTEGER,\n"
    "  `name` Text NOT NULL,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

LevelEntity MemberLevelTable::fromRow(const zq_database_kit::DbRow& row) {
    return LevelEntity::fromJson(accountRowMap(row, {{"level_id", "id"}, {"name", "name"}}));
}

std::vector<LevelEntity> MemberLevelTable::selectAll() {
    std::vector<LevelEntity> levels;
    for (const auto& row : database().query(kName)) levels.push_back(fromRow(row));
    return levels;
}

}  // namespace data_module
