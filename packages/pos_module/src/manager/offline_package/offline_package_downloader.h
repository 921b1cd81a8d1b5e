#pragma once

#include "core_base/src/base/stream.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "pos_module/src/manager/offline_package/download_offline_package_status.h"
#include "pos_module/src/manager/offline_package/local_package_info.h"
#include "zq_download_kit/src/download_task.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTimer;

namespace core_module {
class Download;
}
namespace data_module {
class AbsSyncWorker;
}
namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

// What a downloader talks to; absent parts are taken from DI and the application.
struct OfflinePackageDownloadParams {
    std::shared_ptr<zq_http_kit::ApiService> api;        // none: DI
    std::shared_ptr<data_module::AbsSyncWorker> worker;  // none: DI (no worker: the unpack fails with other)
    core_module::Download* download = nullptr;           // none: Download::instance()
    OfflinePackageFolders folders;
    // The retries wait 0, 1, 2 ... steps; tests shorten the step.
    std::chrono::milliseconds retryStep{5000};
    // Told each wait as the retry timer starts (tests follow the schedule with it).
    std::function<void(std::chrono::milliseconds)> onRetryScheduled;
    // The largest package taken: a larger one is refused before a byte is written, a longer
    // answer cut off there, and the unpacked files may not add up to more.
    int64_t maxPackageBytes = data_module::kOfflinePackageMaxBytes;
};

// A name that an offline package's files take in the temporary folder: "<package>_<enterprise>_<store>"
// followed by ".zip", a part ".zip.part<n>", their ".partial" and ".joining" files, or the
// "_unzip" scratch folder.
bool isOfflinePackageFile(const QString& name);

// One offline package download, from asking the server for the package to the unpacked files.
// Lives on the UI thread. Statuses go to statusStream; the first final one ends it and later ones
// are dropped. Its owner (the manager) then disposes it, which closes the streams.
class OfflinePackageDownloader : public std::enable_shared_from_this<OfflinePackageDownloader> {
public:
    static constexpr int kMaxCreateRetries = 5;
    static constexpr int kMaxQueryRetries = 10;

    OfflinePackageDownloader(int64_t enterpriseId, bool includeEnterprise, bool forceRefresh, int64_t storeId,
                             OfflinePackageDownloadParams params = {});
    ~OfflinePackageDownloader();
    OfflinePackageDownloader(const OfflinePackageDownloader&) = delete;
    OfflinePackageDownloader& operator=(const OfflinePackageDownloader&) = delete;

    int64_t enterpriseId() const { return enterpriseId_; }
    int64_t storeId() const { return storeId_; }
    bool includeEnterprise() const { return includeEnterprise_; }
    bool forceRefresh() const { return forceRefresh_; }

    core_module::Stream<DownloadOfflinePackageStatus> statusStream() const { return status_.stream(); }
    // Stays silent: progress is reported on statusStream.
    core_module::Stream<double> progressStream() const { return progress_.stream(); }

    // Asks the server for the task; the first status is Loading (before the caller can listen).
    void start();
    // Marks it cancelled, stops a pending retry and reports the failure cancel.
    void cancel();
    bool isCancelled() const { return isCancelled_; }
    bool isDone() const { return done_; }
    int createRetries() const { return createRetries_; }
    int queryRetries() const { return queryRetries_; }
    // A retry waits on the timer.
    bool isRetryPending() const;

    // Called once, right after the final status was added to statusStream.
    void onDone(std::function<void()> callback) { onDone_ = std::move(callback); }
    // Closes the streams and drops the retry timer.
    void dispose();

private:
    void updateStatus(DownloadOfflinePackageStatus status);
    void fail(DownloadOfflineFailureType type);
    void failDownload();  // removes what the download wrote
    void retryTask();
    void retryQuery(std::string packageId);
    void startRetryTimer(int steps, std::function<void()> fire);
    void stopRetryTimer();
    static QCoro::Task<> createTask(std::shared_ptr<OfflinePackageDownloader> self);
    static QCoro::Task<> queryPackage(std::shared_ptr<OfflinePackageDownloader> self, std::string packageId);
    static QCoro::Task<> startDownload(std::shared_ptr<OfflinePackageDownloader> self, QString url);
    static QCoro::Task<> unpack(std::shared_ptr<OfflinePackageDownloader> self);
    void onDownloadStatus(zq_download_kit::TaskStatus status);
    core_module::Download& download() const;
    std::shared_ptr<zq_http_kit::ApiService> api() const;

    int64_t enterpriseId_;
    bool includeEnterprise_;
    bool forceRefresh_;
    int64_t storeId_;
    OfflinePackageDownloadParams params_;

    bool isCancelled_ = false;
    bool done_ = false;
    bool disposed_ = false;
    int createRetries_ = 0;
    int queryRetries_ = 0;
    std::unique_ptr<QTimer> retryTimer_;
    std::function<void()> pendingRetry_;
    std::function<void()> onDone_;

    QString zipFileName_;
    QString url_;  // of the package being fetched: a failed download removes its files
    QString unzipFolderName_;
    std::string fileMd5_;

    core_module::StreamController<DownloadOfflinePackageStatus> status_ =
        core_module::StreamController<DownloadOfflinePackageStatus>::broadcast();
    core_module::StreamController<double> progress_ = core_module::StreamController<double>::broadcast();
};

}  // namespace pos_module
