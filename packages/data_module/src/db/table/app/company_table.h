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
struct CompanyEntity;

// The companies of the enterprises, with their currency and formats; shared by all users.
class CompanyTable : public zq_database_kit::NamedTable<CompanyTable> {
public:
    static constexpr std::string_view kName = "company";
    static const std::string_view kCreateSql;

    static zq_database_kit::DbRow toRow(const CompanyEntity& company);
    static CompanyEntity fromRow(const zq_database_kit::DbRow& row);

    // Updates each stored company in place (keeping its created_at), inserts the others; one
    // transaction, a failure logged and answered false.
    bool mutInsert(const std::vector<CompanyEntity>& companies);
    std::vector<CompanyEntity> queryByEnterpriseId(int64_t enterpriseId);
    std::vector<CompanyEntity> queryByEnterpriseIds(const std::vector<int64_t>& enterpriseIds);
};

}  // namespace data_module
