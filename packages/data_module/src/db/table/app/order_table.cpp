#include "data_module/src/db/table/app/order_table.h"

#include "data_module/src/db/table/app/pending_order.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_database_kit/src/upgrade/db_migration.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace data_module {

using zq_database_kit::DbRow;

const std::vector<OrderColumn> OrderTable::kColumns = {
    {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
    {"store_id", "INTEGER"},
    {"is_sync", "INTEGER"},
    {"shift_id", "TEXT"},
    {"order_no", "TEXT"},
    {"receipt_no", "TEXT"},
    {"meta", "Text"},
    {"created_at", "TEXT DEFAULT CURRENT_TIMESTAMP"},
    {"updated_at", "TEXT DEFAULT CURRENT_TIMESTAMP"},
    {"request_id", "TEXT"},
    {"shift_handover_key", "TEXT"},
    {"shift_key", "TEXT"},
    {"shift_body", "TEXT"},
};

std::string OrderTable::createSqlOf(const std::vector<OrderColumn>& columns) {
    std::string sql = "CREATE TABLE IF NOT EXISTS `order` (\n";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += "  " + zq_database_kit::quoteIdentifier(columns[i].name) + " " +
               std::string(columns[i].definition);
        sql += i + 1 < columns.size() ? ",\n" : "\n";
    }
    return sql + ")";
}

namespace {

const std::string& orderTableCreateSql() {
    static const std::string sql = OrderTable::createSqlOf(OrderTable::kColumns);
    return sql;
}

}  // namespace

const std::string_view OrderTable::kCreateSql = orderTableCreateSql();

void OrderTable::addMissingColumns(zq_database_kit::Database& db, const std::vector<OrderColumn>& columns) {
    for (const auto& column : columns) {
        if (zq_database_kit::columnExists(db, kName, column.name)) continue;
        db.execute("ALTER TABLE `order` ADD COLUMN " + zq_database_kit::quoteIdentifier(column.name) + " " +
                   std::string(column.definition));
    }
}

// NULLs stay apart in a unique index: rows of old bodies without an id keep their place.
const std::string_view OrderTable::kRequestIdIndexSql =
    "CREATE UNIQUE INDEX IF NOT EXISTS `idx_order_request_id` ON `order` (`request_id`)";

// Every save looks its store and number up, and the store's waiting sales are read by store: without
// it each of those reads the whole table, so a device offline for long slows with every sale.
const std::string_view OrderTable::kStoreNumberIndexSql =
    "CREATE INDEX IF NOT EXISTS `idx_order_store_order_no` ON `order` (`store_id`, `order_no`)";

// The shift reads its waiting sales from the index alone: a body's columns after `meta` would be
// reached through its overflow pages.
const std::string_view OrderTable::kShiftIndexSql =
    "CREATE INDEX IF NOT EXISTS `idx_order_shift` ON `order` (`store_id`, `is_sync`, `shift_handover_key`, "
    "`shift_key`, `shift_body`)";

namespace {

// The digits after the prefix as a value; none when anything else follows it. Padded to the width,
// or wider without a leading zero (a value past the width): a skipped number does no harm, a
// number handed out twice does.
std::optional<int64_t> orderTableNumberValue(std::string_view number, std::string_view prefix,
                                             int64_t width) {
    if (!number.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = number.substr(prefix.size());
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    const auto wanted = static_cast<std::size_t>(std::max<int64_t>(width, 0));
    if (digits.size() < wanted || (digits.size() > wanted && wanted > 0 && digits.front() == '0'))
        return std::nullopt;
    int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

void OrderTable::createTable(zq_database_kit::Database& db) const {
    DbTable::createTable(db);
    db.execute(kRequestIdIndexSql);
    db.execute(kStoreNumberIndexSql);
    db.execute(kShiftIndexSql);
}

std::optional<LocalSaveFailure> OrderTable::insertOrder(const OrdersVo& order, int64_t storeId) {
    if (!order.form || !order.form->number || !order.form->subNumber) return LocalSaveFailure::other;
    DbRow row = order.toOrderRow(storeId);
    const std::string& number = *order.form->number;
    const zq_database_kit::DbValue requestId = row.value("request_id");
    try {
        database().transaction([&](zq_database_kit::Database& db) {
            addShiftColumnsOfBody(db, row);
            zq_database_kit::QueryOptions holders;
            holders.columns = {"id", "request_id"};
            holders.where = "store_id = ? AND order_no = ?";
            holders.whereArgs = {storeId, number};
            const auto rows = db.query(kName, holders);
            // a row without an id is an old sale whose identity is unknown: never ours
            for (const auto& held : rows) {
                if (requestId.isNull() || held.value("request_id") != requestId)
                    throw LocalSaveException(LocalSaveFailure::numberTaken, "order " + number + " of store " +
                                                                                std::to_string(storeId) +
                                                                                " belongs to another sale");
            }
            if (!rows.empty()) {
                db.update(kName, row, "id = ?", {rows.front().value("id")});
                return;
            }
            // the same sale under a second number would be sold twice
            if (!requestId.isNull() &&
                !db.query(kName, {.columns = {"id"}, .where = "request_id = ?", .whereArgs = {requestId}})
                     .empty())
                throw LocalSaveException(LocalSaveFailure::other,
                                         "the sale of order " + number + " is stored under another number");
            db.insert(kName, row);
        });
        return std::nullopt;
    } catch (...) {
        zq_database_kit::logCurrentDbError();
        return localSaveFailureOfCurrentException();
    }
}

int64_t OrderTable::highestNumber(int64_t storeId, const std::string& prefix, int64_t width) const {
    try {
        // compared as bytes: substr of a text counts characters, and LIKE ignores case
        const auto rows = database().rawQuery(
            "SELECT order_no FROM `order` WHERE store_id = ? AND substr(CAST(order_no AS BLOB), 1, ?) = "
            "CAST(? AS BLOB)",
            {storeId, static_cast<int64_t>(prefix.size()), prefix});
        int64_t highest = 0;
        for (const auto& row : rows) {
            const auto number = row.value("order_no").toText();
            if (!number) continue;
            highest = std::max(highest, orderTableNumberValue(*number, prefix, width).value_or(0));
        }
        return highest;
    } catch (...) {
        zq_database_kit::logCurrentDbError();
        throw;
    }
}

void OrderTable::addRequestIds(zq_database_kit::Database& db) {
    std::set<std::string> taken;
    for (const auto& row : db.rawQuery("SELECT request_id FROM `order` WHERE request_id IS NOT NULL"))
        taken.insert(row.value("request_id").toText().value_or(""));
    for (const auto& row : db.rawQuery("SELECT id, meta FROM `order` WHERE request_id IS NULL ORDER BY id")) {
        const auto meta = row.value("meta").toText();
        if (!meta) continue;
        const auto body = zq_json_kit::parsePlainJsonText(*meta);
        if (!body.is_object() || !body.contains("form") || !body["form"].is_object()) continue;
        const auto& form = body["form"];
        const auto id = form.find("paymentRequestId");
        if (id == form.end() || !id->is_string() || id->get<std::string>().empty()) continue;
        // a second row of one id stays without it: the index would refuse it, and the upgrade with it
        if (!taken.insert(id->get<std::string>()).second) continue;
        db.execute("UPDATE `order` SET request_id = ? WHERE id = ?",
                   {id->get<std::string>(), row.value("id")});
    }
    db.execute(kRequestIdIndexSql);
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

namespace {

// A form field of the stored body as trimmed text (a number as its digits), for the shift's match.
#define ORDER_SHIFT_FIELD(path) \
    "trim(CAST(json_extract(`meta`, '$.form." path "') AS TEXT), ' ' || char(9, 10, 11, 12, 13))"
// The expression only where the body is JSON with a form, else NULL (such a row is in no shift).
#define ORDER_SHIFT_READABLE(expression)                                                                  \
    "CASE WHEN json_valid(`meta`) THEN CASE WHEN json_type(`meta`, '$.form') = 'object' THEN " expression \
    " END END"

// The shift's two keys and the fields its figures and lines read, taken from the body (`meta`) once
// when it is written: the shift then reads small texts by their columns instead of taking every
// body apart.
#define ORDER_SHIFT_HANDOVER_KEY ORDER_SHIFT_READABLE(ORDER_SHIFT_FIELD("shiftHandoverId"))
#define ORDER_SHIFT_KEY ORDER_SHIFT_READABLE(ORDER_SHIFT_FIELD("shiftId"))
#define ORDER_SHIFT_BODY                                                      \
    ORDER_SHIFT_READABLE(                                                     \
        "json_object('form', json_object("                                    \
        "'number', json_extract(`meta`, '$.form.number'), "                   \
        "'subNumber', json_extract(`meta`, '$.form.subNumber'), "             \
        "'shiftId', json_extract(`meta`, '$.form.shiftId'), "                 \
        "'shiftHandoverId', json_extract(`meta`, '$.form.shiftHandoverId'), " \
        "'actual', json_extract(`meta`, '$.form.actual'), "                   \
        "'total', json_extract(`meta`, '$.form.total'), "                     \
        "'serverTime', json_extract(`meta`, '$.form.serverTime'), "           \
        "'gmtCreate', json_extract(`meta`, '$.form.gmtCreate'), "             \
        "'time', json_extract(`meta`, '$.form.time'), "                       \
        "'cashierName', json_extract(`meta`, '$.form.cashierName')), "        \
        "'settlementList', json_extract(`meta`, '$.settlementList'))")

constexpr std::string_view kShiftColumnsSql =
    "UPDATE `order` SET `shift_handover_key` = " ORDER_SHIFT_HANDOVER_KEY ", `shift_key` = " ORDER_SHIFT_KEY
    ", `shift_body` = " ORDER_SHIFT_BODY " WHERE ";

// The same of a body not stored yet, so that its row is written once.
constexpr std::string_view kShiftColumnsOfBodySql =
    "SELECT " ORDER_SHIFT_HANDOVER_KEY " AS `shift_handover_key`, " ORDER_SHIFT_KEY
    " AS `shift_key`, " ORDER_SHIFT_BODY " AS `shift_body` FROM (SELECT ? AS `meta`)";

#undef ORDER_SHIFT_BODY
#undef ORDER_SHIFT_KEY
#undef ORDER_SHIFT_HANDOVER_KEY
#undef ORDER_SHIFT_READABLE
#undef ORDER_SHIFT_FIELD

constexpr std::string_view kShiftOrdersSql =
    "SELECT `shift_body` AS `body` FROM `order` WHERE `store_id` = ?1 AND `is_sync` = 0\n"
    "  AND (`shift_handover_key` = ?2 OR `shift_key` = ?2) AND `shift_body` IS NOT NULL\n"
    "ORDER BY `id`";

}  // namespace

void OrderTable::writeShiftColumns(zq_database_kit::Database& db, const std::string& where,
                                   const zq_database_kit::DbArgs& args) {
    db.execute(std::string(kShiftColumnsSql) + where, args);
}

void OrderTable::addShiftColumnsOfBody(zq_database_kit::Database& db, DbRow& row) {
    const auto columns = db.rawQuery(kShiftColumnsOfBodySql, {row.value("meta")});
    for (const char* column : {"shift_handover_key", "shift_key", "shift_body"})
        row.set(column, columns.empty() ? zq_database_kit::DbValue() : columns.front().value(column));
}

void OrderTable::addShiftColumns(zq_database_kit::Database& db) {
    writeShiftColumns(db, "1", {});
    db.execute(kShiftIndexSql);
}

std::vector<std::string> OrderTable::queryShiftOrders(int64_t storeId, const std::string& shiftId) {
    auto found = zq_database_kit::runDbSafely([&] {
        std::vector<std::string> bodies;
        for (const auto& row : database().rawQuery(std::string(kShiftOrdersSql), {storeId, shiftId}))
            if (auto body = row.value("body").toText()) bodies.push_back(std::move(*body));
        return bodies;
    });
    return found ? std::move(*found) : std::vector<std::string>{};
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

namespace {

// The waiting rows in the order they were stored (the sequence of the sales as drawn, whatever the
// clock said), each body as its text with the few fields the upload decides by read out by SQLite:
// the body itself is never taken apart here. A body that is no JSON object reads none of them.
#define ORDER_UNSYNCED_FIELD(expression) "CASE WHEN `readable` THEN " expression " END"
constexpr std::string_view kUnsyncedOrdersSql =
    "SELECT `id`, `store_id`, `order_no`, `meta`, `readable`,\n"
    "  " ORDER_UNSYNCED_FIELD("json_type(`meta`, '$.form') = 'object'") " AS `has_form`,\n"
    "  " ORDER_UNSYNCED_FIELD("json_extract(`meta`, '$.form.retailerId')") " AS `retailer_id`,\n"
    "  " ORDER_UNSYNCED_FIELD("coalesce(length(json_extract(`meta`, '$.form.serverTime')), 0) > 0") " AS `has_server_time`,\n"
    "  " ORDER_UNSYNCED_FIELD("json_type(`meta`, '$.form.customer') = 'object'") " AS `has_customer`,\n"
    "  " ORDER_UNSYNCED_FIELD("json_extract(`meta`, '$.form.customer.id')") " AS `customer_id`,\n"
    "  " ORDER_UNSYNCED_FIELD("json_extract(`meta`, '$.form.customer.dbID')") " AS `customer_db_id`,\n"
    "  " ORDER_UNSYNCED_FIELD("json_extract(`meta`, '$.form.customer.name')") " AS `customer_name`\n"
    "FROM (SELECT `id`, `store_id`, `order_no`, `meta`,\n"
    "        CASE WHEN json_valid(`meta`) THEN json_type(`meta`) = 'object' ELSE 0 END AS `readable`\n"
    "      FROM `order` WHERE `is_sync` = 0)\n"
    "ORDER BY `id`";
#undef ORDER_UNSYNCED_FIELD

PendingOrder orderTablePendingOrder(const DbRow& row) {
    PendingOrder order{.rowId = row.value("id").toInt().value_or(0),
                       .storeId = row.value("store_id").toInt(),
                       .orderNo = row.value("order_no").toText().value_or(""),
                       .body = row.value("meta").toText().value_or(""),
                       .hasForm = row.value("has_form").toInt().value_or(0) != 0,
                       .retailerId = row.value("retailer_id").toInt(),
                       .hasServerTime = row.value("has_server_time").toInt().value_or(0) != 0};
    if (order.hasForm && row.value("has_customer").toInt().value_or(0) != 0)
        order.customer = PendingOrderCustomer{.id = row.value("customer_id").toInt(),
                                              .dbID = row.value("customer_db_id").toInt(),
                                              .name = row.value("customer_name").toText().value_or("")};
    return order;
}

// Whether a stored body is a JSON object as the upload sends it: SQLite's JSON functions take
// bytes that are no UTF-8 inside a text, the JSON writer of the upload does not.
bool orderTableBodyReads(const zq_database_kit::DbValue& meta) {
    const auto text = meta.toText();
    if (!text) return false;
    const auto first = text->find_first_not_of(" \t\r\n");
    return first != std::string::npos && (*text)[first] == '{' && nlohmann::json::accept(*text);
}

}  // namespace

std::vector<PendingOrder> OrderTable::queryUnsynced() {
    auto found = zq_database_kit::runDbSafely([&] {
        std::vector<PendingOrder> orders;
        for (const auto& row : database().rawQuery(kUnsyncedOrdersSql)) {
            if (row.value("readable").toInt().value_or(0) == 0 || !orderTableBodyReads(row.value("meta"))) {
                zq_database_kit::logError(
                    "订单数据解析失败, order_no: " + row.value("order_no").toText().value_or(""),
                    "the row's \"meta\" is no JSON object", {}, /*upload=*/true);
                continue;
            }
            orders.push_back(orderTablePendingOrder(row));
        }
        return orders;
    });
    return found ? std::move(*found) : std::vector<PendingOrder>{};
}

namespace {

// The rows the upload skips, with the fields that still read: the number columns, and the sale's
// time and amount from the shift fields, a copy of them written beside the body.
constexpr std::string_view kUnsendableOrdersSql =
    "SELECT `id`, `store_id`,\n"
    "  CASE WHEN typeof(`order_no`) = 'text' THEN `order_no` END AS `order_no`,\n"
    "  CASE WHEN typeof(`receipt_no`) = 'text' THEN `receipt_no` END AS `receipt_no`,\n"
    "  CASE WHEN json_valid(`shift_body`) THEN coalesce(json_extract(`shift_body`, '$.form.time'),\n"
    "    json_extract(`shift_body`, '$.form.gmtCreate')) END AS `time`,\n"
    "  CASE WHEN json_valid(`shift_body`) THEN coalesce(json_extract(`shift_body`, '$.form.actual'),\n"
    "    json_extract(`shift_body`, '$.form.total')) END AS `amount`,\n"
    "  CASE WHEN json_valid(`shift_body`) THEN `shift_body` END AS `shift_body`,\n"
    "  `meta`\n"
    "FROM `order` WHERE `is_sync` = 0 ORDER BY `id`";

// A value of the row as text: a number as its digits, anything else that is no valid UTF-8 text
// left out.
std::string orderTableReadText(const zq_database_kit::DbValue& value) {
    if (value.isInt()) return std::to_string(*value.toInt());
    if (value.isReal()) {
        std::string text = std::to_string(*value.toReal());
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    const auto text = value.toText().value_or("");
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString() == text
               ? text
               : std::string();
}

}  // namespace

std::vector<UnsendableOrder> OrderTable::queryUnsendable() {
    auto found = zq_database_kit::runDbSafely([&] {
        std::vector<UnsendableOrder> orders;
        for (const auto& row : database().rawQuery(kUnsendableOrdersSql)) {
            if (orderTableBodyReads(row.value("meta"))) continue;
            UnsendableOrder order{.rowId = row.value("id").toInt().value_or(0),
                                  .storeId = row.value("store_id").toInt(),
                                  .number = orderTableReadText(row.value("order_no")),
                                  .time = orderTableReadText(row.value("time")),
                                  .amount = orderTableReadText(row.value("amount"))};
            if (order.number.empty()) order.number = orderTableReadText(row.value("receipt_no"));
            // as stored: an element whose bytes are damaged does not parse and ends its list
            const auto body = row.value("meta").toText().value_or("");
            order.lines = damagedOrderLines(body);
            // the payments' copy beside the body reads whole when only the body was damaged
            const auto shift = row.value("shift_body").toText().value_or("");
            order.payments = damagedOrderPayments(shift.empty() ? body : shift);
            order.salvaged = salvagedOrderBody(body);
            // one that can be sent is told as it would be sent: every line, its damaged parts empty
            if (order.salvaged.sendable() && order.salvaged.body)
                order.lines = damagedOrderLines(*order.salvaged.body);
            orders.push_back(std::move(order));
        }
        return orders;
    });
    return found ? std::move(*found) : std::vector<UnsendableOrder>{};
}

std::optional<SalvagedOrderBody> OrderTable::releaseSalvaged(int64_t rowId) {
    auto released = zq_database_kit::runInTransactionSafely(
        [&](zq_database_kit::Database& db) -> std::optional<SalvagedOrderBody> {
            const auto rows = db.rawQuery(
                "SELECT `meta`, `request_id` FROM `order` WHERE `id` = ? AND `is_sync` = 0", {rowId});
            if (rows.empty() || orderTableBodyReads(rows.front().value("meta"))) return std::nullopt;
            auto salvaged = salvagedOrderBody(rows.front().value("meta").toText().value_or(""));
            if (!salvaged.sendable()) return salvaged;
            // the row's key is the sale's identity: a rebuild naming another would be booked apart
            const auto requestId = rows.front().value("request_id").toText();
            const auto rebuilt = nlohmann::json::parse(*salvaged.body);
            if (requestId && rebuilt["form"].value("paymentRequestId", std::string()) != *requestId) {
                salvaged.refusal = SalvageRefusal::identity;
                return salvaged;
            }
            DbRow row{{"meta", *salvaged.body}};
            addShiftColumnsOfBody(db, row);
            db.update(kName, row, "id = ?", {rowId});
            return salvaged;
        },
        database());
    return released;
}

bool OrderTable::deletePending(const std::vector<PendingOrder>& orders) {
    return zq_database_kit::runInTransactionSafely(
        [&](zq_database_kit::Database& db) {
            for (const auto& order : orders)
                db.remove(kName, "id = ? AND order_no = ?", {order.rowId, order.orderNo});
        },
        database());
}

}  // namespace data_module
