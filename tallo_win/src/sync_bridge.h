#pragma once

#include "config_module/src/flavor.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallo_win {

// The shell's only way to the sync worker. Each call answers once the worker has replied; a
// failure is the error text. The real worker is wired in behind this in one place (the start-up's
// choice of bridge); until then ImmediateSyncBridge answers at once.
class SyncBridge {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using Result = std::optional<QString>;  // nothing: success

    virtual ~SyncBridge() = default;
    // Starts the worker's context and waits for its first answer.
    virtual QCoro::Task<Result> start() = 0;
    virtual QCoro::Task<Result> setFlavor(config_module::Flavor flavor) = 0;
    virtual QCoro::Task<Result> initDb() = 0;
    virtual QCoro::Task<Result> initDio(Headers headers) = 0;
    // Registers the worker as AbsSyncWorker for the modules.
    virtual void registerWorker() = 0;
    // Not waited for by callers; nothing removes the proxy.
    virtual QCoro::Task<Result> modifyProxy(std::optional<QString> address) = 0;
    virtual QCoro::Task<Result> closeDb() = 0;
    virtual QCoro::Task<Result> closeStoreDb() = 0;
    // Sets the member's "head" and "publish_status" 0.
    virtual QCoro::Task<Result> modifyMemberHead(int64_t memberId, QString head) = 0;
    // Ends the worker's context; the last step of the exit, after closeDb and closeStoreDb.
    virtual QCoro::Task<Result> stop() = 0;
};

// Answers every message at once with success and keeps what it was sent (for the log and tests).
class ImmediateSyncBridge : public SyncBridge {
public:
    QCoro::Task<Result> start() override;
    QCoro::Task<Result> setFlavor(config_module::Flavor flavor) override;
    QCoro::Task<Result> initDb() override;
    QCoro::Task<Result> initDio(Headers headers) override;
    void registerWorker() override { sent.push_back("register"); }
    QCoro::Task<Result> modifyProxy(std::optional<QString> address) override;
    QCoro::Task<Result> closeDb() override;
    QCoro::Task<Result> closeStoreDb() override;
    QCoro::Task<Result> modifyMemberHead(int64_t memberId, QString head) override;
    QCoro::Task<Result> stop() override;

    std::vector<QString> sent;  // "start", "setFlavor dev", "initDb", "initDio", "proxy 1.2.3.4:8", ...
    Headers headers;
};

}  // namespace tallo_win
