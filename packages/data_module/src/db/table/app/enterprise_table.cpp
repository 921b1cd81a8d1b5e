#include "data_module/src/db/table/app/enterprise_table.h"

namespace data_module {

const std::string_view EnterpriseTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `enterprise` (\n"
    "  `id` INTEGER,\n"
    "  `user_id` INTEGER,\n"
    "  `enterprise_name` Text NOT NULL,\n"
    "  `enterprise_logo_image` Text,\n"
    "  `is_ban` INTEGER,\n"
    "  `valid_start` TEXT,\n"
    "  `valid_end` TEXT,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  PRIMARY KEY(`id`, `user_id`)\n"
    ")";

}  // namespace data_module
