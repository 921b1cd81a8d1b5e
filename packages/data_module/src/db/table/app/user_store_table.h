#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {
class DbRow;
class Database;
}  // namespace zq_database_kit

namespace data_module {
struct StoreEntity;

// One row per user: the ids of the user's stores, comma-joined.
class UserStoreTable : public zq_database_kit::NamedTable<UserStoreTable> {
public:
    static constexpr std::string_view kName = "user_store";
    static const std::string_view kCreateSql;

    // Replaces the user's store list (a store without an id counts as 0).
    void mutInsert(const std::vector<StoreEntity>& stores, int64_t userId);
    // The stored ids in order; a piece that is no integer reads as 0, so an empty list reads as [0];
    // none without a row; a null list throws.
    std::vector<int64_t> getUserAllStore(int64_t userId);

    // getUserAllStore on a connection (the store table filters by it).
    static std::vector<int64_t> storeIdsOf(zq_database_kit::Database& db, int64_t userId);

    // The comma-joined text and its reading.
    static std::string joinStoreIds(const std::vector<StoreEntity>& stores);
    static std::vector<int64_t> splitStoreIds(std::string_view text);
};

}  // namespace data_module
