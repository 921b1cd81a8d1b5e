#include "data_module/src/db/table/store/order_no_log_table.h"

namespace data_module {

const std::string_view OrderNoLogTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `order_no_log` (\n"
    "  `store_id` INTEGER,\n"
    "  `device_no` TEXT,\n"
    "  `day` TEXT,\n"
    "  `seq` INTEGER,\n"
    "  PRIMARY KEY(`store_id`, `device_no`, `day`)\n"
    ")";

}  // namespace data_module
