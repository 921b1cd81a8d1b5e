#pragma once

#include "zq_download_kit/src/download_task.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace zq_download_kit {

// The answer to a HEAD request.
struct HeadResult {
    bool ok = false;
    int statusCode = 0;
    int64_t contentLength = -1;  // -1 when the server sent none
    QString error;
};

// The background file downloader: task records kept on disk across runs, transfers over
// QtNetwork into a partial file that is renamed into place once it is whole, retries with
// resumption, per-group status and progress callbacks.
//
// A task whose headers carry "range: bytes=first-last" fetches exactly that slice: the
// server must answer 206 with that range (clamped to the file's end) and its length, and
// the file must end up with that many bytes; anything else fails the task.
// Lives on the thread that made it; callbacks arrive there, always after the call that
// caused them has returned.
class FileDownloader : public QObject {
    Q_OBJECT
public:
    using StatusCallback = std::function<void(const TaskStatusUpdate&)>;
    using ProgressCallback = std::function<void(const TaskProgressUpdate&)>;

    struct Options {
        QString recordsFolder;  // where the task records are kept
        QString documentsFolder;
        QString temporaryFolder;
        QString applicationSupportFolder;
        int maxConcurrent = 4;
        std::chrono::milliseconds retryDelay{2000};
        std::chrono::milliseconds transferTimeout{30000};  // no byte for this long fails the attempt
    };

    // Folders from QStandardPaths.
    static Options defaultOptions();
    // The process-wide downloader over defaultOptions().
    static FileDownloader& instance();

    explicit FileDownloader(Options options, QObject* parent = nullptr);
    ~FileDownloader() override;

    const Options& options() const { return options_; }

    void registerCallbacks(const QString& group, StatusCallback status, ProgressCallback progress);

    // Stores the task's record and starts it as soon as a transfer slot is free. False (and
    // nothing stored) for a task id already known, an unsafe file name or a URL that is not http(s).
    bool enqueue(const DownloadTask& task);
    // A stopped or failed task whose partial data can be continued.
    bool taskCanResume(const DownloadTask& task) const;
    // Continues a task that taskCanResume() accepts, keeping the bytes already fetched.
    bool resume(const DownloadTask& task);

    std::vector<TaskRecord> allTaskRecords(const QString& group = QString()) const;
    std::optional<TaskRecord> taskRecord(const QString& taskId) const;
    // Forgets the task (stopping it when it runs) and drops its partial data; the finished
    // file, if any, is left alone.
    void deleteRecord(const QString& taskId);

    // What earlier runs left in a base folder: the records of tasks not queued in this run whose
    // file name `isLeftover` accepts are dropped with their partial files, then every file or
    // folder of the base folder that it accepts and that no remaining task owns is removed.
    // Answers the names removed.
    std::vector<QString> removeLeftovers(BaseDirectory base,
                                         const std::function<bool(const QString&)>& isLeftover);

    QString baseDirectoryPath(BaseDirectory base) const;
    QString filePath(const DownloadTask& task) const;

    // Stops every transfer; their records become paused and keep what was fetched, so the
    // tasks can be resumed (also by the next run).
    void stopAll();

    QCoro::Task<HeadResult> head(QString url, Headers headers = {});

private:
    struct Entry;
    struct Failure;

    void start(const std::shared_ptr<Entry>& entry, bool keepPartial);
    void startWaiting();
    void onReadyRead(const std::shared_ptr<Entry>& entry);
    void onFinished(const std::shared_ptr<Entry>& entry);
    std::optional<Failure> checkAnswer(Entry& entry, QNetworkReply* reply);
    void complete(const std::shared_ptr<Entry>& entry);
    void finishAttempt(const std::shared_ptr<Entry>& entry, const Failure& failure);
    void setStatus(const std::shared_ptr<Entry>& entry, TaskStatus status, QString exception = QString(),
                   int httpStatus = 0);
    void sendProgress(const std::shared_ptr<Entry>& entry, double progress, double speed,
                      std::chrono::milliseconds remaining);
    template <class Update>
    void postToGroup(Update update);
    QString partialPath(const DownloadTask& task) const;
    int activeCount() const;
    void load();
    void save() const;

    Options options_;
    QNetworkAccessManager* network_;
    std::map<QString, std::pair<StatusCallback, ProgressCallback>> callbacks_;
    std::map<QString, std::shared_ptr<Entry>> entries_;  // by task id
    std::vector<std::shared_ptr<Entry>> waiting_;
    uint64_t order_ = 0;
};

}  // namespace zq_download_kit
