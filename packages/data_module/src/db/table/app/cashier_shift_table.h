#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data_module/generated/json/json_value.h"
#include "zq_database_kit/src/database/db_value.h"
#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {
class DbRow;
}

namespace data_module {

// The values of one cashier shift as the server's shift record gives them.
struct CashierShiftValues {
    std::string shiftId;
    std::optional<std::string> shiftNo;
    int64_t storeId = 0;
    int64_t userId = 0;
    std::optional<int64_t> enterpriseId;
    std::string companyId;
    int64_t status = 0;  // 0: the open shift
    std::string openingCash = "0";
    std::optional<std::string> actualCash;
    std::optional<std::string> expectedCash;
    std::optional<std::string> cashVariance;
    std::optional<std::string> reason;
    std::string openTime;
    std::optional<std::string> handoverTime;
    JsonMap meta;  // the server's shift record
};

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
