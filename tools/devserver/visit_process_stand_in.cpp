/*
 * Keeps one JSON entry per customer and answers the visit requests from it, so that a punch or a
 * bound address shows in later answers. load fills the entries; serve matches method and path,
 * finds the entry through visitOf, which may add one for a customer the source knows, and wraps
 * the result in the common envelope. Punches change the stored status, while completed sub-tasks
 * are marked only in the copy that is answered. A false from serve means that nothing was written
 * to the response. One mutex guards the entries, the callbacks, the kept bodies and the task
 * counter.
 */
#include "tools/devserver/visit_process_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

namespace {

using VisitJson = nlohmann::ordered_json;

constexpr const char* kVisitArriveStatusPath = "/api/salesman/jdeTask/getArriveStatus";
constexpr const char* kVisitTaskInfoPath = "/api/salesman/jdeTask/getTaskInfoNew";
// Paths are compared exactly, so the double slash belongs here: a request with a single slash
// would not match.
constexpr const char* kVisitCustomerByIdPath = "/api/base//customer/getCustomerById";
constexpr const char* kVisitCustomerInfoPath = "/api/base/customer/info";
constexpr const char* kVisitBindAddressPath = "/api/base/customer/bindsLatitudeLongitude";
constexpr const char* kVisitDistancePath = "/api/salesman/visitDynamicLog/getDistance";
constexpr const char* kVisitPunchPath = "/api/salesman/jdeTask/visitPunchInRecord";
constexpr int64_t kVisitFirstNewTaskId = 7400;

// Reads the leading number, so "12.5km" gives 12.5; text without one, or out of double's range,
// gives 0.
double visitNumber(const std::string& text) {
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Great-circle kilometres between two points.
double visitKilometres(double lat1, double lng1, double lat2, double lng2) {
    constexpr double rad = 3.14159265358979323846 / 180;
    const double dLat = (lat2 - lat1) * rad;
    const double dLng = (lng2 - lng1) * rad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // The haversine formula on a sphere of radius 6371 km: from (0, 0) to (1, 0) it gives about
    // 111.195.
    return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

std::string visitNow() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    return text;
}
constexpr const char* kVisitJsonType = "application/json;charset=UTF-8";

std::string visitEnvelope(VisitJson info) {
    VisitJson body = VisitJson::object();
    body["code"] = "1";
    body["message"] = "success";
    body["info"] = std::move(info);
    // Replaces invalid UTF-8 with U+FFFD; the default handler would throw on text echoed from a
    // request or the seed.
    return body.dump(-1, ' ', false, VisitJson::error_handler_t::replace);
}

// Takes an id as a number or as text, so 7400 and "7400" are the same customer or task. Null,
// fractional numbers, other types and text that does not begin with an integer give 0.
int64_t visitInteger(const VisitJson& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return 0;
}

}  // namespace

struct VisitProcessStandIn::Impl {
    std::mutex mutex;
    std::map<int64_t, VisitJson> visits;  // customer id to its entry
    std::function<bool(int64_t)> completed;
    std::vector<std::string> punchBodies;
    // One counter serves all customers, so no two tasks started here share an id.
    int64_t nextTaskId = kVisitFirstNewTaskId;

    // A punch-in starts the rule's task (status 0) unless one is under way; a punch-out ends it
    // (status 1). Both answer the task as it stands then.
    VisitJson punch(VisitJson& visit, const VisitJson& body) {
        // A reference into the stored visit, so what is written below lasts beyond this answer.
        // The task goes into "taskInfo" when that is an object, otherwise into "arriveStatus".
        VisitJson& status = visit.contains("taskInfo") && visit["taskInfo"].is_object()
                                ? visit["taskInfo"]
                                : visit["arriveStatus"];
        const int64_t type = visitInteger(body.value("type", VisitJson(0)));
        // A task already in the status is kept, so a punch-out fills in the task its punch-in
        // made, under the same id.
        if (!status.contains("jdeVisitTaskVO") || !status["jdeVisitTaskVO"].is_object()) {
            VisitJson task = VisitJson::object();
            task["id"] = nextTaskId++;
            task["comBuyerId"] = visitInteger(body.value("comBuyerId", VisitJson(0)));
            task["buyerUserId"] = 0;
            task["mainTaskRuleId"] = body.value("mainTaskRuleId", VisitJson());
            task["buyerName"] = visit["customer"].value("name", VisitJson(""));
            task["isWhetherStore"] = status.value("isWhetherStore", VisitJson(0));
            task["ruleSalesmanVisitDistance"] = status.value("salesmanVisitDistance", VisitJson());
            for (const char* key : {"locationLat", "locationLng", "cityName", "provinceName", "address"})
                task[key] = visit["customer"].value(key, VisitJson());
            VisitJson subTasks = VisitJson::array();
            // Sub-task ids follow from the task's: task 7400 numbers its sub-tasks 74001, 74002
            // and so on. The completion check is later asked about these ids.
            int64_t subTaskId = task["id"].get<int64_t>() * 10;
            if (status.contains("taskRuleDTO") && status["taskRuleDTO"].is_object())
                for (VisitJson subTask : status["taskRuleDTO"].value("subTaskRuleDTOS", VisitJson::array())) {
                    // The loop works on a copy, so the rule's own sub-task keeps its id.
                    subTask["id"] = ++subTaskId;
                    subTasks.push_back(std::move(subTask));
                }
            task["jdeVisitSubTaskVOList"] = std::move(subTasks);
            status["jdeVisitTaskVO"] = std::move(task);
        }
        VisitJson& task = status["jdeVisitTaskVO"];
        // Any type but 1 takes the other branch, also a missing one, which reads as 0.
        if (type == 1) {
            status["arriveStatus"] = 0;
            task["arriveTime"] = visitNow();
            task["arriveLocationAddress"] = body.value("locationAddress", VisitJson(""));
        } else {
            status["arriveStatus"] = 1;
            task["leaveTime"] = visitNow();
            task["leaveLocationAddress"] = body.value("locationAddress", VisitJson(""));
        }
        // With the task kept in "taskInfo", the status is copied over so that both status
        // endpoints tell of the same visit.
        if (&status != &visit["arriveStatus"]) visit["arriveStatus"] = status;
        return withCompletions(status);
    }

    std::function<VisitJson(int64_t)> customerSource;

    // A customer's visit: the seed's, or for a customer made this run one begun from the seed's first
    // customer with the visit rules on offer and no visit yet.
    VisitJson* visitOf(int64_t customerId) {
        // The pointer leads into the map, whose nodes stay in place when others are added. Callers
        // use it under the mutex and may change the entry through it.
        auto found = visits.find(customerId);
        if (found != visits.end()) return &found->second;
        const auto customer = customerSource ? customerSource(customerId) : VisitJson();
        if (!customer.is_object()) return nullptr;
        for (const auto& [id, entry] : visits) {
            const auto status = entry.value("arriveStatus", VisitJson());
            // The map runs by ascending customer id, so the lowest id that fits is the pattern. If
            // customer 5 has status 3 but an empty rule list and customer 9 has status 3 with
            // rules, 9 is taken.
            if (!status.is_object() || visitInteger(status.value("arriveStatus", VisitJson())) != 3 ||
                status.value("mainTaskRuleEnableList", VisitJson::array()).empty())
                continue;
            // The whole entry is copied before its customer is replaced, so the pattern stays
            // untouched. Storing the copy lets later requests find this customer's punches and
            // address.
            VisitJson begun = entry;
            begun["customer"] = customer;
            return &visits.emplace(customerId, std::move(begun)).first->second;
        }
        return nullptr;
    }
    // The status with the sub-tasks completed meanwhile marked so.
    VisitJson withCompletions(VisitJson status) const {
        // status is a copy made for this answer. The stored visit is never marked, so the check is
        // asked again each time; without a check or a task list the status goes out as it is.
        if (!completed || !status.is_object() || !status.contains("jdeVisitTaskVO")) return status;
        auto& task = status["jdeVisitTaskVO"];
        if (!task.is_object() || !task.contains("jdeVisitSubTaskVOList") ||
            !task["jdeVisitSubTaskVOList"].is_array())
            return status;
        for (auto& subTask : task["jdeVisitSubTaskVOList"])
            if (subTask.is_object() && completed(visitInteger(subTask.value("id", VisitJson(0)))))
                subTask["isComplete"] = true;
        return status;
    }
};

VisitProcessStandIn::VisitProcessStandIn() : d(std::make_unique<Impl>()) {}
VisitProcessStandIn::~VisitProcessStandIn() = default;

bool VisitProcessStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    // With exceptions turned off, malformed text parses to a discarded value, which is no object
    // and so fails the next test.
    const VisitJson visits = VisitJson::parse(*in, nullptr, false);
    if (!visits.is_object()) return false;
    std::lock_guard lock(d->mutex);
    for (const auto& [customer, entry] : visits.items()) {
        if (!entry.is_object()) return false;
        // JSON keys are text, so the key "123" is converted to id 123. Loading a customer again
        // replaces its entry, punches included.
        d->visits[visitInteger(VisitJson(customer))] = entry;
    }
    return true;
}

std::vector<std::string> VisitProcessStandIn::punchBodies() const {
    std::lock_guard lock(d->mutex);
    return d->punchBodies;
}

void VisitProcessStandIn::setCustomerSource(std::function<nlohmann::ordered_json(int64_t)> source) {
    std::lock_guard lock(d->mutex);
    d->customerSource = std::move(source);
}

void VisitProcessStandIn::setCompletedCheck(std::function<bool(int64_t subTaskId)> completed) {
    std::lock_guard lock(d->mutex);
    d->completed = std::move(completed);
}

bool VisitProcessStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    // Held for the whole request, also while the customer source and the completion check run.
    // Neither may call back into this object, since std::mutex cannot be locked twice by one
    // thread.
    std::lock_guard lock(d->mutex);
    if (req.method == "POST" && (req.path == kVisitArriveStatusPath || req.path == kVisitTaskInfoPath)) {
        const VisitJson body = VisitJson::parse(req.body, nullptr, false);
        if (!body.is_object()) return false;
        VisitJson* visit = d->visitOf(visitInteger(body.value("comBuyerId", VisitJson(0))));
        if (!visit) return false;
        // Tests for the key and not for null: a "taskInfo" of null is answered as null and does
        // not fall back to "arriveStatus".
        const char* key =
            req.path == kVisitTaskInfoPath && visit->contains("taskInfo") ? "taskInfo" : "arriveStatus";
        res.set_content(visitEnvelope(d->withCompletions(visit->value(key, VisitJson()))), kVisitJsonType);
        return true;
    }
    if (req.method == "GET" && (req.path == kVisitCustomerByIdPath || req.path == kVisitCustomerInfoPath)) {
        if (!req.has_param("id")) return false;
        VisitJson* visit = d->visitOf(visitInteger(VisitJson(req.get_param_value("id"))));
        if (!visit) return false;
        res.set_content(visitEnvelope(visit->value("customer", VisitJson())), kVisitJsonType);
        return true;
    }
    if (req.method == "GET" && req.path == kVisitDistancePath) {
        // An empty coordinate has to be turned away here, because visitNumber would read it as 0,
        // which is a real position.
        for (const char* key : {"lat1", "lng1", "lat2", "lng2"})
            if (!req.has_param(key) || req.get_param_value(key).empty()) return false;
        const double km = visitKilometres(
            visitNumber(req.get_param_value("lat1")), visitNumber(req.get_param_value("lng1")),
            visitNumber(req.get_param_value("lat2")), visitNumber(req.get_param_value("lng2")));
        // Rounds to three decimals, that is to whole metres: 1.23456 km is answered as 1.235.
        res.set_content(visitEnvelope(std::round(km * 1000) / 1000), kVisitJsonType);
        return true;
    }
    if (req.method == "POST" && req.path == kVisitPunchPath) {
        // Kept before parsing, so punchBodies() also shows bodies that are not JSON or name an
        // unknown customer.
        d->punchBodies.push_back(req.body);
        const VisitJson body = VisitJson::parse(req.body, nullptr, false);
        if (!body.is_object()) return false;
        auto* visit = d->visitOf(visitInteger(body.value("comBuyerId", VisitJson(0))));
        if (!visit) return false;
        res.set_content(visitEnvelope(d->punch(*visit, body)), kVisitJsonType);
        return true;
    }
    if (req.method == "POST" && req.path == kVisitBindAddressPath) {
        const VisitJson body = VisitJson::parse(req.body, nullptr, false);
        if (!body.is_object()) return false;
        auto* visit = d->visitOf(visitInteger(body.value("id", VisitJson(0))));
        if (!visit || !(*visit)["customer"].is_object()) return false;
        auto& customer = (*visit)["customer"];
        // Only keys present in the body are written; the others keep their values. A task started
        // later copies its address from here, while one already started keeps the address it began
        // with.
        for (const char* key : {"address", "cityName", "provinceName", "countryId", "countryName",
                                "locationLat", "locationLng"})
            if (body.contains(key)) customer[key] = body[key];
        res.set_content(visitEnvelope(customer), kVisitJsonType);
        return true;
    }
    return false;
}

}  // namespace devserver
