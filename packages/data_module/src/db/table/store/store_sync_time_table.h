#pragma once

#include <string_view>

#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// The store's goods and serial sync cursors.
class StoreSyncTimeTable : public zq_database_kit::NamedTable<StoreSyncTimeTable> {
public:
    static constexpr std::string_view kName = "sync_time";
    static const std::string_view kCreateSql;
};

}  // namespace data_module
