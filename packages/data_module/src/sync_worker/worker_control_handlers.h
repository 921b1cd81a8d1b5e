#pragma once

#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"

#include <functional>
#include <memory>
#include <vector>

namespace data_module {

// The handlers that start and steer the sync context's WorkerManager.

// Builds the manager from the session record and the three registered databases, registers it
// and starts its loop without waiting. Without a store, company or user it logs the failure and
// registers nothing; a database that is not registered fails the request. A manager still
// registered is stopped first, so two managers never work over the same databases.
class StartSchedulingSyncDataHandler : public AbsMessageHandler<StartSchedulingSyncDataMessage> {
public:
    using WorkerFactory = std::function<std::vector<std::shared_ptr<AbsWorker>>()>;
    struct Params {
        WorkerFactory workers = &WorkerManager::dataWorkers;
        WorkerManagerOptions options;
    };
    StartSchedulingSyncDataHandler() = default;
    explicit StartSchedulingSyncDataHandler(Params params) : params_(std::move(params)) {}

    QCoro::Task<> handle(StartSchedulingSyncDataMessage message) override;

private:
    Params params_;
};

// Exits the registered manager and removes it; nothing when none is registered.
PAVU_SYNC_HANDLER(StopSchedulingSyncDataHandler, StopSchedulingSyncDataMessage, void);

// Pauses the registered manager.
PAVU_SYNC_HANDLER(ParseSchedulingSyncDataHandler, ParseSchedulingSyncDataMessage, void);

// Resumes the registered manager.
PAVU_SYNC_HANDLER(ResumeSchedulingSyncDataHandler, ResumeSchedulingSyncDataMessage, void);

// Wakes the registered manager at once with force.
PAVU_SYNC_HANDLER(SyncDataMessageNowHandler, SyncDataMessageNowMessage, void);

// Runs, one after the other and without force, the idle workers of the named kind; a running
// one is skipped. Answers once they have ended.
PAVU_SYNC_HANDLER(SyncDataMessageByTypeHandler, SyncDataMessageByTypeMessage, void);

// True while a manager is registered, paused or not.
PAVU_SYNC_HANDLER(GetWorkManagerWorkingHandler, GetWorkManagerWorking, bool);

}  // namespace data_module
