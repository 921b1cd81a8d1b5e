#pragma once

// What a create's body carries to be booked once: a "requestId" at its top level, a UUID. The
// body shape tests take it out before comparing the rest.

#include "data_module/src/api/api_request.h"
#include "erp_module/src/http/erp_document_save.h"
#include "tests/support/await_task.h"
#include "zq_http_kit/src/api_service.h"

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

// The "requestId" a sent body carried ("" when none or no UUID).
inline std::string requestIdOf(const std::string& sent) {
    std::string id;
    (void)takenRequestId(nlohmann::ordered_json::parse(sent), id);
    return id;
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

// The documents a list path of the server answers, newest first (its first page of 50).
inline nlohmann::ordered_json keptDocuments(zq_http_kit::ApiService& api, const std::string& listPath) {
    const auto page = pavu_test::await(data_module::apiPost<nlohmann::ordered_json>(
        api, listPath, nlohmann::ordered_json{{"page", 1}, {"pageSize", 50}}));
    if (page.isLeft() || !page.right() || !page.right()->is_object()) return nlohmann::ordered_json::array();
    return page.right()->value("data", nlohmann::ordered_json::array());
}

// A kept document's detail by its id.
inline nlohmann::ordered_json keptDocument(zq_http_kit::ApiService& api, const std::string& infoPath,
                                           const nlohmann::ordered_json& id) {
    auto builder = api.get<nlohmann::ordered_json>(infoPath);
    builder.query(nlohmann::ordered_json{{"id", id}});
    const auto answer = pavu_test::await(builder.execute());
    return answer.isRight() && answer.right() ? *answer.right() : nlohmann::ordered_json();
}

}  // namespace erp_module::test
