#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_module/generated/json/json_field.h"

#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {
class DbRow;
}

namespace data_module {
struct CompanyEntity;

// One company of a user as the user_company row keeps it.
struct UserCompanyVO {
    PAVU_ENTITY(UserCompanyVO);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(int64_t, isBan) = 0;
};

// One row per user: the user's companies with their ban flag, as JSON.
class UserCompanyTable : public zq_database_kit::NamedTable<UserCompanyTable> {
public:
    static constexpr std::string_view kName = "user_company";
    static const std::string_view kCreateSql;

    // Replaces the user's company list.
    void mutInsert(const std::vector<CompanyEntity>& companies, int64_t userId);
    // The stored list in its order; none without a row; a malformed or null list throws.
    std::vector<UserCompanyVO> getUserAllCompany(int64_t userId);
    int deleteUser(int64_t userId);
};

}  // namespace data_module
