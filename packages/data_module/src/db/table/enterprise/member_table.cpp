#include "data_module/src/db/table/enterprise/member_table.h"

namespace data_module {

const std::string_view MemberTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `member` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER NOT NULL,\n"
    "  `store_name` Text,\n"
    "  `company_id` Text NOT NULL,\n"
    "  `company_name` Text,\n"
    "  `member_id` INTEGER,\n"
    "  `number` Text,\n"
    "  `name` Text NOT NULL,\n"
    "  `head` Text,\n"
    "  `phone` Text NOT NULL,\n"
    "  `email` Text,\n"
    "  `gender` INTEGER,\n"
    "  `birthday` Text,\n"
    "  `vat_no` Text,\n"
    "  `level` INTEGER,\n"
    "  `level_name` Text,\n"
    "  `register_date` Text DEFAULT CURRENT_TIMESTAMP,\n"
    "  `last_order_time` Text,\n"
    "  `status` INTEGER DEFAULT 1,\n"
    "  `country_id` INTEGER,\n"
    "  `country_code` Text,\n"
    "  `country_name` Text,\n"
    "  `home_address` Text,\n"
    "  `user_name` Text,\n"
    "  `user_id` Text,\n"
    "  `actual` Text,\n"
    "  `publish_status` INTEGER DEFAULT 0,\n"
    "  `allow_partial_payment` INTEGER DEFAULT 0,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
