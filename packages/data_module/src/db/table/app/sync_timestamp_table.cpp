#include "data_module/src/db/table/app/sync_timestamp_table.h"

namespace data_module {

const std::string_view SyncTimestampTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `sync_timestamp` (\n"
    "  `user_id` INTEGER,\n"
    "  \"user_sync_time\" INT,\n"
    "  \"created_at\" TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  \"updated_at\" TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
