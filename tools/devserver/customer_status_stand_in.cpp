#include "tools/devserver/customer_status_stand_in.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

namespace {

using CustomerStatusJson = nlohmann::ordered_json;

constexpr const char* kCustomerStatusInfoPath = "/api/base/customer/info";
constexpr const char* kCustomerStatusRecordPath = "/api/base/customer/app/record";
constexpr const char* kCustomerStatusAuditPath = "/api/base/customer/updateAuditStatus";
constexpr const char* kCustomerStatusStatePath = "/api/base/customer/updateStatus";
constexpr const char* kCustomerStatusDestroyPath = "/api/base/customer/destroy";
constexpr const char* kCustomerStatusGoneCode = "400000361";
constexpr const char* kCustomerStatusJsonType = "application/json;charset=UTF-8";

std::vector<int64_t> customerStatusIds(const CustomerStatusJson& body) {
    std::vector<int64_t> ids;
    if (!body.is_object() || !body.contains("idList") || !body["idList"].is_array()) return ids;
    for (const auto& id : body["idList"])
        if (id.is_number_integer()) ids.push_back(id.get<int64_t>());
    return ids;
}

std::optional<int64_t> customerStatusId(const CustomerStatusJson& customer) {
    if (!customer.is_object() || !customer.contains("id") || !customer["id"].is_number_integer())
        return std::nullopt;
    return customer["id"].get<int64_t>();
}

void customerStatusAnswer(httplib::Response& res, const char* code, const char* message) {
    CustomerStatusJson answer = CustomerStatusJson::object();
    answer["code"] = code;
    answer["message"] = message;
    answer["info"] = nullptr;
    res.set_content(answer.dump(), kCustomerStatusJsonType);
}

}  // namespace

struct CustomerStatusStandIn::Impl {
    std::mutex mutex;
    std::map<int64_t, int64_t> auditStatus;  // as set by the actions
    std::map<int64_t, bool> state;
    std::map<int64_t, int64_t> seenAuditStatus;  // as last answered, for the switch
    std::set<int64_t> deleted;

    bool anyDeleted(const std::vector<int64_t>& ids) const {
        for (const auto id : ids)
            if (deleted.count(id)) return true;
        return false;
    }
    int64_t shownAuditStatus(int64_t id) const {
        if (const auto set = auditStatus.find(id); set != auditStatus.end()) return set->second;
        const auto seen = seenAuditStatus.find(id);
        return seen == seenAuditStatus.end() ? 0 : seen->second;
    }
    void applyTo(CustomerStatusJson& customer) {
        const auto id = customerStatusId(customer);
        if (!id) return;
        if (const auto set = auditStatus.find(*id); set != auditStatus.end())
            customer["auditStatus"] = set->second;
        if (const auto set = state.find(*id); set != state.end()) customer["state"] = set->second;
        if (customer.contains("auditStatus") && customer["auditStatus"].is_number_integer())
            seenAuditStatus[*id] = customer["auditStatus"].get<int64_t>();
    }
};

CustomerStatusStandIn::CustomerStatusStandIn() : d(std::make_unique<Impl>()) {}
CustomerStatusStandIn::~CustomerStatusStandIn() = default;

bool CustomerStatusStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(d->mutex);
    if (req.path == kCustomerStatusInfoPath && req.method == "GET") {
        const std::string id = req.has_param("id") ? req.get_param_value("id") : std::string();
        for (const auto gone : d->deleted)
            if (std::to_string(gone) == id) {
                customerStatusAnswer(res, kCustomerStatusGoneCode, "The customer does not exist");
                return true;
            }
        return false;
    }
    const bool audit = req.path == kCustomerStatusAuditPath;
    const bool status = req.path == kCustomerStatusStatePath;
    const bool destroy = req.path == kCustomerStatusDestroyPath;
    if (req.method != "POST" || !(audit || status || destroy)) return false;
    const auto body = CustomerStatusJson::parse(req.body, nullptr, false);
    const auto ids = customerStatusIds(body);
    // a body that names no customer (not JSON, no "idList", an id that is no number) changes nothing
    const bool named = !ids.empty() && ids.size() == body["idList"].size();
    if (!named || (status && !(body.contains("status") && body["status"].is_number_integer()))) {
        res.status = 400;
        customerStatusAnswer(res, "400", "The request does not name a customer");
        return true;
    }
    if (d->anyDeleted(ids)) {
        customerStatusAnswer(res, kCustomerStatusGoneCode, "The customer does not exist");
        return true;
    }
    for (const auto id : ids) {
        if (audit) d->auditStatus[id] = d->shownAuditStatus(id) == 0 ? 1 : 0;
        if (status)
            d->state[id] = body.contains("status") && body["status"].is_number_integer() &&
                           body["status"].get<int64_t>() == 1;
        if (destroy) d->deleted.insert(id);
    }
    customerStatusAnswer(res, "1", "success");
    return true;
}

void CustomerStatusStandIn::amend(const httplib::Request& req, CustomerStatusJson& info) {
    std::lock_guard lock(d->mutex);
    if (req.path == kCustomerStatusInfoPath) {
        d->applyTo(info);
        return;
    }
    if (req.path != kCustomerStatusRecordPath || !info.is_object() || !info.contains("data") ||
        !info["data"].is_array())
        return;
    CustomerStatusJson kept = CustomerStatusJson::array();
    for (auto& customer : info["data"]) {
        const auto id = customerStatusId(customer);
        if (id && d->deleted.count(*id)) continue;
        d->applyTo(customer);
        kept.push_back(customer);
    }
    info["data"] = std::move(kept);
}

void CustomerStatusStandIn::amendAnswer(const httplib::Request& req, httplib::Response& res) {
    if (req.path != kCustomerStatusInfoPath && req.path != kCustomerStatusRecordPath) return;
    auto answer = CustomerStatusJson::parse(res.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("info")) return;
    amend(req, answer["info"]);
    res.set_content(answer.dump(), kCustomerStatusJsonType);
}

}  // namespace devserver
