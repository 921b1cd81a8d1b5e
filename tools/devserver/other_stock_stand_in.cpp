/*
 * Serves list, totals, detail, save, approve and delete requests for other inbound and outbound
 * orders, keeping the changes in memory. Each kind has an OtherStockSide with its list rows, its
 * documents by id and its deleted ids; an operation that changes a document brings its row along,
 * so that list and detail agree. answer does the work with the mutex held, and serve reports a
 * change once it is released. load takes no lock and has to run before requests come in, and
 * before restore, whose rows it would otherwise replace with the seed's.
 */
#include "tools/devserver/other_stock_stand_in.h"
#include "tools/devserver/book_money.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

namespace devserver {

namespace {

using OtherStockJson = nlohmann::ordered_json;

constexpr const char* kOtherStockListJsonType = "application/json;charset=UTF-8";

std::string otherStockLowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string otherStockText(const OtherStockJson& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string()
               ? object[key].get<std::string>()
               : std::string();
}

// Only a JSON integer counts: 5.0 and "5" give the fallback. Callers looking for an id pass -1,
// which they then treat as absent.
int64_t otherStockNumber(const OtherStockJson& object, const char* key, int64_t fallback) {
    return object.is_object() && object.contains(key) && object[key].is_number_integer()
               ? object[key].get<int64_t>()
               : fallback;
}

double otherStockAmount(const OtherStockJson& row, const char* key) {
    if (!row.contains(key)) return 0;
    const auto& value = row[key];
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return 0;
    try {
        return std::stod(value.get<std::string>());
    } catch (...) {
        return 0;
    }
}

std::string otherStockMoney(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

bool otherStockIdListed(const OtherStockJson& ids, const OtherStockJson& holder) {
    if (!ids.is_array() || ids.empty()) return true;
    if (!holder.is_object() || !holder.contains("id")) return false;
    return std::any_of(ids.begin(), ids.end(), [&](const OtherStockJson& id) { return id == holder["id"]; });
}

// One kind of document with everything that differs between the two. saved fills up from saves,
// from restore and from the first use of a seed row's document; an id in destroyed is refused by
// info even though no row or document is left.
struct OtherStockSide {
    OtherStockJson rows = OtherStockJson::array();
    OtherStockJson detail = OtherStockJson();  // the seed's detail, the pattern of each row's
    const char* partyKey;                      // the body's list of party ids
    const char* partyData;                     // the row's party object
    const char* formParty;                     // the saved form's party id
    int64_t nextId;
    std::map<int64_t, OtherStockJson> saved;  // by id, as "info" answers them
    std::set<int64_t> destroyed;
};

// The list row of a saved document.
OtherStockJson otherStockSavedRow(const OtherStockJson& document, int64_t id, const OtherStockSide& side) {
    const OtherStockJson form = document.contains("form") && document["form"].is_object()
                                    ? document["form"]
                                    : OtherStockJson::object();
    OtherStockJson row = OtherStockJson::object();
    row["id"] = id;
    for (const char* key : {"number", "time", "timeStr", "type", "total", "cost", "nums"})
        row[key] = form.contains(key) ? form[key] : OtherStockJson();
    // Rows hold approval as 0 or 1, while a document's form holds a boolean; the examine operation
    // writes both.
    row["examine"] = 0;
    row[side.partyData] = form.contains(side.formParty) && !form[side.formParty].is_null()
                              ? OtherStockJson{{"id", form[side.formParty]}}
                              : OtherStockJson();
    return row;
}

bool otherStockKeeps(const OtherStockJson& row, const OtherStockJson& body, const OtherStockSide& side) {
    if (body.contains("type") && body["type"].is_number_integer() &&
        otherStockNumber(row, "type", 0) != body["type"].get<int64_t>())
        return false;
    if (body.contains("examine") && body["examine"].is_boolean() &&
        (otherStockNumber(row, "examine", 0) == 1) != body["examine"].get<bool>())
        return false;
    const OtherStockJson party = row.contains(side.partyData) ? row[side.partyData] : OtherStockJson();
    if (body.contains(side.partyKey) && !otherStockIdListed(body[side.partyKey], party)) return false;
    if (body.contains("warehouseList") &&
        !otherStockIdListed(body["warehouseList"],
                            row.contains("warehouseData") ? row["warehouseData"] : OtherStockJson()))
        return false;
    const std::string time = otherStockText(row, "time");
    const std::string start = otherStockText(body, "startTime");
    const std::string end = otherStockText(body, "endTime");
    // Both bounds are inclusive and compared as text, so a time that starts with the whole end
    // text and goes on sorts after it and is dropped.
    if (!start.empty() && (time.empty() || time < start)) return false;
    if (!end.empty() && (time.empty() || time > end)) return false;
    const std::string keyword = otherStockLowered(otherStockText(body, "appKeyWord"));
    if (keyword.empty()) return true;
    const std::string number = otherStockLowered(otherStockText(row, "number"));
    const std::string name = otherStockLowered(otherStockText(party, "name"));
    return number.find(keyword) != std::string::npos || name.find(keyword) != std::string::npos;
}

// The row's place in the kind's list, or end.
OtherStockJson::iterator otherStockRowOf(OtherStockSide& side, int64_t id) {
    auto& rows = side.rows;
    return std::find_if(rows.begin(), rows.end(), [id](const OtherStockJson& row) {
        return row.is_object() && row.contains("id") && row["id"] == id;
    });
}

// The kept document of the id: a saved one, else a seed row's, made once from the seed's detail
// (another row's with this row's id, number and approval). Null for an id the stand-in does not know.
OtherStockJson* otherStockDocumentOf(OtherStockSide& side, int64_t id) {
    const auto saved = side.saved.find(id);
    // A kept document wins over the seed, so an edited or approved one is not built afresh.
    if (saved != side.saved.end()) return &saved->second;
    const auto row = otherStockRowOf(side, id);
    // Null also when the seed gave no usable detail, even though the row exists; info then leaves
    // the request unanswered.
    if (row == side.rows.end() || !side.detail.is_object()) return nullptr;
    OtherStockJson document = side.detail;
    if (!document.contains("form") || !document["form"].is_object())
        document["form"] = OtherStockJson::object();
    auto& form = document["form"];
    // the seed's detail is its own row's document as it stands
    if (otherStockNumber(form, "id", 0) != id) {
        // The copied detail belongs to another row, so its identity is replaced; its lines and
        // other form fields stay as in the seed's detail.
        form["id"] = id;
        form["number"] = row->contains("number") ? (*row)["number"] : OtherStockJson();
        form["examine"] = otherStockNumber(*row, "examine", 0) == 1;
    }
    // Storing the copy makes later changes stick. The pointer stays valid while other ids are
    // added, since a std::map does not move its elements; erasing this id ends it.
    return &(side.saved[id] = std::move(document));
}

// The ids of a body's "id" list.
std::vector<int64_t> otherStockIdsOf(const OtherStockJson& body) {
    // Entries that are not integers are skipped, and a single id outside a list gives none, so the
    // operation then touches no document.
    std::vector<int64_t> ids;
    if (body.is_object() && body.contains("id") && body["id"].is_array())
        for (const auto& id : body["id"])
            if (id.is_number_integer()) ids.push_back(id.get<int64_t>());
    return ids;
}

void otherStockAnswer(httplib::Response& res, OtherStockJson info) {
    OtherStockJson answer = OtherStockJson::object();
    answer["code"] = "1";
    answer["message"] = "success";
    answer["info"] = std::move(info);
    res.set_content(answer.dump(), kOtherStockListJsonType);
}

void otherStockRefuse(httplib::Response& res, const std::string& message) {
    OtherStockJson answer = OtherStockJson::object();
    answer["code"] = "400000001";
    answer["message"] = message;
    answer["info"] = nullptr;
    res.set_content(answer.dump(), kOtherStockListJsonType);
}

// A kind's kept documents as the state file holds them.
OtherStockJson otherStockSideState(const OtherStockSide& side) {
    // Saved documents go out as a list of id and document pairs, because JSON object keys are
    // text. The seed's detail is not part of the state and comes from load again.
    OtherStockJson saved = OtherStockJson::array();
    for (const auto& [id, document] : side.saved) saved.push_back({{"id", id}, {"document", document}});
    return {{"rows", side.rows},
            {"saved", std::move(saved)},
            {"destroyed", side.destroyed},
            {"nextId", side.nextId}};
}

// State that is not an object leaves the side as it was. Otherwise rows and nextId keep their
// current values when absent, but saved and destroyed are emptied first, so no document or deleted
// id from before the restore mixes in.
void otherStockRestoreSide(OtherStockSide& side, const OtherStockJson& state) {
    if (!state.is_object()) return;
    if (state.contains("rows") && state["rows"].is_array()) side.rows = state["rows"];
    side.saved.clear();
    if (state.contains("saved") && state["saved"].is_array())
        for (const auto& kept : state["saved"])
            if (const int64_t id = otherStockNumber(kept, "id", -1); id >= 0 && kept.contains("document"))
                side.saved[id] = kept["document"];
    side.destroyed.clear();
    if (state.contains("destroyed") && state["destroyed"].is_array())
        for (const auto& id : state["destroyed"])
            if (id.is_number_integer()) side.destroyed.insert(id.get<int64_t>());
    side.nextId = otherStockNumber(state, "nextId", side.nextId);
}

}  // namespace

// The mutex guards both sides and the two callbacks. namer runs while it is held, so it must not
// call back into this object's locking methods, or the thread would block on itself.
struct OtherStockStandIn::Impl {
    std::mutex mutex;
    Namer namer;
    std::function<void()> changed;
    std::map<int64_t, OtherStockJson> suppliers;  // <seed>/supplier_elect.json by id
    // <seed>/fn_list_last_cost.json: the last unit cost of a SKU in a warehouse (the file's last entry)
    std::map<std::pair<int64_t, int64_t>, std::string> lastCosts;

    // The unit cost the server books a line at: the SKU's last cost in the warehouse where the seed
    // has one; else (no stock movement yet) the goods' own cost as the goods reads answer it, its
    // purchase price, else its selling price.
    std::string unitCostOf(const OtherStockJson& line) const {
        const int64_t skuId = otherStockNumber(line, "goodSpecificsInfoId", -1);
        const auto last = lastCosts.find({otherStockNumber(line, "warehouseId", -1), skuId});
        if (last != lastCosts.end()) return last->second;
        const auto sku = namer && skuId >= 0 ? namer("sku", skuId) : OtherStockJson();
        // An amount of 0 counts as no price: with a buyPrice of 0 and a sellPrice of 12.5 the
        // result is "12.50". An empty string tells the caller that no cost is known.
        for (const char* key : {"buyPrice", "sellPrice"})
            if (otherStockAmount(sku, key) > 0) return otherStockMoney(otherStockAmount(sku, key));
        return std::string();
    }

    // What the server fills on a saved line the editor leaves open: the specification from the
    // SKU's attributes, the unit cost (always a stock-out's: goods leave at what they cost) and
    // the line's amount from it.
    bool fillLine(OtherStockJson& line, bool stockOut) const {
        // Returns true only when it set the price, which tells describe to recompute the head's
        // total. The specification is filled in either case.
        const int64_t skuId = otherStockNumber(line, "goodSpecificsInfoId", -1);
        const auto sku = namer && skuId >= 0 ? namer("sku", skuId) : OtherStockJson();
        const std::string attributes = otherStockText(sku, "attributeValue");
        if (!line.contains("specData") || !line["specData"].is_object())
            line["specData"] = sku.is_object()
                                   ? OtherStockJson{{"skuId", skuId},
                                                    {"skuCode", sku.value("skuCode", OtherStockJson())},
                                                    {"attributeValue", attributes}}
                                   : OtherStockJson();
        if (!line.contains("str") || !line["str"].is_object()) line["str"] = OtherStockJson::object();
        if (otherStockText(line["str"], "spec").empty()) line["str"]["spec"] = attributes;
        const bool costOpen = !line.contains("price") || line["price"].is_null() ||
                              otherStockText(line, "price").find_first_not_of(" ") == std::string::npos;
        // A stock-in may keep a price of "0", but a stock-out's zero is replaced by the cost. A
        // text price with an amount other than zero stays on both kinds.
        if (!costOpen && !(stockOut && otherStockAmount(line, "price") == 0)) return false;
        const std::string cost = unitCostOf(line);
        // With no cost known the line keeps the price and total it came with.
        if (cost.empty()) return false;
        line["price"] = cost;
        // The amount is built from the price just stored: "12.50" times 3 gives "37.50", and a
        // line without nums gives "0.00".
        line["total"] = otherStockMoney(otherStockAmount(line, "price") * otherStockAmount(line, "nums"));
        return true;
    }

    // The list row's party by name, as the server lists it: a stock-in's supplier, a stock-out's customer.
    void nameParty(OtherStockJson& row, const OtherStockSide& side) const {
        auto& party = row[side.partyData];
        const int64_t id = otherStockNumber(party, "id", -1);
        if (id < 0) return;
        OtherStockJson named;
        if (std::string(side.partyData) == "supplierData") {
            const auto supplier = suppliers.find(id);
            if (supplier != suppliers.end()) named = supplier->second;
        } else if (namer) {
            named = namer("customer", id);
        }
        if (named.is_object() && named.contains("name")) party["name"] = named["name"];
    }

    // The names the server adds to the lines a save sends, and what it books them at.
    void describe(OtherStockJson& document, bool stockOut) const {
        // Without a namer the lines are left exactly as sent, costs included.
        if (!namer || !document.contains("info") || !document["info"].is_array()) return;
        bool costed = false;
        // Sums the line totals, sent or costed: a costed "37.50" beside a sent "10.00" makes a
        // head total of "47.50". With no line costed, the head keeps the total it came with.
        double total = 0;
        for (auto& line : document["info"]) {
            if (!line.is_object()) continue;
            // fillLine has to stand first: with costed in front, the short circuit would skip the
            // lines after the first costed one.
            costed = fillLine(line, stockOut) || costed;
            total += otherStockAmount(line, "total");
            for (const auto& [idKey, dataKey, what] :
                 {std::tuple{"goodsId", "goodsData", "goods"},
                  std::tuple{"warehouseId", "warehouseData", "warehouse"}}) {
                // Names the client sent are kept; only absent or null ones are looked up.
                if (line.contains(dataKey) && !line[dataKey].is_null()) continue;
                const int64_t id = otherStockNumber(line, idKey, -1);
                const auto data = id >= 0 ? namer(what, id) : OtherStockJson();
                if (!data.is_null()) line[dataKey] = data;
            }
        }
        // the head's amount is its lines' once the server costed them
        if (costed && document.contains("form") && document["form"].is_object())
            document["form"]["total"] = otherStockMoney(total);
    }

    // Filled by position, so a field added to OtherStockSide has to be matched here. Each kind
    // counts ids by itself; equal numbers in both kinds do not clash, as lookups stay within one
    // side.
    OtherStockSide in{
        OtherStockJson::array(), OtherStockJson(), "supplierId", "supplierData", "supplierId", 9151, {}, {}};
    OtherStockSide out{
        OtherStockJson::array(), OtherStockJson(), "customerId", "customerData", "customerId", 9251, {}, {}};
};

OtherStockStandIn::OtherStockStandIn() : d(std::make_unique<Impl>()) {}
OtherStockStandIn::~OtherStockStandIn() = default;

bool OtherStockStandIn::load(const std::filesystem::path& seedDir) {
    const std::pair<const char*, OtherStockSide*> files[] = {{"other_inbound_order_record.json", &d->in},
                                                             {"other_outbound_order_record.json", &d->out}};
    for (const auto& [name, side] : files) {
        const auto bytes = readSeedBytes(seedDir / name);
        if (!bytes) continue;
        const std::string detailName = std::string(name).replace(std::string(name).find("record"), 6, "info");
        // A broken detail does not fail the load: it parses to a discarded value, and
        // otherStockDocumentOf then finds no object to copy.
        if (const auto detail = readSeedBytes(seedDir / detailName))
            side->detail = OtherStockJson::parse(*detail, nullptr, false);
        const auto page = OtherStockJson::parse(*bytes, nullptr, false);
        if (!page.is_object() || !page.contains("data") || !page["data"].is_array()) return false;
        side->rows = page["data"];
    }
    if (const auto bytes = readSeedBytes(seedDir / "fn_list_last_cost.json")) {
        const auto costs = OtherStockJson::parse(*bytes, nullptr, false);
        for (const auto& cost : costs.is_array() ? costs : OtherStockJson::array()) {
            // A later entry for the same warehouse and SKU overwrites an earlier one, and unitCost
            // has to be text to be taken. Unlike the order lists, a malformed cost or supplier
            // file does not make load fail.
            const std::string unitCost = otherStockText(cost, "unitCost");
            if (!unitCost.empty())
                d->lastCosts[{otherStockNumber(cost, "warehouseId", -1),
                              otherStockNumber(cost, "goodSpecificsInfoId", -1)}] = unitCost;
        }
    }
    if (const auto bytes = readSeedBytes(seedDir / "supplier_elect.json")) {
        const auto page = OtherStockJson::parse(*bytes, nullptr, false);
        if (page.is_object() && page.contains("data") && page["data"].is_array())
            for (const auto& supplier : page["data"])
                if (const int64_t id = otherStockNumber(supplier, "id", -1); id >= 0)
                    d->suppliers[id] = supplier;
    }
    return true;
}

void OtherStockStandIn::setNamer(Namer namer) {
    std::lock_guard lock(d->mutex);
    d->namer = std::move(namer);
}

// Searches the kept documents of both kinds, not the list rows: a seed row counts only once its
// document has been made by a read or an approval.
bool OtherStockStandIn::carriesNumber(const std::string& number) const {
    std::lock_guard lock(d->mutex);
    for (const auto* side : {&d->in, &d->out})
        for (const auto& [id, document] : side->saved)
            if (otherStockText(document.value("form", OtherStockJson()), "number") == number) return true;
    return false;
}

void OtherStockStandIn::setChanged(std::function<void()> changed) {
    std::lock_guard lock(d->mutex);
    d->changed = std::move(changed);
}

// Both kinds are copied under one lock, so the snapshot holds no half-done save.
nlohmann::ordered_json OtherStockStandIn::state() const {
    std::lock_guard lock(d->mutex);
    return {{"in", otherStockSideState(d->in)}, {"out", otherStockSideState(d->out)}};
}

// A kind missing from the state reads as null and keeps its current content. The changed callback
// is not called.
void OtherStockStandIn::restore(const nlohmann::ordered_json& state) {
    if (!state.is_object()) return;
    std::lock_guard lock(d->mutex);
    otherStockRestoreSide(d->in, state.value("in", OtherStockJson()));
    otherStockRestoreSide(d->out, state.value("out", OtherStockJson()));
}

// The state file is written after the lock is let go: writing it reads the state again.
bool OtherStockStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    bool changed = false;
    const bool served = answer(req, res, changed);
    // The callback is copied under the lock because setChanged may replace it on another thread.
    std::function<void()> notify;
    {
        std::lock_guard lock(d->mutex);
        notify = d->changed;
    }
    if (changed && notify) notify();
    return served;
}

// False means the request is not answered here and res is untouched; changed is raised only by
// examine, destroy and save.
bool OtherStockStandIn::answer(const httplib::Request& req, httplib::Response& res, bool& changed) {
    OtherStockSide* side = nullptr;
    std::string operation;
    for (const auto& [prefix, candidate] :
         {std::pair<std::string, OtherStockSide*>{"/api/business/otherInboundOrder/", &d->in},
          std::pair<std::string, OtherStockSide*>{"/api/business/otherOutboundOrder/", &d->out}})
        if (req.path.rfind(prefix, 0) == 0) {
            side = candidate;
            operation = req.path.substr(prefix.size());
        }
    if (!side) return false;
    std::lock_guard lock(d->mutex);
    if (operation == "info" && req.method == "GET") {
        int64_t id = 0;
        try {
            id = req.has_param("id") ? std::stoll(req.get_param_value("id")) : 0;
        } catch (...) {
            return false;
        }
        // Tested before the lookup, since a deleted id would otherwise come back as unknown and
        // fall through to the seed route.
        if (side->destroyed.count(id)) {
            otherStockRefuse(res, "The document does not exist");
            return true;
        }
        // This may build and keep the document on a first read. changed stays false, as the same
        // document can be built again from the seed.
        const auto* document = otherStockDocumentOf(*side, id);
        if (!document) return false;  // the seed route's document
        otherStockAnswer(res, *document);
        return true;
    }
    if (operation == "examine" && req.method == "POST") {
        const auto body = OtherStockJson::parse(req.body, nullptr, false);
        // Only the integer 1 approves; any other or missing changeStatus withdraws the approval.
        const bool approved = body.is_object() && otherStockNumber(body, "changeStatus", 0) == 1;
        for (const int64_t id : otherStockIdsOf(body)) {
            // Document and row are changed together, or the list would show another approval than
            // the detail. Unknown ids are passed over and the answer is still a success.
            if (auto* document = otherStockDocumentOf(*side, id)) (*document)["form"]["examine"] = approved;
            const auto row = otherStockRowOf(*side, id);
            if (row != side->rows.end()) (*row)["examine"] = approved ? 1 : 0;
        }
        changed = true;
        otherStockAnswer(res, true);
        return true;
    }
    if (operation == "destroy" && req.method == "POST") {
        for (const int64_t id : otherStockIdsOf(OtherStockJson::parse(req.body, nullptr, false))) {
            // The document goes as well as the row, or carriesNumber would still find its number.
            // The id is noted even if nothing was there.
            side->saved.erase(id);
            const auto row = otherStockRowOf(*side, id);
            if (row != side->rows.end()) side->rows.erase(row);
            side->destroyed.insert(id);
        }
        changed = true;
        otherStockAnswer(res, OtherStockJson());
        return true;
    }
    if (operation == "save" && req.method == "POST") {
        auto document = OtherStockJson::parse(req.body, nullptr, false);
        if (!document.is_object()) return false;
        if (!document.contains("form") || !document["form"].is_object())
            document["form"] = OtherStockJson::object();
        auto& form = document["form"];
        // A form with an integer id overwrites that document; one without, or with null, takes the
        // next number, so nextId moves only for new documents.
        const int64_t id = form.contains("id") && form["id"].is_number_integer() ? form["id"].get<int64_t>()
                                                                                 : side->nextId++;
        form["id"] = id;
        if (!form.contains("examine")) form["examine"] = false;
        // the server writes the day it lists itself, as the other documents' (dd/MM/yyyy), not as sent
        if (const std::string time = otherStockText(form, "time"); time.size() >= 10 && time[4] == '-')
            form["timeStr"] = time.substr(8, 2) + "/" + time.substr(5, 2) + "/" + time.substr(0, 4);
        // Has to come before the document is stored and the row is made, as both take the total it
        // may fill in, and the stored document its costs and names.
        d->describe(document, side == &d->out);
        side->saved[id] = document;
        auto& rows = side->rows;
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if (it->contains("id") && (*it)["id"] == id) {
                // The break is needed: erase invalidates the iterator, and an id has only one row.
                rows.erase(it);
                break;
            }
        auto row = otherStockSavedRow(document, id, *side);
        d->nameParty(row, *side);
        rows.insert(rows.begin(), std::move(row));
        changed = true;
        otherStockAnswer(res, id);
        return true;
    }
    if (req.method != "POST" || (operation != "record" && operation != "getTotalAmount")) return false;

    auto body = OtherStockJson::parse(req.body, nullptr, false);
    if (!body.is_object()) body = OtherStockJson::object();
    OtherStockJson kept = OtherStockJson::array();
    for (const auto& row : side->rows)
        if (otherStockKeeps(row, body, *side)) kept.push_back(row);

    if (operation == "getTotalAmount") {
        // in decimals, as the books keep them: a thousand rows of 0.10 make 100.00
        core_module::Decimal total, cost;
        for (const auto& row : kept) {
            total = total + bookDecimal(row.contains("total") ? row["total"] : OtherStockJson());
            cost = cost + bookDecimal(row.contains("cost") ? row["cost"] : OtherStockJson());
        }
        OtherStockJson info = OtherStockJson::object();
        info["total"] = bookCents(total);
        info["localTotal"] = bookCents(total);
        info["cost"] = bookCents(cost);
        info["localCost"] = bookCents(cost);
        otherStockAnswer(res, std::move(info));
        return true;
    }
    // Sizes and pages below 1 are raised to 1, which also keeps the divisions below from dividing
    // by zero.
    const int64_t size = std::max<int64_t>(otherStockNumber(body, "size", 20), 1);
    const int64_t page = std::max<int64_t>(otherStockNumber(body, "page", 1), 1);
    const auto total = int64_t(kept.size());
    OtherStockJson data = OtherStockJson::array();
    // The quotient is tested first so that the product cannot overflow: with 7 rows at 3 a page,
    // page 3 starts at 6, while page 4 has 3 > 2 and starts at 7, past the last row, giving an
    // empty page.
    const int64_t first = page - 1 > total / size ? total : (page - 1) * size;
    for (int64_t i = first; i < total && i - first < size; ++i) data.push_back(kept[std::size_t(i)]);
    OtherStockJson info = OtherStockJson::object();
    info["total"] = total;
    info["size"] = size;
    info["current"] = page;
    // Rounded up, so 7 rows at 3 make (7 + 2) / 3 = 3 pages.
    info["pages"] = (total + size - 1) / size;
    info["data"] = std::move(data);
    otherStockAnswer(res, std::move(info));
    return true;
}

}  // namespace devserver
