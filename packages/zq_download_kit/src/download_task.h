#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

namespace zq_download_kit {

enum class TaskStatus { enqueued, running, complete, notFound, failed, canceled, waitingToRetry, paused };

// complete, notFound, failed, canceled: the task will not change any more by itself.
bool isFinalState(TaskStatus status);
QString taskStatusName(TaskStatus status);

// The folder a task's directory is taken relative to.
enum class BaseDirectory { applicationDocuments, temporary, applicationSupport };

enum class Updates { none, status, progress, statusAndProgress };

using Headers = std::vector<std::pair<QString, QString>>;

// What to fetch and where to put it. The file lands in base directory / directory / filename.
struct DownloadTask {
    QString taskId;
    QString url;
    Headers headers;
    BaseDirectory baseDirectory = BaseDirectory::applicationDocuments;
    QString directory;
    QString filename;
    QString metaData;
    QString group = QStringLiteral("default");
    Updates updates = Updates::status;
    int retries = 0;
    bool allowPause = false;
    int priority = 5;  // 0 first, 10 last
    // The most bytes the file may have; -1: no limit. A larger announced size fails the task
    // before anything is written, a longer body is cut off there; both remove what was written.
    int64_t maxBytes = -1;

    bool operator==(const DownloadTask&) const = default;

    // The value of a header, compared without regard to letter case; empty when absent.
    QString header(const QString& name) const;
};

struct TaskStatusUpdate {
    DownloadTask task;
    TaskStatus status = TaskStatus::enqueued;
    QString exception;           // what went wrong, for failed and notFound
    int responseStatusCode = 0;  // the HTTP status when one was received
};

struct TaskProgressUpdate {
    DownloadTask task;
    double progress = 0;            // 0 to 1
    int64_t expectedFileSize = -1;  // -1 when unknown
    double networkSpeed = -1;       // MB/s, -1 when unknown
    std::chrono::milliseconds timeRemaining{-1000};
};

// The downloader's stored pair of a task and its last status.
struct TaskRecord {
    DownloadTask task;
    TaskStatus status = TaskStatus::enqueued;
    double progress = 0;
    int64_t expectedFileSize = -1;
    QString exception;
};

// A file name that keeps a download inside its folder: no separators, not "." or "..".
bool isSafeFilename(const QString& name);

}  // namespace zq_download_kit
