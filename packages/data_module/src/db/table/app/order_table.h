#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_module/src/db/table/app/damaged_order_body.h"
#include "data_module/src/db/table/local_save_failure.h"
#include "zq_database_kit/src/database/db_value.h"
#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

struct OrdersVo;
struct PendingOrder;

// A waiting sale whose stored body no longer reads, as far as its row still tells it.
struct UnsendableOrder {
    int64_t rowId = 0;
    std::optional<int64_t> storeId;
    std::string number;  // the row's order number, else its receipt number; empty when neither reads
    std::string time;    // when it was sold, from the row's shift fields; empty when they don't read
    std::string amount;  // what was paid, likewise
    // what of its body still reads: shown to the cashier, never sent (a partial sale would book a
    // wrong one)
    DamagedOrderList<DamagedOrderLine> lines;
    DamagedOrderList<DamagedOrderPayment> payments;  // from the row's shift copy when it reads
    // the body rebuilt from what reads, and whether it may be sent once the cashier confirms it
    SalvagedOrderBody salvaged;
};

// A column of the local order table: its name and its definition as created or added.
struct OrderColumn {
    std::string_view name;
    std::string_view definition;
};

// Orders taken at the counter, kept until the server has them. A sale's identity is its request
// id (the body's "paymentRequestId"): one row per request id, and a store's order number belongs to
// one sale only.
class OrderTable : public zq_database_kit::NamedTable<OrderTable> {
public:
    static constexpr std::string_view kName = "order";
    // The table's one list of columns, in the order a record holds them: the create statement, the
    // upgrade of an older file and the salvage of a damaged one follow it. A new column goes last.
    static const std::vector<OrderColumn> kColumns;
    static const std::string_view kCreateSql;
    static const std::string_view kRequestIdIndexSql;
    static const std::string_view kStoreNumberIndexSql;
    static const std::string_view kShiftIndexSql;

    void createTable(zq_database_kit::Database& db) const override;

    // Stores the sale, in one transaction; nothing when its row is written. The same sale stored
    // again (same store, number and request id) replaces its own row. Refused with numberTaken when
    // a row of another sale (another request id, or none) holds the store and number, and with
    // other for an order without form, number or receipt number, or a sale already stored under
    // another number. A database failure is logged and answered as the failure it is.
    std::optional<LocalSaveFailure> insertOrder(const OrdersVo& order, int64_t storeId);
    // The create statement of a table of these columns.
    static std::string createSqlOf(const std::vector<OrderColumn>& columns);
    // Adds each of the columns the file's table lacks, in their order. Throws on a failure.
    static void addMissingColumns(zq_database_kit::Database& db,
                                  const std::vector<OrderColumn>& columns = kColumns);

    // The highest value among the store's stored numbers that are `prefix` followed by digits only,
    // padded to `width` when width > 0, or wider without a leading zero (so a longer prefix's padded
    // numbers don't count); 0 when there is none. A database failure is logged and thrown: a draw
    // must not go on without it.
    int64_t highestNumber(int64_t storeId, const std::string& prefix, int64_t width) const;
    // The upgrade to request ids (the column added already): takes each old row's id from its body (the
    // first row keeps an id found twice) and adds the unique index. Throws on a failure.
    static void addRequestIds(zq_database_kit::Database& db);
    // Takes the shift's keys (trimmed shift handover id and shift id) and the fields its figures
    // read out of the bodies of the rows `where` selects, into their own columns; a body that is
    // no JSON with a form leaves them NULL. Throws on a failure.
    static void writeShiftColumns(zq_database_kit::Database& db, const std::string& where,
                                  const zq_database_kit::DbArgs& args);
    // The same columns of the body (`meta`) of a row about to be written, set on the row.
    static void addShiftColumnsOfBody(zq_database_kit::Database& db, zq_database_kit::DbRow& row);
    // The upgrade to those columns (added already): fills them for every row. Throws on a failure.
    static void addShiftColumns(zq_database_kit::Database& db);

    // Guarded (empty on a database error): the store's orders not uploaded yet, in table order. A
    // row whose body does not read is left out (and in the table) with one logged error.
    std::vector<OrdersVo> queryAllByStoreId(int64_t storeId, bool includePosInfoList);
    // Guarded (empty on a database error): the store's orders not uploaded yet whose shift id or
    // shift handover id is `shiftId` (both trimmed), in table order, in one query; each the JSON
    // text of an OrdersVo of the fields a shift reads (form number, sub number, times, amounts,
    // cashier, shift ids; the payment lines), read from the shift columns. Rows whose body is no
    // JSON are left out.
    std::vector<std::string> queryShiftOrders(int64_t storeId, const std::string& shiftId);
    // Not guarded: sets the note inside the stored body of the order; false when the store has no
    // such order. A stored body that does not read throws.
    bool modifyNote(const std::string& note, const std::string& orderNo, int64_t storeId);

    // Guarded (empty on a database error): the orders not uploaded yet whose body does not read as
    // a sale (a row damaged inside a page SQLite still reads), in table order, with what can still
    // be read of each. They stay in the table: the upload skips them.
    std::vector<UnsendableOrder> queryUnsendable();
    // Guarded: the waiting row's damaged body replaced by its rebuild, when that may be sent and
    // names the row's own request id: the upload then sends it as any waiting sale, once. The
    // rebuild as it was judged; none when the row is no damaged waiting sale or on a database error.
    std::optional<SalvagedOrderBody> releaseSalvaged(int64_t rowId);
    // Guarded (empty on a database error): every store's orders not uploaded yet, each with its
    // row's key. A row whose body does not read is left out (and in the table) with one logged
    // error naming its order number, so that it cannot hold back the other sales.
    std::vector<PendingOrder> queryUnsynced();
    // Guarded: removes the rows the orders were read from, in one transaction. False on a database
    // error, and then every row stays.
    bool deletePending(const std::vector<PendingOrder>& orders);
};

}  // namespace data_module
