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
struct AppUserInfoPermissionEntity;

// Per user, enterprise and company: the applications open to the user and the user info.
class CompanyAppUserTable : public zq_database_kit::NamedTable<CompanyAppUserTable> {
public:
    static constexpr std::string_view kName = "company_app_user";
    static const std::string_view kCreateSql;

    // Throws when the record has no user info.
    static zq_database_kit::DbRow toRow(const AppUserInfoPermissionEntity& record, int64_t userId);
    // A malformed application list reads as none; a user info that is no JSON object throws.
    static AppUserInfoPermissionEntity fromRow(const zq_database_kit::DbRow& row);

    // Replaces the user's records in one transaction; a record that cannot be stored is skipped.
    bool mutInsert(const std::vector<AppUserInfoPermissionEntity>& records, int64_t userId);
    std::vector<AppUserInfoPermissionEntity> selectByEnterpriseIdCompanyId(int64_t enterpriseId,
                                                                           const std::string& companyId,
                                                                           int64_t userId);
};

}  // namespace data_module
