/*
 * Serves the goods list from the local store database, reads the two pull cursors and writes
 * pulled retail prices into stored goods. A list query arrives as JSON, becomes a GoodsVo through
 * queryFromJson, and the page found goes back as JSON. A price flush runs in one transaction: it
 * reads the stored rows of the items, merges the prices into their JSON and writes the changed
 * goods in a batch. The cursors are two columns of the same sync-time row, read by one helper.
 */
#include "data_module/src/sync_worker/store_goods_handlers.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/db/table/store/goods_table.h"
#include "data_module/src/db/table/store/store_sync_time_table.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/goods_vo.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <unordered_set>

namespace data_module {

using zq_database_kit::Database;
using zq_database_kit::DbRow;

namespace {

// Reads one key leniently: a missing key, a null and a value of the wrong type all give nullopt,
// so the caller's default applies and nothing is thrown. For an integer, 20 and 20.0 both give 20
// and 2.7 is cut to 2, but the text "20" counts as absent.
template <class T>
std::optional<T> goodsQueryValue(const json::Json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || found->is_null()) return std::nullopt;
    if constexpr (std::is_same_v<T, int64_t>) {
        if (found->is_number_integer()) return found->get<int64_t>();
        if (found->is_number()) return static_cast<int64_t>(found->get<double>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (found->is_boolean()) return found->get<bool>();
    } else {
        if (found->is_string()) return found->get<std::string>();
    }
    return std::nullopt;
}

// A default-made Json is null, which goodsQueryValue reads back as absent, so optional fields
// survive the way there and back.
template <class T>
json::Json goodsQueryJsonOrNull(const std::optional<T>& value) {
    return value ? json::Json(*value) : json::Json();
}

// The page's own toJson supplies the paging fields; "data" is then set from the goods one by one,
// which leaves an empty array for a page without goods.
json::Json storeGoodsPageJson(const PageEntity<GoodsEntity>& page) {
    auto map = page.toJson();
    json::Json data = json::Json::array();
    for (const auto& goods : page.data) data.push_back(goods.toJson());
    map["data"] = std::move(data);
    return map;
}

// The store's sync_time column; absent without a row, a database error (logged) as absent too.
std::optional<std::string> storeCursorOrNull(const StoreDatabase& store, int64_t storeId,
                                             const char* column) {
    const auto table = store.call<StoreSyncTimeTable>();
    const auto read = zq_database_kit::runDbEither([&]() -> std::optional<std::string> {
        zq_database_kit::QueryOptions options;
        options.where = "store_id = ?";
        options.whereArgs = {storeId};
        const auto rows = table->database().query(StoreSyncTimeTable::kName, options);
        if (rows.empty()) return std::nullopt;
        // A row whose column holds no text gives the same absent answer as no row at all.
        return rows.front().value(column).toText();
    });
    // A left side is a database error; the caller cannot tell it from a cursor that was never
    // stored.
    return read.isRight() ? read.right() : std::nullopt;
}

// The stored goods of the items' goods ids, read in slices of the write chunk, by goods id.
std::unordered_map<int64_t, DbRow> storedGoodsRows(Database& db, int64_t storeId,
                                                   const std::vector<GoodsPosPullSpuItem>& items) {
    // Drops repeated ids but keeps their first order: items for goods 7, 7 and 9 ask for 7 and 9.
    std::vector<int64_t> ids;
    std::unordered_set<int64_t> seen;
    for (const auto& item : items) {
        if (seen.insert(item.goodsId).second) ids.push_back(item.goodsId);
    }
    std::unordered_map<int64_t, DbRow> rows;
    // Slicing bounds the values bound in one statement to kWriteChunk ids plus the store id. If
    // the chunk were 100, 250 ids would take three queries, for positions 0 to 99, 100 to 199 and
    // 200 to 249. Without ids no query runs.
    for (std::size_t start = 0; start < ids.size(); start += GoodsTable::kWriteChunk) {
        const auto end = std::min(ids.size(), start + GoodsTable::kWriteChunk);
        zq_database_kit::QueryOptions options;
        options.where = "store_id = ? AND good_id IN (";
        // The store id must be bound first, as its placeholder stands before the list; each id
        // then adds one placeholder and one value together, so three ids give "?,?,?".
        options.whereArgs.emplace_back(storeId);
        for (auto i = start; i < end; ++i) {
            options.where += i == start ? "?" : ",?";
            options.whereArgs.emplace_back(ids[i]);
        }
        options.where += ")";
        for (auto& row : db.query(GoodsTable::kName, options)) {
            // Goods that are not stored simply have no key in the result, which is how
            // writeRetailPrices recognises them.
            if (const auto id = row.value("good_id").toInt()) rows.insert_or_assign(*id, std::move(row));
        }
    }
    return rows;
}

// Merges each item's retail prices into its stored goods and writes them again; items whose goods
// is not stored, or whose stored JSON does not read, are left out. Answers the goods written.
std::vector<GoodsEntity> writeRetailPrices(Database& db, int64_t storeId,
                                           const std::vector<GoodsPosPullSpuItem>& items) {
    // All rows are read before the loop, so an item costs a lookup in memory and no query of its
    // own.
    const auto stored = storedGoodsRows(db, storeId, items);
    std::vector<GoodsEntity> written;
    for (const auto& item : items) {
        const auto row = stored.find(item.goodsId);
        if (row == stored.end()) continue;
        json::Json meta;
        try {
            meta = decodeJsonOrNull(row->second.value("meta"));
        } catch (const std::exception&) {
            continue;  // a broken stored JSON is skipped like a missing goods
        }
        // Catches JSON that decoded well but is no object, such as null or an array, before it is
        // read as goods.
        if (!meta.is_object()) continue;
        auto goods = fromJsonAsT<GoodsEntity>(meta);
        if (!goods) continue;
        GoodsTable::mergePulledSkus(*goods, item, false);
        written.push_back(std::move(*goods));
    }
    // The batch is written once after all merges, inside the caller's transaction, and is left out
    // when no item could be merged.
    if (!written.empty()) GoodsTable::writeBatch(db, storeId, written);
    return written;
}

}  // namespace

// The counterpart of queryFromJson: the two must agree on key names, since a key that is misspelt
// on one side reads as absent and raises no error.
JsonMap GoodsQueryHandler::queryToJson(const GoodsVo& query) {
    json::Json map = json::Json::object();
    map["page"] = query.page;
    map["size"] = query.size;
    map["category"] = goodsQueryJsonOrNull(query.category);
    map["keyword"] = goodsQueryJsonOrNull(query.keyword);
    map["storeId"] = query.storeId;
    map["goodIdList"] = goodsQueryJsonOrNull(query.goodIdList);
    map["activityType"] = goodsQueryJsonOrNull(query.activityType);
    map["sortField"] = goodsQueryJsonOrNull(query.sortField);
    map["sortDesc"] = goodsQueryJsonOrNull(query.sortDesc);
    return JsonMap(std::move(map));
}

GoodsVo GoodsQueryHandler::queryFromJson(const JsonMap& query) {
    const auto& map = query.json();
    GoodsVo vo;
    // Without these keys the query asks for the first page of 20 goods; a missing store id becomes
    // 0.
    vo.page = goodsQueryValue<int64_t>(map, "page").value_or(1);
    vo.size = goodsQueryValue<int64_t>(map, "size").value_or(20);
    vo.category = goodsQueryValue<int64_t>(map, "category");
    vo.keyword = goodsQueryValue<std::string>(map, "keyword");
    vo.storeId = goodsQueryValue<int64_t>(map, "storeId").value_or(0);
    vo.activityType = goodsQueryValue<int64_t>(map, "activityType");
    vo.sortField = goodsQueryValue<std::string>(map, "sortField");
    vo.sortDesc = goodsQueryValue<bool>(map, "sortDesc");
    // An array sets the list even when it is empty, while a missing key, null or any other type
    // leaves it unset. Entries that are not integers are dropped: [3, "4", 5] gives 3 and 5.
    if (const auto ids = map.find("goodIdList"); ids != map.end() && ids->is_array()) {
        std::vector<int64_t> list;
        for (const auto& id : *ids) {
            if (id.is_number_integer()) list.push_back(id.get<int64_t>());
        }
        vo.goodIdList = std::move(list);
    }
    return vo;
}

QCoro::Task<std::optional<JsonMap>> GoodsQueryHandler::handle(GoodsQueryMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    if (!store) co_return std::nullopt;
    // The store is taken from the message, while the storeId inside the query travels along in the
    // GoodsVo.
    const auto page = store->call<GoodsTable>()->queryPage(message.storeId, queryFromJson(message.query));
    co_return JsonMap(storeGoodsPageJson(page));
}

QCoro::Task<bool> GoodsFlushRetailPricesHandler::handle(GoodsFlushRetailPricesMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    // Checked before the list, so an empty list is also answered false while no open database is
    // there.
    if (!store || !store->connection() || !store->connection()->isOpen()) co_return false;
    if (message.items.empty()) co_return true;
    const auto table = store->call<GoodsTable>();
    // The lambda's result tells whether any goods was written; a transaction that fails gives no
    // value, which becomes false below. A caller therefore cannot tell a failure from items whose
    // goods are all unknown here.
    const auto anyWritten = zq_database_kit::runInTransactionSafely(
        [&](Database& db) { return !writeRetailPrices(db, message.storeId, message.items).empty(); }, *table);
    co_return anyWritten.value_or(false);
}

QCoro::Task<std::optional<std::string>> GetStoreGoodsSyncTimeHandler::handle(
    GetStoreGoodsSyncTimeMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    if (!store) co_return std::nullopt;
    co_return storeCursorOrNull(*store, message.storeId, "good_time");
}

QCoro::Task<std::optional<std::string>> GetStoreGoodsSerialSyncTimeHandler::handle(
    GetStoreGoodsSerialSyncTimeMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    if (!store) co_return std::nullopt;
    co_return storeCursorOrNull(*store, message.storeId, "serial_time");
}

}  // namespace data_module
