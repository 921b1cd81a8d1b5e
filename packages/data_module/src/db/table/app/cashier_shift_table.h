#pragma once

#include <string_view>

#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// Cashier shifts, from opening to handover.
class CashierShiftTable : public zq_database_kit::DbTable {
public:
    static constexpr std::string_view kName = "cashier_shift";
    static const std::string_view kCreateSql;
    static const std::string_view kIndexSql;

    std::string_view name() const override { return kName; }
    std::string_view createSql() const override { return kCreateSql; }
    // The create statement, then the index of the open-shift look-up.
    void createTable(zq_database_kit::Database& db) const override;
};

}  // namespace data_module
