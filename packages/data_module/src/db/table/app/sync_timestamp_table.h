#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {
class DbRow;
}

namespace data_module {

// Per user: the version of the last account snapshot applied.
class SyncTimestampTable : public zq_database_kit::Dao {
public:
    static constexpr std::string_view kName = "sync_timestamp";
    static const std::string_view kCreateSql;

    std::string_view name() const override { return kName; }
    std::string_view createSql() const override { return kCreateSql; }

    // Guarded: false on a database error.
    bool setUserSyncTime(int64_t versionCode, int64_t userId);
    // Guarded: null without a row or on a database error.
    std::optional<int64_t> getUserSyncTime(int64_t userId);
};

}  // namespace data_module
