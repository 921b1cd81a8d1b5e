#pragma once

#include "tallo_win/src/sync_bridge.h"

namespace data_module {
class SyncWorker;
}

namespace tallo_win {

// The shell's bridge to the real sync worker: each call sends the catalogue's message and waits
// for its answer; a failure answer becomes the error text "<type>: <message>".
//   auto bridge = std::make_shared<SyncWorkerBridge>(data_module::SyncWorker::instance());
class SyncWorkerBridge : public SyncBridge {
public:
    // The worker is not owned and must outlive the bridge.
    explicit SyncWorkerBridge(data_module::SyncWorker& worker) : worker_(worker) {}

    // Starts the worker once; a retry after a later step failed finds it running.
    QCoro::Task<Result> start() override;
    QCoro::Task<Result> setFlavor(config_module::Flavor flavor) override;
    // Once the app database is open, a retry of the start-up does not ask again (the worker
    // refuses a second one) until closeDb closed it.
    QCoro::Task<Result> initDb() override;
    // A worker without the HTTP client's handler is let through (logged): the start-up does not
    // need the sync context's client, only its data workers do.
    QCoro::Task<Result> initDio(Headers headers) override;
    // Registers the worker as data_module::AbsSyncWorker in the calling context's DI.
    void registerWorker() override;
    QCoro::Task<Result> modifyProxy(std::optional<QString> address) override;
    QCoro::Task<Result> closeDb() override;
    QCoro::Task<Result> closeStoreDb() override;
    QCoro::Task<Result> modifyMemberHead(int64_t memberId, QString head) override;
    // Ends the worker's thread; when either close did not succeed, shutdown() tries both again.
    QCoro::Task<Result> stop() override;

private:
    data_module::SyncWorker& worker_;
    bool appDbOpen_ = false;
    bool appDbClosed_ = false;
    bool storeDbClosed_ = false;
};

}  // namespace tallo_win
