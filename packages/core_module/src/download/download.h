#pragma once

#include "core_base/src/base/either.h"
#include "zq_download_kit/src/download_task.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace zq_download_kit {
class FileDownloader;
}

namespace core_module {

using zq_download_kit::BaseDirectory;
using zq_download_kit::TaskProgressUpdate;
using zq_download_kit::TaskStatus;
using zq_download_kit::TaskStatusUpdate;

// The application's one way to the background downloader: one status and one progress callback
// per task, tasks asked for again are answered from their record or resumed, and large files
// can come as 1 MiB ranged chunks joined in order.
class Download {
public:
    using StatusCallback = std::function<void(const TaskStatusUpdate&)>;
    using ProgressCallback = std::function<void(const TaskProgressUpdate&)>;

    static constexpr int64_t kChunkSize = 1048576;
    // The largest file a chunked download takes unless its caller sets another limit.
    static constexpr int64_t kDefaultMaxBytes = int64_t(2) * 1024 * 1024 * 1024;

    struct Options {
        std::optional<QString> filename;  // absent: taken from the URL
        zq_download_kit::Headers headers;
        QString metaData;
        ProgressCallback progress;
        int64_t maxBytes = -1;  // -1: no limit (see DownloadTask::maxBytes)
    };

    // Over FileDownloader::instance().
    static Download& instance();
    explicit Download(zq_download_kit::FileDownloader& downloader);

    zq_download_kit::FileDownloader& downloader() const { return downloader_; }

    // Makes this object's dispatchers the downloader's callbacks of the group "default".
    void registerCallbacks();

    // Hands the task to the downloader, or answers it at once from a finished record whose file
    // is still there. Returns when the task is handed over, not when the file has arrived.
    void download(BaseDirectory base, const QString& url, StatusCallback status, Options options);
    void download(BaseDirectory base, const QString& url, StatusCallback status) {
        download(base, url, std::move(status), Options{});
    }

    // Fetches the file as ranged chunks into part files and joins them into folder/filename.
    // The status callback gets complete once the joined file is whole, or the first failed,
    // notFound or canceled of a chunk (the parts fetched so far are kept for the next try).
    // Left when the HEAD request fails or announces more than maxBytes (nothing is written then);
    // without an announced length the file comes whole, cut off and failed past maxBytes.
    QCoro::Task<Either<QString, std::monostate>> downloadInChunks(BaseDirectory base, QString url,
                                                                  QString filename, StatusCallback status,
                                                                  ProgressCallback progress = {},
                                                                  int64_t maxBytes = kDefaultMaxBytes);

    // Stops the tasks of url that fetch folder/filename or its parts and removes their files, the
    // parts and the joined file: what a failed or refused download wrote.
    void discard(BaseDirectory base, const QString& url, const QString& filename);

    void deleteRecord(const QString& taskId);

private:
    struct ChunkJob;

    void dispatchStatus(const TaskStatusUpdate& update);
    void dispatchProgress(const TaskProgressUpdate& update);
    void onChunkStatus(const std::shared_ptr<ChunkJob>& job, int64_t index, const TaskStatusUpdate& update);
    QCoro::Task<void> finishChunks(std::shared_ptr<ChunkJob> job);

    zq_download_kit::FileDownloader& downloader_;
    std::map<QString, StatusCallback> statusCallbacks_;
    std::map<QString, ProgressCallback> progressCallbacks_;
};

// Deletes every task record the downloader keeps (stopping tasks that run); finished files stay.
void clearDownloadTaskRecords(Download& download = Download::instance());

}  // namespace core_module
