#include "data_module/src/db/table/store/category_table.h"

namespace data_module {

const std::string_view CategoryTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `category` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
