#include "data_module/src/db/table/app/order_table.h"

namespace data_module {

const std::string_view OrderTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `order` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER,\n"
    "  `is_sync` INTEGER,\n"
    "  `shift_id` TEXT,\n"
    "  `order_no` TEXT,\n"
    "  `receipt_no` TEXT,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
