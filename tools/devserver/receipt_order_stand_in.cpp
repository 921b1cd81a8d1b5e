#include "tools/devserver/receipt_order_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>

namespace devserver {

namespace {

using ReceiptOrderJson = nlohmann::ordered_json;

constexpr const char* kReceiptOrderRecordPath = "/api/business/receiptOrder/record";
constexpr int64_t kReceiptOrderPageSize = 30;

int64_t receiptOrderInteger(const ReceiptOrderJson& value, int64_t fallback) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return fallback;
}

std::string receiptOrderLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string receiptOrderText(const ReceiptOrderJson& object, const char* key) {
    if (!object.is_object()) return {};
    const auto value = object.value(key, ReceiptOrderJson());
    return value.is_string() ? value.get<std::string>() : std::string();
}

bool receiptOrderHasKeyword(const ReceiptOrderJson& receipt, const std::string& keyword) {
    if (keyword.empty()) return true;
    const std::string wanted = receiptOrderLower(keyword);
    for (const std::string& text :
         {receiptOrderText(receipt, "number"),
          receiptOrderText(receipt.value("customerData", ReceiptOrderJson()), "name"),
          receiptOrderText(receipt.value("storeDateDTO", ReceiptOrderJson()), "storeName")})
        if (receiptOrderLower(text).find(wanted) != std::string::npos) return true;
    return false;
}

// A list key narrows only when it holds values; null or empty lets every receipt through.
bool receiptOrderInList(const ReceiptOrderJson& body, const char* key, const ReceiptOrderJson& value) {
    const auto list = body.value(key, ReceiptOrderJson());
    if (!list.is_array() || list.empty()) return true;
    const int64_t wanted = receiptOrderInteger(value, -1);
    return std::any_of(list.begin(), list.end(),
                       [&](const ReceiptOrderJson& item) { return receiptOrderInteger(item, -2) == wanted; });
}

bool receiptOrderMatches(const ReceiptOrderJson& receipt, const ReceiptOrderJson& body) {
    if (!receiptOrderHasKeyword(receipt, receiptOrderText(body, "appKeyWord"))) return false;
    if (!receiptOrderInList(body, "orderStatusList", receipt.value("orderStatus", ReceiptOrderJson())))
        return false;
    if (!receiptOrderInList(body, "customerId", receipt.value("customerId", ReceiptOrderJson())))
        return false;
    if (!receiptOrderInList(body, "retailerId", receipt.value("retailerId", ReceiptOrderJson())))
        return false;
    for (const char* key : {"customerType", "nucleus"}) {
        const auto wanted = body.value(key, ReceiptOrderJson());
        if (!wanted.is_null() && receiptOrderInteger(wanted, -1) !=
                                     receiptOrderInteger(receipt.value(key, ReceiptOrderJson()), -2))
            return false;
    }
    return true;
}

}  // namespace

struct ReceiptOrderStandIn::Impl {
    mutable std::mutex mutex;
    ReceiptOrderJson receipts = ReceiptOrderJson::array();

    ReceiptOrderJson page(const ReceiptOrderJson& body) const {
        ReceiptOrderJson matched = ReceiptOrderJson::array();
        for (const auto& receipt : receipts)
            if (receiptOrderMatches(receipt, body)) matched.push_back(receipt);
        const int64_t number =
            std::max<int64_t>(1, receiptOrderInteger(body.value("page", ReceiptOrderJson()), 1));
        const int64_t size = std::max<int64_t>(
            1, receiptOrderInteger(body.value("size", ReceiptOrderJson()), kReceiptOrderPageSize));
        const int64_t total = int64_t(matched.size());
        ReceiptOrderJson data = ReceiptOrderJson::array();
        for (int64_t i = (number - 1) * size; i < std::min(total, number * size); ++i)
            data.push_back(matched[std::size_t(i)]);
        ReceiptOrderJson answer = ReceiptOrderJson::object();
        answer["total"] = total;
        answer["size"] = size;
        answer["current"] = number;
        answer["pages"] = (total + size - 1) / size;
        answer["data"] = std::move(data);
        return answer;
    }
};

ReceiptOrderStandIn::ReceiptOrderStandIn() : d(std::make_unique<Impl>()) {}

ReceiptOrderStandIn::~ReceiptOrderStandIn() = default;

bool ReceiptOrderStandIn::load(const std::filesystem::path& recordFile) {
    const auto in = readSeedBytes(recordFile);
    if (!in) return true;
    const auto seed = ReceiptOrderJson::parse(*in, nullptr, false);
    if (!seed.is_object() || !seed.value("data", ReceiptOrderJson()).is_array()) return false;
    std::lock_guard lock(d->mutex);
    d->receipts = seed["data"];
    return true;
}

bool ReceiptOrderStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.method != "POST" || req.path != kReceiptOrderRecordPath) return false;
    const auto body = ReceiptOrderJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    ReceiptOrderJson envelope = ReceiptOrderJson::object();
    envelope["code"] = "1";
    envelope["message"] = "success";
    {
        std::lock_guard lock(d->mutex);
        envelope["info"] = d->page(body.is_object() ? body : ReceiptOrderJson::object());
    }
    res.set_content(envelope.dump(-1, ' ', false, ReceiptOrderJson::error_handler_t::replace),
                    "application/json;charset=UTF-8");
    return true;
}

}  // namespace devserver
