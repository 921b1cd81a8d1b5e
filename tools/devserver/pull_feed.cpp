/*
 * Turns either a seed page or generated sample data into records whose JSON text is already
 * serialized, then answers pull requests by joining those texts. Both sources end in the same
 * constructor, which sorts by id, and paging depends on that order for its binary search. Seed
 * items are parsed and dumped again, while generated ones are concatenated directly from
 * arithmetic on their id. After construction nothing is modified: a page call keeps its cursor,
 * time limit and size in locals taken from the request body.
 */
#include "tools/devserver/pull_feed.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kDefaultPageSize = 100;
// Later than the change time below, so a client that sends this server time back as
// "lastUpdateTime" gets an empty page from a generated feed.
constexpr const char* kGeneratedServerTime = "2024-03-05 12:00:00";
constexpr const char* kGeneratedChanged = "2024-03-05 09:00:00";

// Returns the text with its surrounding quotes and JSON escapes, so callers add none themselves.
std::string quoted(const std::string& text) {
    return Json(text).dump();
}

std::string number(int64_t value) {
    return std::to_string(value);
}

// Prices in cents written as decimal text, as the server sends them.
std::string money(int64_t cents) {
    std::string text = std::to_string(cents / 100) + ".";
    const int64_t rest = cents % 100;
    // Keeps two decimals: 1205 cents gives "12." and rest 5, so "12.05" and not "12.5".
    if (rest < 10) text += '0';
    return text + std::to_string(rest);
}

// The index must stay below 10, or the SKU ids of neighbouring goods would collide: goods 7 with
// index 1 is SKU 71, goods 8 starts at 80. The lowest price is nine tenths of the price, cut to
// whole cents: 1854 cents gives 1668, sent as "16.68".
std::string generatedSkuText(int64_t goodsId, int index, int64_t unitId, int64_t unitCents, int units) {
    const int64_t skuId = goodsId * 10 + index;
    const int64_t cents = unitCents * units;
    return std::string("{\"id\":") + number(skuId) + ",\"skuId\":" + number(skuId) + ",\"skuCode\":\"SKU" +
           number(skuId) + "\",\"barcode\":\"69" + number(100000000000LL + skuId) +
           "\",\"goodUnitId\":" + number(unitId) + ",\"retailPrice\":\"" + money(cents) + "\",\"stock\":\"" +
           number(goodsId % 50) + "\",\"publishStatus\":1,\"priceDropDiscountRate\":0" +
           ",\"lowestPrice\":\"" + money(cents * 9 / 10) + "\",\"showLowestPrice\":\"0\"" +
           ",\"isBundle\":false,\"isAddOn\":false,\"isGiftPurchase\":false,\"isPriceDrop\":false" +
           ",\"isPresale\":false,\"isPromotionItem\":false,\"isSubBundle\":false,\"isSubAddOn\":false" +
           ",\"attributeList\":[]}";
}

// Everything derives from the id, which must not be negative because it indexes the kinds. Id 7
// gives "Juice 107 g #7" at 309 cents, two SKUs (70 at "3.09", 71 at "18.54") and categories 107
// and 1077.
std::string generatedGoodsText(int64_t id) {
    static const char* const kKinds[] = {"Green tea", "Rice",   "Soap",  "Milk",
                                         "Sugar",     "Coffee", "Bread", "Juice"};
    const std::string name = std::string(kKinds[id % 8]) + " " + number(100 + id % 900) + " g #" + number(id);
    const int64_t unitCents = 50 + (id * 37) % 20000;
    const int skus = 1 + static_cast<int>(id % 3);
    const int64_t firstCategory = 100 + id % 20;
    std::string skuList;
    for (int i = 0; i < skus; ++i) {
        if (i) skuList += ',';
        // These counts and the unit ids 10 + i must match the "multiUnitData" written below: 10 is
        // one piece, 11 a pack of 6, 12 a box of 12.
        const int units = i == 0 ? 1 : (i == 1 ? 6 : 12);
        skuList += generatedSkuText(id, i, 10 + i, unitCents, units);
    }
    return std::string("{\"spuData\":{\"id\":") + number(id) + ",\"goodsId\":" + number(id) +
           ",\"spuCode\":\"SPU" + number(id) + "\",\"goodUnitId\":10,\"saleTaxRate\":\"16\"" +
           ",\"goodsTaxType\":{\"id\":1,\"taxName\":\"VAT\",\"taxRate\":\"16\",\"emptyRateFlag\":0},"
           "\"name\":" +
           quoted(name) +
           ",\"multiUnitData\":[{\"nums\":1,\"name\":\"piece\",\"goodUnitId\":10},{\"nums\":6,\"name\":"
           "\"pack\","
           "\"goodUnitId\":11},{\"nums\":12,\"name\":\"box\",\"goodUnitId\":12}],\"attributeData\":[]" +
           ",\"retailPrice\":\"" + money(unitCents) + "\",\"showRetailPrice\":\"" + money(unitCents) +
           "\",\"currency\":\"KES\",\"currentSkuId\":" + number(id * 10) +
           ",\"currentGoodUnitId\":10,\"unitType\":1,\"attributeType\":0,\"sales\":\"0\",\"publishStatus\":"
           "1" +
           ",\"firstCategoryId\":" + number(firstCategory) +
           ",\"secondCategoryId\":" + number(firstCategory * 10 + id % 10) + ",\"updateTime\":\"" +
           kGeneratedChanged + "\",\"serial\":false,\"mainImg\":\"https://img.example/goods/" + number(id) +
           ".png\",\"isBundle\":false,\"isAddOn\":false,\"isGiftPurchase\":false,\"isPriceDrop\":false" +
           ",\"isPresale\":false},\"skuData\":[" + skuList + "]}";
}

// Spreads the serials over goods 1 to 500 and points each at that goods' first SKU (goods id times
// 10). Serial 14 belongs to goods 15, SKU 150, with state 0 because 14 divides by 7.
std::string generatedSerialText(int64_t id) {
    const int64_t goodsId = 1 + id % 500;
    return std::string("{\"id\":") + number(id) + ",\"goodStockId\":" + number(5000 + goodsId) +
           ",\"warehouseId\":902,\"goodsId\":" + number(goodsId) +
           ",\"goodSpecificsInfoId\":" + number(goodsId * 10) + ",\"number\":\"SN" + number(10000000 + id) +
           "\",\"state\":" + number(id % 7 == 0 ? 0 : 1) +
           ",\"companyId\":1870,\"enterpriseId\":12,\"gmtCreate\":\"" + kGeneratedChanged +
           "\",\"gmtModified\":\"" + kGeneratedChanged + "\",\"updateTime\":\"" + kGeneratedChanged + "\"}";
}

template <class Make>
std::shared_ptr<const PullFeed> generated(int count, Make make) {
    std::vector<PullFeed::Record> records;
    // A negative count would turn into a huge size here; clamped, it yields an empty feed.
    records.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int64_t id = 1; id <= count; ++id) records.push_back({id, kGeneratedChanged, make(id)});
    return std::make_shared<const PullFeed>(kGeneratedServerTime, std::move(records), true);
}

}  // namespace

PullFeed::PullFeed(std::string serverTime, std::vector<Record> records, bool byChangeTime,
                   std::string listKey)
    : serverTime_(std::move(serverTime)),
      records_(std::move(records)),
      byChangeTime_(byChangeTime),
      listKey_(std::move(listKey)) {
    // Stable, so records sharing an id stay in the order they were given.
    std::stable_sort(records_.begin(), records_.end(),
                     [](const Record& a, const Record& b) { return a.id < b.id; });
}

std::shared_ptr<const PullFeed> PullFeed::fromSeedText(const std::string& seedJson,
                                                       const std::string& idPointer,
                                                       const std::string& timePointer,
                                                       const std::string& listKey) {
    // Parsing without exceptions: broken text becomes a discarded value, which is no object and so
    // ends in null below.
    const Json seed = Json::parse(seedJson, nullptr, false);
    if (!seed.is_object() || !seed.contains(listKey) || !seed[listKey].is_array()) return nullptr;
    const Json::json_pointer idAt(idPointer);
    const bool byChangeTime = !timePointer.empty();
    // "/" only fills the pointer when there are no change times; it is not looked up then.
    const Json::json_pointer timeAt(byChangeTime ? timePointer : "/");
    std::vector<Record> records;
    for (const auto& item : seed[listKey]) {
        Record record;
        // A record without an integer id keeps 0, so it sorts before positive ids and any cursor
        // of 0 or more passes over it.
        if (item.contains(idAt) && item[idAt].is_number_integer()) record.id = item[idAt].get<int64_t>();
        if (byChangeTime && item.contains(timeAt) && item[timeAt].is_string())
            record.changed = item[timeAt].get<std::string>();
        record.json = item.dump();
        records.push_back(std::move(record));
    }
    const auto serverTime = seed.value("serverTime", std::string());
    return std::make_shared<const PullFeed>(serverTime, std::move(records), byChangeTime, listKey);
}

std::shared_ptr<const PullFeed> PullFeed::generatedGoods(int count) {
    return generated(count, generatedGoodsText);
}

std::shared_ptr<const PullFeed> PullFeed::generatedSerials(int count) {
    return generated(count, generatedSerialText);
}

std::string PullFeed::page(const std::string& requestBody) const {
    const Json body = Json::parse(requestBody, nullptr, false);
    std::string after;  // empty: every record
    // Lies below any real id, so a request without a cursor starts at the first record.
    int64_t lastMaxId = INT64_MIN;
    int size = kDefaultPageSize;
    if (body.is_object()) {
        if (byChangeTime_ && body.contains("lastUpdateTime") && body["lastUpdateTime"].is_string())
            after = body["lastUpdateTime"].get<std::string>();
        if (body.contains("lastMaxId") && body["lastMaxId"].is_number_integer())
            lastMaxId = body["lastMaxId"].get<int64_t>();
        // "pageSize" is read last and wins when both are sent; zero or negative sizes become 1.
        for (const char* key : {"size", "pageSize"})
            if (body.contains(key) && body[key].is_number_integer()) size = std::max(1, body[key].get<int>());
    }
    // Finds the first id strictly greater than the cursor: after 100 the page starts at 101, or at
    // the next higher id if 101 is absent.
    auto it = std::upper_bound(records_.begin(), records_.end(), lastMaxId,
                               [](int64_t id, const Record& record) { return id < record.id; });
    std::string text = "{\"serverTime\":" + quoted(serverTime_) + ",\"" + listKey_ + "\":[";
    int taken = 0;
    for (; it != records_.end() && taken < size; ++it) {
        // Skipped records don't count towards the size, so a page comes up short only when the
        // feed has run out. A change at exactly the sent time is left out.
        if (!after.empty() && it->changed <= after) continue;
        if (taken++) text += ',';
        text += it->json;
    }
    return text + "]}";
}

}  // namespace devserver
