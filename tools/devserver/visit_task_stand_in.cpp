/*
 * Takes the saves of visit sub-tasks, keeps their bodies and remembers which sub-tasks were
 * completed. serve first records the body, then answers with the refusal if one is set; otherwise
 * it notes a completion and answers success. The bodies, the refusal and the completed ids are
 * guarded by one mutex, so completed() can be asked while requests are served.
 */
#include "tools/devserver/visit_task_stand_in.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <mutex>
#include <set>
#include <utility>

namespace devserver {

namespace {

using VisitTaskJson = nlohmann::ordered_json;

constexpr const char* kSubTaskSavePath = "/api/salesman/jdeTask/subTaskSave";
constexpr const char* kVisitTaskJsonType = "application/json;charset=UTF-8";

std::string visitTaskEnvelope(const std::string& code, const std::string& message, VisitTaskJson info) {
    VisitTaskJson body = VisitTaskJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return body.dump(-1, ' ', false, VisitTaskJson::error_handler_t::replace);
}

}  // namespace

struct VisitTaskStandIn::Impl {
    mutable std::mutex mutex;
    // Empty means that saves are accepted. The test is for presence, so even an empty message
    // refuses.
    std::optional<std::string> refusal;
    std::vector<std::string> bodies;
    std::set<int64_t> completed;
};

VisitTaskStandIn::VisitTaskStandIn() : d(std::make_unique<Impl>()) {}
VisitTaskStandIn::~VisitTaskStandIn() = default;

bool VisitTaskStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.method != "POST" || req.path != kSubTaskSavePath) return false;
    std::lock_guard lock(d->mutex);
    d->bodies.push_back(req.body);
    // Returning here keeps a refused save out of the completed ids, though its body is recorded.
    if (d->refusal) {
        res.set_content(visitTaskEnvelope("500", *d->refusal, nullptr), kVisitTaskJsonType);
        return true;
    }
    const VisitTaskJson body = VisitTaskJson::parse(req.body, nullptr, false);
    // Counts only a numeric 1 and an integer id: {"id": 74001, "isComplete": 1} completes 74001,
    // while true or "74001" in their place does not. Such a save is still answered with success.
    if (body.is_object() && body.value("isComplete", VisitTaskJson()) == 1 && body.contains("id") &&
        body["id"].is_number_integer())
        d->completed.insert(body["id"].get<int64_t>());
    res.set_content(visitTaskEnvelope("1", "success", VisitTaskJson::object()), kVisitTaskJsonType);
    return true;
}

void VisitTaskStandIn::refuseWith(std::optional<std::string> message) {
    std::lock_guard lock(d->mutex);
    d->refusal = std::move(message);
}

std::vector<std::string> VisitTaskStandIn::savedBodies() const {
    std::lock_guard lock(d->mutex);
    return d->bodies;
}

bool VisitTaskStandIn::completed(int64_t subTaskId) const {
    std::lock_guard lock(d->mutex);
    return d->completed.contains(subTaskId);
}

}  // namespace devserver
