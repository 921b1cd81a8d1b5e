#include "data_module/src/db/table/app/cart_table.h"

namespace data_module {

const std::string_view CartTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `cart` (\n"
    "  `uuid` TEXT PRIMARY KEY,\n"
    "  `user_id` INTEGER NOT NULL,\n"
    "  `store_id` INTEGER NOT NULL,\n"
    "  `meta` TEXT NOT NULL,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  UNIQUE (`uuid`, `store_id`, `user_id`) ON CONFLICT REPLACE\n"
    ")";

}  // namespace data_module
