#include "data_module/src/sync_worker/sync_endpoint.h"

#include <coroutine>
#include <unordered_map>
#include <vector>

namespace data_module {

namespace {

struct PendingReply {
    std::optional<SyncAnswer> answer;
    std::coroutine_handle<> waiter;

    void complete(SyncAnswer value) {
        answer = std::move(value);
        if (auto h = std::exchange(waiter, nullptr)) h.resume();
    }
};

struct PendingReplyAwaiter {
    std::shared_ptr<PendingReply> reply;
    bool await_ready() const noexcept { return reply->answer.has_value(); }
    void await_suspend(std::coroutine_handle<> h) noexcept { reply->waiter = h; }
    SyncAnswer await_resume() { return std::move(*reply->answer); }
};

}  // namespace

struct SyncEndpoint::State {
    MessageHandlerMap handlers;
    ReportError report;
    SendPort peer;
    bool closed = false;
    std::vector<Envelope> unsent;
    std::unordered_map<std::string, std::shared_ptr<PendingReply>> pending;

    void post(Envelope envelope) {
        if (closed) return;
        if (peer.isValid())
            peer.post(std::move(envelope));
        else
            unsent.push_back(std::move(envelope));
    }
};

namespace {

// Detached: the handler's task outlives the dispatch; the state may be gone when it ends (the
// context shut down), then the answer has nowhere to go.
QCoro::Task<> runRequest(std::weak_ptr<SyncEndpoint::State> weak, MessageHandlerMap::Run run,
                         std::string where, Envelope request) {
    Envelope answer;
    answer.kind = EnvelopeKind::answer;
    answer.type = request.type;
    answer.id = request.id;
    try {
        auto task = run(std::move(request.fields), request.id);
        answer.fields = co_await std::move(task);
    } catch (...) {
        answer.error = syncErrorFromCurrentException(where);
    }
    auto state = weak.lock();
    if (!state) co_return;
    if (answer.error && answer.error->is(kMessageFormatError)) {
        state->report("bad message! [" + answer.type + "] " + answer.error->message);
    }
    state->post(std::move(answer));
}

}  // namespace

SyncEndpoint::SyncEndpoint(MessageHandlerMap handlers, ReportError report)
    : state_(std::make_shared<State>()) {
    state_->handlers = std::move(handlers);
    state_->report = std::move(report);
}

SyncEndpoint::~SyncEndpoint() {
    close(SyncError{std::string(kSyncWorkerClosedError), "sync worker closed", ""});
}

void SyncEndpoint::setPeer(SendPort peer) {
    state_->peer = peer;
    auto queued = std::move(state_->unsent);
    state_->unsent.clear();
    for (auto& envelope : queued) state_->post(std::move(envelope));
}

bool SyncEndpoint::hasPeer() const {
    return state_->peer.isValid();
}

QCoro::Task<SyncAnswer> SyncEndpoint::request(std::string type, std::string id, JsonValue fields) {
    auto reply = std::make_shared<PendingReply>();
    if (state_->closed) {
        reply->answer =
            SyncAnswer{SyncError{std::string(kSyncWorkerClosedError), "sync worker closed", ""}, {}};
    } else if (state_->pending.contains(id)) {
        // a message is sent once; a second send under the same id would take the first one's answer
        reply->answer = SyncAnswer{SyncError{"StateError", "message already sent: " + id, ""}, {}};
    } else {
        state_->pending.emplace(id, reply);
        state_->post(
            Envelope{EnvelopeKind::request, std::move(type), std::move(id), std::move(fields), {}, {}});
    }
    // a named awaiter: GCC 12 destroys a temporary awaiter twice (and with it the reply)
    PendingReplyAwaiter awaiter{std::move(reply)};
    SyncAnswer answer = co_await awaiter;
    co_return answer;
}

void SyncEndpoint::postEvent(std::string type, std::string id, JsonValue fields) {
    state_->post(Envelope{EnvelopeKind::event, std::move(type), std::move(id), std::move(fields), {}, {}});
}

bool SyncEndpoint::receive(Envelope& envelope) {
    if (envelope.kind == EnvelopeKind::answer) {
        auto it = state_->pending.find(envelope.id);
        if (it == state_->pending.end()) return true;  // not pending (never sent, or answered): dropped
        auto reply = std::move(it->second);
        state_->pending.erase(it);
        reply->complete(SyncAnswer{std::move(envelope.error), std::move(envelope.fields)});
        return true;
    }
    if (envelope.kind != EnvelopeKind::request) return false;
    const auto* entry = state_->handlers.find(envelope.type);
    if (!entry) {
        // the sender would otherwise wait for ever: it gets the same text as a failure
        const std::string text = noHandlerText(envelope.type);
        state_->report(text);
        Envelope answer{EnvelopeKind::answer, envelope.type, envelope.id, {}, {}, {}};
        answer.error = SyncError{std::string(kNoHandlerError), text, ""};
        state_->post(std::move(answer));
        return true;
    }
    runRequest(state_, entry->run, entry->handlerName + ".handle", std::move(envelope));
    return true;
}

void SyncEndpoint::close(SyncError why) {
    state_->closed = true;
    state_->peer = SendPort();
    state_->unsent.clear();
    auto pending = std::move(state_->pending);
    state_->pending.clear();
    for (auto& [id, reply] : pending) reply->complete(SyncAnswer{why, {}});
}

void SyncEndpoint::reopen() {
    state_->closed = false;
}

std::size_t SyncEndpoint::pendingCount() const {
    return state_->pending.size();
}

const MessageHandlerMap& SyncEndpoint::handlers() const {
    return state_->handlers;
}

}  // namespace data_module
