/*
 * Answers balance queries and settlements from one map of member summaries kept behind a mutex.
 * load fills the map from the seed list; serve then reads a summary or moves an amount in it from
 * due to paid, and amend copies the current due into another route's answer, so a settlement shows
 * up there as well. Amounts come and go as texts but are computed in whole hundredths. load takes
 * no lock, so it has to finish before requests reach serve or amend.
 */
#include "tools/devserver/member_balance_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

namespace {

using BalanceJson = nlohmann::ordered_json;

constexpr const char* kBalanceSummaryPath = "/api/business/posSaleOrder/memberBalanceDueSummary";
constexpr const char* kBalanceSettlePath = "/api/business/posSaleOrder/batchSettleBalanceDue";
constexpr const char* kBalancePointAccountsPath = "/api/user/pointAccount/batchGetByPosMemberIds";
constexpr const char* kBalanceJsonType = "application/json;charset=UTF-8";

// Bytes that are not UTF-8 are replaced while the answer is written; dump's default handler would
// throw on them.
std::string balanceEnvelope(const std::string& code, const std::string& message, BalanceJson info) {
    BalanceJson body = BalanceJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return body.dump(-1, ' ', false, BalanceJson::error_handler_t::replace);
}

// "120.50" as 12050 hundredths; a text that is no amount reads as none.
std::optional<int64_t> balanceCents(const std::string& text) {
    // Without a point, find gives npos and the entire text is the whole part. "12." reads as 1200,
    // while ".5", "-5" and "1.234" give none.
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (whole.empty() || fraction.size() > 2 ||
        !std::all_of(whole.begin(), whole.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        !std::all_of(fraction.begin(), fraction.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // A single decimal counts tenths, so it is padded on the right: "12.5" has the fraction "5",
    // padded to "50", and becomes 1250.
    fraction.resize(2, '0');
    return std::stoll(whole) * 100 + std::stoll(fraction);
}

// The reverse of balanceCents for zero and above: 1205 leaves the remainder 5, which needs the
// extra zero to give "12.05". A negative value would carry its sign into the fraction too, so
// callers must not pass one.
std::string balanceText(int64_t cents) {
    const std::string fraction = std::to_string(cents % 100);
    return std::to_string(cents / 100) + "." + (fraction.size() == 1 ? "0" : "") + fraction;
}

// Takes 17 and "17" alike. strtoll has to stop at the end of the text, so "17a" gives none, and so
// does the null that callers pass for an absent key.
std::optional<int64_t> balanceMemberId(const BalanceJson& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) {
        char* end = nullptr;
        const std::string text = value.get<std::string>();
        const long long id = std::strtoll(text.c_str(), &end, 10);
        if (!text.empty() && end && *end == '\0') return id;
    }
    return std::nullopt;
}

}  // namespace

struct MemberBalanceStandIn::Impl {
    mutable std::mutex mutex;
    std::map<int64_t, BalanceJson> members;  // member id: its summary
};

MemberBalanceStandIn::MemberBalanceStandIn() : d(std::make_unique<Impl>()) {}
MemberBalanceStandIn::~MemberBalanceStandIn() = default;

bool MemberBalanceStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    const auto list = BalanceJson::parse(*in, nullptr, false);
    if (!list.is_array()) return false;
    // Entries without a usable id are skipped; a later entry with the same id replaces the earlier
    // one.
    for (const auto& summary : list)
        if (summary.is_object())
            if (const auto id = balanceMemberId(summary.value("memberId", BalanceJson())))
                d->members[*id] = summary;
    return true;
}

bool MemberBalanceStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    // Held until the answer is written, so two settlements of one member cannot both start from
    // the same balance.
    std::lock_guard lock(d->mutex);
    if (req.path == kBalanceSummaryPath && req.method == "GET" && req.has_param("memberId")) {
        const auto id = balanceMemberId(BalanceJson(req.get_param_value("memberId")));
        // An unreadable id is handled like an unknown member: the request stays unanswered here.
        const auto found = id ? d->members.find(*id) : d->members.end();
        if (found == d->members.end()) return false;
        res.set_content(balanceEnvelope("1", "success", found->second), kBalanceJsonType);
        return true;
    }
    if (req.path != kBalanceSettlePath || req.method != "POST") return false;
    const auto body = BalanceJson::parse(req.body, nullptr, false);
    if (!body.is_object()) return false;
    const auto id = balanceMemberId(body.value("memberId", BalanceJson()));
    const auto found = id ? d->members.find(*id) : d->members.end();
    if (found == d->members.end()) return false;
    auto& summary = found->second;
    // Only a text counts as an amount; a JSON number or a missing key is refused below, just like
    // zero.
    const auto asked = body.contains("amount") && body["amount"].is_string()
                           ? balanceCents(body["amount"].get<std::string>())
                           : std::nullopt;
    if (!asked || *asked <= 0) {
        res.set_content(balanceEnvelope("500", "Invalid amount", BalanceJson()), kBalanceJsonType);
        return true;
    }
    const int64_t due = balanceCents(summary.value("totalBalanceDue", std::string("0"))).value_or(0);
    const int64_t paid = balanceCents(summary.value("totalAmountPaid", std::string("0"))).value_or(0);
    // With 120.50 due, 20.00 paid and 200.00 asked, 120.50 is settled: the due becomes "0.00" and
    // the paid amount "140.50". The cap keeps the due from going negative.
    const int64_t settled = std::min(*asked, due);
    summary["totalBalanceDue"] = balanceText(due - settled);
    summary["totalAmountPaid"] = balanceText(paid + settled);
    BalanceJson info = BalanceJson::object();
    info["memberId"] = *id;
    info["requestedAmount"] = balanceText(*asked);
    info["successSettleAmount"] = balanceText(settled);
    info["remainingAmount"] = balanceText(due - settled);
    info["totalCount"] = 1;
    info["successCount"] = 1;
    info["failedCount"] = 0;
    res.set_content(balanceEnvelope("1", "success", std::move(info)), kBalanceJsonType);
    return true;
}

void MemberBalanceStandIn::amend(const std::string& path, nlohmann::ordered_json& info) const {
    if (path != kBalancePointAccountsPath || !info.is_array()) return;
    std::lock_guard lock(d->mutex);
    for (auto& account : info) {
        if (!account.is_object()) continue;
        const auto id = balanceMemberId(account.value("memberId", BalanceJson()));
        const auto found = id ? d->members.find(*id) : d->members.end();
        // Accounts of members not in the map keep the balanceDue they came with.
        if (found != d->members.end()) account["balanceDue"] = found->second.value("totalBalanceDue", "0");
    }
}

}  // namespace devserver
