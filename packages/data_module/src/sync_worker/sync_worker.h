#pragma once

#include "data_module/src/sync_worker/abs_sync_worker.h"

#include <functional>
#include <memory>

namespace data_module {

class SyncMailbox;
class SyncEventMap;

struct SyncWorkerOptions {
    // The sync context's registry, made on the sync thread.
    std::function<MessageHandlerMap()> syncHandlers;
    // The UI context's registry of the requests the sync context sends.
    std::function<MessageHandlerMap()> childHandlers;
    // Runs on the sync thread once the context is up (tests register what they need there).
    std::function<void()> afterSyncStart;
};

// The UI context's end of the protocol: starts the sync context on its own thread, keeps the
// port to it, sends requests and hands each caller its answer, re-fires the sync context's
// events on EventHub and answers its requests (childMessages).
class SyncWorker : public AbsSyncWorker {
public:
    explicit SyncWorker(SyncWorkerOptions options = {});
    ~SyncWorker() override;
    SyncWorker(const SyncWorker&) = delete;
    SyncWorker& operator=(const SyncWorker&) = delete;

    // The application's one worker, made on first use; its thread ends with shutdown().
    static SyncWorker& instance();

    // Starts the sync thread; completes when the sync context has posted its port. Throws when
    // the context could not be brought up. Requests sent before are posted then, in order.
    // After stop() it starts a new context.
    QCoro::Task<> start();

    // The exit sequence: CloseStoreDbMessage and CloseDbMessage answered, then stop().
    QCoro::Task<> shutdown();

    // Quits and joins the sync thread; everything of the sync context is gone afterwards and
    // requests still waiting fail with SyncWorkerClosedError.
    void stop();

    bool isStarted() const;

protected:
    QCoro::Task<SyncAnswer> sendRequest(std::string type, std::string id, JsonValue fields) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace data_module
