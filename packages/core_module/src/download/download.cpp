#include "core_module/src/download/download.h"

#include "zq_download_kit/src/file_downloader.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <vector>

namespace core_module {

using zq_download_kit::DownloadTask;
using zq_download_kit::FileDownloader;

struct Download::ChunkJob {
    QString url;
    BaseDirectory base;
    QString folder;
    QString filename;
    int64_t length = 0;
    int64_t count = 0;
    int64_t completed = 0;
    std::vector<bool> done;
    bool finished = false;  // joined, or a chunk ended without its file
    StatusCallback status;
    ProgressCallback progress;
    DownloadTask lastTask;

    QString metaData(int64_t index) const {
        return QStringLiteral("{\"index\":%1,\"start\":%2,\"end\":%3}")
            .arg(index)
            .arg(int64_t(index) * kChunkSize)
            .arg(int64_t(index) * kChunkSize + kChunkSize - 1);
    }
    // The server stops at the end of the file, so the last part is shorter.
    int64_t partSize(int64_t index) const { return std::min(kChunkSize, length - index * kChunkSize); }
    QString partPath(int64_t index) const {
        return QDir(folder).filePath(filename + ".part" + QString::number(index));
    }
};

namespace {

TaskProgressUpdate finishedProgress(const DownloadTask& task, double progress) {
    return TaskProgressUpdate{task, progress, -1, -1, std::chrono::seconds(-1)};
}

QString filenameFromUrl(const QString& url, const QString& fallback) {
    const QString name = QUrl(url).fileName();
    return zq_download_kit::isSafeFilename(name) ? name : fallback;
}

struct Part {
    QString path;
    int64_t size;
};

// Appends the parts in order into a file beside the target, moved into place only when whole.
// Gives the failure text and the parts that have to be fetched again.
std::pair<QString, std::vector<int>> joinParts(const QString& target, const std::vector<Part>& parts) {
    QFile::remove(target);
    const QString joining = target + QStringLiteral(".joining");
    QFile out(joining);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {"cannot write " + joining, {}};
    std::vector<int> bad;
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
        const QFileInfo info(parts[i].path);
        if (!info.exists() || info.size() != parts[i].size) bad.push_back(i);
    }
    if (!bad.empty()) {
        out.remove();
        for (int i : bad) QFile::remove(parts[i].path);
        return {QStringLiteral("part %1 is missing or has the wrong size").arg(bad.front()), bad};
    }
    QByteArray buffer;
    for (const auto& part : parts) {
        QFile in(part.path);
        if (!in.open(QIODevice::ReadOnly)) {
            out.remove();
            return {"cannot read " + part.path, {}};
        }
        while (!in.atEnd()) {
            buffer = in.read(Download::kChunkSize);
            if (out.write(buffer) != buffer.size()) {
                out.remove();
                return {"cannot write " + joining, {}};
            }
        }
    }
    out.close();
    if (!QFile::rename(joining, target)) {
        QFile::remove(joining);
        return {"cannot move the joined file to " + target, {}};
    }
    for (const auto& part : parts) QFile::remove(part.path);
    return {};
}

}  // namespace

Download& Download::instance() {
    static Download download(FileDownloader::instance());
    return download;
}

Download::Download(FileDownloader& downloader) : downloader_(downloader) {}

void Download::registerCallbacks() {
    downloader_.registerCallbacks(
        QStringLiteral("default"), [this](const TaskStatusUpdate& u) { dispatchStatus(u); },
        [this](const TaskProgressUpdate& u) { dispatchProgress(u); });
}

void Download::dispatchStatus(const TaskStatusUpdate& update) {
    const auto found = statusCallbacks_.find(update.task.taskId);
    if (found != statusCallbacks_.end() && found->second) found->second(update);
}

void Download::dispatchProgress(const TaskProgressUpdate& update) {
    const auto found = progressCallbacks_.find(update.task.taskId);
    if (found != progressCallbacks_.end() && found->second) found->second(update);
}

void Download::download(BaseDirectory base, const QString& url, StatusCallback status, Options options) {
    for (const auto& record : downloader_.allTaskRecords()) {
        if (record.task.url != url || record.task.metaData != options.metaData) continue;
        const auto& task = record.task;
        if (record.status == TaskStatus::complete && QFile::exists(downloader_.filePath(task))) {
            if (status) status(TaskStatusUpdate{task, TaskStatus::complete});
            if (options.progress) options.progress(finishedProgress(task, 1));
            return;
        }
        // Still under way: the new caller takes over its updates instead of starting it again.
        const bool active = record.status == TaskStatus::enqueued || record.status == TaskStatus::running ||
                            record.status == TaskStatus::waitingToRetry;
        if (active || downloader_.taskCanResume(task)) {
            statusCallbacks_[task.taskId] = std::move(status);
            progressCallbacks_[task.taskId] = std::move(options.progress);
            if (!active) downloader_.resume(task);
            return;
        }
        downloader_.deleteRecord(task.taskId);
        break;
    }

    DownloadTask task;
    task.taskId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    task.url = url;
    task.baseDirectory = base;
    task.filename = options.filename.value_or(filenameFromUrl(url, task.taskId));
    task.headers = std::move(options.headers);
    task.metaData = options.metaData;
    task.updates = zq_download_kit::Updates::statusAndProgress;
    task.retries = 3;
    task.allowPause = false;
    task.group = QStringLiteral("default");
    task.priority = 5;
    task.maxBytes = options.maxBytes;
    statusCallbacks_[task.taskId] = status;
    progressCallbacks_[task.taskId] = std::move(options.progress);
    if (!downloader_.enqueue(task) && status) {
        // Reported like any other failure, and as late as one.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [status, task] {
                status(TaskStatusUpdate{task, TaskStatus::failed, "the download could not be started"});
            },
            Qt::QueuedConnection);
    }
}

QCoro::Task<Either<QString, std::monostate>> Download::downloadInChunks(BaseDirectory base, QString url,
                                                                        QString filename,
                                                                        StatusCallback status,
                                                                        ProgressCallback progress,
                                                                        int64_t maxBytes) {
    // Calls are made outside the co_await: GCC 12 destroys temporaries of an awaited expression twice.
    auto headTask = downloader_.head(url);
    const auto head = co_await std::move(headTask);
    if (!head.ok) co_return Left(head.error);
    if (maxBytes >= 0 && head.contentLength > maxBytes)
        co_return Left(QStringLiteral("the file of %1 bytes is larger than the %2 allowed")
                           .arg(head.contentLength)
                           .arg(maxBytes));
    if (head.contentLength < 1) {
        download(base, url, std::move(status), Options{filename, {}, {}, std::move(progress), maxBytes});
        co_return Right(std::monostate{});
    }

    auto job = std::make_shared<ChunkJob>();
    job->url = url;
    job->base = base;
    job->folder = downloader_.baseDirectoryPath(base);
    job->filename = filename;
    job->length = head.contentLength;
    job->count = (head.contentLength + kChunkSize - 1) / kChunkSize;
    job->done.assign(job->count, false);
    job->status = std::move(status);
    job->progress = std::move(progress);
    for (int64_t i = 0; i < job->count && !job->finished; ++i) {
        const int64_t first = i * kChunkSize;
        const QString range = QStringLiteral("bytes=%1-%2").arg(first).arg(first + kChunkSize - 1);
        download(
            base, url, [this, job, i](const TaskStatusUpdate& u) { onChunkStatus(job, i, u); },
            Options{filename + ".part" + QString::number(i),
                    {{QStringLiteral("range"), range}},
                    job->metaData(i),
                    {},
                    kChunkSize});
    }
    co_return Right(std::monostate{});
}

void Download::onChunkStatus(const std::shared_ptr<ChunkJob>& job, int64_t index,
                             const TaskStatusUpdate& update) {
    if (job->finished) return;
    switch (update.status) {
        case TaskStatus::complete:
            if (job->done[index]) return;
            job->done[index] = true;
            job->lastTask = update.task;
            if (++job->completed < job->count) {
                if (job->progress)
                    job->progress(finishedProgress(update.task, double(job->completed) / job->count));
            } else {
                finishChunks(job);
            }
            return;
        case TaskStatus::notFound:
        case TaskStatus::failed:
        case TaskStatus::canceled:
            // One chunk that cannot arrive ends the whole download; its caller hears it once.
            job->finished = true;
            if (job->status) job->status(update);
            return;
        default:
            return;
    }
}

QCoro::Task<void> Download::finishChunks(std::shared_ptr<ChunkJob> job) {
    job->finished = true;
    const QString target = QDir(job->folder).filePath(job->filename);
    std::vector<Part> parts;
    for (int64_t i = 0; i < job->count; ++i) parts.push_back({job->partPath(i), job->partSize(i)});
    // Large files: the copying runs off this thread.
    auto joined = QtConcurrent::run(&joinParts, target, parts);
    const auto result = co_await joined;
    const QString error = result.first;
    const std::vector<int> bad = result.second;
    if (!error.isEmpty()) {
        // The records of parts that are gone would answer "complete" again; drop them.
        for (const auto& record : downloader_.allTaskRecords()) {
            for (int i : bad) {
                if (record.task.url == job->url && record.task.metaData == job->metaData(i))
                    downloader_.deleteRecord(record.task.taskId);
            }
        }
        if (job->status) job->status(TaskStatusUpdate{job->lastTask, TaskStatus::failed, error});
        co_return;
    }
    qDebug().noquote() << QStringLiteral("合并完成: ") + target;
    if (job->progress) job->progress(finishedProgress(job->lastTask, 1));
    if (job->status) job->status(TaskStatusUpdate{job->lastTask, TaskStatus::complete});
}

void Download::discard(BaseDirectory base, const QString& url, const QString& filename) {
    const QString partPrefix = filename + QStringLiteral(".part");
    for (const auto& record : downloader_.allTaskRecords()) {
        const auto& task = record.task;
        if (task.url != url || task.baseDirectory != base) continue;
        if (task.filename != filename && !task.filename.startsWith(partPrefix)) continue;
        const QString path = downloader_.filePath(task);
        downloader_.deleteRecord(task.taskId);
        QFile::remove(path);
    }
    const QString target = QDir(downloader_.baseDirectoryPath(base)).filePath(filename);
    QFile::remove(target);
    QFile::remove(target + QStringLiteral(".joining"));
}

void Download::deleteRecord(const QString& taskId) {
    downloader_.deleteRecord(taskId);
}

}  // namespace core_module

namespace core_module {

void clearDownloadTaskRecords(Download& download) {
    for (const auto& record : download.downloader().allTaskRecords())
        download.deleteRecord(record.task.taskId);
}

}  // namespace core_module
