#include "data_module/src/db/table/app/user_table.h"

namespace data_module {

const std::string_view UserTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `user` (\n"
    "  `user_id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `login_name` Text,\n"
    "  `country` Text,\n"
    "  `phone` Text,\n"
    "  `email` Text,\n"
    "  `password` Text,\n"
    "  `user_base` Text,\n"
    "  `enterprise_meta` Text,\n"
    "  `user_info` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
