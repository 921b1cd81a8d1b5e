/*
 * Keeps the `serial` table: its schema, two reads of in-stock numbers and the write that marks
 * numbers sold. Both reads filter on state 1 and turn rows into entities through fromRow, so a
 * number that updateStockStatus has set to 0 drops out of querySerial and queryPage alike. The
 * reads run inside runDbSafely and the write inside runInTransactionSafely.
 */
#include "data_module/src/db/table/store/serial_table.h"

#include "data_module/src/api/page_converters.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/entity/serial_entity.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_database_kit/src/database/like_pattern.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace data_module {

using zq_database_kit::Database;
using zq_database_kit::DbRow;

// UNIQUE stands on `number` alone, not on store and number together, so two stores cannot both
// hold the same number. The two time defaults apply when a row is inserted without those columns;
// a later UPDATE does not renew them.
const std::string_view SerialTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `serial` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER,\n"
    "  `state` INTEGER,\n"
    "  `sku_id` INTEGER,\n"
    "  `good_id` INTEGER,\n"
    "  `number` Text UNIQUE,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

// Two columns change names on the way: `good_id` becomes goodsId and `sku_id` becomes
// goodSpecificsInfoId.
SerialEntity SerialTable::fromRow(const DbRow& row) {
    SerialEntity serial;
    serial.id = row.value("id").toInt();
    serial.goodsId = row.value("good_id").toInt();
    serial.goodSpecificsInfoId = row.value("sku_id").toInt();
    serial.number = row.value("number").toText();
    serial.state = row.value("state").toInt();
    return serial;
}

std::optional<SerialEntity> SerialTable::querySerial(int64_t storeId, const std::string& number,
                                                     std::optional<int64_t> goodsId) const {
    return zq_database_kit::runDbSafely([&]() -> std::optional<SerialEntity> {
        zq_database_kit::QueryOptions options;
        // The trailing space keeps the optional goods clause apart from the last placeholder.
        // Arguments bind by position, so each appended clause needs its value appended in the same
        // order.
        options.where = "store_id = ? AND number = ? AND state = ? ";
        options.whereArgs = {storeId, number, 1};
        if (goodsId) {
            options.where += "AND good_id = ?";
            options.whereArgs.emplace_back(*goodsId);
        }
        const auto rows = database().query(kName, options);
        // a miss is the usual answer: a scanned code is tried as a serial before as a bar code
        if (rows.empty()) return std::nullopt;
        // `number` is unique, so at most one row can match and the first is the whole answer.
        return fromRow(rows.front());
    });
}

// Builds one filter text and one argument list, runs them twice (rows of the page, then the total)
// and hands both to serialPage as JSON. Conditions and args must grow together, since the n-th
// placeholder takes the n-th argument.
PageEntity<SerialEntity> SerialTable::queryPage(const OfflineSerialVo& query) const {
    auto page = zq_database_kit::runDbSafely([&]() -> std::optional<PageEntity<SerialEntity>> {
        std::vector<std::string> conditions{"`store_id` = ?", "`state` = ?"};
        zq_database_kit::DbArgs args{query.storeId, 1};
        if (query.spuId) {
            conditions.emplace_back("`good_id` = ?");
            args.emplace_back(*query.spuId);
        }
        if (query.skuId) {
            conditions.emplace_back("`sku_id` = ?");
            args.emplace_back(*query.skuId);
        }
        if (query.keyword && !query.keyword->empty()) {
            conditions.emplace_back("(`number`" + std::string(zq_database_kit::kLikeContains) + ")");
            args.emplace_back(zq_database_kit::likeContains(*query.keyword));
        }
        // One placeholder per excluded number: three numbers give "?, ?, ?". An empty set adds no
        // condition.
        if (query.filterSet && !query.filterSet->empty()) {
            std::string marks;
            for (const auto& number : *query.filterSet) {
                marks += marks.empty() ? "?" : ", ?";
                args.emplace_back(number);
            }
            conditions.push_back("`number` NOT IN (" + marks + ")");
        }
        std::string filter;
        for (const auto& condition : conditions) filter += (filter.empty() ? "" : " AND ") + condition;
        // a page of no rows has no page count
        if (query.size <= 0) throw std::invalid_argument("serial page: the page size must be at least 1");

        zq_database_kit::QueryOptions options;
        options.where = filter;
        // Copied, not moved: the count below binds the same arguments again.
        options.whereArgs = args;
        options.limit = query.size;
        // Pages count from 1: size 20 and page 3 skip 40 rows.
        options.offset = query.size * (query.page - 1);
        const auto rows = database().query(kName, options);
        // The same filter without limit or offset, so the total covers every page and not just
        // this one.
        const auto counted = database().rawQuery(
            "    SELECT COUNT(*) AS total FROM `serial`\n    WHERE " + filter + "\n  ", args);
        const int64_t total = counted.empty() ? 0 : counted.front().value("total").toInt().value_or(0);

        json::Json data = json::Json::array();
        for (const auto& row : rows) data.push_back(fromRow(row).toJson());
        json::Json map = json::Json::object();
        map["data"] = std::move(data);
        map["total"] = total;
        map["current"] = query.page;
        // Divides as doubles so that a part-filled last page counts: 41 rows at size 20 give 2.05,
        // hence 3 pages, where integer division would give 2. No rows give 0 pages.
        map["pages"] =
            static_cast<int64_t>(std::ceil(static_cast<double>(total) / static_cast<double>(query.size)));
        map["size"] = query.size;
        return serialPage(map);
    });
    return page.value_or(PageEntity<SerialEntity>{});
}

bool SerialTable::updateStockStatus(int64_t storeId, const std::vector<std::string>& numbers) const {
    if (numbers.empty()) return false;
    return zq_database_kit::runInTransactionSafely(
        [&](Database& db) {
            auto batch = db.batch();
            for (const auto& number : numbers) {
                // The store is part of the match, so a number held by another store stays
                // untouched. The current state is not, so marking a sold number again just leaves
                // it at 0.
                batch.update(std::string(kName), DbRow{{"state", 0}}, "store_id = ? AND number = ?",
                             {storeId, number});
            }
            batch.commit();
        },
        *this);
}

}  // namespace data_module
