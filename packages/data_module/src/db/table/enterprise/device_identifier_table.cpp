#include "data_module/src/db/table/enterprise/device_identifier_table.h"

namespace data_module {

const std::string_view DeviceIdentifierTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `device_identifier` (\n"
    "  `store_id` INTEGER,\n"
    "  `device_no` Text,\n"
    "  `device_identifier` INTEGER,\n"
    "  `meta` Text,\n"
    "  PRIMARY KEY(`store_id`, `device_no`)\n"
    ")";

}  // namespace data_module
