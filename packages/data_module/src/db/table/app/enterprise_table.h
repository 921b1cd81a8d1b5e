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
struct EnterpriseEntity;

// The enterprises each user reaches.
class EnterpriseTable : public zq_database_kit::NamedTable<EnterpriseTable> {
public:
    static constexpr std::string_view kName = "enterprise";
    static const std::string_view kCreateSql;

    static zq_database_kit::DbRow toRow(const EnterpriseEntity& enterprise, int64_t userId);
    // The enterprise without its companies.
    static EnterpriseEntity fromRow(const zq_database_kit::DbRow& row);

    // Replaces the user's enterprises in one batch (one transaction); a failure undoes it and is thrown.
    void mutInsert(const std::vector<EnterpriseEntity>& enterprises, int64_t userId);
    std::vector<EnterpriseEntity> queryByUserId(int64_t userId);
};

}  // namespace data_module
