#include "data_module/src/db/table/enterprise/member_level_table.h"

namespace data_module {

const std::string_view MemberLevelTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `member_level` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `level_id` INTEGER,\n"
    "  `name` Text NOT NULL,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
