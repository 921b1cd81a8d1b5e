/*
 * Runs the counter's requests against the user database, fetching the table anew for each message.
 * Most handlers pass the table's result straight on. Storing an order and finding the highest
 * order number hold the database itself, since both may have to recover it and then reach for the
 * table again. The open shift is turned from a database row into a JSON map.
 */
#include "data_module/src/sync_worker/pos_table_handlers.h"

#include "core_base/src/di/di.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/table/app/backup_data_table.h"
#include "data_module/src/db/table/app/cart_table.h"
#include "data_module/src/db/table/app/cashier_shift_table.h"
#include "data_module/src/db/table/app/order_number_high_table.h"
#include "data_module/src/db/table/app/order_table.h"
#include "data_module/src/db/table/local_save_failure.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_database_kit/src/database/db_error_reporter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace data_module {

namespace {

// The table of the registered user database; throws while none is registered.
template <class T>
std::shared_ptr<T> posTable() {
    return core_module::DI::get<AppDatabase>()->call<T>();
}

json::Json posRowJson(const zq_database_kit::DbValue& value) {
    // The type is tested with isInt() and not by whether toInt() gave a value, so a column becomes
    // a JSON integer only when it is stored as one; reals and texts fall through to their own
    // lines.
    if (const auto whole = value.toInt(); value.isInt()) return *whole;
    if (value.isReal()) return *value.toReal();
    if (value.isText()) return *value.toText();
    return nullptr;  // null (no blob columns here)
}

}  // namespace

QCoro::Task<std::vector<JsonMap>> CartQueryAllHandler::handle(CartQueryAllMessage message) {
    co_return posTable<CartTable>()->queryAll(message.storeId, message.userId);
}

// Reads the body, tries the insert, and after a successful recovery tries once more. There is no
// third attempt, and the handler either answers true or throws, so false is never sent.
QCoro::Task<bool> OrderInsertOrderHandler::handle(OrderInsertOrderMessage message) {
    auto order = OrdersVo::fromJson(message.order.json(), {.includePosInfoList = true});
    // A body that does not read stops here, before the database is looked up, with the parser's
    // message in the error.
    if (order.isLeft()) throw std::invalid_argument("OrdersVo: " + order.left().message);
    const auto& form = order.right().form;
    const auto users = core_module::DI::get<AppDatabase>();
    auto failure = users->call<OrderTable>()->insertOrder(order.right(), message.storeId);
    // a damaged page fails every sale: the file is set aside, its unsent sales salvaged, and the
    // sale goes into the fresh one
    if (failure && users->recoverIfDamaged())
        failure = users->call<OrderTable>()->insertOrder(order.right(), message.storeId);
    // After a retry this is the second attempt's failure, which replaced the first. The number in
    // the text stays empty when the order has no form or the form has no number.
    if (failure)
        throw LocalSaveException(*failure, "order " + (form && form->number ? *form->number : std::string()) +
                                               " of store " + std::to_string(message.storeId) +
                                               " not stored");
    co_return true;
}

QCoro::Task<int64_t> OrderQueryHighestNumberHandler::handle(OrderQueryHighestNumberMessage message) {
    const auto users = core_module::DI::get<AppDatabase>();
    // Both reads share one lambda, so if it is run again the two numbers come from the same state
    // of the database.
    co_return users->runRecovering([&] {
        const int64_t stored =
            users->call<OrderTable>()->highestNumber(message.storeId, message.prefix, message.width);
        // The larger number wins, because the stored orders and the numbers noted as used can
        // differ: with 17 among the orders and 21 in the other table the answer is 21, so a caller
        // counting on from it does not meet 18 to 21 again.
        return std::max(stored,
                        users->call<OrderNumberHighTable>()->highest(message.storeId, message.prefix));
    });
}

QCoro::Task<bool> OrderModifyNoteHandler::handle(OrderModifyNoteMessage message) {
    co_return posTable<OrderTable>()->modifyNote(message.note, message.orderNo, message.storeId);
}

QCoro::Task<std::optional<JsonMap>> CashierShiftQueryCurrentHandler::handle(
    CashierShiftQueryCurrentMessage message) {
    // No open shift is an ordinary answer without a map, not an error.
    const auto row = posTable<CashierShiftTable>()->queryCurrent(message.storeId, message.userId);
    if (!row) co_return std::nullopt;
    json::Json map = json::Json::object();
    // Columns are copied by name, so the keys follow the table's columns, and a column holding
    // null stays in the map as JSON null.
    for (const auto& [column, value] : *row) map[column] = posRowJson(value);
    co_return JsonMap(map);
}

QCoro::Task<std::optional<bool>> CashierShiftUpsertHandler::handle(CashierShiftUpsertMessage message) {
    // The whole message goes to the table, which picks the shift's fields out of it; the optional
    // result is passed on unchanged.
    co_return posTable<CashierShiftTable>()->upsert(message);
}

QCoro::Task<std::optional<bool>> CashierShiftCloseHandler::handle(CashierShiftCloseMessage message) {
    co_return posTable<CashierShiftTable>()->close(message.shiftId);
}

QCoro::Task<std::optional<BackupLoggerEntity>> QueryUnUploadLoggerMessageHandler::handle(
    QueryUnUploadLoggerMessage) {
    // Uses getOrNull where posTable would throw, so asking before a user database is registered
    // does not fail the request.
    const auto db = getOrNull<AppDatabase>();
    if (!db) {
        zq_database_kit::logInfoToMain("AppDatabase 未初始化，无法查询备份任务是否存在");
        co_return std::nullopt;
    }
    co_return db->call<BackupDataTable>()->queryUnUpload();
}

}  // namespace data_module

// The answer type of the backup query, which runTypedHandler hands to writeSyncValue; it is named
// in full because the line stands outside the namespace.
PAVU_SYNC_CODEC(std::optional<data_module::BackupLoggerEntity>);
