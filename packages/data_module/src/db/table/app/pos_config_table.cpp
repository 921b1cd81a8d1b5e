#include "data_module/src/db/table/app/pos_config_table.h"

namespace data_module {

const std::string_view PosConfigTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `pos_config` (\n"
    "  `user_id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `sales_trend_selectors` Text,\n"
    "  `sales_metrics_selectors` Text,\n"
    "  `sales_product_field` Text,\n"
    "  `date_tag` Text,\n"
    "  `chart_start_date` Text,\n"
    "  `chart_end_Date` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
