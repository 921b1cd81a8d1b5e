#include "data_module/src/db/table/store/serial_table.h"

namespace data_module {

const std::string_view SerialTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `serial` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER,\n"
    "  `state` INTEGER,\n"
    "  `sku_id` INTEGER,\n"
    "  `good_id` INTEGER,\n"
    "  `number` Text UNIQUE,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
