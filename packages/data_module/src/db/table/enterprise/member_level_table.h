#pragma once

#include <string_view>
#include <vector>

#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {
class DbRow;
}

namespace data_module {
struct LevelEntity;

// The member levels of the enterprise.
class MemberLevelTable : public zq_database_kit::NamedTable<MemberLevelTable> {
public:
    static constexpr std::string_view kName = "member_level";
    static const std::string_view kCreateSql;

    // "level_id" as the level's id, "name" as its name.
    static LevelEntity fromRow(const zq_database_kit::DbRow& row);
    // Not guarded: every level row, of every company, in table order.
    std::vector<LevelEntity> selectAll();
};

}  // namespace data_module
