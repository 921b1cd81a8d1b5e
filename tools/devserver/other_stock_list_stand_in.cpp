/*
 * Answers the record and getTotalAmount requests for other inbound and outbound orders from rows
 * that load reads from seed files. serve picks the kind by path prefix, filters its rows with
 * otherStockKeeps, and then either sums the rows left or cuts one page from them. Both kinds share
 * this code and differ only in their OtherStockSide, which names the party keys. serve takes no
 * lock, so load has to be finished before requests are served.
 */
#include "tools/devserver/other_stock_list_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace devserver {

namespace {

using OtherStockJson = nlohmann::ordered_json;

constexpr const char* kOtherStockListJsonType = "application/json;charset=UTF-8";

std::string otherStockLowered(std::string text) {
    // std::tolower is undefined for negative values, so each byte goes in as unsigned char; in the
    // default C locale only ASCII letters change.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string otherStockText(const OtherStockJson& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string()
               ? object[key].get<std::string>()
               : std::string();
}

int64_t otherStockNumber(const OtherStockJson& object, const char* key, int64_t fallback) {
    return object.is_object() && object.contains(key) && object[key].is_number_integer()
               ? object[key].get<int64_t>()
               : fallback;
}

// Takes numbers and numeric text alike, so 12.5 and "12.50" both count as 12.5; missing or
// unreadable amounts count as 0, so one bad row does not stop a sum.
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

// An empty or non-list filter lets everything through. A filled one needs the holder's id in it,
// compared as JSON, so the number 5 does not match the text "5".
bool otherStockIdListed(const OtherStockJson& ids, const OtherStockJson& holder) {
    if (!ids.is_array() || ids.empty()) return true;
    if (!holder.is_object() || !holder.contains("id")) return false;
    return std::any_of(ids.begin(), ids.end(), [&](const OtherStockJson& id) { return id == holder["id"]; });
}

struct OtherStockSide {
    OtherStockJson rows = OtherStockJson::array();
    const char* partyKey;   // the body's list of party ids
    const char* partyData;  // the row's party object
};

// A row has to pass every filter the body sends; a filter of an unexpected type is ignored.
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
    // Times are compared as text, which follows time order only when both sides use one format
    // with the largest unit first. With a bound set, a row without a time drops out; a time equal
    // to the bound stays.
    if (!start.empty() && (time.empty() || time < start)) return false;
    if (!end.empty() && (time.empty() || time > end)) return false;
    // The keyword may sit anywhere in the document number or the party name; one hit is enough.
    const std::string keyword = otherStockLowered(otherStockText(body, "appKeyWord"));
    if (keyword.empty()) return true;
    const std::string number = otherStockLowered(otherStockText(row, "number"));
    const std::string name = otherStockLowered(otherStockText(party, "name"));
    return number.find(keyword) != std::string::npos || name.find(keyword) != std::string::npos;
}

void otherStockAnswer(httplib::Response& res, OtherStockJson info) {
    OtherStockJson answer = OtherStockJson::object();
    answer["code"] = "1";
    answer["message"] = "success";
    answer["info"] = std::move(info);
    res.set_content(answer.dump(), kOtherStockListJsonType);
}

}  // namespace

struct OtherStockListStandIn::Impl {
    OtherStockSide in{OtherStockJson::array(), "supplierId", "supplierData"};
    OtherStockSide out{OtherStockJson::array(), "customerId", "customerData"};
};

OtherStockListStandIn::OtherStockListStandIn() : d(std::make_unique<Impl>()) {}
OtherStockListStandIn::~OtherStockListStandIn() = default;

bool OtherStockListStandIn::load(const std::filesystem::path& seedDir) {
    const std::pair<const char*, OtherStockSide*> files[] = {{"other_inbound_order_record.json", &d->in},
                                                             {"other_outbound_order_record.json", &d->out}};
    for (const auto& [name, side] : files) {
        const auto bytes = readSeedBytes(seedDir / name);
        // A missing file leaves that kind with no rows; a malformed one ends the load at once, so
        // a bad inbound file also leaves the outbound one unread.
        if (!bytes) continue;
        const auto page = OtherStockJson::parse(*bytes, nullptr, false);
        if (!page.is_object() || !page.contains("data") || !page["data"].is_array()) return false;
        side->rows = page["data"];
    }
    return true;
}

bool OtherStockListStandIn::serve(const httplib::Request& req, httplib::Response& res) const {
    if (req.method != "POST") return false;
    const OtherStockSide* side = nullptr;
    std::string operation;
    for (const auto& [prefix, candidate] :
         {std::pair<std::string, const OtherStockSide*>{"/api/business/otherInboundOrder/", &d->in},
          std::pair<std::string, const OtherStockSide*>{"/api/business/otherOutboundOrder/", &d->out}})
        if (req.path.rfind(prefix, 0) == 0) {
            side = candidate;
            operation = req.path.substr(prefix.size());
        }
    if (!side || (operation != "record" && operation != "getTotalAmount")) return false;

    auto body = OtherStockJson::parse(req.body, nullptr, false);
    // A body that is not a JSON object sets no filters: all rows, first page, 20 a page.
    if (!body.is_object()) body = OtherStockJson::object();
    OtherStockJson kept = OtherStockJson::array();
    for (const auto& row : side->rows)
        if (otherStockKeeps(row, body, *side)) kept.push_back(row);

    if (operation == "getTotalAmount") {
        double total = 0;
        double cost = 0;
        for (const auto& row : kept) {
            total += otherStockAmount(row, "total");
            cost += otherStockAmount(row, "cost");
        }
        OtherStockJson info = OtherStockJson::object();
        info["total"] = otherStockMoney(total);
        // The local amount repeats the plain one; no exchange rate is applied.
        info["localTotal"] = otherStockMoney(total);
        info["cost"] = otherStockMoney(cost);
        info["localCost"] = otherStockMoney(cost);
        otherStockAnswer(res, std::move(info));
        return true;
    }
    const int64_t size = std::max<int64_t>(otherStockNumber(body, "size", 20), 1);
    const int64_t page = std::max<int64_t>(otherStockNumber(body, "page", 1), 1);
    const auto total = int64_t(kept.size());
    OtherStockJson data = OtherStockJson::array();
    // A page past the end starts at total and comes out empty; testing page - 1 against total /
    // size first keeps the product from overflowing. With 45 rows at 20 a page, page 3 starts at
    // 40 and holds 5, while page 4 has 3 > 2 and starts at 45.
    const int64_t first = page - 1 > total / size ? total : (page - 1) * size;
    for (int64_t i = first; i < total && i - first < size; ++i) data.push_back(kept[std::size_t(i)]);
    OtherStockJson info = OtherStockJson::object();
    info["total"] = total;
    info["size"] = size;
    info["current"] = page;
    // Rounds up: 45 rows at 20 give 64 / 20 = 3 pages, and no rows give 0.
    info["pages"] = (total + size - 1) / size;
    info["data"] = std::move(data);
    otherStockAnswer(res, std::move(info));
    return true;
}

}  // namespace devserver
