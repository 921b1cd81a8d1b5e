#include "erp_module/src/http/erp_document_save.h"

#include "core_module/src/ui/component/toast.h"
#include "data_module/src/api/api_request.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zq_http_kit/src/api_service.h"

#include <QDateTime>
#include <QUuid>

namespace erp_module {

namespace {

using Json = nlohmann::ordered_json;

// No answer came that tells whether the server booked it.
bool answerLost(const zq_http_kit::APIError& error) {
    return error.transport;
}

std::string headerOf(const zq_http_kit::ApiService& api, const char* name) {
    return api.headers().get(name).value_or(std::string());
}

std::string newRequestId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// The body with "requestId" at its top level; a body that is no object is left.
Json withRequestId(Json body, const std::string& requestId) {
    if (body.is_object()) body[kErpRequestIdKey] = requestId;
    return body;
}

QString withKind(QString text, const ErpSaveKind& kind) {
    return text.replace(QStringLiteral("%s"), kind.label ? kind.label() : QString::fromStdString(kind.name));
}

}  // namespace

template <>
std::optional<int64_t> erpSaveAnswerAs<int64_t>(const Json& info) {
    if (info.is_number_integer()) return info.get<int64_t>();
    if (info.is_string()) {
        try {
            std::size_t used = 0;
            const auto text = info.get<std::string>();
            const int64_t id = std::stoll(text, &used);
            if (used == text.size()) return id;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

template <>
std::optional<bool> erpSaveAnswerAs<bool>(const Json& info) {
    if (info.is_boolean()) return info.get<bool>();
    return std::nullopt;
}

Json erpFormEditOf(Json body, int64_t id) {
    if (body.is_object() && body.contains("form") && body["form"].is_object()) body["form"]["id"] = id;
    return body;
}

Json erpFlatEditOf(Json body, int64_t id) {
    if (body.is_object()) body["id"] = id;
    return body;
}

std::optional<int64_t> erpRecordIdOf(const Json& answer) {
    if (!answer.is_object() || !answer.contains("id")) return std::nullopt;
    return erpSaveAnswerAs<int64_t>(answer["id"]);
}

struct ErpDocumentSave::State {
    ErpSaveKind kind;
    std::shared_ptr<ErpPendingCreates> pending;
    std::string requestId = newRequestId();  // the same for every try of one document

    // The creates of this kind made in this company; a create is sent again only where it was
    // made: another company would book it as its own.
    std::string pendingScope(const zq_http_kit::ApiService& api) const {
        return kind.name + "@" + headerOf(api, "enterprise_id") + "/" + headerOf(api, "company_id") + "#";
    }
    // This editor's own pending create: another editor's (or an ended program's) is only settled,
    // never changed into this one's content.
    std::string pendingKey(const zq_http_kit::ApiService& api) const { return pendingScope(api) + requestId; }
    // a refused or settled create booked its id: the next save is a create of its own
    void startOver(const std::string& key) {
        pending->drop(key);
        requestId = newRequestId();
    }
};

namespace {

QCoro::Task<ErpResult<Json>> sendCreate(zq_http_kit::ApiService& api, ErpPendingCreate create) {
    co_return co_await data_module::apiPost<Json>(api, create.path,
                                                  withRequestId(create.body, create.requestId));
}

QCoro::Task<ErpResult<Json>> editBooked(std::shared_ptr<ErpDocumentSave::State> d,
                                        zq_http_kit::ApiService& api, ErpPendingCreate earlier, Json booked,
                                        std::string path, Json body) {
    const std::string key = d->pendingKey(api);
    std::optional<int64_t> id = d->kind.bookedIdOf(booked);
    if (!id && d->kind.findBooked) {
        auto finding = d->kind.findBooked(api, earlier.body);
        id = co_await std::move(finding);
    }
    if (!id) {
        // booked, so not sent again; the user edits it from the list
        d->startOver(key);
        co_return core_module::Left(
            zq_http_kit::APIError(std::string(zq_http_kit::kDefaultErrorCode),
                                  ErpTexts::current().erp_booked_document_not_found().toStdString()));
    }
    auto editing = data_module::apiPost<Json>(api, std::move(path), d->kind.asEditOf(std::move(body), *id));
    auto answer = co_await std::move(editing);
    // an edit lost or refused leaves the earlier create pending: the next save finds it again
    if (answer.isRight()) {
        d->startOver(key);
        // the editor goes on as after its create: the answer names the document where it can
        if (!answer.right() || !d->kind.bookedIdOf(*answer.right()))
            co_return core_module::Right(std::optional<Json>(booked));
    }
    co_return answer;
}

QCoro::Task<ErpResult<Json>> saveCreate(std::shared_ptr<ErpDocumentSave::State> d,
                                        zq_http_kit::ApiService& api, std::string path, Json body) {
    const auto earlier = d->pending->find(d->pendingKey(api));
    if (earlier && earlier->body != body) {
        // the answer of the earlier save was lost and the user changed the document since
        auto resending = sendCreate(api, *earlier);
        const auto booked = co_await std::move(resending);
        if (booked.isLeft() && answerLost(booked.left())) co_return booked;
        if (booked.isRight()) {
            auto editing = editBooked(d, api, *earlier, booked.right().value_or(Json()), std::move(path),
                                      std::move(body));
            co_return co_await std::move(editing);
        }
        // refused now: it was never booked, and the latest content is a create of its own
        d->startOver(d->pendingKey(api));
    }
    // this editor's id: the same as the pending one's, which is keyed by it
    const std::string key = d->pendingKey(api);
    const ErpPendingCreate create{d->requestId, path, body,
                                  QDateTime::currentDateTime().toString(Qt::ISODate).toStdString()};
    d->pending->keep(key, create);
    auto sending = sendCreate(api, create);
    auto answer = co_await std::move(sending);
    if (answer.isRight())
        d->pending->drop(key);
    else if (!answerLost(answer.left()))
        d->startOver(key);
    co_return answer;
}

QCoro::Task<std::optional<ErpSettledCreate>> settle(std::shared_ptr<ErpDocumentSave::State> d,
                                                    zq_http_kit::ApiService& api) {
    const std::string own = d->pendingKey(api);
    std::optional<ErpSettledCreate::Outcome> worst;
    for (const auto& [key, left] : d->pending->startingWith(d->pendingScope(api))) {
        if (key == own) continue;
        auto resending = sendCreate(api, left);
        const auto answer = co_await std::move(resending);
        ErpSettledCreate::Outcome outcome = ErpSettledCreate::Outcome::booked;
        if (answer.isLeft() && answerLost(answer.left())) {
            outcome = ErpSettledCreate::Outcome::mayBeBooked;  // kept: asked again at the next open
        } else {
            d->pending->drop(key);
            if (answer.isLeft()) outcome = ErpSettledCreate::Outcome::notBooked;
        }
        // what the user must look at first: a document that may be booked, then one that was not
        if (!worst || static_cast<int>(outcome) > static_cast<int>(*worst)) worst = outcome;
    }
    if (!worst) co_return std::nullopt;
    const auto texts = ErpTexts::current();
    switch (*worst) {
        case ErpSettledCreate::Outcome::mayBeBooked:
            co_return ErpSettledCreate{*worst, withKind(texts.erp_earlier_save_may_be_booked(), d->kind)};
        case ErpSettledCreate::Outcome::notBooked:
            co_return ErpSettledCreate{*worst, withKind(texts.erp_earlier_save_not_booked(), d->kind)};
        case ErpSettledCreate::Outcome::booked:
            break;
    }
    co_return ErpSettledCreate{*worst, withKind(texts.erp_earlier_save_booked(), d->kind)};
}

}  // namespace

ErpDocumentSave::ErpDocumentSave(ErpSaveKind kind, std::shared_ptr<ErpPendingCreates> pending)
    : d_(std::make_shared<State>(State{std::move(kind), std::move(pending)})) {
    if (!d_->kind.asEditOf) d_->kind.asEditOf = &erpFormEditOf;
    if (!d_->kind.bookedIdOf) d_->kind.bookedIdOf = &erpSaveAnswerAs<int64_t>;
}

const std::string& ErpDocumentSave::requestId() const {
    return d_->requestId;
}

QCoro::Task<ErpResult<Json>> ErpDocumentSave::saveJson(zq_http_kit::ApiService& api, std::string path,
                                                       Json body, bool editing) {
    if (editing) return data_module::apiPost<Json>(api, std::move(path), std::move(body));
    return saveCreate(d_, api, std::move(path), std::move(body));
}

QCoro::Task<std::optional<ErpSettledCreate>> ErpDocumentSave::settleLeftOver(zq_http_kit::ApiService& api) {
    return settle(d_, api);
}

QCoro::Task<> ErpDocumentSave::tellLeftOver(zq_http_kit::ApiService& api) {
    auto settling = settle(d_, api);
    const auto settled = co_await std::move(settling);
    if (settled) core_module::showToast(settled->message);
}

}  // namespace erp_module
