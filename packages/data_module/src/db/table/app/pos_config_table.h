#pragma once

#include <string_view>

#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// Each user's choices on the sales charts.
class PosConfigTable : public zq_database_kit::DbTable {
public:
    static constexpr std::string_view kName = "pos_config";
    static const std::string_view kCreateSql;

    std::string_view name() const override { return kName; }
    std::string_view createSql() const override { return kCreateSql; }
};

}  // namespace data_module
