#include "data_module/src/db/table/app/cashier_shift_table.h"

#include "zq_database_kit/src/database/database.h"

namespace data_module {

const std::string_view CashierShiftTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `cashier_shift` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `shift_id` TEXT NOT NULL UNIQUE,\n"
    "  `shift_no` TEXT,\n"
    "  `store_id` INTEGER NOT NULL,\n"
    "  `user_id` INTEGER NOT NULL,\n"
    "  `enterprise_id` INTEGER,\n"
    "  `company_id` TEXT,\n"
    "  `status` INTEGER NOT NULL,\n"
    "  `opening_cash` TEXT NOT NULL DEFAULT '0',\n"
    "  `actual_cash` TEXT,\n"
    "  `expected_cash` TEXT,\n"
    "  `cash_variance` TEXT,\n"
    "  `reason` TEXT,\n"
    "  `open_time` TEXT NOT NULL,\n"
    "  `handover_time` TEXT,\n"
    "  `meta` TEXT,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

const std::string_view CashierShiftTable::kIndexSql =
    "CREATE INDEX IF NOT EXISTS `idx_cashier_shift_user_store_status` "
    "ON `cashier_shift` (`user_id`, `store_id`, `status`)";

void CashierShiftTable::createTable(zq_database_kit::Database& db) const {
    db.execute(kCreateSql);
    db.execute(kIndexSql);
}

}  // namespace data_module
