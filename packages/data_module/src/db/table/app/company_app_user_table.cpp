#include "data_module/src/db/table/app/company_app_user_table.h"

namespace data_module {

const std::string_view CompanyAppUserTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `company_app_user` (\n"
    "  `user_id` INTEGER,\n"
    "  `enterprise_id` INTEGER NOT NULL,\n"
    "  `company_id` Text NOT NULL,\n"
    "  `application` Text,\n"
    "  `user_info` Text NOT NULL,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  PRIMARY KEY(`user_id`, `enterprise_id`, `company_id`)\n"
    ")";

}  // namespace data_module
