#pragma once

#include <string_view>
#include <vector>

namespace zq_database_kit {
class Database;
}

namespace data_module::detail {

struct AddedColumn {
    std::string_view table;
    std::string_view column;
    std::string_view definition;
};

// One guarded part of an upgrade step: it runs when the stored version is below `below`, adds each of
// its columns that the table lacks, and stops at its first failure (logged; the next part still runs).
struct ColumnPart {
    int below;
    std::vector<AddedColumn> columns;
};

void runColumnParts(zq_database_kit::Database& db, int oldVersion, const std::vector<ColumnPart>& parts);

}  // namespace data_module::detail
