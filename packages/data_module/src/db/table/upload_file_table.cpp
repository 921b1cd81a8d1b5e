#include "data_module/src/db/table/upload_file_table.h"

namespace data_module {

const std::string_view UploadFileTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `upload_file` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `path` varchar(255) NOT NULL,\n"
    "  `url` varchar(255),\n"
    "  `type` INTEGER,\n"
    "  `ext` TEXT,\n"
    "  `done_flag` INTEGER,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
