#include "data_module/src/db/table/app/order_table.h"

#include "data_module/src/db/table/app/pending_order.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"

#include <stdexcept>

namespace data_module {

using zq_database_kit::DbRow;

const std::string_view OrderTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `order` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER,\n"
    "  `is_sync` INTEGER,\n"
    "  `shift_id` TEXT,\n"
    "  `order_no` TEXT,\n"
    "  `receipt_no` TEXT,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

bool OrderTable::insertOrder(const OrdersVo& order, int64_t storeId) {
    if (!order.form || !order.form->number || !order.form->subNumber) return false;
    const DbRow row = order.toOrderRow(storeId);
    const auto done = zq_database_kit::runInTransactionSafely(
        [&](zq_database_kit::Database& db) {
            // The upload deletes by store and order number: that pair names one row.
            const int replaced =
                db.update(kName, row, "store_id = ? AND order_no = ?", {storeId, *order.form->number});
            return replaced > 0 || db.insert(kName, row) > 0;
        },
        *this);
    return done.value_or(false);
}

std::vector<OrdersVo> OrderTable::queryAllByStoreId(int64_t storeId, bool includePosInfoList) {
    auto found = zq_database_kit::runDbSafely([&] {
        zq_database_kit::QueryOptions options;
        options.where = "store_id = ? AND is_sync = ?";
        options.whereArgs = {storeId, 0};
        std::vector<OrdersVo> orders;
        for (const auto& row : database().query(kName, options)) {
            auto order = OrdersVo::fromOrderRow(row, {.includePosInfoList = includePosInfoList});
            if (order.isRight()) {
                orders.push_back(std::move(order).right());
                continue;
            }
            // One damaged body must not hide the store's other waiting sales; it stays in the table.
            zq_database_kit::logError("订单数据解析失败, store_id: " + std::to_string(storeId) +
                                          ", order_no: " + row.value("order_no").toText().value_or(""),
                                      order.left().message, {}, /*upload=*/true);
        }
        return orders;
    });
    return found ? std::move(*found) : std::vector<OrdersVo>{};
}

bool OrderTable::modifyNote(const std::string& note, const std::string& orderNo, int64_t storeId) {
    auto& db = database();
    zq_database_kit::QueryOptions options;
    options.where = "order_no = ? AND store_id = ?";
    options.whereArgs = {orderNo, storeId};
    const auto rows = db.query(kName, options);
    if (rows.empty()) return false;
    const DbRow& row = rows.front();
    auto read = OrdersVo::fromOrderRow(row, {.includePosInfoList = true});
    if (read.isLeft()) throw std::runtime_error("order " + orderNo + ": " + read.left().message);
    OrdersVo order = std::move(read).right();
    if (order.form) order.form->data = note;
    const DbRow meta{{"meta", order.toOrderRow(storeId).value("meta")}};
    return db.update(kName, meta, "id = ?", {row.value("id")}) > 0;
}

std::vector<PendingOrder> OrderTable::queryUnsynced() {
    auto found = zq_database_kit::runDbSafely([&] {
        zq_database_kit::QueryOptions options;
        options.where = "is_sync = ?";
        options.whereArgs = {0};
        std::vector<PendingOrder> orders;
        for (const auto& row : database().query(kName, options)) {
            const std::string orderNo = row.value("order_no").toText().value_or("");
            auto order = OrdersVo::fromOrderRow(row, {.includePosInfoList = true});
            if (order.isLeft()) {
                zq_database_kit::logError("订单数据解析失败, order_no: " + orderNo, order.left().message, {},
                                          /*upload=*/true);
                continue;
            }
            orders.push_back(PendingOrder{.rowId = row.value("id").toInt().value_or(0),
                                          .storeId = row.value("store_id").toInt(),
                                          .orderNo = orderNo,
                                          .order = std::move(order).right()});
        }
        return orders;
    });
    return found ? std::move(*found) : std::vector<PendingOrder>{};
}

bool OrderTable::deletePending(const PendingOrder& order) {
    const auto deleted = zq_database_kit::runDbSafely([&] {
        return database().remove(kName, "id = ? AND order_no = ?", {order.rowId, order.orderNo});
    });
    return deleted.has_value();
}

}  // namespace data_module
