/*
 * Reads and writes goods in the store database and answers a scanned code in one message. Goods
 * arrive as JSON maps and are all converted before a write starts, so a malformed item fails the
 * request instead of leaving part of it stored. Reads by barcode hand on the stored JSON text of a
 * goods item, while reads by id rebuild the JSON from the entity. The scan lookup joins these
 * reads with the serial table and one company switch from the enterprise database.
 */
#include "data_module/src/sync_worker/goods_table_handlers.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/db/table/store/goods_table.h"
#include "data_module/src/db/table/store/serial_table.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_vo.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/sync_worker/company_config_handlers.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <stdexcept>

namespace data_module {

namespace {

// Any text besides "sales" and "stock" selects newProducts, so a misspelt field name is not
// refused but writes to that field.
GoodsSortField goodsSortFieldFromText(const std::string& text) {
    if (text == "sales") return GoodsSortField::sales;
    if (text == "stock") return GoodsSortField::stock;
    return GoodsSortField::newProducts;
}

// Turns the map of goods ids to numbers into pairs, throwing at the first bad entry, so the caller
// gets either the whole list or none of it.
std::vector<std::pair<int64_t, double>> goodsSortValueEntries(const JsonMap& values) {
    std::vector<std::pair<int64_t, double>> entries;
    for (const auto& [key, value] : values.json().items()) {
        int64_t goodsId = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), goodsId);
        // The key must be a number to its last character: "12" gives 12, while "12a" stops at the
        // "a" and is refused by the end check. An empty key or one beyond int64_t sets the error.
        if (error != std::errc() || end != key.data() + key.size())
            throw std::invalid_argument("sort values: the key is no goods id: " + key);
        // Whole numbers pass and become doubles; a null, a boolean or a number held as text is
        // refused.
        if (!value.is_number())
            throw std::invalid_argument("sort values: the value of " + key + " is no number");
        entries.emplace_back(goodsId, value.get<double>());
    }
    return entries;
}

// The stored text goes as its JSON: the seller reads the goods out of it, and skips what does not read.
template <class Take>
void goodsByWholeBarcodeJson(StoreDatabase& store, int64_t storeId, const std::string& barcode, Take take) {
    for (const auto& goods : store.call<GoodsTable>()->queryByWholeBarcode(storeId, barcode)) {
        auto json = zq_json_kit::parseJsonText(goods.meta);
        // A text that yields no JSON object is passed over without a log line, so the answer can
        // hold fewer goods than the query found.
        if (json.is_object()) take(std::move(json));
    }
}

// The answer moved into its map: the map's constructor from a tree copies the tree.
JsonMap goodsAnswerMap(zq_json_kit::Json&& answer) {
    JsonMap map;
    static_cast<JsonValue&>(map) = JsonValue(std::move(answer));
    return map;
}

}  // namespace

QCoro::Task<bool> GoodsInsertHandler::handle(GoodsInsertMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    if (!store) co_return false;
    // An empty list succeeds without touching the table, but only with a store database, as that
    // check comes first.
    if (message.goods.empty()) co_return true;
    std::vector<GoodsEntity> goods;
    goods.reserve(message.goods.size());
    for (const auto& map : message.goods) {
        auto entity = fromJsonAsT<GoodsEntity>(map.json());
        // a goods item dropped here would be lost without a word
        if (!entity) throw std::invalid_argument("GoodsInsertMessage: a goods item does not read");
        goods.push_back(std::move(*entity));
    }
    // Only the first part of the table's result, the success flag, goes into the answer.
    co_return store->call<GoodsTable>()->insertGoods(goods, message.storeId).first;
}

QCoro::Task<std::optional<JsonMap>> GoodsQueryByIdHandler::handle(GoodsQueryByIdMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    if (!store) co_return std::nullopt;
    const auto goods = store->call<GoodsTable>()->queryById(message.storeId, message.goodsId);
    if (!goods) co_return std::nullopt;
    co_return JsonMap(goods->toJson());
}

QCoro::Task<std::optional<std::string>> GoodsQueryGoodsPriceHandler::handle(
    GoodsQueryGoodsPriceMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    if (!store) co_return std::nullopt;
    co_return store->call<GoodsTable>()->queryRetailPrice(message.storeId, message.goodsId, message.skuId);
}

QCoro::Task<std::vector<JsonMap>> GoodsQueryGoodsByBarcodeHandler::handle(
    GoodsQueryGoodsByBarcodeMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    if (!store) co_return std::vector<JsonMap>{};
    std::vector<JsonMap> found;
    goodsByWholeBarcodeJson(*store, message.storeId, message.barcode,
                            [&found](zq_json_kit::Json json) { found.emplace_back(json); });
    co_return found;
}

// Collects what the code may stand for, as a serial number and as a barcode, and leaves the choice
// to the receiver. Finding a serial doesn't skip the barcode search, so both kinds can be in one
// answer.
QCoro::Task<JsonMap> GoodsScanLookupHandler::handle(GoodsScanLookupMessage message) {
    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    // This switch comes from the enterprise database, so it is read outside the store block and is
    // answered even when no store database is registered.
    answer["zeroPriceAllowed"] =
        companySwitchOrNull(message.companyId, CompanyQueryZeroPriceSaleAllowedHandler::kColumn)
            .value_or(false);
    nlohmann::ordered_json barcodeGoods = nlohmann::ordered_json::array();
    if (const auto store = getOrNull<StoreDatabase>()) {
        const auto serial =
            store->call<SerialTable>()->querySerial(message.storeId, message.code, std::nullopt);
        if (serial) {
            answer["serial"] = serial->toJson();
            // A serial without a goods id, or whose goods are not in the table, still goes out as
            // "serial"; just "serialGoods" is left out.
            if (serial->goodsId)
                if (const auto goods =
                        store->call<GoodsTable>()->queryById(message.storeId, *serial->goodsId))
                    answer["serialGoods"] = goods->toJson();
        }
        goodsByWholeBarcodeJson(
            *store, message.storeId, message.code,
            [&barcodeGoods](zq_json_kit::Json json) { barcodeGoods.push_back(std::move(json)); });
    }
    // Set outside the store block, so the key is always there: an empty array means no match or no
    // store database.
    answer["barcodeGoods"] = std::move(barcodeGoods);
    co_return goodsAnswerMap(std::move(answer));
}

QCoro::Task<bool> GoodsUpdateSortValuesHandler::handle(GoodsUpdateSortValuesMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    // A registered database can have lost its connection, so that is tested too, the null pointer
    // before isOpen.
    if (!store || !store->connection() || !store->connection()->isOpen()) co_return false;
    // The values are converted while the call's arguments are built, so a bad key or value throws
    // before the table writes anything.
    co_return store->call<GoodsTable>()->updateSortValues(
        message.storeId, goodsSortFieldFromText(message.field), goodsSortValueEntries(message.values));
}

}  // namespace data_module
