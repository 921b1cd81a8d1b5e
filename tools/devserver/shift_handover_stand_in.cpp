#include "tools/devserver/shift_handover_stand_in.h"
#include "tools/devserver/dev_clock.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

namespace {

using ShiftJson = nlohmann::ordered_json;

constexpr const char* kShiftPrefix = "/api/pos/posHandover/";
constexpr const char* kShiftJsonType = "application/json;charset=UTF-8";
constexpr int kShiftHistorySize = 25;
constexpr int kShiftSeedSaleLines = 230;
constexpr int kShiftOtherSaleLines = 4;
constexpr int kShiftReturnLines = 3;

std::string shiftEnvelope(const std::string& code, const std::string& message, ShiftJson info) {
    ShiftJson body = ShiftJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return body.dump(-1, ' ', false, ShiftJson::error_handler_t::replace);
}

std::string shiftText(const ShiftJson& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return {};
}

int64_t shiftInteger(const ShiftJson& value, int64_t fallback = 0) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return fallback;
}

std::string shiftTwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n % 100);
    return text;
}

// A closed shift of the generated history: one per day of February 2024.
ShiftJson shiftHistoryEntry(int n, const std::string& storeName, const std::string& cashier) {
    ShiftJson shift = ShiftJson::object();
    shift["id"] = 4000 + n;
    shift["number"] = "SH202402" + shiftTwoDigits(n) + "-0001";
    shift["status"] = 1;
    shift["shiftStartTime"] = "2024-02-" + shiftTwoDigits(n) + " 08:00:00";
    shift["shiftEndTime"] = "2024-02-" + shiftTwoDigits(n) + " 17:00:00";
    shift["openingCash"] = "100.00";
    shift["actualCash"] = std::to_string(100 + n * 10) + ".00";
    shift["expectedCash"] = std::to_string(100 + n * 10) + ".00";
    shift["totalSalesAmount"] = std::to_string(n * 100) + ".00";
    shift["refundTotal"] = "0.00";
    shift["orderCount"] = n * 3;
    shift["returnCount"] = 0;
    shift["discountTotal"] = "0.00";
    shift["storeName"] = storeName;
    shift["cashierData"] = ShiftJson{{"name", cashier}};
    shift["paymentList"] = ShiftJson::array({ShiftJson{{"orderType", "POS_SALE_ORDER"},
                                                       {"paymentTypeName", "Cash"},
                                                       {"amount", std::to_string(n * 10)}},
                                             ShiftJson{{"orderType", "POS_SALE_ORDER"},
                                                       {"paymentTypeName", "M-PESA"},
                                                       {"amount", std::to_string(n * 90)}}});
    return shift;
}

ShiftJson shiftOrderLine(int64_t handoverId, int n, bool refund) {
    ShiftJson line = ShiftJson::object();
    line["handoverId"] = handoverId;
    line["orderNumber"] =
        (refund ? "RT" : "SO") + std::to_string(handoverId) + "-" + std::to_string(1000 + n);
    line["paymentTypeName"] = n % 3 == 0 ? "M-PESA" : "Cash";
    line["amount"] = std::to_string(10 + n % 7) + ".50";
    // later numbers earlier in the day: the client sorts
    line["orderTime"] = "2024-03-05 " + shiftTwoDigits(9 + (1000 - n) / 100 % 10) + ":" +
                        shiftTwoDigits(n % 60) + ":" + shiftTwoDigits(n / 60 % 60);
    return line;
}

}  // namespace

struct ShiftHandoverStandIn::Impl {
    struct Ledger {
        ShiftJson open;                          // null when no shift is open
        std::map<int64_t, ShiftJson> summaries;  // live figures by shift id
    };

    mutable std::mutex mutex;
    ShiftJson seed;                                           // the seed's open shift, null without one
    std::map<std::string, Ledger> ledgers;                    // by store and cashier
    std::map<std::string, std::vector<ShiftJson>> histories;  // closed shifts by store, newest first
    int64_t nextId = 7001;
    std::function<ShiftJson(const ShiftJson&)> figures;
    const DevClock* clock = nullptr;
    std::function<void()> changed;

    std::string now(const char* fixedDay) const {
        const auto time = clock ? clock->now() : std::nullopt;
        return time ? *time : std::string(fixedDay);
    }

    static bool generated(const ShiftJson& shift) {
        const int64_t id = shiftInteger(shift.value("id", ShiftJson()));
        return id > 4000 && id <= 4000 + kShiftHistorySize;
    }

    // An open shift with the day's sales in; a closed one has them already (from its close) and the
    // generated history its own.
    ShiftJson live(const ShiftJson& shift) const {
        if (!figures || !shift.is_object() || shiftInteger(shift.value("status", ShiftJson()), 0) == 1)
            return shift;
        return figures(shift);
    }

    Ledger& ledgerOf(const std::string& storeId, const std::string& cashierId) {
        const auto key = storeId + "/" + cashierId;
        auto found = ledgers.find(key);
        if (found != ledgers.end()) return found->second;
        Ledger ledger;
        const std::string storeName = seed.is_object() ? seed.value("storeName", "Store") : "Store";
        const std::string cashier = seed.is_object() && seed.contains("cashierData")
                                        ? seed["cashierData"].value("name", "Cashier")
                                        : "Cashier";
        ledger.open = seed;
        if (seed.is_object()) ledger.summaries[shiftInteger(seed["id"])] = seed;
        historyOf(storeId, storeName, cashier);
        return ledgers.emplace(key, std::move(ledger)).first->second;
    }

    std::vector<ShiftJson>& historyOf(const std::string& storeId, const std::string& storeName = "Store",
                                      const std::string& cashier = "Cashier") {
        auto found = histories.find(storeId);
        if (found != histories.end()) return found->second;
        std::vector<ShiftJson> closed;
        for (int n = kShiftHistorySize; n >= 1; --n)
            closed.push_back(shiftHistoryEntry(n, storeName, cashier));
        return histories.emplace(storeId, std::move(closed)).first->second;
    }

    // Any ledger's shift of that id: the info and the records name a shift by id alone.
    const ShiftJson* shiftById(int64_t id) {
        for (auto& [key, ledger] : ledgers) {
            if (ledger.open.is_object() && shiftInteger(ledger.open["id"]) == id) return &ledger.open;
        }
        for (const auto& [store, closed] : histories)
            for (const auto& shift : closed)
                if (shiftInteger(shift["id"]) == id) return &shift;
        // a shift of the generated history, asked for before any store's history was made
        if (id > 4000 && id <= 4000 + kShiftHistorySize)
            return &historyOf("").at(4000 + kShiftHistorySize - id);
        return nullptr;
    }

    ShiftJson answer(const std::string& name, const httplib::Request& req, std::string& code,
                     std::string& message);
};

ShiftJson ShiftHandoverStandIn::Impl::answer(const std::string& name, const httplib::Request& req,
                                             std::string& code, std::string& message) {
    const auto body = req.method == "POST" ? ShiftJson::parse(req.body, nullptr, false) : ShiftJson::object();
    const auto param = [&](const char* key) {
        if (req.has_param(key)) return req.get_param_value(key);
        return body.is_object() && body.contains(key) ? shiftText(body[key]) : std::string();
    };
    if (name == "current") return live(ledgerOf(param("storeId"), param("cashierId")).open);
    if (name == "summary") {
        auto& ledger = ledgerOf(param("storeId"), param("cashierId"));
        const auto found = ledger.summaries.find(shiftInteger(body.value("shiftId", ShiftJson())));
        return found == ledger.summaries.end() ? ShiftJson() : live(found->second);
    }
    if (name == "open") {
        auto& ledger = ledgerOf(param("storeId"), param("cashierId"));
        if (!ledger.open.is_null()) {
            code = "50001";
            message = "A shift is already open.";
            return ShiftJson();
        }
        const auto id = nextId++;
        ShiftJson shift = ShiftJson::object();
        shift["id"] = id;
        shift["number"] = "SH-" + std::to_string(id);
        shift["status"] = 0;
        shift["shiftStartTime"] = now("2024-03-06 08:00:00");
        shift["openingCash"] = param("openingCash");
        shift["storeName"] = seed.is_object() ? seed.value("storeName", "Store") : "Store";
        shift["paymentList"] = ShiftJson::array();
        ledger.open = shift;
        ShiftJson live = shift;
        live["totalSalesAmount"] = "0";
        live["orderCount"] = 0;
        ledger.summaries[id] = live;
        return this->live(shift);
    }
    if (name == "close") {
        auto& ledger = ledgerOf(param("storeId"), param("cashierId"));
        if (ledger.open.is_null() || shiftText(ledger.open["id"]) != param("shiftId")) {
            code = "50002";
            message = "The shift is not open.";
            return ShiftJson();
        }
        auto shift = live(ledger.open);  // closed with the figures it had
        shift["status"] = 1;
        shift["shiftEndTime"] = now("2024-03-06 17:00:00");
        shift["actualCash"] = param("actualCash");
        if (body.contains("remark")) shift["remark"] = body["remark"];
        auto& closed = historyOf(param("storeId"));
        closed.insert(closed.begin(), shift);
        ledger.open = ShiftJson();
        return shift;
    }
    if (name == "record") {
        const auto& closed = historyOf(body.contains("retailerId") && body["retailerId"].is_array() &&
                                               !body["retailerId"].empty()
                                           ? shiftText(body["retailerId"][0])
                                           : std::string());
        std::vector<ShiftJson> matching;
        const std::string number =
            body.contains("number") && body["number"].is_array() && !body["number"].empty()
                ? shiftText(body["number"][0])
                : std::string();
        // dates are "yyyy-MM-dd HH:mm:ss" on both sides: their text order is their time order
        const auto within = [&](const ShiftJson& shift, const char* field, const char* from, const char* to) {
            const auto time = shiftText(shift.value(field, ShiftJson()));
            if (body.contains(from) && body[from].is_string() && time < body[from].get<std::string>())
                return false;
            if (body.contains(to) && body[to].is_string() && time > body[to].get<std::string>()) return false;
            return true;
        };
        for (const auto& shift : closed)
            if ((number.empty() || shiftText(shift["number"]).find(number) != std::string::npos) &&
                within(shift, "shiftStartTime", "shiftStartTime", "shiftEndTime") &&
                within(shift, "shiftEndTime", "handoverStartTime", "handoverEndTime"))
                matching.push_back(shift);
        const int64_t page = std::max<int64_t>(1, shiftInteger(body.value("page", ShiftJson()), 1));
        const int64_t size = std::max<int64_t>(1, shiftInteger(body.value("size", ShiftJson()), 20));
        ShiftJson data = ShiftJson::array();
        for (int64_t i = (page - 1) * size; i < page * size && i < static_cast<int64_t>(matching.size()); ++i)
            data.push_back(matching[i]);
        return ShiftJson{
            {"total", matching.size()}, {"size", size}, {"current", page}, {"data", std::move(data)}};
    }
    if (name == "info") {
        const auto* shift = shiftById(shiftInteger(ShiftJson(param("id"))));
        return shift ? live(*shift) : ShiftJson();
    }
    const int64_t handoverId = shiftInteger(body.value("handoverId", ShiftJson()));
    if (name == "saleOrderRecord" || name == "returnOrderRecord") {
        const bool refund = name == "returnOrderRecord";
        const int total = refund                                                       ? kShiftReturnLines
                          : seed.is_object() && shiftInteger(seed["id"]) == handoverId ? kShiftSeedSaleLines
                                                                                       : kShiftOtherSaleLines;
        const int64_t page = std::max<int64_t>(1, shiftInteger(body.value("page", ShiftJson()), 1));
        const int64_t size = std::max<int64_t>(1, shiftInteger(body.value("size", ShiftJson()), 200));
        ShiftJson data = ShiftJson::array();
        for (int64_t i = (page - 1) * size; i < page * size && i < total; ++i)
            data.push_back(shiftOrderLine(handoverId, static_cast<int>(i), refund));
        return ShiftJson{{"total", total}, {"size", size}, {"current", page}, {"data", std::move(data)}};
    }
    if (name == "saleOrderStat" || name == "returnOrderStat") {
        const bool refund = name == "returnOrderStat";
        ShiftJson list = ShiftJson::array();
        const auto* found = shiftById(handoverId);
        const ShiftJson shift = found ? live(*found) : ShiftJson();
        if (shift.is_object() && shift.contains("paymentList"))
            for (auto payment : shift["paymentList"]) {
                const bool isRefund = payment.value("orderType", "") == "POS_SALE_ORDER_RETURN";
                if (isRefund != refund) continue;
                payment.erase("orderType");  // the statistics name no type: the client's default applies
                list.push_back(std::move(payment));
            }
        return ShiftJson{{"paymentStatList", std::move(list)}};
    }
    code = "404";
    message = "no such endpoint: " + req.path;
    return ShiftJson();
}

ShiftHandoverStandIn::ShiftHandoverStandIn() : d(std::make_unique<Impl>()) {}
ShiftHandoverStandIn::~ShiftHandoverStandIn() = default;

bool ShiftHandoverStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    auto seed = ShiftJson::parse(*in, nullptr, false);
    if (!seed.is_object()) return false;
    std::lock_guard lock(d->mutex);
    d->seed = std::move(seed);
    return true;
}

void ShiftHandoverStandIn::setClock(const DevClock* clock) {
    std::lock_guard lock(d->mutex);
    d->clock = clock;
}

void ShiftHandoverStandIn::setChanged(std::function<void()> changed) {
    std::lock_guard lock(d->mutex);
    d->changed = std::move(changed);
}

// Only what happened here: the generated history is made again as before.
ShiftJson ShiftHandoverStandIn::state() const {
    std::lock_guard lock(d->mutex);
    ShiftJson ledgers = ShiftJson::object();
    for (const auto& [key, ledger] : d->ledgers) {
        ShiftJson summaries = ShiftJson::array();
        for (const auto& [id, summary] : ledger.summaries) summaries.push_back(summary);
        ledgers[key] = {{"open", ledger.open}, {"summaries", std::move(summaries)}};
    }
    ShiftJson closed = ShiftJson::object();
    for (const auto& [store, shifts] : d->histories) {
        ShiftJson here = ShiftJson::array();
        for (const auto& shift : shifts)
            if (!Impl::generated(shift)) here.push_back(shift);
        if (!here.empty()) closed[store] = std::move(here);
    }
    return {{"nextId", d->nextId}, {"ledgers", std::move(ledgers)}, {"closed", std::move(closed)}};
}

void ShiftHandoverStandIn::restore(const ShiftJson& state) {
    if (!state.is_object()) return;
    std::lock_guard lock(d->mutex);
    d->ledgers.clear();
    d->histories.clear();
    d->nextId = std::max<int64_t>(7001, shiftInteger(state.value("nextId", ShiftJson()), 7001));
    const ShiftJson ledgers = state.value("ledgers", ShiftJson::object());
    const ShiftJson closedHere = state.value("closed", ShiftJson::object());
    for (const auto& [key, kept] : ledgers.items()) {
        const auto slash = key.find('/');
        auto& ledger =
            d->ledgerOf(key.substr(0, slash), slash == std::string::npos ? "" : key.substr(slash + 1));
        ledger.open = kept.value("open", ShiftJson());
        ledger.summaries.clear();
        for (const auto& summary : kept.value("summaries", ShiftJson::array()))
            ledger.summaries[shiftInteger(summary.value("id", ShiftJson()))] = summary;
    }
    for (const auto& [store, kept] : closedHere.items()) {
        auto& closed = d->historyOf(store);
        if (kept.is_array()) closed.insert(closed.begin(), kept.begin(), kept.end());
    }
}

void ShiftHandoverStandIn::setFigures(std::function<ShiftJson(const ShiftJson&)> figures) {
    std::lock_guard lock(d->mutex);
    d->figures = std::move(figures);
}

std::string ShiftHandoverStandIn::openShiftOfStore(const std::string& storeId) {
    std::lock_guard lock(d->mutex);
    const std::string prefix = storeId + "/";
    bool known = false;
    for (const auto& [key, ledger] : d->ledgers) {
        if (key.rfind(prefix, 0) != 0) continue;
        known = true;
        if (ledger.open.is_object()) return shiftText(ledger.open["id"]);
    }
    if (known || !d->seed.is_object()) return {};
    return shiftText(d->seed["id"]);
}

bool ShiftHandoverStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.path.rfind(kShiftPrefix, 0) != 0) return false;
    const auto name = req.path.substr(std::string(kShiftPrefix).size());
    std::string code = "1";
    std::string message = "success";
    ShiftJson info;
    std::function<void()> changed;
    {
        std::lock_guard lock(d->mutex);
        info = d->answer(name, req, code, message);
        if (code == "1" && (name == "open" || name == "close")) changed = d->changed;
    }
    if (changed) changed();
    res.set_content(shiftEnvelope(code, message, std::move(info)), kShiftJsonType);
    return true;
}

}  // namespace devserver
