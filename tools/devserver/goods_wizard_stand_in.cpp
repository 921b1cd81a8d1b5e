/*
 * Plays the server side of a goods editor: it builds the SKU combinations for chosen attribute
 * values, says whether SKUs are in use, and keeps saved goods for reading back. SKUs are matched
 * by a key made of their attribute values, which lets a regenerated combination find its saved id
 * again. A single mutex covers the kept goods and both id counters. Call load before restore,
 * because load sets the goods counter outright while restore only raises it.
 */
#include "tools/devserver/goods_wizard_stand_in.h"

#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace devserver {

namespace {

using GoodsJson = nlohmann::ordered_json;

constexpr const char* kGoodsGeneratePath = "/api/base/goods/generateSkuData";
constexpr const char* kGoodsRelationPath = "/api/base/goods/existRelationData";
constexpr const char* kGoodsSavePath = "/api/base/goods/save";
constexpr const char* kGoodsInfoPath = "/api/base/goods/crmAppGoodsInfoV3";

int64_t goodsInteger(const GoodsJson& value, int64_t fallback) {
    if (value.is_number_integer()) return value.get<int64_t>();
    // Ids may come as strings. stoll reads a leading number, so "12" gives 12, while an empty,
    // non-numeric or oversized text throws and ends in the fallback.
    if (value.is_string()) try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return fallback;
}

std::string goodsText(const GoodsJson& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "3:11|5:51": the values of a SKU, group and value.
std::string goodsValueKey(const GoodsJson& attributes) {
    std::string key;
    // The key follows the order of the list, so the same values in another order make a different
    // key. Anything but a list gives an empty key, as an empty list does.
    if (!attributes.is_array()) return key;
    for (const auto& attribute : attributes) {
        if (!key.empty()) key += '|';
        key += std::to_string(goodsInteger(attribute.value("attributeGroupId", GoodsJson()), 0)) + ':' +
               std::to_string(goodsInteger(attribute.value("id", GoodsJson()), 0));
    }
    return key;
}

void goodsAnswer(httplib::Response& res, const std::string& code, const std::string& message,
                 GoodsJson info) {
    GoodsJson envelope = GoodsJson::object();
    envelope["code"] = code;
    envelope["message"] = message;
    envelope["info"] = std::move(info);
    res.set_content(envelope.dump(-1, ' ', false, GoodsJson::error_handler_t::replace),
                    "application/json;charset=UTF-8");
}

}  // namespace

struct GoodsWizardStandIn::Impl {
    // Not recursive: generate, findKept and save take no lock themselves and rely on the caller
    // holding it.
    std::mutex mutex;
    std::set<int64_t> relatedSkuIds;
    int64_t nextId = 9001;
    int64_t nextSkuId = 990001;
    std::map<int64_t, GoodsJson> kept;  // goods id to the record crmAppGoodsInfoV3 answers
    std::vector<int64_t> created;       // ids of the goods saved without one, newest last

    GoodsJson generate(const GoodsJson& body) {
        // the values grouped by dimension, in the order they come
        std::vector<std::vector<GoodsJson>> groups;
        std::vector<int64_t> groupIds;
        for (const auto& value : body.value("attributeDTOS", GoodsJson::array())) {
            const int64_t group = goodsInteger(value.value("attributeGroupId", GoodsJson()), 0);
            // groupIds and groups run in parallel, so the position found in one indexes the other.
            auto at = std::find(groupIds.begin(), groupIds.end(), group);
            if (at == groupIds.end()) {
                groupIds.push_back(group);
                groups.emplace_back();
                // push_back may have moved the vector's storage, so the iterator has to be taken
                // anew.
                at = std::prev(groupIds.end());
            }
            groups[static_cast<std::size_t>(at - groupIds.begin())].push_back(value);
        }
        const auto number = body.value("number", std::string());
        const bool textOnly = number.rfind("TEXT", 0) == 0;
        // A missing goodsId reads as 0, under which restore keeps nothing and for which save hands
        // out a new id.
        const auto* goods = findKept(goodsInteger(body.value("goodsId", GoodsJson()), 0));
        GoodsJson skus = GoodsJson::array();
        // Needed for more than the empty answer: with no groups the counting step at the bottom of
        // the loop would have nothing to wrap, and the loop would not end.
        if (groups.empty()) return skus;
        std::vector<std::size_t> position(groups.size(), 0);
        // Each round emits one combination and then advances the positions like an odometer, last
        // group fastest. For number "A1" with groups {red, blue} and {S, M} this gives A1-1 red /
        // S, A1-2 red / M, A1-3 blue / S and A1-4 blue / M.
        for (int index = 1;; ++index) {
            GoodsJson attributes = GoodsJson::array();
            std::string text;
            for (std::size_t g = 0; g < groups.size(); ++g) {
                const auto& value = groups[g][position[g]];
                attributes.push_back(value);
                if (!text.empty()) text += " / ";
                text += value.value("name", std::string());
            }
            GoodsJson sku = {{"skuId", 0},
                             {"skuCode", number + "-" + std::to_string(index)},
                             {"barcode", ""},
                             {"attributeValue", text},
                             {"attributeList", textOnly ? GoodsJson::array() : attributes}};
            if (goods) {
                for (const auto& saved : goods->value("skuData", GoodsJson::array())) {
                    // The full attributes are compared, even when the SKU above carries an empty
                    // list. A SKU saved with an empty list has an empty key and so matches no
                    // combination.
                    if (goodsValueKey(saved.value("attributeList", GoodsJson())) != goodsValueKey(attributes))
                        continue;
                    // A match takes over the saved id and code in place of the numbered code.
                    // Without a match the id stays 0, which save reads as a new SKU.
                    sku["skuId"] = saved.value("skuId", GoodsJson(0));
                    sku["skuCode"] = saved.value("skuCode", GoodsJson(""));
                }
            }
            skus.push_back(std::move(sku));
            std::size_t g = groups.size();
            while (g > 0) {
                --g;
                // A group that still has a value left ends the step; otherwise it returns to its
                // first value and the group before it moves on. When the first group wraps, all
                // combinations are out.
                if (++position[g] < groups[g].size()) break;
                position[g] = 0;
                if (g == 0) return skus;
            }
        }
    }

    const GoodsJson* findKept(int64_t id) const {
        const auto it = kept.find(id);
        return it == kept.end() ? nullptr : &it->second;
    }

    // The goods as the next read answers it; new SKUs get ids of their own.
    int64_t save(const GoodsJson& body) {
        const auto form = body.value("form", GoodsJson::object());
        int64_t id = goodsInteger(form.value("id", GoodsJson()), 0);
        if (id == 0) {
            id = nextId++;
            created.push_back(id);
        }
        // The body replaces the earlier record whole; nothing of that record is merged in, so
        // fields left out of the body are gone from the next read.
        GoodsJson record = body;
        // Writes the id back as a number, creating the form when the body had none, so that the
        // record read back carries the id it is kept under.
        record["form"]["id"] = id;
        std::map<std::string, int64_t> skuIds;  // by values, else by code
        auto& skus = record["skuData"];
        if (!skus.is_array()) skus = GoodsJson::array();
        for (auto& sku : skus) {
            // A SKU sent with a non-zero integer id keeps it. This loop has to finish before the
            // next one, which looks up the ids handed out here.
            if (goodsInteger(sku.value("skuId", GoodsJson()), 0) == 0) sku["skuId"] = nextSkuId++;
            const auto values = goodsValueKey(sku.value("attributeList", GoodsJson()));
            // The "code:" prefix keeps codes apart from value keys, so a SKU whose code reads
            // "3:11" cannot be taken for one with those values.
            skuIds[values.empty() ? "code:" + goodsText(sku, "skuCode") : values] =
                sku["skuId"].get<int64_t>();
        }
        for (const char* list : {"priceData", "barcodeData"}) {
            // Indexing adds an absent list to the record as null, which the next line then skips.
            auto& entries = record[list];
            if (!entries.is_array()) continue;
            for (auto& entry : entries) {
                // Entries for new SKUs arrive without an id and get that of the SKU with the same
                // key: if the SKU with values "3:11" has just become 990001, so does its price
                // entry.
                if (goodsInteger(entry.value("skuId", GoodsJson()), 0) != 0) continue;
                const auto values = goodsValueKey(entry.value("attributeList", GoodsJson()));
                const auto it = skuIds.find(values.empty() ? "code:" + goodsText(entry, "skuCode") : values);
                if (it != skuIds.end())
                    entry["skuId"] = it->second;
                else if (skus.size() == 1)
                    entry["skuId"] = skus[0]["skuId"];
            }
        }
        kept[id] = std::move(record);
        return id;
    }
};

GoodsWizardStandIn::GoodsWizardStandIn() : d(std::make_unique<Impl>()) {}
GoodsWizardStandIn::~GoodsWizardStandIn() = default;

bool GoodsWizardStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    const auto seed = GoodsJson::parse(*in, nullptr, false);
    if (!seed.is_object()) return false;
    std::lock_guard lock(d->mutex);
    for (const auto& id : seed.value("relatedSkuIds", GoodsJson::array()))
        d->relatedSkuIds.insert(goodsInteger(id, 0));
    // A seed without a usable "nextId" leaves the counter as it stands.
    d->nextId = goodsInteger(seed.value("nextId", GoodsJson()), d->nextId);
    return true;
}

nlohmann::ordered_json GoodsWizardStandIn::kept(int64_t id) const {
    std::lock_guard lock(d->mutex);
    const auto* goods = d->findKept(id);
    // Returns a copy, since the pointer is good only while the lock is held.
    return goods ? *goods : GoodsJson();
}

void GoodsWizardStandIn::restore(const std::vector<nlohmann::ordered_json>& records) {
    std::lock_guard lock(d->mutex);
    for (const auto& record : records) {
        const auto form =
            record.is_object() ? record.value("form", GoodsJson::object()) : GoodsJson::object();
        const int64_t id = goodsInteger(form.value("id", GoodsJson()), 0);
        // Also drops records that are no objects: they were given an empty form above, and reading
        // "skuData" from them below would throw.
        if (id == 0) continue;
        d->kept[id] = record;
        // Both counters end above every restored id, so new goods and SKUs do not reuse one. A
        // record 9004 with a SKU 990010 moves them to at least 9005 and 990011.
        d->nextId = std::max(d->nextId, id + 1);
        for (const auto& sku : record.value("skuData", GoodsJson::array()))
            if (sku.is_object())
                d->nextSkuId = std::max(d->nextSkuId, goodsInteger(sku.value("skuId", GoodsJson()), 0) + 1);
    }
}

bool GoodsWizardStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    const bool post = req.method == "POST";
    if (req.method == "GET" && req.path == kGoodsInfoPath) {
        std::lock_guard lock(d->mutex);
        const auto* goods = d->findKept(goodsInteger(GoodsJson(req.get_param_value("goodsId")), 0));
        // An id not kept here is left for another handler to answer. A missing parameter reads as
        // empty text, becomes 0 and normally ends here too.
        if (!goods) return false;
        goodsAnswer(res, "1", "success", *goods);
        return true;
    }
    if (!post ||
        (req.path != kGoodsGeneratePath && req.path != kGoodsRelationPath && req.path != kGoodsSavePath))
        return false;
    // An empty body counts as an empty object, so a generate request without one is answered with
    // an empty list and not with the 400 below.
    const auto body = GoodsJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    if (!body.is_object()) {
        goodsAnswer(res, "400", "The body is no JSON object", nullptr);
        return true;
    }
    std::lock_guard lock(d->mutex);
    if (req.path == kGoodsGeneratePath) {
        goodsAnswer(res, "1", "success", d->generate(body));
    } else if (req.path == kGoodsRelationPath) {
        bool related = false;
        // One related id is enough for true; an empty or missing "ids" gives false.
        for (const auto& id : body.value("ids", GoodsJson::array()))
            related = related || d->relatedSkuIds.contains(goodsInteger(id, 0));
        goodsAnswer(res, "1", "success", related);
    } else {
        const auto name = goodsText(body.value("form", GoodsJson::object()), "name");
        // The start of the goods name selects the outcome. "REFUSE" returns before save, so
        // nothing is kept and no id is used up.
        if (name.rfind("REFUSE", 0) == 0) {
            goodsAnswer(res, "400000501", "The goods number already exists", nullptr);
            return true;
        }
        const int64_t id = d->save(body);
        // These two prefixes change only the answer: the goods is already kept under its id, but
        // the caller gets null or a text where the id would be.
        if (name.rfind("NO-ID", 0) == 0)
            goodsAnswer(res, "1", "success", nullptr);
        else if (name.rfind("TEXT-ID", 0) == 0)
            goodsAnswer(res, "1", "success", "saved");
        else
            goodsAnswer(res, "1", "success", id);
    }
    return true;
}

}  // namespace devserver
