#include "data_module/src/db/table/enterprise/store_config_table.h"

namespace data_module {

const std::string_view StoreConfigTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `store` (\n"
    "  `id` INTEGER PRIMARY KEY,\n"
    "  `pay_type_list` Text,\n"
    "  `burden` INTEGER DEFAULT 1,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
