#include "data_module/src/db/table/app/user_store_table.h"

namespace data_module {

const std::string_view UserStoreTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `user_store` (\n"
    "  `user_id` INTEGER,\n"
    "  `store_ids` TEXT,\n"
    "  PRIMARY KEY(`user_id`)\n"
    ")";

}  // namespace data_module
