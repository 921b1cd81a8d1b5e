#include "data_module/src/db/table/enterprise/sync_time_table.h"

namespace data_module {

const std::string_view SyncTimeTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `sync_time` (\n"
    "  \"id\" INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  \"company_id\" Text,\n"
    "  \"member_time\" Text,\n"
    "  \"created_at\" TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  \"updated_at\" TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
