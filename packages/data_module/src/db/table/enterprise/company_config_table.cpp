#include "data_module/src/db/table/enterprise/company_config_table.h"

namespace data_module {

const std::string_view CompanyConfigTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `company` (\n"
    "  `id` Text PRIMARY KEY,\n"
    "  `mandatory_inventory_verification` INTEGER DEFAULT 0,\n"
    "  `limit_price_setting` INTEGER DEFAULT 0,\n"
    "  `cus_info_verification` INTEGER DEFAULT 0,\n"
    "  `pos_transfer_receive` INTEGER DEFAULT 0,\n"
    "  `salesman_info_verification` INTEGER DEFAULT 0,\n"
    "  `allow_future_date` INTEGER DEFAULT 0,\n"
    "  `zero_price_sale_allowed` INTEGER DEFAULT 0,\n"
    "  `pos_customer_credit_enabled` INTEGER DEFAULT 0,\n"
    "  `auto_authorize_customer_credit` INTEGER DEFAULT 0,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
