#include "data_module/src/db/table/enterprise/order_number_table.h"

namespace data_module {

const std::string_view OrderNumberTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `orderNumber` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `company_id` Text,\n"
    "  `retail_number` INTEGER,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
