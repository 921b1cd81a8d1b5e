#include "data_module/src/db/table/app/user_company_table.h"

namespace data_module {

const std::string_view UserCompanyTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `user_company` (\n"
    "  `user_id` INTEGER,\n"
    "  `companies` Text,\n"
    "  PRIMARY KEY(`user_id`)\n"
    ")";

}  // namespace data_module
