/*
 * Remembers the answers to successful ERP saves by path and request id, so that a repeated save
 * can be given the first answer again. requestIdOf tells whether a request takes part at all,
 * booked looks the pair up, and book stores a fresh answer. One mutex guards the map these share
 * with state and restore. The nesting check at the end uses none of this and works on raw text.
 */
#include "tools/devserver/erp_request_ledger.h"

#include <httplib.h>

namespace devserver {

namespace {

// The paths of the ERP saves: the documents' and the masters' (customers, goods).
bool erpRequestIsSave(const httplib::Request& req) {
    if (req.method != "POST") return false;
    if (req.path.rfind("/api/business/", 0) != 0 && req.path.rfind("/api/base/", 0) != 0) return false;
    // The prefix test above guarantees a slash, so this is the last segment:
    // "/api/base/goods/save" gives "save".
    const auto operation = req.path.substr(req.path.rfind('/') + 1);
    return operation == "save" || operation == "saveForApp";
}

}  // namespace

std::string ErpRequestLedger::requestIdOf(const httplib::Request& req) {
    // The plain text search spares parsing a body that does not mention the key; the parse then
    // accepts it only as a string at the top level.
    if (!erpRequestIsSave(req) || req.body.find("requestId") == std::string::npos) return {};
    const auto body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("requestId") || !body["requestId"].is_string()) return {};
    return body["requestId"].get<std::string>();
}

std::optional<ErpRequestLedger::Booking> ErpRequestLedger::booked(const std::string& path,
                                                                  const std::string& requestId,
                                                                  const std::string& body) const {
    std::lock_guard lock(mutex_);
    const auto found = answers_.find({path, requestId});
    if (found == answers_.end()) return std::nullopt;
    const auto& kept = found->second.body;
    // read unordered: the same fields in another order are the same body
    const bool same = kept.is_null() || nlohmann::json::parse(body, nullptr, false) ==
                                            nlohmann::json::parse(kept.dump(), nullptr, false);
    return Booking{found->second.answer, same};
}

void ErpRequestLedger::book(const std::string& path, const std::string& requestId, const std::string& body,
                            const std::string& answer) {
    const auto parsed = Json::parse(answer, nullptr, false);
    // Reading the code as Json accepts a value of another type without throwing; the string "1"
    // counts as success, a numeric 1 does not.
    if (!parsed.is_object() || parsed.value("code", Json()) != "1") return;
    std::lock_guard lock(mutex_);
    // emplace leaves an existing entry alone, so the first answer booked for a key stays the one
    // repeated.
    answers_.emplace(std::pair{path, requestId}, Kept{answer, Json::parse(body, nullptr, false)});
}

ErpRequestLedger::Json ErpRequestLedger::state() const {
    std::lock_guard lock(mutex_);
    Json booked = Json::array();
    for (const auto& [key, kept] : answers_)
        booked.push_back(
            {{"path", key.first}, {"requestId", key.second}, {"answer", kept.answer}, {"body", kept.body}});
    return booked;
}

void ErpRequestLedger::restore(const Json& state) {
    if (!state.is_array()) return;
    std::lock_guard lock(mutex_);
    for (const auto& entry : state) {
        if (!entry.is_object()) continue;
        const auto path = entry.value("path", Json());
        const auto requestId = entry.value("requestId", Json());
        const auto answer = entry.value("answer", Json());
        // Unlike book, this assignment lets a later entry replace an earlier one of the same key.
        // A missing body becomes null, which booked takes as matching whatever is sent.
        if (path.is_string() && requestId.is_string() && answer.is_string())
            answers_[{path.get<std::string>(), requestId.get<std::string>()}] =
                Kept{answer.get<std::string>(), entry.value("body", Json())};
    }
}

bool jsonNestedDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" returns true at the third bracket and the rest stays
            // unread.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket at depth 0 is skipped, so stray ones in front cannot drive the
            // count negative and mask deeper nesting after them.
            --depth;
        }
    }
    return false;
}

}  // namespace devserver
