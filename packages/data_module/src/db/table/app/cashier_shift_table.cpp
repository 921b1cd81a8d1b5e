#include "data_module/src/db/table/app/cashier_shift_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

namespace data_module {

using zq_database_kit::DbRow;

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

DbRow CashierShiftTable::toRow(const CashierShiftValues& shift) {
    return DbRow{{"shift_id", shift.shiftId},
                 {"shift_no", shift.shiftNo},
                 {"store_id", shift.storeId},
                 {"user_id", shift.userId},
                 {"enterprise_id", shift.enterpriseId},
                 {"company_id", shift.companyId},
                 {"status", shift.status},
                 {"opening_cash", shift.openingCash},
                 {"actual_cash", shift.actualCash},
                 {"expected_cash", shift.expectedCash},
                 {"cash_variance", shift.cashVariance},
                 {"reason", shift.reason},
                 {"open_time", shift.openTime},
                 {"handover_time", shift.handoverTime},
                 {"meta", json::dumpText(shift.meta.json())},
                 {"updated_at", localIsoText(localNow())}};
}

bool CashierShiftTable::upsert(const CashierShiftValues& shift) {
    const auto done = zq_database_kit::runDbSafely([&] {
        return database().insert(kName, toRow(shift), zq_database_kit::ConflictAlgorithm::replace) > 0;
    });
    return done.value_or(false);
}

std::optional<DbRow> CashierShiftTable::queryCurrent(int64_t storeId, int64_t userId) {
    return zq_database_kit::runDbSafely([&]() -> std::optional<DbRow> {
        zq_database_kit::QueryOptions options;
        options.where = "user_id = ? AND store_id = ? AND status = ?";
        options.whereArgs = {userId, storeId, 0};
        return database().queryFirst(kName, std::move(options));
    });
}

bool CashierShiftTable::close(const std::string& shiftId) {
    const auto done =
        zq_database_kit::runDbSafely([&] { return database().remove(kName, "shift_id = ?", {shiftId}) > 0; });
    return done.value_or(false);
}

}  // namespace data_module
