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
struct StoreEntity;

// The stores of the companies; shared by all users.
class StoreTable : public zq_database_kit::NamedTable<StoreTable> {
public:
    static constexpr std::string_view kName = "store";
    static const std::string_view kCreateSql;

    static zq_database_kit::DbRow toRow(const StoreEntity& store, const std::string& companyId,
                                        int64_t enterpriseId);
    static StoreEntity fromRow(const zq_database_kit::DbRow& row);

    // Updates each stored store in place, inserts the others; one transaction, a failure logged
    // and answered false.
    bool mutInsert(const std::vector<StoreEntity>& stores, const std::string& companyId,
                   int64_t enterpriseId);
    // The company's stores that the user reaches.
    std::vector<StoreEntity> selectByCompanyId(const std::string& companyId, int64_t userId);
    std::vector<StoreEntity> selectByCompanyIds(const std::vector<std::string>& companyIds);
    std::optional<StoreEntity> queryById(int64_t storeId);
};

}  // namespace data_module
