/*
 * Keeps a table of seeded customers and, beside it, the approvals, states and deletions the
 * customer actions set, and lays both over customer answers. `serve` takes the actions and the
 * detail of a deleted customer; `serveUnrecorded` answers a detail from the table; `amend` and
 * `amendAnswer` rework answers made elsewhere. `serve` has to see a request first, because
 * `serveUnrecorded` does not look at deletions. Approval is a switch, so answering a customer also
 * notes the approval shown, and the next action flips that. One mutex guards all of it.
 */
#include "tools/devserver/customer_status_stand_in.h"

#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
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

// Entries that are not whole numbers are dropped, and `serve` notices them by comparing counts:
// [5, "6"] gives one id for a list of two. An unparsable body gives no ids, since a discarded
// value is not an object.
std::vector<int64_t> customerStatusIds(const CustomerStatusJson& body) {
    std::vector<int64_t> ids;
    if (!body.is_object() || !body.contains("idList") || !body["idList"].is_array()) return ids;
    for (const auto& id : body["idList"])
        if (id.is_number_integer()) ids.push_back(id.get<int64_t>());
    return ids;
}

// A customer without a whole-number id, an id sent as text included, gives nullopt, so no table
// row or change reaches it.
std::optional<int64_t> customerStatusId(const CustomerStatusJson& customer) {
    if (!customer.is_object() || !customer.contains("id") || !customer["id"].is_number_integer())
        return std::nullopt;
    return customer["id"].get<int64_t>();
}

// The id a detail asks for, as the query gives it (a whole number alone).
std::optional<int64_t> customerStatusAskedId(const httplib::Request& req) {
    if (!req.has_param("id")) return std::nullopt;
    const auto text = req.get_param_value("id");
    // Eighteen digits stay below the 64-bit limit of about 9.2e18, so stoll below cannot throw; a
    // sign, a blank or a decimal point is refused too.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

void customerStatusAnswer(httplib::Response& res, const char* code, const char* message,
                          CustomerStatusJson info = nullptr) {
    CustomerStatusJson answer = CustomerStatusJson::object();
    answer["code"] = code;
    answer["message"] = message;
    answer["info"] = std::move(info);
    res.set_content(answer.dump(), kCustomerStatusJsonType);
}

void customerStatusGone(httplib::Response& res) {
    customerStatusAnswer(res, kCustomerStatusGoneCode, "The customer does not exist");
}

// The table's fields over a customer's record: a nested record (grade, currency) of the same id
// keeps the record's fuller form.
void customerStatusPutRow(CustomerStatusJson& customer, const CustomerStatusJson& row) {
    for (const auto& [key, value] : row.items()) {
        const auto own = customer.find(key);
        // Equal ids mean the same grade or currency, so the record's object stays: a row's {"id":
        // 3} leaves a record's {"id": 3, "name": "Gold"} alone, while {"id": 4} replaces it.
        // Everything else, plain fields included, takes the row's value.
        if (own != customer.end() && own->is_object() && value.is_object() && own->contains("id") &&
            (*own)["id"] == value.value("id", CustomerStatusJson()))
            continue;
        customer[key] = value;
    }
}

// Written as [id, value] pairs because JSON object keys are text: {7: 1} becomes [[7, 1]], which
// `restore` reads back.
CustomerStatusJson customerStatusPairs(const auto& map) {
    CustomerStatusJson pairs = CustomerStatusJson::array();
    for (const auto& [id, value] : map) pairs.push_back({id, value});
    return pairs;
}

}  // namespace

struct CustomerStatusStandIn::Impl {
    mutable std::mutex mutex;
    std::map<int64_t, CustomerStatusJson> table;  // the seed's customers by id
    // Runs while `mutex` is held, so it must not call back into this object; the mutex is not
    // recursive.
    std::function<bool(int64_t)> kept;
    std::function<void()> changed;
    std::map<int64_t, int64_t> auditStatus;  // as set by the actions
    std::map<int64_t, bool> state;
    std::map<int64_t, int64_t> seenAuditStatus;  // as last answered, for the switch
    std::set<int64_t> deleted;

    bool anyDeleted(const std::vector<int64_t>& ids) const {
        for (const auto id : ids)
            if (deleted.count(id)) return true;
        return false;
    }
    // Whether every id is a customer the seed or the day holds.
    bool allHeld(const std::vector<int64_t>& ids) const {
        for (const auto id : ids)
            if (!table.count(id) && !(kept && kept(id))) return false;
        return true;
    }
    // An approval set by an action wins over the one last answered; a customer with neither counts
    // as 0, so its first switch gives 1.
    int64_t shownAuditStatus(int64_t id) const {
        if (const auto set = auditStatus.find(id); set != auditStatus.end()) return set->second;
        const auto seen = seenAuditStatus.find(id);
        return seen == seenAuditStatus.end() ? 0 : seen->second;
    }
    void putTableRow(CustomerStatusJson& customer) const {
        const auto id = customerStatusId(customer);
        if (!id) return;
        if (const auto row = table.find(*id); row != table.end()) customerStatusPutRow(customer, row->second);
    }
    // Has to run after `putTableRow`, whose row may carry its own approval and state and would
    // cover the changes. The caller holds the mutex.
    void applyTo(CustomerStatusJson& customer) {
        const auto id = customerStatusId(customer);
        if (!id) return;
        if (const auto set = auditStatus.find(*id); set != auditStatus.end())
            customer["auditStatus"] = set->second;
        if (const auto set = state.find(*id); set != state.end()) customer["state"] = set->second;
        // Noted after the change is laid on, so this is the value the caller sees and the next
        // switch starts from it.
        if (customer.contains("auditStatus") && customer["auditStatus"].is_number_integer())
            seenAuditStatus[*id] = customer["auditStatus"].get<int64_t>();
    }
};

CustomerStatusStandIn::CustomerStatusStandIn() : d(std::make_unique<Impl>()) {}
CustomerStatusStandIn::~CustomerStatusStandIn() = default;

void CustomerStatusStandIn::load(const std::filesystem::path& table) {
    const auto bytes = readSeedBytes(table);
    const auto rows = bytes ? CustomerStatusJson::parse(*bytes, nullptr, false) : CustomerStatusJson();
    std::lock_guard lock(d->mutex);
    // Replaces the table but keeps the changes made so far; of two rows with one id the first
    // stays, as emplace does not overwrite.
    d->table.clear();
    for (const auto& row : rows.is_array() ? rows : CustomerStatusJson::array())
        if (const auto id = customerStatusId(row)) d->table.emplace(*id, row);
}

void CustomerStatusStandIn::setKeptCustomer(std::function<bool(int64_t id)> kept) {
    std::lock_guard lock(d->mutex);
    d->kept = std::move(kept);
}

void CustomerStatusStandIn::setChanged(std::function<void()> changed) {
    std::lock_guard lock(d->mutex);
    d->changed = std::move(changed);
}

bool CustomerStatusStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    // Copied under the lock and called after it, so that a callback asking for `state()` does not
    // deadlock.
    std::function<void()> changed;
    {
        std::lock_guard lock(d->mutex);
        if (req.path == kCustomerStatusInfoPath && req.method == "GET") {
            const auto id = customerStatusAskedId(req);
            if (!id || !d->deleted.count(*id)) return false;
            customerStatusGone(res);
            return true;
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
        // All ids are checked before the first change, so one deleted or unknown id refuses the
        // whole request and leaves the others as they were.
        if (d->anyDeleted(ids) || !d->allHeld(ids)) {
            customerStatusGone(res);
            return true;
        }
        for (const auto id : ids) {
            // An approval of 0 becomes 1 and any other becomes 0, so 2 gives 0. The result is
            // stored at once: an id listed twice is switched twice.
            if (audit) d->auditStatus[id] = d->shownAuditStatus(id) == 0 ? 1 : 0;
            if (status) d->state[id] = body["status"].get<int64_t>() == 1;
            if (destroy) d->deleted.insert(id);
        }
        customerStatusAnswer(res, "1", "success");
        changed = d->changed;
    }
    if (changed) changed();
    return true;
}

// A missing or malformed id ends like an unknown one, with the refusal. `kept` is not asked here,
// so customers made in this run must have been answered before.
bool CustomerStatusStandIn::serveUnrecorded(const httplib::Request& req, httplib::Response& res) {
    if (req.method != "GET" || req.path != kCustomerStatusInfoPath) return false;
    const auto id = customerStatusAskedId(req);
    std::lock_guard lock(d->mutex);
    const auto row = id ? d->table.find(*id) : d->table.end();
    if (row == d->table.end()) {
        customerStatusGone(res);
        return true;
    }
    auto customer = row->second;
    d->applyTo(customer);
    customerStatusAnswer(res, "1", "success", std::move(customer));
    return true;
}

void CustomerStatusStandIn::amend(const httplib::Request& req, CustomerStatusJson& info) {
    std::lock_guard lock(d->mutex);
    if (req.path == kCustomerStatusInfoPath) {
        d->putTableRow(info);
        d->applyTo(info);
        return;
    }
    if (req.path != kCustomerStatusRecordPath || !info.is_object() || !info.contains("data") ||
        !info["data"].is_array())
        return;
    // Gathered into a new array, so leaving out deleted customers does not disturb the loop; a row
    // without an id stays as it came.
    CustomerStatusJson kept = CustomerStatusJson::array();
    for (auto& customer : info["data"]) {
        const auto id = customerStatusId(customer);
        if (id && d->deleted.count(*id)) continue;
        d->putTableRow(customer);
        d->applyTo(customer);
        kept.push_back(customer);
    }
    info["data"] = std::move(kept);
}

void CustomerStatusStandIn::amendAnswer(const httplib::Request& req, httplib::Response& res) {
    if (req.path != kCustomerStatusInfoPath && req.path != kCustomerStatusRecordPath) return;
    auto answer = CustomerStatusJson::parse(res.body, nullptr, false);
    // A body that does not parse or has no "info" stays untouched.
    if (!answer.is_object() || !answer.contains("info")) return;
    amend(req, answer["info"]);
    res.set_content(answer.dump(), kCustomerStatusJsonType);
}

// Gives for example {"auditStatus": [[7, 1]], "state": [[7, false]], "deleted": [9]}. The
// approvals last shown are left out.
CustomerStatusJson CustomerStatusStandIn::state() const {
    std::lock_guard lock(d->mutex);
    return {{"auditStatus", customerStatusPairs(d->auditStatus)},
            {"state", customerStatusPairs(d->state)},
            {"deleted", CustomerStatusJson(std::vector<int64_t>(d->deleted.begin(), d->deleted.end()))}};
}

// Clears before looking at the input, so anything but an object ends with no changes. The table
// stays, and `changed` is not run.
void CustomerStatusStandIn::restore(const CustomerStatusJson& saved) {
    std::lock_guard lock(d->mutex);
    d->auditStatus.clear();
    d->state.clear();
    d->deleted.clear();
    if (!saved.is_object()) return;
    const auto pairs = [&](const char* key, auto&& keep) {
        for (const auto& pair : saved.value(key, CustomerStatusJson::array()))
            if (pair.is_array() && pair.size() == 2 && pair[0].is_number_integer())
                keep(pair[0].get<int64_t>(), pair[1]);
    };
    pairs("auditStatus", [&](int64_t id, const CustomerStatusJson& value) {
        if (value.is_number_integer()) d->auditStatus[id] = value.get<int64_t>();
    });
    pairs("state", [&](int64_t id, const CustomerStatusJson& value) {
        if (value.is_boolean()) d->state[id] = value.get<bool>();
    });
    for (const auto& id : saved.value("deleted", CustomerStatusJson::array()))
        if (id.is_number_integer()) d->deleted.insert(id.get<int64_t>());
}

}  // namespace devserver
