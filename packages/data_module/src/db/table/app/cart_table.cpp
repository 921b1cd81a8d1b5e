#include "data_module/src/db/table/app/cart_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"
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
    "  UNIQUE (`uuid`, `store_id`, `user_id`) ON CONFLICT REPLACE\n"
    ")";

bool CartTable::upsert(const JsonMap& meta, int64_t storeId, int64_t userId, const std::string& uuid) {
    const auto done = zq_database_kit::runDbSafely([&] {
        const DbRow row{{"uuid", uuid},
                        {"user_id", userId},
                        {"store_id", storeId},
                        {"meta", json::dumpText(meta.json())},
                        {"updated_at", localIsoText(localNow())}};
        return database().insert(kName, row, zq_database_kit::ConflictAlgorithm::replace) > 0;
    });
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

}  // namespace data_module
