/*
 * Holds the SQL that creates `sync_time`; because of IF NOT EXISTS, a database that already has
 * the table keeps its existing columns when this text changes.
 */
#include "data_module/src/db/table/store/store_sync_time_table.h"

namespace data_module {

const std::string_view StoreSyncTimeTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `sync_time` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `serial_time` Text,\n"
    "  `good_time` Text,\n"
    "  `good_publish_status` Text,\n"
    "  `store_id` INTEGER,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
