#pragma once

#include <string_view>

#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// The identifier of each cash device of a store.
class DeviceIdentifierTable : public zq_database_kit::DbTable {
public:
    static constexpr std::string_view kName = "device_identifier";
    static const std::string_view kCreateSql;

    std::string_view name() const override { return kName; }
    std::string_view createSql() const override { return kCreateSql; }
};

}  // namespace data_module
