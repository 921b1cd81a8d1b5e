#include "data_module/src/db/table/enterprise/receipt_table.h"

namespace data_module {

const std::string_view ReceiptTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `receipt` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `company_id` Text,\n"
    "  `template_type` INTEGER,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
