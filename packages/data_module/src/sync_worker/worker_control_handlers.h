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
class StopSchedulingSyncDataHandler : public AbsMessageHandler<StopSchedulingSyncDataMessage> {
public:
    QCoro::Task<> handle(StopSchedulingSyncDataMessage message) override;
};

// Pauses the registered manager.
class ParseSchedulingSyncDataHandler : public AbsMessageHandler<ParseSchedulingSyncDataMessage> {
public:
    QCoro::Task<> handle(ParseSchedulingSyncDataMessage message) override;
};

// Resumes the registered manager.
class ResumeSchedulingSyncDataHandler : public AbsMessageHandler<ResumeSchedulingSyncDataMessage> {
public:
    QCoro::Task<> handle(ResumeSchedulingSyncDataMessage message) override;
};

// Wakes the registered manager at once with force.
class SyncDataMessageNowHandler : public AbsMessageHandler<SyncDataMessageNowMessage> {
public:
    QCoro::Task<> handle(SyncDataMessageNowMessage message) override;
};

// Runs, one after the other and without force, the idle workers of the named kind; a running
// one is skipped. Answers once they have ended.
class SyncDataMessageByTypeHandler : public AbsMessageHandler<SyncDataMessageByTypeMessage> {
public:
    QCoro::Task<> handle(SyncDataMessageByTypeMessage message) override;
};

// True while a manager is registered, paused or not.
class GetWorkManagerWorkingHandler : public AbsMessageHandler<GetWorkManagerWorking, bool> {
public:
    QCoro::Task<bool> handle(GetWorkManagerWorking message) override;
};

}  // namespace data_module
