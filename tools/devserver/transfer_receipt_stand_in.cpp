/*
 * Answers requests under the transfersOrder path from orders held in memory. The load functions
 * fill two lists from seed files; serve() then parses a request, picks the operation by the rest
 * of the path and wraps the result in an envelope. Where it does not take a request, it returns
 * false and leaves the response untouched, so the caller can turn elsewhere. Listing and
 * statistics read one of the lists, while lookups by id cover both. One mutex guards the lists
 * during loads and requests.
 */
#include "tools/devserver/transfer_receipt_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

namespace {

using ReceiptJson = nlohmann::ordered_json;

constexpr const char* kReceiptPrefix = "/api/business/transfersOrder/";
constexpr const char* kReceiptJsonType = "application/json;charset=UTF-8";
// Statuses as statistics() counts them: 0 submitted, 1 approved, 2 in transit, 3 completed. ship()
// sets 2 and receive() sets 3.
constexpr int kReceiptCompleted = 3;

// Bytes that are not valid UTF-8 are replaced in the output; with the default handler dump() would
// throw on them.
std::string receiptEnvelope(const std::string& code, const std::string& message, ReceiptJson info) {
    ReceiptJson body = ReceiptJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return body.dump(-1, ' ', false, ReceiptJson::error_handler_t::replace);
}

// Ids and statuses may come as numbers or text, so 7 and "7" compare equal. Text that does not
// start with a number, or is out of range, makes stoll throw and gives the fallback.
int64_t receiptInteger(const ReceiptJson& value, int64_t fallback = 0) {
    if (value.is_number()) return value.get<int64_t>();
    if (value.is_string()) try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return fallback;
}

std::string receiptText(const ReceiptJson& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Quantities are kept in ten-thousandths, as the client does, so 2.5 + 0.5 sums exactly.
int64_t receiptUnits(const ReceiptJson& value) {
    // The cast cuts off, so half a unit is added away from zero first: 2.5 gives 25000.5 and then
    // 25000, -2.5 gives -25000.5 and then -25000.
    if (value.is_number())
        return static_cast<int64_t>(value.get<double>() * 10000 + (value.get<double>() < 0 ? -0.5 : 0.5));
    if (value.is_string()) try {
            return receiptUnits(ReceiptJson(std::stod(value.get<std::string>())));
        } catch (const std::exception&) {
        }
    return 0;
}

// Whole quantities become integers: 60000 units give 6, 25000 give 2.5.
ReceiptJson receiptNumber(int64_t units) {
    if (units % 10000 == 0) return units / 10000;
    return static_cast<double>(units) / 10000;
}

bool matchesCriteria(const ReceiptJson& order, const ReceiptJson& body) {
    // Only the first entry of the list counts, and it may match anywhere in the order's number.
    // Null, an empty list or an empty text sets no condition.
    const auto numbers = body.value("number", ReceiptJson::array());
    if (numbers.is_array() && !numbers.empty() && numbers[0].is_string() &&
        !numbers[0].get<std::string>().empty() &&
        receiptText(order, "number").find(numbers[0].get<std::string>()) == std::string::npos)
        return false;
    const auto examine = body.value("examine", ReceiptJson());
    // The -99 keeps an order without a readable status from matching a filter for 0.
    if (!examine.is_null() &&
        receiptInteger(order.value("examine", ReceiptJson()), -99) != receiptInteger(examine))
        return false;
    // "yyyy-MM-dd HH:mm:ss" texts compare in time order
    const auto time = receiptText(order, "timeStr");
    const auto start = receiptText(body, "startTime");
    const auto end = receiptText(body, "endTime");
    // Both bounds are inclusive. An order without a time has an empty text, which sorts before any
    // start time and so drops out once one is given.
    if (!start.empty() && time < start) return false;
    if (!end.empty() && time > end) return false;
    return true;
}

ReceiptJson orderHeader(const ReceiptJson& order) {
    auto header = order;
    header.erase("lines");
    header.erase("shippingAddress");
    return header;
}

}  // namespace

// Holds the state and the operations on it. None of these methods locks: the callers hold the
// mutex already, and as it is not recursive a method must not lock it again.
struct TransferReceiptStandIn::Impl {
    std::mutex mutex;
    ReceiptJson orders = ReceiptJson::array();
    ReceiptJson documents = ReceiptJson::array();

    // An id found in both lists names the one in orders. The pointer leads into the list, so it
    // must not be kept once orders are added or erased.
    ReceiptJson* find(int64_t id) {
        for (auto* list : {&orders, &documents})
            for (auto& order : *list)
                if (receiptInteger(order.value("id", ReceiptJson())) == id) return &order;
        return nullptr;
    }

    // The ids of the body's "id" list that name an order.
    std::vector<int64_t> knownIds(const ReceiptJson& body) {
        std::vector<int64_t> ids;
        // The fallback of -1 keeps an unreadable id from being looked up as 0, which is also what
        // an order without an id reads as.
        for (const auto& id : body.value("id", ReceiptJson::array()))
            if (find(receiptInteger(id, -1))) ids.push_back(receiptInteger(id));
        return ids;
    }

    // Serves submit and examine alike: changeStatus is stored as sent, or 0 if it is absent.
    void changeStatus(const ReceiptJson& body) {
        for (const auto id : knownIds(body))
            (*find(id))["examine"] = body.value("changeStatus", ReceiptJson(0));
    }

    void destroy(const ReceiptJson& body) {
        for (const auto id : knownIds(body))
            for (auto* list : {&orders, &documents})
                for (auto it = list->begin(); it != list->end(); ++it)
                    if (receiptInteger(it->value("id", ReceiptJson())) == id) {
                        // Erasing makes the iterator invalid, so the scan of this list has to end
                        // here; the other list is still searched.
                        list->erase(it);
                        break;
                    }
    }

    // The order must exist, which serve() makes sure of beforehand. Zero quantities are looked for
    // before anything is written, so when the question goes back the order is unchanged and the
    // client can send it again with ignoreZeroQuantityGoods true.
    void ship(const ReceiptJson& body, std::string& code, std::string& message) {
        auto* order =
            find(receiptInteger(body.value("form", ReceiptJson::object()).value("id", ReceiptJson())));
        const auto sent = body.value("info", ReceiptJson::array());
        const bool ignoreZero = body.value("ignoreZeroQuantityGoods", ReceiptJson(false)).is_boolean() &&
                                body["ignoreZeroQuantityGoods"].get<bool>();
        bool zeroLine = false;
        for (const auto& line : sent)
            zeroLine = zeroLine || receiptUnits(line.value("outWarehouseNums", ReceiptJson(0))) == 0;
        if (zeroLine && !ignoreZero) {
            code = "400006071";
            message = "Some products have a shipped quantity of 0. Ship the others?";
            return;
        }
        // Lines are matched by id; a stored line that was not sent keeps its values.
        for (const auto& line : sent)
            for (auto& stored : (*order)["lines"])
                if (receiptInteger(stored.value("id", ReceiptJson())) ==
                    receiptInteger(line.value("id", ReceiptJson()))) {
                    stored["outWarehouseNums"] = line.value("outWarehouseNums", ReceiptJson(0));
                    stored["outSerial"] = line.value("serial", ReceiptJson::array());
                }
        (*order)["examine"] = 2;
    }

    ReceiptJson page(const ReceiptJson& body) const {
        const int64_t size = std::max<int64_t>(1, receiptInteger(body.value("size", ReceiptJson()), 20));
        const int64_t current = std::max<int64_t>(1, receiptInteger(body.value("page", ReceiptJson()), 1));
        ReceiptJson matching = ReceiptJson::array();
        for (const auto& order : orders)
            if (matchesCriteria(order, body)) matching.push_back(orderHeader(order));
        const auto total = static_cast<int64_t>(matching.size());
        ReceiptJson data = ReceiptJson::array();
        // With 45 matches, size 20 and page 3 this copies rows 40 to 44, and pages is (45 + 19) /
        // 20 = 3. A page past the end gives an empty list.
        for (int64_t i = (current - 1) * size; i < std::min(total, current * size); ++i)
            data.push_back(matching[i]);
        return {{"total", total},
                {"size", size},
                {"current", current},
                {"pages", (total + size - 1) / size},
                {"data", data}};
    }

    ReceiptJson statistics() const {
        int64_t counts[5] = {};
        for (const auto& order : orders) {
            const auto code = receiptInteger(order.value("examine", ReceiptJson()), -1);
            // An order with another status, or none, is left out of these counts but still adds to
            // totalOrders.
            if (code >= 0 && code < 4) ++counts[code];
        }
        return {{"totalOrders", static_cast<int64_t>(orders.size())},
                {"submittedCount", counts[0]},
                {"approvedCount", counts[1]},
                {"inTransitCount", counts[2]},
                {"completedCount", counts[3]}};
    }

    ReceiptJson info(int64_t id, std::string& code, std::string& message) {
        const auto* order = find(id);
        if (!order) {
            code = "0";
            message = "Transfer order not found";
            return {};
        }
        return {{"form", orderHeader(*order)},
                {"info", order->value("lines", ReceiptJson::array())},
                {"shippingAddress", order->value("shippingAddress", ReceiptJson())}};
    }

    // Accepts only an order in transit. Success sets it to completed, so the same receipt sent
    // again is refused and cannot overwrite the counts.
    void receive(const ReceiptJson& body, std::string& code, std::string& message) {
        const auto form = body.value("form", ReceiptJson::object());
        auto* order = find(receiptInteger(form.value("id", ReceiptJson())));
        if (!order || receiptInteger(order->value("examine", ReceiptJson()), -1) != 2) {
            code = "0";
            message = "The transfer order is not in transit";
            return;
        }
        int64_t receivedUnits = 0;
        auto& lines = (*order)["lines"];
        for (const auto& sent : body.value("info", ReceiptJson::array())) {
            for (auto& line : lines) {
                if (receiptInteger(line.value("id", ReceiptJson())) !=
                    receiptInteger(sent.value("id", ReceiptJson())))
                    continue;
                line["receiptNums"] = sent.value("receiptNums", ReceiptJson(0));
                line["receiptSerial"] = sent.value("serial", ReceiptJson::array());
            }
        }
        // Adds up the stored lines, not just those sent. Lines of 2.5 and 0.5 add as 25000 + 5000
        // units and give 3.
        for (const auto& line : lines)
            receivedUnits += receiptUnits(line.value("receiptNums", ReceiptJson(0)));
        (*order)["examine"] = kReceiptCompleted;
        (*order)["receivedSkuTotalCount"] = receiptNumber(receivedUnits);
        (*order)["receivedName"] = "Dev Cashier";
        (*order)["receivedTimeStr"] = "2026-12-19 12:00:00";
        if (form.contains("data")) (*order)["receivedData"] = form["data"];
    }
};

TransferReceiptStandIn::TransferReceiptStandIn() : d(std::make_unique<Impl>()) {}
TransferReceiptStandIn::~TransferReceiptStandIn() = default;

bool TransferReceiptStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    // Nothing to read counts as success and leaves the orders as they are; false means that the
    // content is not a JSON object with a list of orders.
    if (!in) return true;
    const auto seed = ReceiptJson::parse(*in, nullptr, false);
    if (!seed.is_object() || !seed.value("orders", ReceiptJson()).is_array()) return false;
    std::lock_guard lock(d->mutex);
    d->orders = seed["orders"];
    return true;
}

bool TransferReceiptStandIn::loadDocuments(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    const auto seed = ReceiptJson::parse(*in, nullptr, false);
    if (!seed.is_object() || !seed.value("orders", ReceiptJson()).is_array()) return false;
    std::lock_guard lock(d->mutex);
    // Adds to the list where load() replaces its own, so documents from several files can be held
    // together.
    for (auto& order : seed["orders"]) d->documents.push_back(std::move(order));
    return true;
}

bool TransferReceiptStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.path.rfind(kReceiptPrefix, 0) != 0) return false;
    const auto name = req.path.substr(std::string(kReceiptPrefix).size());
    std::string code = "1";
    std::string message = "success";
    ReceiptJson info;
    // An empty body counts as {}. One that is not JSON becomes a discarded value, which the
    // is_object() checks below turn away; recordAPP lists without criteria instead.
    const auto body = ReceiptJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    {
        std::lock_guard lock(d->mutex);
        if (name == "recordAPP") {
            info = d->page(body.is_object() ? body : ReceiptJson::object());
        } else if (name == "getTransferOrderStatistics") {
            info = d->statistics();
        } else if (name == "info" && d->find(receiptInteger(ReceiptJson(req.get_param_value("id")), -1))) {
            info = d->info(receiptInteger(ReceiptJson(req.get_param_value("id")), -1), code, message);
        } else if ((name == "submit" || name == "examine") && body.is_object() &&
                   !d->knownIds(body).empty()) {
            d->changeStatus(body);
            info = true;
        } else if (name == "destroy" && body.is_object() && !d->knownIds(body).empty()) {
            d->destroy(body);
            info = 1;
        } else if (name == "outWarehouse" && body.is_object() &&
                   d->find(receiptInteger(
                       body.value("form", ReceiptJson::object()).value("id", ReceiptJson())))) {
            d->ship(body, code, message);
            if (code == "1") info = 1;
        } else if (name == "save" && body.is_object() && body.contains("form") && body["form"].is_object() &&
                   body["form"].value("id", ReceiptJson()).is_number_integer()) {
            // an edit of a seed transfer answers its id (new ones are kept by erp_document_store.h)
            info = body["form"]["id"];
        } else if (name == "received" && body.is_object() &&
                   d->find(receiptInteger(
                       body.value("form", ReceiptJson::object()).value("id", ReceiptJson())))) {
            d->receive(body, code, message);
        } else {
            return false;
        }
    }
    // info holds copies of the orders' data, so the text can be built after the lock is released.
    res.set_content(receiptEnvelope(code, message, std::move(info)), kReceiptJsonType);
    return true;
}

}  // namespace devserver
