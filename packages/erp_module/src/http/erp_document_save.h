#pragma once

// The one save step of the ERP editors: what an editor's "Save" sends once its checks passed and
// its body is built. An edit goes as it is; a create carries its request id ("requestId" at the
// body's top level, a UUID: the server books it once however often it arrives) and is kept as pending
// (erp_pending_creates.h) until its answer is known:
// - sent again with the same content after a lost answer, it goes with the same id (the server
//   books it once);
// - sent with other content after a lost answer, the earlier create is sent again as it went (the
//   server answers what it booked, or books it now), and the latest content goes as an edit of
//   that document: the document kept holds what the user last saved, once;
// - a program ended before the answer settles the create at the editor's next open
//   (settleLeftOver) and tells the user what was booked.

#include "erp_module/src/http/erp_pending_creates.h"
#include "erp_module/src/http/erp_request.h"

#include <nlohmann/json.hpp>

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// The body's top-level key of a create's request id.
inline constexpr const char* kErpRequestIdKey = "requestId";

// The kind of document an editor saves, and how its save is sent again as an edit.
struct ErpSaveKind {
    std::string name;  // the pending create's key, with the company
    // the kind in the user's language, for the notice of a left-over create
    std::function<QString()> label;
    // the body made the edit of the booked document `id`; by default its "form" gets the id
    std::function<nlohmann::ordered_json(nlohmann::ordered_json body, int64_t id)> asEditOf;
    // the booked document's id in a save's answer; by default the answer is the id
    std::function<std::optional<int64_t>(const nlohmann::ordered_json& answer)> bookedIdOf;
    // the document a create booked when its answer names none (a save answered true)
    std::function<QCoro::Task<std::optional<int64_t>>(zq_http_kit::ApiService& api,
                                                      const nlohmann::ordered_json& body)>
        findBooked;
};

// The answer of a save, read as T: the document's id (int64_t) or "done" (bool).
template <class T>
std::optional<T> erpSaveAnswerAs(const nlohmann::ordered_json& info);
template <>
std::optional<int64_t> erpSaveAnswerAs<int64_t>(const nlohmann::ordered_json& info);
template <>
std::optional<bool> erpSaveAnswerAs<bool>(const nlohmann::ordered_json& info);

// What a left-over create turned out to be; `message` is what the user is told.
struct ErpSettledCreate {
    enum class Outcome {
        booked,
        notBooked,
        mayBeBooked
    } outcome;  // in the order of what the user must check
    QString message;
};

class ErpDocumentSave {
public:
    explicit ErpDocumentSave(ErpSaveKind kind,
                             std::shared_ptr<ErpPendingCreates> pending = ErpPendingCreates::current());

    // Posts the save of `body` (its wire form, without an id) to `path`; the answer's info read
    // by `read` (info -> optional<T>), by default as an id or a flag.
    template <class T, class Read>
    QCoro::Task<ErpResult<T>> save(zq_http_kit::ApiService& api, std::string path,
                                   nlohmann::ordered_json body, bool editing, Read read) {
        auto saving = saveJson(api, std::move(path), std::move(body), editing);
        auto answer = co_await std::move(saving);
        if (answer.isLeft()) co_return core_module::Left(answer.left());
        co_return core_module::Right(answer.right() ? std::optional<T>(read(*answer.right()))
                                                    : std::optional<T>());
    }
    template <class T>
    QCoro::Task<ErpResult<T>> save(zq_http_kit::ApiService& api, std::string path,
                                   nlohmann::ordered_json body, bool editing) {
        return save<T>(api, std::move(path), std::move(body), editing,
                       [](const nlohmann::ordered_json& info) { return erpSaveAnswerAs<T>(info); });
    }

    // The creates another editor or a program ended before their answer left of this kind and
    // company: each sent again as it went, with its id. None when there was none.
    QCoro::Task<std::optional<ErpSettledCreate>> settleLeftOver(zq_http_kit::ApiService& api);
    // settleLeftOver, its message shown to the user.
    QCoro::Task<> tellLeftOver(zq_http_kit::ApiService& api);

    // The id this editor's next create goes with.
    const std::string& requestId() const;

    struct State;

private:
    QCoro::Task<ErpResult<nlohmann::ordered_json>> saveJson(zq_http_kit::ApiService& api, std::string path,
                                                            nlohmann::ordered_json body, bool editing);

    // shared with a save under way: the editor may close before its answer
    std::shared_ptr<State> d_;
};

// The sent body as an edit of document `id`: "form"."id" set (the documents' shape).
nlohmann::ordered_json erpFormEditOf(nlohmann::ordered_json body, int64_t id);
// A flat record's: its top-level "id" set (customers, carriers, addresses).
nlohmann::ordered_json erpFlatEditOf(nlohmann::ordered_json body, int64_t id);
// The "id" of a record answered by a save.
std::optional<int64_t> erpRecordIdOf(const nlohmann::ordered_json& answer);

}  // namespace erp_module
