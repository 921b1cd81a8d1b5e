#pragma once

#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace core_module {
class TimerService;
}
namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

// The database files a log backup packs (the store's) or names (the enterprise's).
struct BackupDatabasePaths {
    std::string storeDbPath;
    std::string enterpriseDbPath;
};

// Uploads the device's logs when the server asks for them: the sync worker packs the log folder
// and the store database into one archive, which goes up in chunks of 1 MiB that the server can
// resume. A local record per upload id (0 packed, 1 uploaded) lets a failed send go on later
// without packing again. While nothing is to do, the task "kCheckUploadDeviceLog" of the
// TimerService asks the server every minute.
class BackupLoggerManager {
public:
    static constexpr std::chrono::seconds kCheckInterval{60};
    static constexpr int64_t kChunkSize = 1048576;
    static constexpr int kChunkAttempts = 3;

    struct Params {
        core_module::TimerService* timers = nullptr;  // none: TimerService::instance()
        std::chrono::milliseconds checkInterval = kCheckInterval;
        // Asks the server whether it wants this device's logs; none: checkPosDeviceLog, and the
        // upload it asks for.
        std::function<QCoro::Task<>()> checkServer;
        // The wait before a chunk is sent again (1 s, then 2 s); none: a timer of that length.
        std::function<QCoro::Task<>(std::chrono::milliseconds)> retryWait;
        // The folder of the log files; none: the AppLogger's.
        std::function<std::string()> logFolder;
        // The database files of an enterprise and store; none: where the offline package put them.
        std::function<BackupDatabasePaths(int64_t enterpriseId, int64_t storeId)> databasePaths;
    };

    BackupLoggerManager();
    explicit BackupLoggerManager(Params params);

    // The one manager of the application, made on first use.
    static BackupLoggerManager& instance();

    // Replaces the check task by a new one; with autoStart it runs at once and then every interval,
    // without it the task waits registered.
    void startCheckTimer(bool autoStart = false);
    // Forgets the check task; nothing happens when there is none. A task running now, or an
    // uploadPending waiting for the sync worker, does not start it again.
    void stopCheckTimer();

    // Uploads the backup a former run left unsent, or starts the check when there is none.
    QCoro::Task<> uploadPending();
    QCoro::Task<> checkServer();
    // One upload id at a time: a second trigger for an id in progress is logged and dropped.
    QCoro::Task<> processUpload(std::string uploadId, int64_t storeId, int64_t enterpriseId);

    const std::set<std::string>& uploadsInProgress() const { return uploadsInProgress_; }

private:
    core_module::TimerService& timers() const;
    // After a task the check runs again one interval later, not at once: a request the server
    // keeps sending is then not processed again in a loop.
    void registerCheck(bool autoStart, bool runImmediately);
    void unregisterCheck();
    QCoro::Task<> runUpload(std::string uploadId, int64_t storeId, int64_t enterpriseId);
    // Records the task (state 0), then has the sync worker pack the logs and the store database.
    QCoro::Task<> packArchive(std::string uploadId, int64_t storeId, int64_t enterpriseId,
                              std::string staging, std::string archive);
    QCoro::Task<> uploadArchive(std::string uploadId, std::string archive);
    QCoro::Task<> waitBeforeRetry(std::chrono::milliseconds wait);
    // The chunks the server lacks, read one at a time; none: the server has the whole archive.
    QCoro::Task<std::optional<zq_http_kit::APIError>> sendArchive(
        std::shared_ptr<zq_http_kit::ApiService> api, std::string uploadId, std::string archive);
    // Up to three attempts; only a failed transport is tried again.
    QCoro::Task<std::optional<zq_http_kit::APIError>> sendChunk(std::shared_ptr<zq_http_kit::ApiService> api,
                                                                std::string bytes, int index,
                                                                std::string fileName, int count,
                                                                std::string uploadId);

    Params params_;
    std::set<std::string> uploadsInProgress_;
    // From uploadPending or startCheckTimer to stopCheckTimer (the dashboard's life): only then
    // does a finished task start the check again.
    bool checksWanted_ = false;
};

}  // namespace pos_module
