#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data_module/generated/json/json_value.h"
#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// Open and suspended carts of each user and store.
class CartTable : public zq_database_kit::NamedTable<CartTable> {
public:
    static constexpr std::string_view kName = "cart";
    static const std::string_view kCreateSql;

    // Guarded (false on a database error): the cart's row with its meta and the local time of
    // this save; a row of the same uuid, store and user is replaced.
    bool upsert(const JsonMap& meta, int64_t storeId, int64_t userId, const std::string& uuid);
    // Guarded (empty on a database error): the meta maps of the user's carts in the store, newest
    // save first. A meta that is no object reads as an empty map; one that is no JSON at all is
    // left out (and in the table) with one logged error naming the cart.
    std::vector<JsonMap> queryAll(int64_t storeId, int64_t userId);
    // Guarded: whether a row of that uuid, user and store went.
    bool remove(int64_t storeId, int64_t userId, const std::string& uuid);
};

}  // namespace data_module
