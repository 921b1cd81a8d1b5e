#include "data_module/src/db/table/app/backup_data_table.h"

namespace data_module {

const std::string_view BackupDataTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `backup_data_table` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER,\n"
    "  `enterprise_id` INTEGER,\n"
    "  `state` INTEGER DEFAULT 0,\n"
    "  `upload_id` Text UNIQUE,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
