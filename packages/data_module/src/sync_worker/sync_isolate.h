#pragma once

#include "data_module/src/sync_worker/message/base_message.h"
#include "data_module/src/sync_worker/sync_endpoint.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace data_module {

class SyncMailbox;

// The sync context's end of the protocol, registered in its DI. Answers the UI context's
// requests with the handlers of its registry and sends the UI context events and requests.
//   isolate->send(RefreshGoodsEvent{...});                       // an event: returns at once
//   auto r = co_await isolate->send(Http403Message{});          // a request: waits for the answer
class SyncIsolate {
public:
    explicit SyncIsolate(MessageHandlerMap handlers);
    ~SyncIsolate();

    // Listens on its own receive port and posts that port to the UI context, first of all.
    void init(SendPort mainSendPort);

    template <class T = JsonValue, class M>
    requires(!kIsSyncEvent<M>) QCoro::Task<core_module::Either<SyncError, std::optional<T>>> send(M message) {
        std::string id = static_cast<const BaseMessage&>(message).id();
        JsonValue fields = writeSyncValue<M>(message);
        auto task = endpoint_->request(std::string(M::kName), std::move(id), std::move(fields));
        SyncAnswer answer = co_await std::move(task);
        auto result = readSyncAnswer<T>(std::move(answer));
        co_return result;
    }

    template <class M>
    requires kIsSyncEvent<M>
    void send(M event) {
        std::string id = static_cast<const BaseMessage&>(event).id();
        endpoint_->postEvent(std::string(M::kName), std::move(id), writeSyncValue<M>(event));
    }

    const MessageHandlerMap& handlers() const { return endpoint_->handlers(); }

private:
    std::unique_ptr<SyncMailbox> receivePort_;
    std::unique_ptr<SyncEndpoint> endpoint_;
};

// Runs a task of the sync context without waiting for it; what escapes it goes to logError
// with "child isolate error" and upload set, and the context goes on.
void runDetached(QCoro::Task<> task);

// The uncaught-error path of the sync context.
void reportChildIsolateError(const std::string& error, const std::string& stackTree = {});

}  // namespace data_module
