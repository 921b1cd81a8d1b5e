#include "data_module/src/db/table/app/store_table.h"

namespace data_module {

const std::string_view StoreTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `store` (\n"
    "  `id` INTEGER PRIMARY KEY,\n"
    "  `enterprise_id` INTEGER NOT NULL,\n"
    "  `company_id` Text NOT NULL,\n"
    "  `store_name` Text,\n"
    "  `number` Text,\n"
    "  `store_ware_house_id` INTEGER,\n"
    "  `province_id` INTEGER,\n"
    "  `province_name` Text,\n"
    "  `city_id` INTEGER,\n"
    "  `city_name` Text,\n"
    "  `region_id` INTEGER,\n"
    "  `region_name` Text,\n"
    "  `detail_address` Text,\n"
    "  `contact_name` Text,\n"
    "  `contact_tel` Text,\n"
    "  `status` INTEGER DEFAULT 0,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
