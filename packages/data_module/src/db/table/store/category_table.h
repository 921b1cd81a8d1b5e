#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

struct CategoryNodeEntity;

// The store's category tree, one row per store: the JSON text of its list of root nodes.
class CategoryTable : public zq_database_kit::NamedTable<CategoryTable> {
public:
    static constexpr std::string_view kName = "category";
    static const std::string_view kCreateSql;

    // Updates the store's row, or inserts it when there is none; false when nothing was written.
    bool saveTree(int64_t storeId, const std::vector<CategoryNodeEntity>& nodes) const;
    // The stored forest; empty when the store has none or it does not read.
    std::vector<CategoryNodeEntity> queryTree(int64_t storeId) const;
};

}  // namespace data_module
