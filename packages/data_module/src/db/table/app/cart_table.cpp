#include "data_module/src/db/table/app/cart_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_database_kit/src/upgrade/db_migration.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

namespace data_module {

using zq_database_kit::DbRow;

const std::string_view CartTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `cart` (\n"
    "  `uuid` TEXT PRIMARY KEY,\n"
    "  `user_id` INTEGER NOT NULL,\n"
    "  `store_id` INTEGER NOT NULL,\n"
    "  `meta` TEXT NOT NULL,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `checkout_number` TEXT,\n"
    "  `checkout_began` TEXT,\n"
    "  UNIQUE (`uuid`, `store_id`, `user_id`) ON CONFLICT REPLACE\n"
    ")";

void CartTable::addCheckoutColumns(zq_database_kit::Database& db) {
    // a file of schema 3 or later without carts has no table to extend: it is made whole when created
    if (db.rawQuery("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'cart'").empty()) return;
    for (const char* column : {"checkout_number", "checkout_began"}) {
        if (zq_database_kit::columnExists(db, kName, column)) continue;
        db.execute("ALTER TABLE `cart` ADD COLUMN " + zq_database_kit::quoteIdentifier(column) + " TEXT");
    }
}

bool CartTable::upsert(const JsonMap& meta, int64_t storeId, int64_t userId, const std::string& uuid) {
    const std::string text = json::dumpText(meta.json());
    const std::string now = localIsoText(localNow());
    // an update leaves the checkout's mark in place: a cart saved while its sale is settled still
    // names the sale
    const auto done = zq_database_kit::runInTransactionSafely(
        [&](zq_database_kit::Database& db) {
            if (db.update(kName, DbRow{{"meta", text}, {"updated_at", now}},
                          "uuid = ? AND user_id = ? AND store_id = ?", {uuid, userId, storeId}) > 0)
                return true;
            const DbRow row{{"uuid", uuid},
                            {"user_id", userId},
                            {"store_id", storeId},
                            {"meta", text},
                            {"updated_at", now}};
            return db.insert(kName, row, zq_database_kit::ConflictAlgorithm::replace) > 0;
        },
        database());
    return done.value_or(false);
}

std::vector<JsonMap> CartTable::queryAll(int64_t storeId, int64_t userId) {
    auto found = zq_database_kit::runDbSafely([&] {
        zq_database_kit::QueryOptions options;
        options.where = "user_id = ? AND store_id = ?";
        options.whereArgs = {userId, storeId};
        options.orderBy = "updated_at DESC";
        std::vector<JsonMap> metas;
        for (const auto& row : database().query(kName, options)) {
            const auto text = row.value("meta").toText().value_or("{}");
            const auto decoded = zq_json_kit::parseJsonText(text);
            if (decoded.is_discarded()) {
                // One damaged row must not hide the other carts; it stays in the table.
                zq_database_kit::logError(
                    "购物车数据解析失败, uuid: " + row.value("uuid").toText().value_or(""),
                    "meta is not JSON");
                continue;
            }
            metas.push_back(decoded.is_object() ? JsonMap(decoded) : JsonMap());
        }
        return metas;
    });
    return found ? std::move(*found) : std::vector<JsonMap>{};
}

bool CartTable::remove(int64_t storeId, int64_t userId, const std::string& uuid) {
    const auto done = zq_database_kit::runDbSafely([&] {
        return database().remove(kName, "uuid = ? AND user_id = ? AND store_id = ?",
                                 {uuid, userId, storeId}) > 0;
    });
    return done.value_or(false);
}

std::optional<bool> CartTable::markCheckout(int64_t storeId, int64_t userId, const std::string& uuid,
                                            const CartCheckoutMark& mark) {
    return zq_database_kit::runDbSafely([&] {
        return database().update(kName,
                                 DbRow{{"checkout_number", mark.number}, {"checkout_began", mark.began}},
                                 "uuid = ? AND user_id = ? AND store_id = ?", {uuid, userId, storeId}) > 0;
    });
}

std::optional<CartCheckoutMark> CartTable::checkoutMark(int64_t storeId, int64_t userId,
                                                        const std::string& uuid) {
    auto found = zq_database_kit::runDbSafely([&]() -> std::optional<CartCheckoutMark> {
        zq_database_kit::QueryOptions options;
        options.columns = {"checkout_number", "checkout_began"};
        options.where = "uuid = ? AND user_id = ? AND store_id = ?";
        options.whereArgs = {uuid, userId, storeId};
        const auto row = database().queryFirst(kName, options);
        if (!row) return std::nullopt;
        const auto number = row->value("checkout_number").toText().value_or("");
        if (number.empty()) return std::nullopt;
        return CartCheckoutMark{.number = number,
                                .began = row->value("checkout_began").toText().value_or("")};
    });
    return found;
}

}  // namespace data_module
