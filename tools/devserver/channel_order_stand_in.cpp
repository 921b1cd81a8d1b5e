/*
 * Answers detail, list and verification requests for channel orders from one map of order details
 * keyed by id. The constructor fills the map with generated orders, and load then writes seed
 * details over them, so it has to run after construction and its entries win. List rows are not
 * stored: pageList derives them from the details on each request, so a verification shows in the
 * next list. serve holds the mutex while it reads or changes the map.
 */
#include "tools/devserver/channel_order_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

namespace {

using ChannelJson = nlohmann::ordered_json;

constexpr const char* kChannelPrefix = "/api/business/saleOrderChannel/";
constexpr const char* kChannelDetailPrefix = "detail/";
constexpr const char* kChannelJsonType = "application/json;charset=UTF-8";
constexpr const char* kChannelInternalHeader = "X-Internal-Call";
constexpr int kChannelOrderCount = 45;
constexpr int64_t kChannelFirstId = 9001;
// The status that verify sets, and the one for which generated orders carry verification data.
constexpr int64_t kChannelCompleted = 3;

// Invalid UTF-8 in stored or echoed text is replaced; dump would throw on it by default.
std::string channelEnvelope(const std::string& code, const std::string& message, ChannelJson info) {
    ChannelJson body = ChannelJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return body.dump(-1, ' ', false, ChannelJson::error_handler_t::replace);
}

// Text is read up to its first non-digit, so "12abc" gives 12. The fallback is for text without a
// leading number, numbers out of range, fractions and other types.
int64_t channelInteger(const ChannelJson& value, int64_t fallback = 0) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return fallback;
}

// Keeps the last two digits: 7 gives "07" and 105 gives "05".
std::string channelTwoDigits(int64_t n) {
    const auto text = std::to_string(n % 100);
    return text.size() < 2 ? "0" + text : text;
}

// A generated order: statuses cycle 1, 2, 3; amounts carry cents.
ChannelJson channelGeneratedDetail(int64_t id) {
    // Id 9001 gives n = 0, status 1 and amount "100.05"; id 9003 gives n = 2, status 3 and amount
    // "114.31". The same id yields the same order on each start.
    const int64_t n = id - kChannelFirstId;
    const int64_t status = n % 3 + 1;
    const std::string amount = std::to_string(100 + n * 7) + "." + channelTwoDigits(n * 13 + 5);
    ChannelJson info = ChannelJson::object();
    info["id"] = id;
    // n % 28 + 1 keeps the day between 1 and 28, valid in each month. n also serves as the minute,
    // which works while there are at most 60 generated orders.
    info["time"] = "2024-05-" + channelTwoDigits(n % 28 + 1) + " 10:" + channelTwoDigits(n) + ":00";
    info["number"] = "SOC2405" + std::to_string(1000 + n);
    info["externalNo"] = "EXT-" + std::to_string(70000 + n);
    info["total"] = amount;
    info["actual"] = amount;
    info["orderStatus"] = status;
    info["data"] = "";
    info["delivery"] = "2024-06-" + channelTwoDigits(n % 28 + 1) + " 00:00:00";
    // This is the code verify compares with: order 9001 is completed with "V0".
    info["verifyCode"] = "V" + std::to_string(n);
    info["verificationTime"] = status == kChannelCompleted ? "2024-06-01 12:00:00" : "";
    info["verifyUserName"] = status == kChannelCompleted ? "Store Cashier" : "";
    ChannelJson client = ChannelJson::object();
    client["customerName"] = "Channel Customer " + std::to_string(n + 1);
    client["contactPhone"] = "0700" + std::to_string(100000 + n);
    client["cardId"] = "";
    client["detailAddress"] = "";
    client["city"] = "Nairobi";
    client["province"] = "";
    ChannelJson line = ChannelJson::object();
    // Order 9001 gets line id 90011. A verification names its lines by this id.
    line["id"] = id * 10 + 1;
    line["goodId"] = 1;
    line["goodSpecificsInfoId"] = 1;
    line["skuCode"] = "SKU-CH-" + std::to_string(n);
    line["goodsName"] = "Channel Goods";
    line["specName"] = "Default";
    line["nums"] = 1;
    line["price"] = amount;
    line["priceIncludingTax"] = amount;
    line["goodTaxAmount"] = "0";
    line["goodTaxRate"] = "0";
    line["excludingTaxAmount"] = amount;
    line["money"] = amount;
    line["quantity"] = 1;
    line["unitName"] = "pcs";
    line["verificationNums"] = status == kChannelCompleted ? 1 : 0;
    line["serial"] = ChannelJson::array();
    line["goodsData"] = ChannelJson{{"serialGoodStatus", false}};
    return ChannelJson{{"id", id},
                       {"orderInfo", std::move(info)},
                       {"clientInfo", std::move(client)},
                       {"productDetails", ChannelJson::array({std::move(line)})}};
}

std::string channelStatusName(int64_t status) {
    switch (status) {
        case 1:
            return "Pending Verification";
        case 2:
            return "Voided";
        case 3:
            return "Completed";
        default:
            return "";
    }
}

// The outside shop an order came from, by turns.
std::string channelSourceName(int64_t id) {
    static const char* const names[] = {"Online Shop", "Mobile App", "Marketplace"};
    // Adding 3 before the second remainder keeps the index in range for negative ids: -1 gives 2,
    // not -1.
    return names[(id % 3 + 3) % 3];
}

// The list row of a detail.
ChannelJson channelRecordOf(const ChannelJson& detail) {
    // The detail is const, and operator[] on a const object requires the key to exist, so a stored
    // detail needs "id", "orderInfo" and "clientInfo" to be listed.
    const auto& info = detail["orderInfo"];
    const auto& client = detail["clientInfo"];
    ChannelJson record = ChannelJson::object();
    record["id"] = detail["id"];
    for (const char* key : {"time", "delivery", "number", "externalNo", "orderStatus"})
        record[key] = info.value(key, ChannelJson());
    // amounts are numbers in the list
    for (const char* key : {"total", "actual"}) {
        const auto text = info.value(key, std::string("0"));
        // Parsing the text as JSON turns "114.31" into the number 114.31; an empty text counts as
        // 0. Both amounts have to be held as text in the detail, because value() with a string
        // default throws on another type.
        record[key] = ChannelJson::parse(text.empty() ? "0" : text, nullptr, false);
    }
    record["contactName"] = client.value("customerName", "");
    record["contactPhone"] = client.value("contactPhone", "");
    record["customerName"] = client.value("customerName", "");
    const auto status = channelInteger(record["orderStatus"]);
    record["orderStatusName"] = channelStatusName(status);
    record["operation"] = 0;
    record["source"] = info.value("source", ChannelJson(1));
    record["sourceName"] =
        channelSourceName(detail["id"].is_number_integer() ? detail["id"].get<int64_t>() : 0);
    record["examine"] = false;
    record["customerId"] = 0;
    record["isCompleted"] = status == kChannelCompleted;
    return record;
}

std::string channelBodyText(const ChannelJson& body, const char* key) {
    if (!body.is_object() || !body.contains(key) || !body[key].is_string()) return {};
    return body[key].get<std::string>();
}

bool channelRecordMatches(const ChannelJson& record, const ChannelJson& body) {
    // The status filters just when it is an integer; null or text leaves the orders of all
    // statuses in.
    if (body.contains("orderStatus") && body["orderStatus"].is_number_integer() &&
        body["orderStatus"].get<int64_t>() != channelInteger(record["orderStatus"]))
        return false;
    // These filters combine: each non-empty one must be contained in its field, with upper and
    // lower case told apart. Empty or non-text values are skipped.
    for (const char* key : {"number", "externalNo", "contactName", "contactPhone"}) {
        const auto wanted = channelBodyText(body, key);
        if (wanted.empty()) continue;
        if (record.value(key, std::string()).find(wanted) == std::string::npos) return false;
    }
    // the narrow list's one search text: any of the four texts
    if (const auto query = channelBodyText(body, "appQuery"); !query.empty()) {
        bool found = false;
        for (const char* key : {"number", "externalNo", "contactName", "contactPhone"})
            found = found || record.value(key, std::string()).find(query) != std::string::npos;
        if (!found) return false;
    }
    const auto start = channelBodyText(body, "startDate");
    const auto end = channelBodyText(body, "endDate");
    // Times are compared as text, which follows the calendar because the "2024-05-03 10:02:00"
    // form has a fixed width. Both bounds are inclusive, and a bound needs the same form to
    // compare to the second.
    const auto time = record.value("time", std::string());
    if (!start.empty() && time < start) return false;
    if (!end.empty() && time > end) return false;
    return true;
}

}  // namespace

struct ChannelOrderStandIn::Impl {
    std::mutex mutex;
    // The order of the keys matters: pageList walks the map backwards to put the highest ids
    // first.
    std::map<int64_t, ChannelJson> details;  // by id, written over generated

    // An unknown id gives null, which serve still sends as a success.
    ChannelJson detailAnswer(int64_t id) const {
        const auto found = details.find(id);
        return found == details.end() ? ChannelJson() : found->second;
    }

    ChannelJson pageList(const ChannelJson& body) const {
        std::vector<ChannelJson> rows;
        for (auto it = details.rbegin(); it != details.rend(); ++it)
            if (auto record = channelRecordOf(it->second); channelRecordMatches(record, body))
                rows.push_back(std::move(record));
        // Size and page are raised to at least 1, which also keeps the division for "pages" below
        // from dividing by zero.
        const int64_t size = std::max<int64_t>(1, channelInteger(body.value("size", ChannelJson(20)), 20));
        const int64_t page = std::max<int64_t>(1, channelInteger(body.value("page", ChannelJson(1)), 1));
        const auto total = static_cast<int64_t>(rows.size());
        ChannelJson list = ChannelJson::array();
        // With 45 matches and size 20, page 3 covers indexes 40 to 44 and "pages" is (45 + 19) /
        // 20 = 3. Page 4 would start at 60, so its list is empty while "total" stays 45.
        for (int64_t i = (page - 1) * size; i < std::min(total, page * size); ++i) list.push_back(rows[i]);
        return ChannelJson{{"data", std::move(list)},
                           {"total", total},
                           {"size", size},
                           {"current", page},
                           {"pages", (total + size - 1) / size}};
    }

    // Empty when verified, else the refusal's message.
    std::string verify(const ChannelJson& body) {
        const auto found = details.find(channelInteger(body.value("saleOrderId", ChannelJson())));
        if (found == details.end()) return "Order not found";
        auto& info = found->second["orderInfo"];
        // Only status 1 can be verified. Since success sets status 3, a repeated call is refused
        // and its counts are not added twice.
        if (channelInteger(info["orderStatus"]) != 1) return "Order is not pending verification";
        // JSON values of different types are unequal, so a code stored as text does not match the
        // same digits sent as a number.
        if (!body.contains("deliveryCode") || body["deliveryCode"] != info.value("verifyCode", ChannelJson()))
            return "Incorrect verification code";
        const auto& sent = body.value("info", ChannelJson::array());
        for (auto& line : found->second["productDetails"]) {
            for (const auto& verified : sent) {
                // Line ids are compared as JSON values too: 90011 matches, "90011" does not. Sent
                // entries that match no line are ignored.
                if (!verified.is_object() || verified.value("id", ChannelJson()) != line["id"]) continue;
                // Counts add to what the line already has: 0 stored and 1 sent gives 1. Sent
                // serials are likewise appended to those present.
                line["verificationNums"] =
                    channelInteger(line["verificationNums"]) + channelInteger(verified["verificationNums"]);
                if (verified.contains("serial") && verified["serial"].is_array()) {
                    // operator[] creates a null for a line without "serial", so it is made an
                    // array before anything is appended.
                    if (!line["serial"].is_array()) line["serial"] = ChannelJson::array();
                    for (const auto& serial : verified["serial"]) line["serial"].push_back(serial);
                }
            }
        }
        info["orderStatus"] = kChannelCompleted;
        // A fixed time rather than the clock, so the answer after a verification is predictable.
        info["verificationTime"] = "2024-06-02 09:30:00";
        info["verifyUserName"] = "Store Cashier";
        info["data"] = body.value("note", ChannelJson(""));
        return {};
    }
};

ChannelOrderStandIn::ChannelOrderStandIn() : d(std::make_unique<Impl>()) {
    // Fills ids 9001 to 9045.
    for (int64_t id = kChannelFirstId; id < kChannelFirstId + kChannelOrderCount; ++id)
        d->details[id] = channelGeneratedDetail(id);
}

ChannelOrderStandIn::~ChannelOrderStandIn() = default;

bool ChannelOrderStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    const auto seed = ChannelJson::parse(*in, nullptr, false);
    if (!seed.is_array()) return false;
    std::lock_guard lock(d->mutex);
    // A seed detail replaces the generated order of its id as a whole, without merging fields. An
    // id outside the generated range adds an order to the list.
    for (const auto& detail : seed)
        if (detail.is_object()) d->details[channelInteger(detail.value("id", ChannelJson()))] = detail;
    return true;
}

bool ChannelOrderStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.path.rfind(kChannelPrefix, 0) != 0) return false;
    const auto name = req.path.substr(std::string(kChannelPrefix).size());
    // Checked before the name and the method, so without the header even an unknown name under the
    // prefix is answered with 403 instead of being passed on.
    if (!req.has_header(kChannelInternalHeader)) {
        res.status = 403;
        res.set_content(channelEnvelope("403", "Internal call required", ChannelJson()), kChannelJsonType);
        return true;
    }
    const auto body = ChannelJson::parse(req.body, nullptr, false);
    // Held until the answer is built, since verify works on references into the map.
    std::lock_guard lock(d->mutex);
    if (req.method == "GET" && name.rfind(kChannelDetailPrefix, 0) == 0) {
        const auto id =
            channelInteger(ChannelJson(name.substr(std::string(kChannelDetailPrefix).size())), -1);
        res.set_content(channelEnvelope("1", "success", d->detailAnswer(id)), kChannelJsonType);
        return true;
    }
    if (req.method == "POST" && name == "verifyAndBuildOutbound") {
        const auto refusal = d->verify(body);
        // A refusal is told by code "0" and its message in the envelope; the HTTP status is not
        // set here.
        res.set_content(refusal.empty() ? channelEnvelope("1", "success", true)
                                        : channelEnvelope("0", refusal, ChannelJson()),
                        kChannelJsonType);
        return true;
    }
    if (req.method == "POST" && name == "pageList") {
        res.set_content(
            channelEnvelope("1", "success", d->pageList(body.is_object() ? body : ChannelJson::object())),
            kChannelJsonType);
        return true;
    }
    return false;
}

}  // namespace devserver
