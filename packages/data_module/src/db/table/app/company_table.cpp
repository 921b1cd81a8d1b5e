#include "data_module/src/db/table/app/company_table.h"

namespace data_module {

const std::string_view CompanyTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `company` (\n"
    "  `id` Text PRIMARY KEY,\n"
    "  `enterprise_id` INTEGER NOT NULL,\n"
    "  `company_name` Text NOT NULL,\n"
    "  `country_id` INTEGER,\n"
    "  `company_logo_image` Text,\n"
    "  `language_id` INTEGER,\n"
    "  `language_name` Text,\n"
    "  `is_ban` INTEGER DEFAULT 0,\n"
    "  `currency_symbol` Text,\n"
    "  `currency_code` Text,\n"
    "  `format` Text,\n"
    "  `date_format` Text,\n"
    "  `multi_currency` INTEGER DEFAULT 0,\n"
    "  `decimal_places` INTEGER,\n"
    "  `financial_start` TEXT,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

}  // namespace data_module
