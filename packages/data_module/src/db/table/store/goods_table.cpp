#include "data_module/src/db/table/store/goods_table.h"

namespace data_module {

const std::string_view GoodsTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `goods` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER,\n"
    "  `good_id` INTEGER,\n"
    "  `sales` REAL DEFAULT 0,\n"
    "  `stock` REAL DEFAULT 0,\n"
    "  `stock_sort_applicable` INTEGER NOT NULL DEFAULT 1,\n"
    "  `publish_status` INTEGER,\n"
    "  `spu_code` Text,\n"
    "  `sku_code` Text,\n"
    "  `product_name` Text,\n"
    "  `bar_code` Text,\n"
    "  `second_category_id` int,\n"
    "  `first_category_id` int,\n"
    "  `activity_type` int DEFAULT 0,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  UNIQUE (`store_id`, `good_id`) ON CONFLICT REPLACE\n"
    ")";

}  // namespace data_module
