#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

struct OrdersVo;
struct PendingOrder;

// Orders taken at the counter, kept until the server has them.
class OrderTable : public zq_database_kit::Dao {
public:
    static constexpr std::string_view kName = "order";
    static const std::string_view kCreateSql;

    std::string_view name() const override { return kName; }
    std::string_view createSql() const override { return kCreateSql; }

    // False, with nothing written, for an order without form, number or receipt number. Guarded
    // otherwise: one row per store and order number, so a sale saved again replaces its row (in one
    // transaction) instead of being listed and uploaded twice.
    bool insertOrder(const OrdersVo& order, int64_t storeId);
    // Guarded (empty on a database error): the store's orders not uploaded yet, in table order. A
    // row whose body does not read is left out (and in the table) with one logged error.
    std::vector<OrdersVo> queryAllByStoreId(int64_t storeId, bool includePosInfoList);
    // Not guarded: sets the note inside the stored body of the order; false when the store has no
    // such order. A stored body that does not read throws.
    bool modifyNote(const std::string& note, const std::string& orderNo, int64_t storeId);

    // Guarded (empty on a database error): every store's orders not uploaded yet, each with its
    // row's key. A row whose body does not read is left out (and in the table) with one logged
    // error naming its order number, so that it cannot hold back the other sales.
    std::vector<PendingOrder> queryUnsynced();
    // Guarded: removes the one row the order was read from. False on a database error.
    bool deletePending(const PendingOrder& order);
};

}  // namespace data_module
