#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data_module/src/entity/cashier_shift_values.h"
#include "zq_database_kit/src/database/db_value.h"
#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {
class DbRow;
}

namespace data_module {

// Cashier shifts, from opening to handover.
class CashierShiftTable : public zq_database_kit::NamedTable<CashierShiftTable> {
public:
    static constexpr std::string_view kName = "cashier_shift";
    static const std::string_view kCreateSql;
    static const std::string_view kIndexSql;

    // The create statement, then the index of the open-shift look-up.
    void createTable(zq_database_kit::Database& db) const override;

    // "shift_id" ... "handover_time", "meta" (JSON text), "updated_at" (the local time now).
    static zq_database_kit::DbRow toRow(const CashierShiftValues& shift);

    // Guarded (false on a database error): the row of the shift id is replaced by a new one (new
    // id, fresh created_at).
    bool upsert(const CashierShiftValues& shift);
    // Guarded (none on a database error): the user's open shift (status 0) in the store.
    std::optional<zq_database_kit::DbRow> queryCurrent(int64_t storeId, int64_t userId);
    // Guarded: whether the shift's row went.
    bool close(const std::string& shiftId);
};

}  // namespace data_module
