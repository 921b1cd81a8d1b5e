#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_module/generated/json/json_value.h"
#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// The sale a cart's checkout took, kept in the cart's row apart from the checkout's own files: a
// damage of those never takes away which sale was the cart's.
struct CartCheckoutMark {
    std::string number;  // the sale's number
    std::string began;   // when its checkout began: "yyyy-MM-dd HH:mm:ss"
    bool operator==(const CartCheckoutMark&) const = default;
};

// Open and suspended carts of each user and store.
class CartTable : public zq_database_kit::NamedTable<CartTable> {
public:
    static constexpr std::string_view kName = "cart";
    static const std::string_view kCreateSql;

    // Files of builds before the checkout's mark get its columns.
    static void addCheckoutColumns(zq_database_kit::Database& db);

    // Guarded (false on a database error): the cart's row with its meta and the local time of
    // this save; a row of the same uuid, store and user is replaced, its checkout mark kept.
    bool upsert(const JsonMap& meta, int64_t storeId, int64_t userId, const std::string& uuid);
    // Guarded (empty on a database error): the meta maps of the user's carts in the store, newest
    // save first. A meta that is no object reads as an empty map; one that is no JSON at all is
    // left out (and in the table) with one logged error naming the cart.
    std::vector<JsonMap> queryAll(int64_t storeId, int64_t userId);
    // Guarded: whether a row of that uuid, user and store went.
    bool remove(int64_t storeId, int64_t userId, const std::string& uuid);

    // Guarded: the mark written into the cart's row; false when there is no such row, none on a
    // database error.
    std::optional<bool> markCheckout(int64_t storeId, int64_t userId, const std::string& uuid,
                                     const CartCheckoutMark& mark);
    // Guarded: the cart's mark; none without a row, a mark or on a database error.
    std::optional<CartCheckoutMark> checkoutMark(int64_t storeId, int64_t userId, const std::string& uuid);
};

}  // namespace data_module
