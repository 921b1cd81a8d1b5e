/*
 * Answers three POST paths, one for goods and two for serial numbers, from a seed that is kept as
 * raw text and parsed by whichever call needs it first. serve() takes a request only when its
 * path, method and store fit, and otherwise returns false so that the caller can go on. One mutex
 * guards the parsed data, because setSkuPrice() changes prices that later goods pages show.
 */
#include "tools/devserver/point_mall_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <optional>

namespace devserver {

namespace {

using PointMallJson = nlohmann::json;

constexpr const char* kPointMallJsonType = "application/json;charset=UTF-8";

std::string pointMallLower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Expects the keyword already lowered, since only the value is lowered here. Whole numbers match
// on their decimal digits, so "12" finds 3125; other JSON types never match.
bool pointMallContains(const PointMallJson& value, const std::string& lowerKeyword) {
    if (value.is_string())
        return pointMallLower(value.get<std::string>()).find(lowerKeyword) != std::string::npos;
    if (value.is_number_integer())
        return std::to_string(value.get<int64_t>()).find(lowerKeyword) != std::string::npos;
    return false;
}

// One hit is enough, in the name, the id or the code of any SKU, and an empty keyword keeps every
// goods.
bool pointMallMatches(const PointMallJson& goods, const std::string& keyword) {
    if (keyword.empty()) return true;
    const std::string lower = pointMallLower(keyword);
    const PointMallJson spu = goods.value("spuData", PointMallJson::object());
    if (pointMallContains(spu.value("name", PointMallJson()), lower) ||
        pointMallContains(spu.value("id", PointMallJson()), lower))
        return true;
    for (const auto& sku : goods.value("skuData", PointMallJson::array()))
        if (pointMallContains(sku.value("skuCode", PointMallJson()), lower)) return true;
    return false;
}

int64_t pointMallInteger(const PointMallJson& body, const char* key, int64_t otherwise) {
    // contains() has to come first, as [] on a const JSON object requires the key to exist. A
    // value such as 2.5 or "3" yields the fallback.
    return body.contains(key) && body[key].is_number_integer() ? body[key].get<int64_t>() : otherwise;
}

std::string pointMallAnswer(PointMallJson info) {
    return PointMallJson{{"code", "1"}, {"message", "success"}, {"info", std::move(info)}}.dump();
}

}  // namespace

struct PointMallStandIn::Impl {
    // Mutable, like the fields below, because the const serve() locks it and may trigger the
    // parse.
    mutable std::mutex mutex;
    // The seed's text until the mall is first used: most servers never answer for it.
    mutable std::optional<std::string> unparsed;
    mutable std::vector<int64_t> storeIds;
    mutable PointMallJson goods = PointMallJson::array();
    // Serial lists keyed by the goods' spuId written as text, since JSON object keys are strings.
    mutable PointMallJson serials = PointMallJson::object();

    // Under the mutex. A seed that does not parse leaves the mall empty.
    void parseSeed() const {
        if (!unparsed) return;
        const PointMallJson seed = PointMallJson::parse(*unparsed, nullptr, false);
        // Dropped before the shape check, so an unusable seed is tried once and not again on each
        // request.
        unparsed.reset();
        if (!seed.is_object()) return;
        for (const auto& id : seed.value("storeIds", PointMallJson::array()))
            if (id.is_number_integer()) storeIds.push_back(id.get<int64_t>());
        goods = seed.value("goods", PointMallJson::array());
        serials = seed.value("serials", PointMallJson::object());
    }

    bool servesStore(const PointMallJson& body) const {
        if (!body.contains("storeId") || !body["storeId"].is_number_integer()) return false;
        const auto store = body["storeId"].get<int64_t>();
        return std::find(storeIds.begin(), storeIds.end(), store) != storeIds.end();
    }

    // The in-stock numbers of a goods: of the SKU asked for, holding the keyword, outside the filter set.
    static PointMallJson serialPage(const PointMallJson& serials, const PointMallJson& body) {
        // Raising page and size to at least 1 keeps the first index from going negative and the
        // page count from dividing by zero.
        const auto page = std::max<int64_t>(1, pointMallInteger(body, "page", 1));
        const auto size = std::max<int64_t>(1, pointMallInteger(body, "size", 20));
        const std::string keyword = body.contains("keyword") && body["keyword"].is_string()
                                        ? pointMallLower(body["keyword"].get<std::string>())
                                        : std::string();
        const bool oneSku = body.contains("skuId") && body["skuId"].is_number_integer();
        const PointMallJson left = body.contains("filterSet") && body["filterSet"].is_array()
                                       ? body["filterSet"]
                                       : PointMallJson::array();
        PointMallJson found = PointMallJson::array();
        for (const auto& serial : serials) {
            // A serial without a state counts as 0 and is left out.
            if (!serial.is_object() || serial.value("state", int64_t{0}) != 1) continue;
            if (oneSku && serial.value("goodSpecificsInfoId", int64_t{-1}) != body["skuId"].get<int64_t>())
                continue;
            const PointMallJson number = serial.value("number", PointMallJson());
            if (!keyword.empty() && !pointMallContains(number, keyword)) continue;
            // The filter compares whole JSON values, so unlike the keyword it is case-sensitive
            // and takes no partial match.
            if (std::find(left.begin(), left.end(), number) != left.end()) continue;
            found.push_back(serial);
        }
        return pagedOf(found, page, size);
    }

    // With 45 rows, page 3 and size 20, the loop runs from 40 to 44 and pages is (45 + 19) / 20 =
    // 3. Page 4 would start at 60, past the end, and gives empty data with the total still 45. No
    // rows at all give 0 pages.
    static PointMallJson pagedOf(const PointMallJson& found, int64_t page, int64_t size) {
        const auto total = static_cast<int64_t>(found.size());
        PointMallJson data = PointMallJson::array();
        for (int64_t i = (page - 1) * size; i < std::min(total, page * size); ++i)
            data.push_back(found[static_cast<size_t>(i)]);
        return {{"total", total},
                {"size", size},
                {"current", page},
                {"pages", (total + size - 1) / size},
                {"data", std::move(data)}};
    }

    PointMallJson page(const PointMallJson& body) const {
        const auto page = std::max<int64_t>(1, body.value("page", int64_t{1}));
        const auto size = std::max<int64_t>(1, body.value("size", int64_t{20}));
        const std::string keyword = body.contains("keyword") && body["keyword"].is_string()
                                        ? body["keyword"].get<std::string>()
                                        : std::string();
        PointMallJson found = PointMallJson::array();
        for (const auto& item : goods) {
            const PointMallJson spu = item.value("spuData", PointMallJson::object());
            // Without a whole-number spuId this test is skipped and the keyword alone decides.
            if (body.contains("spuId") && body["spuId"].is_number_integer() &&
                spu.value("id", int64_t{-1}) != body["spuId"].get<int64_t>())
                continue;
            if (pointMallMatches(item, keyword)) found.push_back(item);
        }
        return pagedOf(found, page, size);
    }
};

PointMallStandIn::PointMallStandIn() : d(std::make_unique<Impl>()) {}
PointMallStandIn::~PointMallStandIn() = default;

bool PointMallStandIn::load(const std::filesystem::path& file) {
    // The file is read before the lock is taken, so requests wait only for the swap and not for
    // the disk.
    auto text = readSeedBytes(file);
    std::lock_guard lock(d->mutex);
    // parseSeed() appends to storeIds, so without this a second load would go on serving the old
    // stores. Clearing the other two matters when the file is missing, as parseSeed() then returns
    // early and would leave the old rows.
    d->storeIds.clear();
    d->goods = PointMallJson::array();
    d->serials = PointMallJson::object();
    d->unparsed = std::move(text);
    return true;
}

bool PointMallStandIn::serve(const httplib::Request& req, httplib::Response& res) const {
    const bool goodsPage = req.path == "/api/base/storeGoods/pointMallGoodPage";
    const bool serialList = req.path == "/api/inventory/goodSerial/listSerialByStoreAndGoodsId";
    const bool serialPage = req.path == "/api/inventory/goodSerial/serialPageByStoreAndGoods";
    if ((!goodsPage && !serialList && !serialPage) || req.method != "POST") return false;
    const PointMallJson body = PointMallJson::parse(req.body, nullptr, false);
    std::lock_guard lock(d->mutex);
    // Has to run before servesStore(), because storeIds stays empty until the seed is parsed.
    d->parseSeed();
    if (!body.is_object() || !d->servesStore(body)) return false;
    if (goodsPage) {
        res.set_content(pointMallAnswer(d->page(body)), kPointMallJsonType);
        return true;
    }
    const std::string goodsId = body.contains("spuId") && body["spuId"].is_number_integer()
                                    ? std::to_string(body["spuId"].get<int64_t>())
                                    : "";
    if (serialPage) {
        // the mall's goods only: the seed routes page the others
        if (!d->serials.contains(goodsId)) return false;
        // The contains() check above also keeps [] from inserting a null entry for an unknown
        // goods.
        res.set_content(pointMallAnswer(d->serialPage(d->serials[goodsId], body)), kPointMallJsonType);
        return true;
    }
    // Here a goods without serials is answered with an empty list, whereas the paged path passes
    // it on.
    res.set_content(pointMallAnswer(d->serials.value(goodsId, PointMallJson::array())), kPointMallJsonType);
    return true;
}

void PointMallStandIn::setSkuPrice(int64_t skuId, const std::string& price) {
    std::lock_guard lock(d->mutex);
    // Parsing first keeps the new price: a later first parse would replace goods and lose it. The
    // change lives in memory only, so load() discards it.
    d->parseSeed();
    for (auto& item : d->goods)
        for (auto& sku : item["skuData"])
            if (sku.value("skuId", int64_t{-1}) == skuId) sku["retailPrice"] = price;
}

}  // namespace devserver
