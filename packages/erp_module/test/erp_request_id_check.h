#pragma once

// What a create's body carries to be booked once: a "requestId" at its top level, a UUID. The
// body shape tests take it out before comparing the rest.

#include "erp_module/src/http/erp_document_save.h"

#include <nlohmann/json.hpp>

#include <QUuid>

#include <deque>
#include <string>

namespace erp_module::test {

inline bool isRequestIdText(const std::string& text) {
    return text.size() == 36 && !QUuid::fromString(QString::fromStdString(text)).isNull();
}

// The body without its "requestId"; `id` takes it ("" when there was none or it is no UUID).
inline nlohmann::ordered_json takenRequestId(nlohmann::ordered_json body, std::string& id) {
    id.clear();
    if (!body.is_object() || !body.contains("requestId") || !body["requestId"].is_string()) return body;
    const std::string text = body["requestId"].get<std::string>();
    body.erase("requestId");
    if (isRequestIdText(text)) id = text;
    return body;
}

// The sent text without its closing `,"requestId":"<uuid>"` member; `id` takes it ("" if absent).
inline std::string sentWithoutRequestId(const std::string& sent, std::string& id) {
    id.clear();
    const std::string key = R"(,"requestId":")";
    const auto at = sent.rfind(key);
    if (at == std::string::npos || sent.size() != at + key.size() + 36 + 2 || sent.back() != '}') return sent;
    const std::string text = sent.substr(at + key.size(), 36);
    if (!isRequestIdText(text)) return sent;
    id = text;
    return sent.substr(0, at) + "}";
}

// A save step of its own for an endpoint test's one save, kept to the end of the run.
inline ErpDocumentSave& aSaveStep() {
    static std::deque<ErpDocumentSave> steps;
    return steps.emplace_back(ErpSaveKind{.name = "test"});
}

}  // namespace erp_module::test
