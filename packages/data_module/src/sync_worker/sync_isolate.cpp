#include "data_module/src/sync_worker/sync_isolate.h"

#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/sync_mailbox.h"

namespace data_module {

SyncIsolate::SyncIsolate(MessageHandlerMap handlers)
    : endpoint_(std::make_unique<SyncEndpoint>(
          std::move(handlers), [](const std::string& text) { reportChildIsolateError(text); })) {}

SyncIsolate::~SyncIsolate() = default;

void SyncIsolate::init(SendPort mainSendPort) {
    receivePort_ = std::make_unique<SyncMailbox>();
    Envelope handshake;
    handshake.kind = EnvelopeKind::port;
    handshake.port = receivePort_->port();
    mainSendPort.post(std::move(handshake));
    endpoint_->setPeer(mainSendPort);
    receivePort_->listen([this](Envelope envelope) {
        try {
            endpoint_->receive(envelope);  // bare ports and events never come this way: ignored
        } catch (...) {
            reportChildIsolateError(syncErrorFromCurrentException("SyncIsolate._handleMessage").message);
        }
    });
}

void reportChildIsolateError(const std::string& error, const std::string& stackTree) {
    logError("child isolate error", {.error = error, .stackTree = stackTree, .upload = true});
}

namespace {
QCoro::Task<> guardDetached(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        const SyncError error = syncErrorFromCurrentException("runDetached");
        reportChildIsolateError(error.type + ": " + error.message, error.stackTrace);
    }
}
}  // namespace

void runDetached(QCoro::Task<> task) {
    guardDetached(std::move(task));
}

}  // namespace data_module
