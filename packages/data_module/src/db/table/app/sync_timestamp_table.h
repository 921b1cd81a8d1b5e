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
class SyncTimestampTable : public zq_database_kit::NamedTable<SyncTimestampTable> {
public:
    static constexpr std::string_view kName = "sync_timestamp";
    static const std::string_view kCreateSql;

    // Guarded: false on a database error.
    bool setUserSyncTime(int64_t versionCode, int64_t userId);
    // Guarded: null without a row or on a database error.
    std::optional<int64_t> getUserSyncTime(int64_t userId);
};

}  // namespace data_module
