#include "tools/devserver/visit_process_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

namespace {

using VisitJson = nlohmann::ordered_json;

constexpr const char* kVisitArriveStatusPath = "/api/salesman/jdeTask/getArriveStatus";
constexpr const char* kVisitTaskInfoPath = "/api/salesman/jdeTask/getTaskInfoNew";
constexpr const char* kVisitCustomerByIdPath = "/api/base//customer/getCustomerById";
constexpr const char* kVisitCustomerInfoPath = "/api/base/customer/info";
constexpr const char* kVisitBindAddressPath = "/api/base/customer/bindsLatitudeLongitude";
constexpr const char* kVisitJsonType = "application/json;charset=UTF-8";

std::string visitEnvelope(VisitJson info) {
    VisitJson body = VisitJson::object();
    body["code"] = "1";
    body["message"] = "success";
    body["info"] = std::move(info);
    return body.dump(-1, ' ', false, VisitJson::error_handler_t::replace);
}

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

    const VisitJson* visitOf(int64_t customerId) const {
        const auto found = visits.find(customerId);
        return found == visits.end() ? nullptr : &found->second;
    }
    // The status with the sub-tasks completed meanwhile marked so.
    VisitJson withCompletions(VisitJson status) const {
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
    const VisitJson visits = VisitJson::parse(*in, nullptr, false);
    if (!visits.is_object()) return false;
    std::lock_guard lock(d->mutex);
    for (const auto& [customer, entry] : visits.items()) {
        if (!entry.is_object()) return false;
        d->visits[visitInteger(VisitJson(customer))] = entry;
    }
    return true;
}

void VisitProcessStandIn::setCompletedCheck(std::function<bool(int64_t subTaskId)> completed) {
    std::lock_guard lock(d->mutex);
    d->completed = std::move(completed);
}

bool VisitProcessStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(d->mutex);
    if (req.method == "POST" && (req.path == kVisitArriveStatusPath || req.path == kVisitTaskInfoPath)) {
        const VisitJson body = VisitJson::parse(req.body, nullptr, false);
        if (!body.is_object()) return false;
        const VisitJson* visit = d->visitOf(visitInteger(body.value("comBuyerId", VisitJson(0))));
        if (!visit) return false;
        const char* key =
            req.path == kVisitTaskInfoPath && visit->contains("taskInfo") ? "taskInfo" : "arriveStatus";
        res.set_content(visitEnvelope(d->withCompletions(visit->value(key, VisitJson()))), kVisitJsonType);
        return true;
    }
    if (req.method == "GET" && (req.path == kVisitCustomerByIdPath || req.path == kVisitCustomerInfoPath)) {
        if (!req.has_param("id")) return false;
        const VisitJson* visit = d->visitOf(visitInteger(VisitJson(req.get_param_value("id"))));
        if (!visit) return false;
        res.set_content(visitEnvelope(visit->value("customer", VisitJson())), kVisitJsonType);
        return true;
    }
    if (req.method == "POST" && req.path == kVisitBindAddressPath) {
        const VisitJson body = VisitJson::parse(req.body, nullptr, false);
        if (!body.is_object()) return false;
        const auto found = d->visits.find(visitInteger(body.value("id", VisitJson(0))));
        if (found == d->visits.end() || !found->second["customer"].is_object()) return false;
        auto& customer = found->second["customer"];
        for (const char* key : {"address", "cityName", "provinceName", "countryId", "countryName",
                                "locationLat", "locationLng"})
            if (body.contains(key)) customer[key] = body[key];
        res.set_content(visitEnvelope(customer), kVisitJsonType);
        return true;
    }
    return false;
}

}  // namespace devserver
