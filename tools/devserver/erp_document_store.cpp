#include "tools/devserver/erp_document_store.h"
#include "tools/devserver/dev_clock.h"
#include "tools/devserver/document_index.h"
#include "tools/devserver/document_numbers.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace devserver {

namespace {

using ErpDocJson = nlohmann::ordered_json;

constexpr const char* kErpDocJsonType = "application/json;charset=UTF-8";

// What differs between the kinds; everything else is the same for all.
struct ErpDocKind {
    const char* name;
    const char* prefix;  // the endpoints' common path
    std::vector<std::string> saves;
    bool saveAnswersTrue;  // the sales order save answers true, not the id
    std::vector<std::string> lists;
    const char* numberModule;  // its numbering module (document_numbers.h); nullptr: no number
    int64_t firstId;
    bool flat;                 // the record is its own head (customers), no "form"
    const char* statusKey;     // nullptr: no status
    ErpDocJson newStatus;      // of a saved document that brings none
    const char* relationType;  // a line's relation to a document of the kind
    const char* billType;      // the kind in the related-documents lists
    const char* billName;
};

// Statuses of the sales documents: 5 pending approval, 10 approved, 15 closed by hand, 25 voided;
// receipts also 11 rejected. A transfer's "examine": 0 submitted, 1 approved, 2 shipped, 3 received.
// A delivery's "examine": shipped or not.
constexpr int64_t kErpDocPending = 5;
constexpr int64_t kErpDocApproved = 10;
constexpr int64_t kErpDocClosed = 15;
constexpr int64_t kErpDocRejected = 11;
constexpr int64_t kErpDocVoided = 25;
constexpr int64_t kErpTransferApproved = 1;
constexpr int64_t kErpTransferShipped = 2;
constexpr int64_t kErpTransferReceived = 3;

const std::vector<ErpDocKind>& erpDocKinds() {
    // Where the server's rule is not known, the plain one: a new document is pending approval (a
    // transfer submitted, a delivery not shipped, a customer active) unless its body says otherwise.
    static const std::vector<ErpDocKind> kinds = {
        {"saleOrder",
         "/api/business/saleOrder/",
         {"saveForApp", "save"},
         true,
         {"recordForApp"},
         "sale_order",
         7501,
         false,
         "orderStatus",
         kErpDocPending,
         "SALE_ORDER",
         "SO_SALE_ORDER",
         "Sales Order"},
        {"saleOutboundOrder",
         "/api/business/saleOutboundOrder/",
         {"save"},
         false,
         {"record"},
         "sale_outbound_order",
         7402,
         false,
         "examine",
         false,
         "SALE_OUTBOUND_ORDER",
         "SO_SALE_OUTBOUND_ORDER",
         "Delivery Order"},
        {"fnSaleOrderInvoice",
         "/api/business/fnSaleOrderInvoice/",
         {"save"},
         false,
         {"record"},
         "sale_order_invoice",
         8121,
         false,
         "orderStatus",
         kErpDocPending,
         "FN_SALE_ORDER_INVOICE",
         "FN_SALE_ORDER_INVOICE",
         "Sales Invoice"},
        // receipts are kept by ReceiptOrderStandIn: seen here (keepAnswered) for the invoices' offsets
        {"receiptOrder",
         "/api/business/receiptOrder/",
         {},
         false,
         {},
         nullptr,
         0,
         false,
         "orderStatus",
         kErpDocPending,
         "FN_RECEIPT_ORDER",
         "FN_RECEIPT_ORDER",
         "Receipt"},
        {"transfersOrder",
         "/api/business/transfersOrder/",
         {"save"},
         false,
         {"record"},
         "transfers_order",
         6602,
         false,
         "examine",
         0,
         "TRANSFERS_ORDER",
         "WM_TRANSFERS_ORDER",
         "Transfer"},
        {"customer",
         "/api/base/customer/",
         {"app/save"},
         false,
         {"app/record"},
         nullptr,
         30560,
         true,
         nullptr,
         nullptr,
         "CUSTOMER",
         "",
         ""},
        {"goods",
         "/api/base/goods/",
         {},
         false,
         {"crmAppGoodsPage"},
         nullptr,
         9001,
         false,
         nullptr,
         nullptr,
         "GOODS",
         "",
         ""},
    };
    return kinds;
}

const ErpDocKind* erpDocKindNamed(const std::string& name) {
    for (const auto& kind : erpDocKinds())
        if (name == kind.name) return &kind;
    return nullptr;
}

// The kind and operation of a path ("/api/business/saleOrder/info": saleOrder, "info").
std::pair<const ErpDocKind*, std::string> erpDocRoute(const std::string& path) {
    for (const auto& kind : erpDocKinds())
        if (path.rfind(kind.prefix, 0) == 0) return {&kind, path.substr(std::string(kind.prefix).size())};
    return {nullptr, {}};
}

std::string erpDocLowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::optional<int64_t> erpDocInteger(const ErpDocJson& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number()) return int64_t(value.get<double>());
    if (value.is_string()) try {
            std::size_t used = 0;
            const auto text = value.get<std::string>();
            const int64_t number = std::stoll(text, &used);
            if (used == text.size()) return number;
        } catch (...) {
        }
    return std::nullopt;
}

double erpDocAmount(const ErpDocJson& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) try {
            return std::stod(value.get<std::string>());
        } catch (...) {
        }
    return 0;
}

ErpDocJson erpDocField(const ErpDocJson& object, const char* key) {
    return object.is_object() && object.contains(key) ? object[key] : ErpDocJson();
}

std::string erpDocText(const ErpDocJson& object, const char* key) {
    const auto value = erpDocField(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string erpDocMoney(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

std::vector<int64_t> erpDocIds(const ErpDocJson& list) {
    std::vector<int64_t> ids;
    if (list.is_array())
        for (const auto& id : list)
            if (const auto number = erpDocInteger(id)) ids.push_back(*number);
    return ids;
}

void erpDocAnswer(httplib::Response& res, ErpDocJson info) {
    ErpDocJson answer = ErpDocJson::object();
    answer["code"] = "1";
    answer["message"] = "success";
    answer["info"] = std::move(info);
    res.set_content(answer.dump(-1, ' ', false, ErpDocJson::error_handler_t::replace), kErpDocJsonType);
}

void erpDocRefuse(httplib::Response& res, const std::string& message) {
    res.status = 400;
    ErpDocJson answer = ErpDocJson::object();
    answer["code"] = "400";
    answer["message"] = message;
    answer["info"] = nullptr;
    res.set_content(answer.dump(), kErpDocJsonType);
}

bool erpDocWellFormedLines(const ErpDocJson& lines) {
    return lines.is_array() &&
           std::all_of(lines.begin(), lines.end(), [](const auto& l) { return l.is_object(); });
}

// The server's refusal of an action out of order: an answer with code "0" and its reason.
void erpDocFail(httplib::Response& res, const std::string& message) {
    ErpDocJson answer = ErpDocJson::object();
    answer["code"] = "0";
    answer["message"] = message;
    answer["info"] = nullptr;
    res.set_content(answer.dump(), kErpDocJsonType);
}

// A body the store can keep: an object whose "form" (when given) is an object and whose lines are
// a list of objects.
bool erpDocWellFormed(const ErpDocJson& body, const ErpDocKind& kind) {
    if (!body.is_object()) return false;
    if (kind.flat) return true;
    if (body.contains("form") && !body["form"].is_object()) return false;
    return !body.contains("info") || erpDocWellFormedLines(body["info"]);
}

// What an action did to the kept documents its body names.
struct ErpDocActed {
    enum Outcome { NotKept, Moved, Malformed, Refused } outcome;
    std::string message;
};

struct ErpDoc {
    std::string kind;
    int64_t id = 0;
    ErpDocJson body;  // as "info" answers it
};

}  // namespace

struct ErpDocumentStore::Impl {
    mutable std::mutex mutex;
    std::vector<ErpDoc> docs;  // in the order they were first saved
    std::map<std::string, int64_t> nextIds;
    std::map<std::string, std::vector<int64_t>> created;
    const DevClock* clock = nullptr;
    // the seed's records by id, to name a document's parties
    std::map<int64_t, ErpDocJson> customers, goods, people, warehouses;
    std::function<void()> changed;
    std::function<ErpDocJson(int64_t)> goodsSource;
    // Where each kept document is, what was made from it and the numbers kept: a document kept or
    // changed is indexed again (indexAt), the list indexed whole after a removal (reindex).
    mutable DocumentIndex index;
    DocumentNumberCounter numbers;

    static ErpDocJson& head(ErpDocJson& body, const ErpDocKind& kind) {
        if (kind.flat) return body;
        if (!body.contains("form") || !body["form"].is_object()) body["form"] = ErpDocJson::object();
        return body["form"];
    }
    static const ErpDocJson& headOf(const ErpDoc& doc) {
        static const ErpDocJson none;
        const auto* kind = erpDocKindNamed(doc.kind);
        if (!kind || kind->flat) return doc.body;
        const auto form = doc.body.is_object() ? doc.body.find("form") : doc.body.end();
        return form != doc.body.end() ? *form : none;
    }
    static ErpDocJson linesOf(const ErpDoc& doc) {
        const auto lines = erpDocField(doc.body, "info");
        return lines.is_array() ? lines : ErpDocJson::array();
    }

    std::string now() const {
        static const DevClock wall;
        return (clock ? clock : &wall)->nowOrWallClock();
    }
    bool carries(const std::string& number) const { return indexed().carries(number); }

    // The number and relations of the document at `place`, after it was kept or changed.
    void indexAt(std::size_t place) const {
        const ErpDoc& doc = docs[place];
        DocumentIndex::Entry entry;
        entry.number = erpDocText(headOf(doc), "number");
        for (const auto& line : linesOf(doc)) {
            const auto relation = erpDocField(line, "relation");
            const auto model = erpDocText(relation, "model");
            if (const auto source = erpDocInteger(erpDocField(relation, "form")); source && !model.empty())
                entry.madeFrom.push_back({model, *source});
        }
        index.keep({doc.kind, doc.id}, place, std::move(entry));
    }
    void reindex() const {
        index.clear();
        for (std::size_t place = 0; place < docs.size(); ++place) indexAt(place);
    }
    // The index, indexed whole again when the list changed without it.
    const DocumentIndex& indexed() const {
        if (index.size() != docs.size()) reindex();
        return index;
    }
    std::size_t placeOf(const ErpDoc& doc) const { return std::size_t(&doc - docs.data()); }

    ErpDoc* find(const std::string& kind, int64_t id) {
        auto place = indexed().placeOf({kind, id});
        if (place && (docs[*place].kind != kind || docs[*place].id != id)) {
            reindex();  // a document changed its place without the index
            place = index.placeOf({kind, id});
        }
        return place ? &docs[*place] : nullptr;
    }
    const ErpDoc* find(const std::string& kind, int64_t id) const {
        return const_cast<Impl*>(this)->find(kind, id);
    }

    void indexSeed(const std::filesystem::path& file, std::map<int64_t, ErpDocJson>& into,
                   const char* idKey) {
        const auto bytes = readSeedBytes(file);
        if (!bytes) return;
        const auto page = ErpDocJson::parse(*bytes, nullptr, false);
        const auto rows = page.is_array() ? page : erpDocField(page, "data");
        if (!rows.is_array()) return;
        for (const auto& row : rows)
            if (const auto id = erpDocInteger(erpDocField(row, idKey))) into.emplace(*id, row);
    }

    // The name record of a party: a kept customer or goods first, then the seed's.
    ErpDocJson named(const std::map<int64_t, ErpDocJson>& seed, const char* keptKind, const ErpDocJson& id,
                     const char* idKey) const {
        const auto number = erpDocInteger(id);
        if (!number) return ErpDocJson();
        ErpDocJson record;
        if (const auto* kept = keptKind ? find(keptKind, *number) : nullptr) {
            record = kept->kind == "goods" ? erpDocField(kept->body, "form") : kept->body;
        } else {
            const auto it = seed.find(*number);
            if (it == seed.end()) return ErpDocJson();
            record = it->second;
        }
        ErpDocJson data = ErpDocJson::object();
        data["id"] = *number;
        for (const char* key : {"name", "number", "contactName", "contactPhone", "currencyCode", "state",
                                "mainImg", "goodUnitId", "goodUnitName"})
            if (record.contains(key)) data[key] = record[key];
        (void)idKey;
        return data;
    }

    // A line's tax as details and "build" answers show it, from the ids and rate the editors send.
    void describeTax(ErpDocJson& line) const {
        const auto type = erpDocText(line, "taxSelectionType");
        if (type.empty() || !erpDocField(line, "taxSnapshot").is_null()) return;
        const auto id = erpDocField(line, "taxSelectionId");
        std::string name = "Tax";
        if (const auto* kept = find("goods", erpDocInteger(erpDocField(line, "goodsId")).value_or(0)))
            if (const auto tax = erpDocField(erpDocField(kept->body, "form"), "saleTaxTypeData");
                tax.is_object())
                name = erpDocText(tax, "taxName");
        const auto rate = erpDocField(line, "goodTaxRate");
        line["taxSnapshot"] = {
            {"selectionType", type},
            {"selectionId", id},
            {"selectionName", name},
            {"aggregateRate", rate},
            {"items", ErpDocJson::array({{{"taxItemId", id},
                                          {"taxName", name},
                                          {"taxRate", rate},
                                          {"sortNo", 1},
                                          {"taxableAmount", erpDocField(line, "total")},
                                          {"taxAmount", erpDocField(line, "goodTaxAmount")}}})}};
        if (erpDocField(line, "goodTaxTypeData").is_null() && type == "SINGLE_RATE")
            line["goodTaxTypeData"] = {
                {"id", erpDocInteger(id) ? std::to_string(*erpDocInteger(id)) : std::string()},
                {"taxName", name},
                {"taxRate", rate},
                {"emptyRateFlag", 0}};
    }

    // What the server adds to a saved document: id, number, time, status and the parties' names.
    void complete(ErpDocJson& body, const ErpDocKind& kind, int64_t id) {
        auto& form = head(body, kind);
        form["id"] = id;
        if (kind.numberModule && erpDocText(form, "number").empty())
            form["number"] = numbers.next(
                documentNumberPrefix(kind.numberModule).value_or(""), now(),
                [this](const std::string& number) { return carries(number); }, indexed().numbersLetGo());
        if (kind.flat) {
            if (kind.name == std::string("customer")) {
                if (!form.contains("state") || form["state"].is_null()) form["state"] = true;
                if (!form.contains("auditStatus") || form["auditStatus"].is_null()) form["auditStatus"] = 1;
            }
            return;
        }
        if (erpDocText(form, "time").empty()) form["time"] = now();
        const auto time = erpDocText(form, "time");
        if (erpDocText(form, "timeStr").empty() && time.size() >= 10)
            form["timeStr"] = time.substr(8, 2) + "/" + time.substr(5, 2) + "/" + time.substr(0, 4);
        if (kind.statusKey && (!form.contains(kind.statusKey) || form[kind.statusKey].is_null()))
            form[kind.statusKey] = kind.newStatus;
        if (kind.name == std::string("fnSaleOrderInvoice") && !form.contains("nucleus")) form["nucleus"] = 0;
        // the editors send whether prices hold tax as a flag; details answer 1 (yes) or 2
        if (form.contains("goodPriceInTax") && form["goodPriceInTax"].is_boolean())
            form["goodPriceInTax"] = form["goodPriceInTax"].get<bool>() ? 1 : 2;
        const auto customer = erpDocField(form, "customerData");
        if (customer.is_null() || customer.empty()) {
            const auto data = named(customers, "customer", erpDocField(form, "customerId"), "id");
            if (!data.is_null()) form["customerData"] = data;
        }
        if (erpDocField(form, "peopleData").is_null()) {
            const auto data = named(people, nullptr, erpDocField(form, "peopleId"), "id");
            if (!data.is_null()) form["peopleData"] = data;
        }
        for (const auto& [idKey, nameKey] :
             {std::pair{"outWarehouseId", "outWarehouseName"}, std::pair{"inWarehouseId", "inWarehouseName"},
              std::pair{"warehouseId", "warehouseName"}}) {
            const auto data = named(warehouses, nullptr, erpDocField(form, idKey), "id");
            if (!data.is_null() && erpDocText(form, nameKey).empty()) form[nameKey] = data["name"];
        }
        // a document sent without a foreign currency is in the company's own (the seed's companies: KES)
        for (const auto& [key, value] :
             {std::pair{"foreignCurrencyCode", "KES"}, std::pair{"foreignCurrencySymbol", "KSh"},
              std::pair{"localCurrencyCode", "KES"}})
            if (erpDocText(form, key).empty()) form[key] = value;
        for (const char* key : {"exchangeRate", "magnifyNum"})
            if (erpDocField(form, key).is_null()) form[key] = 1;
        if (!body.contains("info") || !body["info"].is_array()) body["info"] = ErpDocJson::array();
        int64_t index = 0;
        for (auto& line : body["info"]) {
            ++index;
            if (erpDocField(line, "id").is_null()) line["id"] = id * 100 + index;
            if (erpDocField(line, "warehouseData").is_null()) {
                const auto data = named(warehouses, nullptr, erpDocField(line, "warehouseId"), "id");
                if (!data.is_null()) line["warehouseData"] = data;
            }
            if (erpDocField(line, "goodsData").is_null()) {
                const auto data = named(goods, "goods", erpDocField(line, "goodsId"), "goodsId");
                if (!data.is_null()) line["goodsData"] = data;
            }
            describeTax(line);
        }
    }

    // The id a save answers; nullopt when the body names a document kept elsewhere.
    std::optional<int64_t> save(const ErpDocumentStore::Json& sent, const ErpDocKind& kind) {
        ErpDocJson body = sent;
        const auto sentId = erpDocInteger(erpDocField(head(body, kind), "id"));
        ErpDoc* kept = sentId ? find(kind.name, *sentId) : nullptr;
        if (sentId && !kept) return std::nullopt;
        if (kept) {
            // an edit keeps what the server added unless the body changes it
            const auto old = headOf(*kept);
            auto& form = head(body, kind);
            for (const auto& [key, value] : old.items())
                if (!form.contains(key) || form[key].is_null()) form[key] = value;
            complete(body, kind, kept->id);
            kept->body = std::move(body);
            indexAt(placeOf(*kept));
            return kept->id;
        }
        auto& next = nextIds[kind.name];
        if (next == 0) next = kind.firstId;
        const int64_t id = next++;
        complete(body, kind, id);
        docs.push_back({kind.name, id, std::move(body)});
        indexAt(docs.size() - 1);
        created[kind.name].push_back(id);
        return id;
    }

    std::string searchText(const ErpDoc& doc) const {
        const auto form = headOf(doc);
        std::string text = erpDocText(form, "number") + " " + erpDocText(form, "name") + " " +
                           erpDocText(form, "contactName") + " " + erpDocText(form, "contactPhone") + " " +
                           erpDocText(erpDocField(form, "customerData"), "name");
        for (const auto& line : linesOf(doc))
            text += " " + erpDocText(erpDocField(line, "goodsData"), "name");
        return erpDocLowered(text);
    }

    static std::string keywordOf(const ErpDocJson& body) {
        for (const char* key : {"appKeyWord", "appSearchKeyword", "keyword", "keyWord", "appQuery"})
            if (const auto text = erpDocText(body, key); !text.empty()) return erpDocLowered(text);
        return {};
    }

    // Whether a kept document passes a list body's filters: its customers, statuses, state and
    // shipment; the goods picker's categories (a kept goods is in none but "all", 0).
    bool kept(const ErpDoc& doc, const ErpDocJson& body) const {
        const auto form = headOf(doc);
        const auto keyword = keywordOf(body);
        if (!keyword.empty() && searchText(doc).find(keyword) == std::string::npos) return false;
        for (const auto& [listKey, field] :
             {std::pair{"customerIdList", "customerId"}, std::pair{"orderStatusList", "orderStatus"}}) {
            const auto wanted = erpDocIds(erpDocField(body, listKey));
            const auto have = erpDocInteger(erpDocField(form, field));
            if (!wanted.empty() && (!have || std::find(wanted.begin(), wanted.end(), *have) == wanted.end()))
                return false;
        }
        for (const char* flag : {"state", "examine"}) {
            const auto wanted = erpDocField(body, flag);
            if (!wanted.is_boolean() || !form.contains(flag)) continue;
            const auto have = form[flag];
            const bool on = have.is_boolean() ? have.get<bool>() : erpDocAmount(have) == 1;
            if (on != wanted.get<bool>()) return false;
        }
        if (doc.kind == "transfersOrder" && !transferKept(form, body)) return false;
        if (doc.kind == "saleOrder" && !orderProgressKept(doc, body)) return false;
        const auto categories = erpDocIds(erpDocField(body, "category"));
        return doc.kind != "goods" || categories.empty() ||
               std::find(categories.begin(), categories.end(), 0) != categories.end();
    }

    // Whether a list body names none of the filters kept() reads: then it keeps every document of
    // the kind, and a page is taken without looking at the others.
    static bool filtersNothing(const ErpDocJson& body) {
        if (!keywordOf(body).empty()) return false;
        for (const char* key : {"customerIdList", "orderStatusList", "inWarehouseIds", "outWarehouseIds",
                                "mentList", "invoice", "nucleus", "category"})
            if (!erpDocIds(erpDocField(body, key)).empty()) return false;
        for (const char* flag : {"state", "examine"})
            if (const auto value = erpDocField(body, flag); value.is_boolean() || value.is_number_integer())
                return false;
        return true;
    }

    // The places of the kept documents of a kind a list body keeps, newest first, and how many
    // there are: with `size`, those of the body's page; without, all of them on page 1.
    std::pair<std::vector<std::size_t>, std::size_t> listedPage(const ErpDocKind& kind,
                                                                const ErpDocJson& body) const {
        const auto& all = indexed().placesOf(kind.name);
        const bool everyOne = filtersNothing(body);
        std::vector<std::size_t> filtered;
        if (!everyOne)
            for (auto place = all.rbegin(); place != all.rend(); ++place)
                if (kept(docs[*place], body)) filtered.push_back(*place);
        const std::size_t count = everyOne ? all.size() : filtered.size();
        const int64_t page = std::max<int64_t>(1, erpDocInteger(erpDocField(body, "page")).value_or(1));
        const int64_t size = erpDocInteger(erpDocField(body, "size")).value_or(0);
        std::size_t first = page == 1 ? 0 : count, last = count;
        if (size > 0) {
            // past the last page (and no overflow of a page far out): none
            first =
                page - 1 > int64_t(count) / size ? count : std::min(count, std::size_t((page - 1) * size));
            last = std::min(count, first + std::size_t(size));
        }
        std::vector<std::size_t> places;
        for (std::size_t at = first; at < last; ++at)
            places.push_back(everyOne ? all[all.size() - 1 - at] : filtered[at]);
        return {std::move(places), count};
    }

    // The sales list's progress filters, as the home tiles send them: "mentList" (shipped),
    // "invoice" (invoiced) and "nucleus" (paid). The server's codes are 0 none, 1 partly, 2 all;
    // the store knows only whether a document followed, so a kept order reads 0 or 2.
    bool orderProgressKept(const ErpDoc& order, const ErpDocJson& body) const {
        const auto passes = [&body](const char* listKey, bool done) {
            const auto wanted = erpDocIds(erpDocField(body, listKey));
            return wanted.empty() || std::find(wanted.begin(), wanted.end(), done ? 2 : 0) != wanted.end();
        };
        return passes("mentList", madeFrom("saleOutboundOrder", order, true)) &&
               passes("invoice", madeFrom("fnSaleOrderInvoice", order, false)) &&
               passes("nucleus", paidFor(order));
    }

    // The transfer list's filters: a status code and the source and destination warehouses.
    static bool transferKept(const ErpDocJson& form, const ErpDocJson& body) {
        const auto status = erpDocField(body, "examine");
        if (status.is_number_integer() &&
            erpDocInteger(erpDocField(form, "examine")) != status.get<int64_t>())
            return false;
        for (const auto& [listKey, field] :
             {std::pair{"inWarehouseIds", "inWarehouseId"}, std::pair{"outWarehouseIds", "outWarehouseId"}}) {
            const auto wanted = erpDocIds(erpDocField(body, listKey));
            const auto have = erpDocInteger(erpDocField(form, field));
            if (!wanted.empty() && (!have || std::find(wanted.begin(), wanted.end(), *have) == wanted.end()))
                return false;
        }
        return true;
    }

    // The row of a list: the head; a goods' as the goods list shows it.
    static ErpDocJson rowOf(const ErpDoc& doc) {
        if (doc.kind != "goods") return headOf(doc);
        const auto form = erpDocField(doc.body, "form");
        const auto skus = erpDocField(doc.body, "skuData");
        const auto prices = erpDocField(doc.body, "priceData");
        const auto price = [&](const char* key) {
            return prices.is_array() && !prices.empty() ? erpDocField(prices[0], key) : ErpDocJson("0");
        };
        return {{"goodsId", doc.id},
                {"skuId", skus.is_array() && !skus.empty() ? erpDocField(skus[0], "skuId") : ErpDocJson(0)},
                {"name", erpDocText(form, "name")},
                {"mainImg", erpDocText(form, "mainImg")},
                {"goodUnitName", erpDocText(form, "goodUnitName")},
                {"goodUnitId", erpDocField(form, "goodUnitId")},
                {"attributeType", erpDocField(form, "attributeType")},
                {"stock", "0"},
                {"totalStock", 0},
                {"sellPrice", price("sellPrice")},
                {"wholesalePrice", price("sellPrice")},
                {"minPrice", price("retailPrice")},
                {"maxPrice", price("retailPrice")},
                {"levePriceData", ErpDocJson::array()}};
    }

    // The invoices' payment state from the approved receipts against them.
    void offsetInvoices() {
        for (auto& invoice : docs) {
            if (invoice.kind != "fnSaleOrderInvoice") continue;
            double paid = 0;
            for (const auto place : indexed().madeFrom({invoice.kind, invoice.id})) {
                const auto& receipt = docs[place];
                if (receipt.kind != "receiptOrder" ||
                    erpDocInteger(erpDocField(headOf(receipt), "orderStatus")) != kErpDocApproved)
                    continue;
                for (const auto& line : linesOf(receipt)) {
                    const auto relation = erpDocField(line, "relation");
                    if (erpDocInteger(erpDocField(relation, "form")) != invoice.id ||
                        erpDocText(relation, "model") != "fnSaleOrderInvoice")
                        continue;
                    // a line that settles nothing named (the editor sends "") settles its money
                    const auto settle = erpDocField(line, "settle");
                    const bool named =
                        !settle.is_null() && !(settle.is_string() && settle.get<std::string>().empty());
                    paid += erpDocAmount(named ? settle : erpDocField(line, "money"));
                }
            }
            auto& form = invoice.body["form"];
            const double due = erpDocAmount(erpDocField(form, "actual"));
            form["nucleus"] = paid <= 0 ? 0 : paid + 0.005 < due ? 1 : 2;
            form["money"] = erpDocMoney(paid);
        }
    }

    // Whether any kept document of `kind` has a line made from `source`.
    bool madeFrom(const char* kind, const ErpDoc& source, bool shippedOnly) const {
        const auto made = [&](const ErpDoc& doc) {
            if (doc.kind != kind) return false;
            if (!shippedOnly) return true;
            const auto examine = erpDocField(headOf(doc), "examine");
            return examine.is_boolean() && examine.get<bool>();
        };
        for (const auto place : indexed().madeFrom({source.kind, source.id})) {
            const ErpDoc& doc = docs[place];
            if (made(doc)) return true;
            // an invoice made from a delivery of the order bills the order too
            if (source.kind != "saleOrder" || doc.kind != "saleOutboundOrder" ||
                find("saleOutboundOrder", doc.id) != &doc)
                continue;
            for (const auto billed : index.madeFrom({doc.kind, doc.id}))
                if (made(docs[billed])) return true;
        }
        return false;
    }
    // Whether a receipt has paid toward an invoice of the order (made from it or from its delivery).
    bool paidFor(const ErpDoc& order) const {
        const auto paid = [](const ErpDoc& doc) {
            return doc.kind == "fnSaleOrderInvoice" &&
                   erpDocInteger(erpDocField(headOf(doc), "nucleus")).value_or(0) > 0;
        };
        for (const auto place : indexed().madeFrom({order.kind, order.id})) {
            const ErpDoc& doc = docs[place];
            if (paid(doc)) return true;
            if (doc.kind == "saleOutboundOrder")
                for (const auto billed : index.madeFrom({doc.kind, doc.id}))
                    if (paid(docs[billed])) return true;
        }
        return false;
    }

    // The sales tax the goods editor chose, as the goods reads answer it: one rate or a group.
    static ErpDocJson taxSelectionOf(const ErpDocJson& form) {
        const auto type = erpDocText(form, "saleTaxSelectionType");
        if (type.empty()) return nullptr;
        auto id = erpDocField(form, "saleTaxTypeId");
        if (id.is_null()) id = erpDocField(form, "saleTaxGroupId");
        const auto tax = erpDocField(form, "saleTaxTypeData");
        const auto name = erpDocText(tax, "taxName");
        const auto rate =
            erpDocField(tax, "taxRate").is_null() ? erpDocField(form, "saleTaxRate") : tax["taxRate"];
        return {{"contractVersion", 1},
                {"selectionType", type},
                {"selectionId", erpDocInteger(id) ? ErpDocJson(*erpDocInteger(id)) : ErpDocJson()},
                {"selectionName", name},
                {"aggregateRate", rate},
                {"components",
                 ErpDocJson::array({{{"taxItemId", id}, {"taxName", name}, {"rate", rate}, {"sortNo", 1}}})}};
    }

    // What the sales documents' goods picker reads of a kept goods: its unit, tax and SKU prices.
    static ErpDocJson goodsInfoOf(const ErpDoc& doc) {
        const auto form = erpDocField(doc.body, "form");
        const auto prices = erpDocField(doc.body, "priceData");
        const auto unit = ErpDocJson{{"goodUnitId", erpDocField(form, "goodUnitId")},
                                     {"nums", 1},
                                     {"name", erpDocText(form, "goodUnitName")}};
        ErpDocJson spu = {{"goodsId", doc.id},
                          {"name", erpDocText(form, "name")},
                          {"goodUnitId", erpDocField(form, "goodUnitId")},
                          {"goodUnitName", erpDocText(form, "goodUnitName")},
                          {"mainImg", erpDocText(form, "mainImg")},
                          {"multiUnitData", ErpDocJson::array({unit})},
                          {"unitType", erpDocField(form, "unitType")},
                          {"attributeType", erpDocField(form, "attributeType")},
                          {"saleTaxRate", erpDocField(form, "saleTaxRate")},
                          {"saleTaxTypeData", erpDocField(form, "saleTaxTypeData")},
                          {"saleTaxSelectionData", taxSelectionOf(form)}};
        ErpDocJson skus = ErpDocJson::array();
        const auto skuData = erpDocField(doc.body, "skuData");
        for (const auto& sku : skuData.is_array() ? skuData : ErpDocJson::array()) {
            ErpDocJson price = prices.is_array() && !prices.empty() ? prices[0] : ErpDocJson::object();
            for (const auto& entry : prices.is_array() ? prices : ErpDocJson::array())
                if (erpDocField(entry, "skuId") == erpDocField(sku, "skuId")) price = entry;
            skus.push_back({{"skuId", erpDocField(sku, "skuId")},
                            {"goodUnitId", erpDocField(form, "goodUnitId")},
                            {"goodUnitName", erpDocText(form, "goodUnitName")},
                            {"attributeValue", erpDocText(sku, "attributeValue")},
                            {"skuCode", erpDocField(sku, "skuCode")},
                            {"sellPrice", erpDocField(price, "sellPrice")},
                            {"wholesalePrice", erpDocField(price, "sellPrice")},
                            {"retailPrice", erpDocField(price, "retailPrice")},
                            {"buyPrice", erpDocField(price, "buyPrice")},
                            {"levePriceData", ErpDocJson::array()}});
        }
        return {
            {"spuData", std::move(spu)}, {"skuData", std::move(skus)}, {"stockData", ErpDocJson::array()}};
    }

    // The kept documents linked to `doc` by their lines' relations, either way and on through the chain.
    std::vector<const ErpDoc*> related(const ErpDoc& doc) const {
        std::vector<const ErpDoc*> found{&doc};
        for (std::size_t next = 0; next < found.size(); ++next) {
            const ErpDoc& at = *found[next];
            const auto add = [&found](const ErpDoc* other) {
                if (other && std::find(found.begin(), found.end(), other) == found.end())
                    found.push_back(other);
            };
            for (const auto& line : linesOf(at)) {
                const auto relation = erpDocField(line, "relation");
                add(find(erpDocText(relation, "model"),
                         erpDocInteger(erpDocField(relation, "form")).value_or(0)));
            }
            for (const auto place : indexed().madeFrom({at.kind, at.id})) add(&docs[place]);
        }
        found.erase(found.begin());
        return found;
    }
    static ErpDocJson relationRow(const ErpDoc& doc) {
        const auto* kind = erpDocKindNamed(doc.kind);
        const auto form = headOf(doc);
        ErpDocJson row = {{"voided", 0}, {"type", kind->billType}, {"name", kind->billName}, {"id", doc.id}};
        for (const char* key :
             {"time", "timeStr", "number", "total", "actual", "foreignCurrencyId", "foreignCurrencyCode",
              "peopleId", "data", "examine", "nucleus", "customerId"})
            row[key] = erpDocField(form, key);
        return row;
    }

    ErpDocJson buildFrom(const ErpDoc& source, const std::string& type) const;
    ErpDocActed act(const ErpDocKind& kind, const std::string& operation, const ErpDocJson& body);
    void amendStatistics(const std::string& path, ErpDocJson& info) const;
};

// The document the program opens to make one of `type` from `source`: its head and lines, each
// line related to the source's, without id, number or status.
ErpDocJson ErpDocumentStore::Impl::buildFrom(const ErpDoc& source, const std::string& type) const {
    const auto* kind = erpDocKindNamed(source.kind);
    const auto form = headOf(source);
    const auto relation = [&](const ErpDocJson& line) {
        return ErpDocJson{{"form", source.id},
                          {"id", erpDocField(line, "id")},
                          {"info", erpDocField(line, "id")},
                          {"model", source.kind},
                          {"type", kind ? kind->relationType : ""},
                          {"number", erpDocField(form, "number")},
                          {"state", true}};
    };
    if (type == "FN_RECEIPT_ORDER") {
        const auto due = erpDocField(form, "actual");
        ErpDocJson head = ErpDocJson::object();
        head["customerType"] = 1;
        for (const char* key : {"customerId", "customerData", "foreignCurrencyId", "foreignCurrencyCode",
                                "foreignCurrencySymbol", "localCurrencyCode", "exchangeRate", "magnifyNum",
                                "exchangeDate", "peopleId", "peopleData"})
            if (form.contains(key)) head[key] = form[key];
        head["total"] = erpDocMoney(erpDocAmount(due));
        head["orderStatus"] = 0;
        head["nucleus"] = 0;
        head["data"] = "";
        ErpDocJson line = {{"money", erpDocMoney(erpDocAmount(due))},
                           {"settle", erpDocMoney(erpDocAmount(due))},
                           {"peopleId", erpDocField(form, "peopleId")},
                           {"relation", relation(ErpDocJson{{"id", source.id}})}};
        return {{"form", std::move(head)}, {"info", ErpDocJson::array({std::move(line)})}};
    }
    ErpDocJson built = source.body;
    auto& head = built["form"];
    head["id"] = nullptr;
    head["number"] = nullptr;
    head["examine"] = false;
    head["orderStatus"] =
        type == "SO_SALE_OUTBOUND_ORDER" ? ErpDocJson(kErpDocApproved) : ErpDocJson(kErpDocPending);
    head["nucleus"] = 0;
    for (auto& line : built["info"]) {
        line["relation"] = relation(line);
        line["id"] = nullptr;
    }
    return built;
}

// Moves the status of the body's kept documents, or tells why it does not.
ErpDocActed ErpDocumentStore::Impl::act(const ErpDocKind& kind, const std::string& operation,
                                        const ErpDocJson& body) {
    std::vector<int64_t> ids = erpDocIds(erpDocField(body, "id"));
    if (const auto one = erpDocInteger(erpDocField(body, "id"))) ids.push_back(*one);
    if (const auto formId = erpDocInteger(erpDocField(erpDocField(body, "form"), "id")))
        ids.push_back(*formId);
    std::vector<ErpDoc*> targets;
    for (const int64_t id : ids)
        if (auto* doc = find(kind.name, id)) targets.push_back(doc);
    if (targets.empty()) return {ErpDocActed::NotKept};
    if (body.contains("info") && !erpDocWellFormedLines(body["info"]))
        return {ErpDocActed::Malformed, "The document is not well formed"};
    const bool yes = erpDocInteger(erpDocField(body, "changeStatus")).value_or(0) == 1;
    const bool transfer = kind.name == std::string("transfersOrder");
    const bool delivery = kind.name == std::string("saleOutboundOrder");
    if (transfer && (operation == "outWarehouse" || operation == "received")) {
        // a transfer ships once approved and is received once shipped, as the seed's transfers are
        const int64_t from = operation == "received" ? kErpTransferShipped : kErpTransferApproved;
        for (const auto* doc : targets)
            if (erpDocInteger(erpDocField(headOf(*doc), "examine")) != from)
                return {ErpDocActed::Refused, operation == "received" ? "The transfer order is not in transit"
                                                                      : "The transfer order is not approved"};
    }
    if (operation == "destroy") {
        std::erase_if(docs, [&](const ErpDoc& doc) {
            return doc.kind == kind.name && std::find(ids.begin(), ids.end(), doc.id) != ids.end();
        });
        reindex();
        offsetInvoices();
        return {ErpDocActed::Moved};
    }
    for (auto* doc : targets) {
        auto& form = doc->body["form"];
        if (operation == "examine" && transfer) {
            form["examine"] = yes ? 1 : 0;
        } else if (operation == "examine" && delivery) {
            form["examine"] = yes;  // shipped, or the shipment revoked
        } else if (operation == "examine") {
            form["orderStatus"] = yes ? kErpDocApproved : kErpDocPending;
            form["examine"] = yes;
        } else if (operation == "submit") {
            form[transfer ? "examine" : "orderStatus"] =
                transfer ? erpDocInteger(erpDocField(body, "changeStatus")).value_or(0) : kErpDocPending;
        } else if (operation == "reject") {
            form["orderStatus"] = kErpDocRejected;
        } else if (operation == "invalid") {
            form["orderStatus"] = kErpDocVoided;
        } else if (operation == "closeOrder") {
            form["orderStatus"] = kErpDocClosed;
        } else if (operation == "outWarehouse" || operation == "received") {
            // the shipped or received counts come as the document's lines
            if (body.contains("info") && body["info"].is_array()) doc->body["info"] = body["info"];
            indexAt(placeOf(*doc));
            form["examine"] = operation == "received" ? kErpTransferReceived : kErpTransferShipped;
        } else {
            return {ErpDocActed::NotKept};
        }
    }
    offsetInvoices();
    return {ErpDocActed::Moved};
}

// The home cards' sales-order figures and the sales list's statistics, with the kept orders.
void ErpDocumentStore::Impl::amendStatistics(const std::string& path, ErpDocJson& info) const {
    if (!info.is_object()) return;
    const auto add = [&info](const char* key, double more) {
        info[key] = erpDocAmount(erpDocField(info, key)) + more;
    };
    int pending = 0, unshipped = 0, unbilled = 0, unpaid = 0, count = 0;
    double amount = 0;
    for (const auto& doc : docs) {
        if (doc.kind != "saleOrder") continue;
        const auto status = erpDocInteger(erpDocField(headOf(doc), "orderStatus")).value_or(0);
        if (status == kErpDocVoided) continue;
        ++count;
        amount += erpDocAmount(erpDocField(headOf(doc), "actual"));
        if (status == kErpDocPending) ++pending;
        // the tiles open the approved and closed orders not yet shipped, invoiced or paid
        if (status != kErpDocApproved && status != kErpDocClosed) continue;
        if (!madeFrom("saleOutboundOrder", doc, true)) ++unshipped;
        if (!madeFrom("fnSaleOrderInvoice", doc, false)) ++unbilled;
        if (!paidFor(doc)) ++unpaid;
    }
    if (path == "/api/datacenter/sales/getAppSalesOrderStat") {
        add("pendingReviewOrderCnt", pending);
        add("notShippedOrderCnt", unshipped);
        add("notBilledOrderCnt", unbilled);
        add("unpaidOrderCnt", unpaid);
    } else if (path == "/api/datacenter/sales/getAppSalesOverview") {
        add("orderAmt", amount);
    } else if (path == "/api/business/saleOrder/statisticsForApp") {
        add("totalCount", count);
        for (const char* key : {"totalAmount", "totalActualAmount", "localTotalActualAmount"})
            add(key, amount);
    }
}

ErpDocumentStore::ErpDocumentStore() : d(std::make_unique<Impl>()) {}
ErpDocumentStore::~ErpDocumentStore() = default;

void ErpDocumentStore::load(const std::filesystem::path& seedDir) {
    std::lock_guard lock(d->mutex);
    for (const char* file : {"customer_list_active.json", "customer_list_active_page2.json",
                             "customer_list_inactive.json", "customer_app_record.json"})
        d->indexSeed(seedDir / file, d->customers, "id");
    for (const char* file : {"crm_app_goods_page.json", "goods_orders_page_1.json",
                             "goods_orders_page_2.json", "goods_orders_page_3.json"})
        d->indexSeed(seedDir / file, d->goods, "goodsId");
    d->indexSeed(seedDir / "salesman_person_elect.json", d->people, "id");
    d->indexSeed(seedDir / "warehouse_elect.json", d->warehouses, "id");
}

void ErpDocumentStore::setChanged(std::function<void()> changed) {
    d->changed = std::move(changed);
}

void ErpDocumentStore::setClock(const DevClock* clock) {
    std::lock_guard lock(d->mutex);
    d->clock = clock;
}

bool ErpDocumentStore::carriesNumber(const std::string& number) const {
    std::lock_guard lock(d->mutex);
    return d->carries(number);
}

std::uint64_t ErpDocumentStore::numbersLetGo() const {
    std::lock_guard lock(d->mutex);
    return d->indexed().numbersLetGo();
}

void ErpDocumentStore::setGoodsSource(std::function<Json(int64_t)> source) {
    d->goodsSource = std::move(source);
}

bool ErpDocumentStore::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.method == "POST" && req.path == "/api/business/customerCreditLimit/check") {
        // a customer made this run has no limit set and nothing owed: no check stops it
        const auto body = ErpDocJson::parse(req.body, nullptr, false);
        const auto customer = erpDocInteger(erpDocField(body, "customerId"));
        std::lock_guard lock(d->mutex);
        if (!customer || !d->find("customer", *customer)) return false;
        erpDocAnswer(res, nullptr);
        return true;
    }
    auto [kind, operation] = erpDocRoute(req.path);
    if (req.path == "/api/business/billRelation/relationList") kind = erpDocKindNamed("saleOrder");
    // receipts are answered by their own stand-in; the store only follows them (and tells their relations)
    if (!kind || (kind->name == std::string("receiptOrder") && operation != "relationList")) return false;
    bool changed = false;
    {
        std::lock_guard lock(d->mutex);
        if (req.method == "GET" && (operation == "crmAppGoodsInfo" || operation == "crmAppGoodsInfoV2")) {
            const auto id = erpDocInteger(ErpDocJson(req.get_param_value("goodsId")));
            const auto* doc = id ? d->find("goods", *id) : nullptr;
            if (!doc) return false;
            erpDocAnswer(res, Impl::goodsInfoOf(*doc));
            return true;
        }
        const bool billRelations = req.path == "/api/business/billRelation/relationList";
        if (req.method == "GET" && (billRelations || operation == "relationList")) {
            const auto* source = kind;
            if (billRelations)
                for (const auto& each : erpDocKinds())
                    if (req.get_param_value("type") == each.billType) source = &each;
            const auto id = erpDocInteger(ErpDocJson(req.get_param_value(billRelations ? "keyId" : "id")));
            const auto* doc = id && source ? d->find(source->name, *id) : nullptr;
            if (!doc) return false;
            ErpDocJson rows = ErpDocJson::array();
            for (const auto* other : d->related(*doc)) rows.push_back(Impl::relationRow(*other));
            erpDocAnswer(res, std::move(rows));
            return true;
        }
        if (req.method == "GET" && operation == "info") {
            const auto id = erpDocInteger(ErpDocJson(req.get_param_value("id")));
            const auto* doc = id ? d->find(kind->name, *id) : nullptr;
            if (!doc) return false;
            erpDocAnswer(res, doc->body);
            return true;
        }
        if (req.method != "POST") return false;
        const auto body = ErpDocJson::parse(req.body.empty() ? "null" : req.body, nullptr, false);
        if (std::find(kind->saves.begin(), kind->saves.end(), operation) != kind->saves.end()) {
            if (!erpDocWellFormed(body, *kind)) {
                erpDocRefuse(res, "The document is not well formed");
                return true;
            }
            const auto id = d->save(body, *kind);
            if (!id) return false;  // a document another stand-in keeps
            d->offsetInvoices();
            erpDocAnswer(res, kind->saveAnswersTrue ? ErpDocJson(true) : ErpDocJson(*id));
            changed = true;
        } else if (operation == "build") {
            const auto ids = erpDocIds(erpDocField(body, "id"));
            const auto* source = ids.empty() ? nullptr : d->find(kind->name, ids.front());
            if (!source) return false;
            erpDocAnswer(res, d->buildFrom(*source, erpDocText(body, "type")));
            return true;
        } else if (const auto acted = d->act(*kind, operation, body); acted.outcome == ErpDocActed::Moved) {
            erpDocAnswer(res, true);
            changed = true;
        } else if (acted.outcome == ErpDocActed::Malformed) {
            erpDocRefuse(res, acted.message);
        } else if (acted.outcome == ErpDocActed::Refused) {
            erpDocFail(res, acted.message);
        } else {
            return false;
        }
    }
    if (changed && d->changed) d->changed();
    return true;
}

void ErpDocumentStore::keepAnswered(const httplib::Request& req, const httplib::Response& res) {
    const bool goods = req.path == "/api/base/goods/save";
    const bool receipt = req.path.rfind("/api/business/receiptOrder/", 0) == 0;
    if ((!goods && !receipt) || res.status >= 300) return;
    const auto answer = ErpDocJson::parse(res.body, nullptr, false);
    auto body = ErpDocJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    if (erpDocText(answer, "code") != "1" || !body.is_object()) return;
    const std::string kind = goods ? "goods" : "receiptOrder";
    const auto operation = req.path.substr(req.path.rfind('/') + 1);
    {
        std::lock_guard lock(d->mutex);
        if (operation == "save") {
            const auto id = erpDocInteger(erpDocField(answer, "info"));
            if (!id) return;
            if (goods && d->goodsSource) {
                const auto record = d->goodsSource(*id);
                if (record.is_object()) body = record;
            }
            if (auto* kept = d->find(kind, *id)) {
                kept->body = body;
                d->indexAt(d->placeOf(*kept));
            } else {
                d->docs.push_back({kind, *id, body});
                d->indexAt(d->docs.size() - 1);
                d->created[kind].push_back(*id);
            }
            auto& form = d->find(kind, *id)->body["form"];
            if (receipt && (!form.contains("orderStatus") || form["orderStatus"].is_null()))
                form["orderStatus"] = 0;
        } else if (receipt) {
            // the receipt stand-in's actions: "type" 1 approves, else revokes
            ErpDocJson moved = body;
            if (operation == "examine")
                moved["changeStatus"] = erpDocInteger(erpDocField(body, "type")).value_or(0);
            if (d->act(*erpDocKindNamed(kind), operation, moved).outcome != ErpDocActed::Moved) return;
        }
        d->offsetInvoices();
    }
    if (d->changed) d->changed();
}

void ErpDocumentStore::amendAnswer(const httplib::Request& req, httplib::Response& res) const {
    if (req.method != "POST" || res.status >= 300) return;  // -1: not set yet, a 200
    const auto [kind, operation] = erpDocRoute(req.path);
    const bool listed =
        kind && std::find(kind->lists.begin(), kind->lists.end(), operation) != kind->lists.end();
    const bool statistics = req.path == "/api/datacenter/sales/getAppSalesOrderStat" ||
                            req.path == "/api/datacenter/sales/getAppSalesOverview" ||
                            req.path == "/api/business/saleOrder/statisticsForApp";
    if (!listed && !statistics) return;
    auto answer = ErpDocJson::parse(res.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("info")) return;
    auto& info = answer["info"];
    const auto body = ErpDocJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    std::lock_guard lock(d->mutex);
    if (statistics) {
        d->amendStatistics(req.path, info);
    } else {
        if (!info.is_object() || !info.contains("data") || !info["data"].is_array()) return;
        // the kept documents come first, a page of them beside the seed's page
        const auto [places, count] = d->listedPage(*kind, body);
        if (count == 0) return;
        ErpDocJson rows = ErpDocJson::array();
        for (const auto place : places) rows.push_back(Impl::rowOf(d->docs[place]));
        info["total"] = erpDocInteger(erpDocField(info, "total")).value_or(0) + int64_t(count);
        const auto keyword = Impl::keywordOf(body);
        // a search that finds kept documents keeps only the seed rows that hold its words too
        ErpDocJson seedRows = ErpDocJson::array();
        for (const auto& row : info["data"])
            if (keyword.empty() || erpDocLowered(row.dump()).find(keyword) != std::string::npos)
                seedRows.push_back(row);
        for (auto& row : seedRows) rows.push_back(std::move(row));
        info["data"] = std::move(rows);
    }
    res.set_content(answer.dump(-1, ' ', false, ErpDocJson::error_handler_t::replace), kErpDocJsonType);
}

ErpDocumentStore::Json ErpDocumentStore::nameOf(const std::string& what, int64_t id) const {
    std::lock_guard lock(d->mutex);
    if (what == "customer") return d->named(d->customers, "customer", id, "id");
    if (what == "goods") return d->named(d->goods, "goods", id, "goodsId");
    if (what == "person") return d->named(d->people, nullptr, id, "id");
    if (what == "warehouse") return d->named(d->warehouses, nullptr, id, "id");
    return Json();
}

std::vector<int64_t> ErpDocumentStore::createdIds(const std::string& kind) const {
    std::lock_guard lock(d->mutex);
    const auto it = d->created.find(kind);
    return it == d->created.end() ? std::vector<int64_t>{} : it->second;
}

ErpDocumentStore::Json ErpDocumentStore::state() const {
    std::lock_guard lock(d->mutex);
    Json documents = Json::array();
    for (const auto& doc : d->docs)
        documents.push_back({{"kind", doc.kind}, {"id", doc.id}, {"body", doc.body}});
    Json next = Json::object();
    for (const auto& [kind, id] : d->nextIds) next[kind] = id;
    Json created = Json::object();
    for (const auto& [kind, ids] : d->created) created[kind] = ids;
    return {
        {"documents", std::move(documents)}, {"nextIds", std::move(next)}, {"created", std::move(created)}};
}

void ErpDocumentStore::restore(const Json& state) {
    if (!state.is_object()) return;
    std::lock_guard lock(d->mutex);
    d->docs.clear();
    for (const auto& doc : erpDocField(state, "documents"))
        if (doc.is_object() && erpDocKindNamed(erpDocText(doc, "kind")))
            d->docs.push_back({erpDocText(doc, "kind"), erpDocInteger(erpDocField(doc, "id")).value_or(0),
                               erpDocField(doc, "body")});
    const auto nextIds = erpDocField(state, "nextIds");
    const auto created = erpDocField(state, "created");
    for (const auto& [kind, id] : nextIds.items())
        if (const auto next = erpDocInteger(id)) d->nextIds[kind] = *next;
    d->created.clear();
    for (const auto& [kind, ids] : created.items()) d->created[kind] = erpDocIds(ids);
    d->reindex();
}

}  // namespace devserver
