#include "tools/devserver/refund_ledger_stand_in.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace devserver {

namespace {

using RefundJson = nlohmann::ordered_json;

constexpr const char* kRefundSavePath = "/api/pos/posOrder/return/save";
constexpr const char* kRefundRecordPath = "/api/pos/posOrder/return/record";
constexpr int64_t kFirstSavedRefundId = 71001;

std::string refundLedgerText(const RefundJson& form, const char* key) {
    return form.contains(key) && form[key].is_string() ? form[key].get<std::string>() : std::string();
}

// "yyyy-MM-dd" of the refund's date, the time of day of its creation.
std::string refundLedgerTime(const RefundJson& form) {
    std::string day = refundLedgerText(form, "time");
    const std::string created = refundLedgerText(form, "gmtCreate");
    if (day.empty()) return created;
    if (day.find(' ') != std::string::npos) return day;
    const auto blank = created.find(' ');
    return day + (blank == std::string::npos ? std::string(" 00:00:00") : created.substr(blank));
}

RefundJson refundLedgerRow(const RefundJson& body, int64_t id) {
    const RefundJson& form = body["form"];
    const std::string time = refundLedgerTime(form);
    RefundJson row = {{"id", id},
                      {"number", "PR-DEV-" + std::to_string(id)},
                      {"timeStr", time},
                      {"gmtCreate", time},
                      {"gmtCreateSecStr", time},
                      {"orderType", 1},
                      {"orderStatus", 2},
                      {"paymentStatus", 2},
                      {"refundStatus", 2}};
    for (const char* key : {"actual", "actualRefundAmount", "returnTotal", "refundType"})
        if (form.contains(key) && !form[key].is_null()) row[key] = form[key];
    if (form.contains("customer") && form["customer"].is_object()) {
        const std::string name = refundLedgerText(form["customer"], "name");
        if (!name.empty()) row["customerName"] = name;
    }
    row["relationDTO"] = {{"number", refundLedgerText(form, "number")}};
    if (form.contains("subNumber") && form["subNumber"].is_string())
        row["relationDTO"]["subNumber"] = form["subNumber"];
    if (body.contains("settlementList") && body["settlementList"].is_array())
        row["settlementList"] = body["settlementList"];
    return row;
}

}  // namespace

struct RefundLedgerStandIn::Impl {
    mutable std::mutex mutex;
    std::vector<RefundJson> rows;  // oldest first
};

RefundLedgerStandIn::RefundLedgerStandIn() : d(std::make_unique<Impl>()) {}
RefundLedgerStandIn::~RefundLedgerStandIn() = default;

void RefundLedgerStandIn::record(const httplib::Request& req) {
    if (req.path != kRefundSavePath || req.method != "POST") return;
    recordBody(req.body);
}

void RefundLedgerStandIn::recordBody(const std::string& text) {
    const auto body = RefundJson::parse(text, nullptr, false);
    if (!body.is_object() || !body.contains("form") || !body["form"].is_object()) return;
    std::lock_guard lock(d->mutex);
    d->rows.push_back(refundLedgerRow(body, kFirstSavedRefundId + int64_t(d->rows.size())));
}

void RefundLedgerStandIn::amend(const httplib::Request& req, RefundJson& info) const {
    if (req.path != kRefundRecordPath || !info.is_object()) return;
    const auto query = RefundJson::parse(req.body, nullptr, false);
    const bool firstPage = !query.is_object() || !query.contains("page") || query["page"] == 1;
    std::lock_guard lock(d->mutex);
    if (d->rows.empty()) return;
    if (info.contains("total") && info["total"].is_number_integer())
        info["total"] = info["total"].get<int64_t>() + int64_t(d->rows.size());
    if (!firstPage) return;
    RefundJson data = RefundJson::array();
    for (auto row = d->rows.rbegin(); row != d->rows.rend(); ++row) data.push_back(*row);
    if (info.contains("data") && info["data"].is_array())
        for (const auto& seeded : info["data"]) data.push_back(seeded);
    info["data"] = std::move(data);
}

}  // namespace devserver
