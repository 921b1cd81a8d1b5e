#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/sync_worker/envelope.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace data_module {

// The answer of the peer: a failure, or data (null: absent).
struct SyncAnswer {
    std::optional<SyncError> error;
    JsonValue data;
};

// The typed reading of an answer; data that does not read as T is a failure, never a throw.
template <class T>
core_module::Either<SyncError, std::optional<T>> readSyncAnswer(SyncAnswer answer) {
    using Result = core_module::Either<SyncError, std::optional<T>>;
    if (answer.error) return Result(core_module::Left(std::move(*answer.error)));
    if (answer.data.isNull()) return Result(core_module::Right(std::optional<T>()));
    try {
        return Result(core_module::Right(std::optional<T>(readSyncValue<T>(answer.data))));
    } catch (const std::exception& e) {
        return Result(
            core_module::Left(SyncError{std::string(kMessageFormatError), e.what(), "#0      answer"}));
    }
}

// One side's half of the protocol, the same on both sides: pending replies matched by id,
// requests dispatched to the side's handlers (each started at once), answers posted back.
class SyncEndpoint {
public:
    // Where the side's errors go: the no-handler line, unreadable messages.
    using ReportError = std::function<void(const std::string& text)>;

    SyncEndpoint(MessageHandlerMap handlers, ReportError report);
    ~SyncEndpoint();
    SyncEndpoint(const SyncEndpoint&) = delete;
    SyncEndpoint& operator=(const SyncEndpoint&) = delete;

    // The peer's port; requests made before it was known are posted now, in order.
    void setPeer(SendPort peer);
    bool hasPeer() const;

    // Posts the request (or keeps it until the peer is known) and waits for its answer.
    QCoro::Task<SyncAnswer> request(std::string type, std::string id, JsonValue fields);
    void postEvent(std::string type, std::string id, JsonValue fields);

    // Answers and requests; false for any other envelope.
    bool receive(Envelope& envelope);

    // No more posting; every waiting request fails with the error.
    void close(SyncError why);
    // Posting again after close(), to a peer set later (a restarted context).
    void reopen();
    std::size_t pendingCount() const;
    const MessageHandlerMap& handlers() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace data_module
