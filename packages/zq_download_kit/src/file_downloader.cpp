/*
 * Downloads files over HTTP from a priority queue and keeps a record of each task on disk.
 * enqueue() and resume() put an Entry into waiting_, startWaiting() starts entries while slots are
 * free, and onReadyRead() and onFinished() carry the answer into a partial file that complete()
 * moves into place. An attempt that was not stopped from outside ends in complete() or
 * finishAttempt(), and both let the queue move on. setStatus() rewrites the records before it
 * posts a callback, so the disk is never behind what a listener hears. load() brings cut-off tasks
 * back as paused, and they wait for resume().
 */
#include "zq_download_kit/src/file_downloader.h"

#include "zq_download_kit/src/range_headers.h"

#include "zq_json_kit/src/json_depth.h"
#include "zq_storage_kit/src/private_files.h"

#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <set>

namespace zq_download_kit {

namespace {

constexpr const char* kRecordsFile = "download_tasks.json";
constexpr const char* kPartialSuffix = ".partial";
// What the network thread may read ahead of the file's writes: without a bound it takes the answer as
// fast as it comes, so an answer past its length or the limit sits in memory before it is refused.
constexpr qint64 kReadAheadBytes = 1 << 20;

bool wantsStatus(Updates u) {
    return u == Updates::status || u == Updates::statusAndProgress;
}
bool wantsProgress(Updates u) {
    return u == Updates::progress || u == Updates::statusAndProgress;
}

}  // namespace

// Says how an attempt went wrong and what follows from it. finishAttempt() is the one place that
// acts on it: it removes the partial file, schedules a retry or sets the final status.
struct FileDownloader::Failure {
    TaskStatus status = TaskStatus::failed;
    QString exception;
    // 0 when the cause lies outside the status line, such as a failed write or a body that is too
    // long.
    int httpStatus = 0;
    // Only permits a retry; whether one takes place also depends on retriesLeft.
    bool retryable = false;
    bool discardPartial = false;  // what was written is no use to a later attempt
};

// One task with its record and the state of its current attempt. It is shared: entries_, waiting_
// and the lambdas of a reply or a retry timer hold it, so it can outlive deleteRecord(). save()
// stores the record, acceptsRanges, validator and order; the attempt's fields are set again by
// start().
struct FileDownloader::Entry {
    TaskRecord record;
    bool acceptsRanges = false;  // the server has answered a range for this task before
    QString validator;           // ETag or Last-Modified of the first answer, sent as If-Range
    // Refilled from the task's retries by enqueue() and resume(). It is not saved, which does no
    // harm because a loaded task runs again only through resume().
    int retriesLeft = 0;
    // Taken from the growing order_ at each enqueue or resume. It breaks ties between equal
    // priorities and sorts allTaskRecords().
    uint64_t order = 0;

    // The attempt in flight.
    QPointer<QNetworkReply> reply;
    // Open for appending while a transfer runs. The shortcuts in start() set it unopened, since
    // complete() needs only its name.
    std::unique_ptr<QFile> file;
    // Set before abort() by stopAll() and deleteRecord(), so that onFinished() frees the slot
    // without reporting a failure.
    bool stopping = false;
    bool answerChecked = false;
    bool alreadyWhole = false;  // the server says the partial file already reaches the end
    // Set before the downloader aborts a reply for a reason of its own, so that onFinished()
    // reports this reason and not the cancellation error that abort() leaves on the reply.
    std::optional<Failure> abortReason;
    // First and last byte, both included; kOpenEnd as the last means up to the end of the file.
    std::optional<std::pair<int64_t, int64_t>> range;  // the task's own slice
    int64_t requestedFrom = -1;                        // first byte asked for, -1 without Range
    // Counts the bytes from earlier attempts too; -1 when the server announces no length.
    int64_t expectedSize = -1;                         // what the partial file must reach
    QElapsedTimer clock;
    // Size of the partial file when the attempt began. It is added to the length of a 206 answer
    // and left out of the speed.
    int64_t bytesAtStart = 0;
    // -1 until the first report, which therefore goes out without waiting for the 100 ms interval.
    qint64 lastProgressMs = -1;
};

// QStandardPaths builds the application data path from the application and organization names, so
// these must be set before the first call of instance(), which reads the options once.
FileDownloader::Options FileDownloader::defaultOptions() {
    Options o;
    o.applicationSupportFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    o.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    o.temporaryFolder = QDir::tempPath();
    o.recordsFolder = QDir(o.applicationSupportFolder).filePath(QStringLiteral("com.dorvantis.downloader"));
    return o;
}

FileDownloader& FileDownloader::instance() {
    // Never destroyed: it must not outlive the application object in a static destructor.
    static auto* downloader = new FileDownloader(defaultOptions());
    return *downloader;
}

FileDownloader::FileDownloader(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), network_(new QNetworkAccessManager(this)) {
    load();
}

// The records are saved with unfinished tasks as paused, and running replies are aborted while the
// entries they refer to still exist.
FileDownloader::~FileDownloader() {
    stopAll();
}

// A second call for the same group replaces both callbacks. Either may be empty, as postToGroup()
// tests it before the call.
void FileDownloader::registerCallbacks(const QString& group, StatusCallback status,
                                       ProgressCallback progress) {
    callbacks_[group] = {std::move(status), std::move(progress)};
}

QString FileDownloader::baseDirectoryPath(BaseDirectory base) const {
    switch (base) {
        case BaseDirectory::applicationDocuments:
            return options_.documentsFolder;
        case BaseDirectory::temporary:
            return options_.temporaryFolder;
        case BaseDirectory::applicationSupport:
            return options_.applicationSupportFolder;
    }
    return {};
}

QString FileDownloader::filePath(const DownloadTask& task) const {
    QDir folder(baseDirectoryPath(task.baseDirectory));
    if (!task.directory.isEmpty()) folder.setPath(folder.filePath(task.directory));
    return folder.filePath(task.filename);
}

// The partial file lies in the folder of its target, so the final rename stays inside one
// directory and need not copy data between volumes.
QString FileDownloader::partialPath(const DownloadTask& task) const {
    return filePath(task) + QLatin1String(kPartialSuffix);
}

// False means that nothing was queued or changed. A task id is refused as long as any record holds
// it, even a finished one, so repeating a download under the same id needs deleteRecord() first.
bool FileDownloader::enqueue(const DownloadTask& task) {
    const QUrl url(task.url);
    if (task.taskId.isEmpty() || entries_.contains(task.taskId) || !isSafeFilename(task.filename) ||
        !url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    // The directory must stay below its base as well.
    if (task.directory.contains(QLatin1String("..")) || QDir::isAbsolutePath(task.directory)) return false;
    auto entry = std::make_shared<Entry>();
    entry->record.task = task;
    entry->retriesLeft = task.retries;
    entry->order = ++order_;
    // Must come before setStatus(), whose save() writes what entries_ holds.
    entries_[task.taskId] = entry;
    // start() appends to whatever partial file it finds, so bytes left by an earlier task with the
    // same target would end up at the front of this file.
    QFile::remove(partialPath(task));
    setStatus(entry, TaskStatus::enqueued);
    waiting_.push_back(entry);
    startWaiting();
    return true;
}

// Only the id of the argument counts; headers and paths come from the stored task. Enqueued and
// waitingToRetry are refused because the task would otherwise be scheduled twice.
bool FileDownloader::taskCanResume(const DownloadTask& task) const {
    const auto found = entries_.find(task.taskId);
    if (found == entries_.end()) return false;
    const auto& entry = *found->second;
    if (entry.reply || entry.record.status == TaskStatus::complete ||
        entry.record.status == TaskStatus::enqueued || entry.record.status == TaskStatus::waitingToRetry)
        return false;
    // A slice sends a Range header in every attempt, so it needs no earlier proof that the server
    // answers ranges. A whole-file task does.
    const bool slice = parseRange(entry.record.task.header(QStringLiteral("range"))).has_value();
    return (slice || entry.acceptsRanges) && QFileInfo(partialPath(entry.record.task)).size() > 0;
}

// Gives the task a full set of retries and a new place behind tasks of equal priority. The partial
// file stays, and start() asks for the bytes after it.
bool FileDownloader::resume(const DownloadTask& task) {
    if (!taskCanResume(task)) return false;
    auto entry = entries_.at(task.taskId);
    entry->retriesLeft = entry->record.task.retries;
    entry->order = ++order_;
    setStatus(entry, TaskStatus::enqueued);
    waiting_.push_back(entry);
    startWaiting();
    return true;
}

// An empty group selects all tasks. The records are copies, sorted by the last enqueue or resume,
// and do not follow later changes.
std::vector<TaskRecord> FileDownloader::allTaskRecords(const QString& group) const {
    std::vector<std::shared_ptr<Entry>> sorted;
    for (const auto& [id, entry] : entries_) {
        if (group.isEmpty() || entry->record.task.group == group) sorted.push_back(entry);
    }
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    std::vector<TaskRecord> records;
    for (const auto& entry : sorted) records.push_back(entry->record);
    return records;
}

std::optional<TaskRecord> FileDownloader::taskRecord(const QString& taskId) const {
    const auto found = entries_.find(taskId);
    if (found == entries_.end()) return std::nullopt;
    return found->second->record;
}

// Works in any status. It forgets the task and removes its partial file but leaves a completed
// file where it is.
void FileDownloader::deleteRecord(const QString& taskId) {
    const auto found = entries_.find(taskId);
    if (found == entries_.end()) return;
    auto entry = found->second;
    // Taken out before the abort: a retry timer that fires later finds no entry and does nothing,
    // and activeCount() no longer counts the transfer. The local shared_ptr keeps the entry alive
    // for the lines below.
    entries_.erase(found);
    std::erase(waiting_, entry);
    if (entry->reply) {
        entry->stopping = true;
        entry->reply->abort();
    }
    // Comes after the abort, so that the transfer no longer writes to the file being removed.
    QFile::remove(partialPath(entry->record.task));
    save();
    startWaiting();
}

// Works in two passes over the top level of a base folder: first it drops the records of idle
// tasks whose file name isLeftover accepts, then it removes matching files and folders that no
// remaining record owns. Paused and failed tasks count as idle. Returns the names that are really
// gone. With the default options the records folder is itself an entry of the application support
// folder, so isLeftover must not accept its name.
std::vector<QString> FileDownloader::removeLeftovers(BaseDirectory base,
                                                     const std::function<bool(const QString&)>& isLeftover) {
    const auto queued = [](TaskStatus status) {
        return status == TaskStatus::enqueued || status == TaskStatus::running ||
               status == TaskStatus::waitingToRetry;
    };
    // Ids are collected first because deleteRecord() erases from entries_, which must not happen
    // while the loop walks it.
    std::vector<QString> stale;
    for (const auto& [id, entry] : entries_) {
        const auto& task = entry->record.task;
        if (task.baseDirectory == base && task.directory.isEmpty() && !queued(entry->record.status) &&
            isLeftover(task.filename))
            stale.push_back(id);
    }
    std::vector<QString> removed;
    for (const auto& id : stale) {
        const QString partial = partialPath(entries_.at(id)->record.task);
        // Looked up before the delete, so that only a partial file that existed and is now gone is
        // reported.
        const bool held = QFile::exists(partial);
        deleteRecord(id);
        if (held && !QFile::exists(partial)) removed.push_back(QFileInfo(partial).fileName());
    }
    // Names are gathered from all tasks, whatever their base or directory. An equal name elsewhere
    // can therefore keep a file here, which errs on the side of keeping.
    std::set<QString> owned;
    for (const auto& [id, entry] : entries_) {
        owned.insert(QFileInfo(filePath(entry->record.task)).fileName());
        owned.insert(QFileInfo(partialPath(entry->record.task)).fileName());
    }
    QDir folder(baseDirectoryPath(base));
    if (folder.path().isEmpty() || !folder.exists()) return removed;
    for (const auto& info :
         folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString name = info.fileName();
        // Links are left alone, whatever their name.
        if (info.isSymLink() || owned.contains(name) || !isLeftover(name)) continue;
        const bool gone =
            info.isDir() ? QDir(info.filePath()).removeRecursively() : QFile::remove(info.filePath());
        if (gone) removed.push_back(name);
    }
    return removed;
}

// Turns all unfinished tasks into paused ones and saves once. It writes the status directly and
// not through setStatus(), so listeners get no update.
void FileDownloader::stopAll() {
    // Emptied first: an aborted transfer would otherwise hand its slot to the next waiting task.
    waiting_.clear();
    for (auto& [id, entry] : entries_) {
        const auto status = entry->record.status;
        if (status == TaskStatus::running || status == TaskStatus::enqueued ||
            status == TaskStatus::waitingToRetry)
            entry->record.status = TaskStatus::paused;
        // A pending retry needs no cancelling: its timer finds a status other than waitingToRetry
        // and returns.
        if (entry->reply) {
            entry->stopping = true;
            entry->reply->abort();
        }
    }
    save();
}

// An entry holds a slot exactly while its reply is set, which is why onFinished() clears the reply
// before it lets the next task start.
int FileDownloader::activeCount() const {
    int n = 0;
    for (const auto& [id, entry] : entries_) n += entry->reply ? 1 : 0;
    return n;
}

// The lowest priority number goes first, then the lowest order: with (priority 5, order 1), (5, 3)
// and (0, 7) waiting, the third starts first, then the first. A retried task keeps its order and
// so returns ahead of equal tasks that were queued later.
void FileDownloader::startWaiting() {
    while (!waiting_.empty() && activeCount() < options_.maxConcurrent) {
        auto next = std::min_element(waiting_.begin(), waiting_.end(), [](const auto& a, const auto& b) {
            if (a->record.task.priority != b->record.task.priority)
                return a->record.task.priority < b->record.task.priority;
            return a->order < b->order;
        });
        auto entry = *next;
        // Removed before start(), which can end at once through complete() or finishAttempt() and
        // enter startWaiting() again; the entry must not be found there a second time.
        waiting_.erase(next);
        // A resumed task continues its partial file; a new one starts empty (enqueue removed it).
        start(entry, true);
    }
}

// Begins an attempt, or ends it on the spot when the bytes are already there or cannot be fetched.
// What earlier attempts left on disk decides which bytes are requested.
void FileDownloader::start(const std::shared_ptr<Entry>& entry, bool keepPartial) {
    const DownloadTask& task = entry->record.task;
    // Clears what the previous attempt left behind; an old abortReason or answerChecked would be
    // taken for this attempt's own.
    entry->stopping = false;
    entry->answerChecked = false;
    entry->alreadyWhole = false;
    entry->abortReason.reset();
    entry->range.reset();
    entry->requestedFrom = -1;
    entry->expectedSize = -1;

    const QString rangeHeader = task.header(QStringLiteral("range"));
    if (!rangeHeader.isEmpty()) {
        entry->range = parseRange(rangeHeader);
        if (!entry->range)
            return finishAttempt(entry, {TaskStatus::failed, "unsupported range header", 0, false});
    }

    const QString partial = partialPath(task);
    QDir().mkpath(QFileInfo(partial).absolutePath());
    if (!keepPartial) QFile::remove(partial);
    int64_t have = QFileInfo(partial).size();
    if (entry->range && entry->range->second != kOpenEnd) {
        // Both ends are included: bytes 100 to 199 make 199 - 100 + 1 = 100 bytes.
        const int64_t sliceSize = entry->range->second - entry->range->first + 1;
        // More bytes than the slice can hold cannot be a part of it, so the slice starts over.
        if (have > sliceSize) {
            QFile::remove(partial);
            have = 0;
        }
        // The run ended after the slice's last byte but before its answer was seen as finished.
        if (have == sliceSize) {
            entry->file = std::make_unique<QFile>(partial);
            return complete(entry);
        }
    }

    // The whole slice or file arrived but the run ended before it was moved into place.
    if (have > 0 && have == entry->record.expectedFileSize) {
        entry->file = std::make_unique<QFile>(partial);
        return complete(entry);
    }

    entry->file = std::make_unique<QFile>(partial);
    // Append keeps the bytes of earlier attempts; WriteOnly alone would truncate the file.
    if (!entry->file->open(QIODevice::WriteOnly | QIODevice::Append))
        return finishAttempt(entry, {TaskStatus::failed, "cannot write " + partial, 0, false});
    entry->bytesAtStart = have;

    QNetworkRequest request{QUrl(task.url)};
    for (const auto& [name, value] : task.headers) {
        // The task's own Range names the first byte of the slice. The line is replaced below by
        // one that skips what is already on disk; sent unchanged, it would fetch those bytes again
        // and append them a second time.
        if (name.compare(QLatin1String("range"), Qt::CaseInsensitive) == 0) continue;
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    }
    if (entry->range) {
        // For the slice 100-199 with 40 bytes on disk this gives 100 + 40 = 140, and the header
        // reads "bytes=140-199".
        entry->requestedFrom = entry->range->first + have;
        const QString last =
            entry->range->second == kOpenEnd ? QString() : QString::number(entry->range->second);
        request.setRawHeader("Range",
                             QStringLiteral("bytes=%1-%2").arg(entry->requestedFrom).arg(last).toLatin1());
    } else if (have > 0) {
        entry->requestedFrom = have;
        request.setRawHeader("Range", QStringLiteral("bytes=%1-").arg(have).toLatin1());
        // A file that changed on the server since the first bytes comes back whole.
        if (!entry->validator.isEmpty()) request.setRawHeader("If-Range", entry->validator.toUtf8());
    }
    request.setTransferTimeout(static_cast<int>(options_.transferTimeout.count()));

    entry->clock.start();
    entry->lastProgressMs = -1;
    entry->reply = network_->get(request);
    QNetworkReply* reply = entry->reply;
    reply->setReadBufferSize(kReadAheadBytes);
    connect(reply, &QNetworkReply::readyRead, this, [this, entry] { onReadyRead(entry); });
    connect(reply, &QNetworkReply::finished, this, [this, entry] { onFinished(entry); });
    setStatus(entry, TaskStatus::running);
}

// Decides from the status line and headers whether the body can be used.
std::optional<FileDownloader::Failure> FileDownloader::checkAnswer(Entry& entry, QNetworkReply* reply) {
    entry.answerChecked = true;
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (code == 404) return Failure{TaskStatus::notFound, "not found", code, false};
    // Continuing a file whose bytes all arrived before the last run ended: nothing is left to send.
    if (code == 416 && entry.requestedFrom > 0 && entry.bytesAtStart > 0 &&
        unsatisfiedRangeTotal(reply->rawHeader("Content-Range")) == entry.requestedFrom) {
        entry.alreadyWhole = true;
        entry.expectedSize = entry.bytesAtStart;
        entry.record.expectedFileSize = entry.expectedSize;
        return std::nullopt;
    }
    if (code >= 400 || code == 0) {
        // A missing status, a server error, 408 (request timeout) and 429 (too many requests) can
        // pass with time. Other error codes would most likely come back the same, so they use up
        // no retries.
        const bool retryable = code == 0 || code >= 500 || code == 408 || code == 429;
        return Failure{TaskStatus::failed, QStringLiteral("HTTP status %1").arg(code), code, retryable};
    }
    const QVariant lengthHeader = reply->header(QNetworkRequest::ContentLengthHeader);
    const int64_t length = lengthHeader.isValid() ? lengthHeader.toLongLong() : -1;

    if (entry.requestedFrom >= 0 && code == 200) {
        // The server sent the whole file: fine when continuing a whole-file task (start over),
        // never for a slice, whose file would then hold the wrong bytes.
        if (entry.range)
            return Failure{TaskStatus::failed, "the server ignored the range request (200 instead of 206)",
                           code, false};
        // Without this the whole body would be appended to the old bytes. With requestedFrom back
        // at -1 the answer is then handled below like that of a first attempt.
        entry.file->resize(0);
        entry.bytesAtStart = 0;
        entry.requestedFrom = -1;
    }
    if (entry.requestedFrom >= 0) {
        if (code != 206)
            return Failure{TaskStatus::failed, QStringLiteral("HTTP status %1 to a range").arg(code), code,
                           false};
        const auto answered = parseContentRange(reply->rawHeader("Content-Range"));
        const int64_t askedLast = entry.range ? entry.range->second : kOpenEnd;
        // The answer may end before the asked last byte only where the file itself ends. Asked for
        // 100-199, "bytes 100-149/150" is accepted, while "bytes 100-149/1000" is refused because
        // bytes are missing.
        const bool endOk =
            answered &&
            (answered->last == askedLast ||
             (answered->total >= 0 && answered->last == answered->total - 1 && answered->last < askedLast));
        // A wrong first byte would leave a gap or an overlap in the partial file, and a
        // Content-Length that disagrees with the range means one of the two is wrong.
        if (!answered || answered->first != entry.requestedFrom || !endOk ||
            (length >= 0 && length != answered->last - answered->first + 1))
            return Failure{TaskStatus::failed,
                           "the answer does not hold the asked range: " +
                               QString::fromLatin1(reply->rawHeader("Content-Range")),
                           code, false};
        entry.acceptsRanges = true;
        // Size of the whole partial file, not of this answer: 40 bytes on disk plus the answer
        // 140-199 make 40 + 60 = 100.
        entry.expectedSize = entry.bytesAtStart + (answered->last - answered->first + 1);
    } else {
        if (code < 200 || code > 299)
            return Failure{TaskStatus::failed, QStringLiteral("HTTP status %1").arg(code), code, false};
        entry.expectedSize = length;
        entry.acceptsRanges = reply->rawHeader("Accept-Ranges").trimmed().toLower() == "bytes";
        // Taken from full answers only, so it names the version of the file that the first bytes
        // on disk came from.
        entry.validator = QString::fromLatin1(reply->rawHeader("ETag"));
        if (entry.validator.isEmpty())
            entry.validator = QString::fromLatin1(reply->rawHeader("Last-Modified"));
    }
    entry.record.expectedFileSize = entry.expectedSize;
    // An unknown size is -1 and never exceeds a limit; such bodies are measured in onReadyRead()
    // as they arrive. A limit of 0 allows only an empty file.
    if (const int64_t limit = entry.record.task.maxBytes; limit >= 0 && entry.expectedSize > limit)
        return Failure{TaskStatus::failed,
                       QStringLiteral("the file of %1 bytes is larger than the %2 allowed")
                           .arg(entry.expectedSize)
                           .arg(limit),
                       code, false, true};
    return std::nullopt;
}

// Appends the bytes that have arrived to the partial file, once the headers have been accepted.
// Also called by onFinished() for the last ones. After each abort() it returns at once, because
// onFinished() may already have run and dealt with the entry.
void FileDownloader::onReadyRead(const std::shared_ptr<Entry>& entry) {
    QNetworkReply* reply = entry->reply;
    if (!reply || entry->stopping || entry->abortReason) return;
    if (!entry->answerChecked) {
        if (auto failure = checkAnswer(*entry, reply)) {
            entry->abortReason = failure;
            reply->abort();
            return;
        }
    }
    if (entry->alreadyWhole) {
        reply->readAll();  // the error page is not part of the file
        return;
    }
    const QByteArray data = reply->readAll();
    // Checked before writing: a body past its announced length or the limit is never kept.
    const int64_t have = entry->file->size() + data.size();
    if (entry->expectedSize >= 0 && have > entry->expectedSize) {
        entry->abortReason =
            Failure{TaskStatus::failed, "the answer is longer than announced", 0, false, true};
        reply->abort();
        return;
    }
    if (const int64_t limit = entry->record.task.maxBytes; limit >= 0 && have > limit) {
        entry->abortReason = Failure{
            TaskStatus::failed, QStringLiteral("the answer is longer than the %1 bytes allowed").arg(limit),
            0, false, true};
        reply->abort();
        return;
    }
    // A short write, as on a full disk, would leave a hole before the next chunk. The partial file
    // is kept and the failure is not retried.
    if (entry->file->write(data) != data.size()) {
        entry->abortReason = Failure{TaskStatus::failed, "cannot write " + entry->file->fileName(), 0, false};
        reply->abort();
        return;
    }
    const qint64 now = entry->clock.elapsed();
    // At most one report per 100 ms, and none without a known size, since there is no fraction to
    // compute.
    if (entry->expectedSize > 0 && (entry->lastProgressMs < 0 || now - entry->lastProgressMs >= 100)) {
        entry->lastProgressMs = now;
        // Only this attempt's bytes count for the speed. With 1,000,000 bytes at the start,
        // 3,000,000 now and 2000 ms gone, the speed is 2 / 2 = 1 MB/s; for a file of 5,000,000
        // bytes the remaining 2 MB then take 2000 ms.
        const double fetched = static_cast<double>(have - entry->bytesAtStart);
        const double speed = now > 0 ? fetched / 1e6 / (now / 1000.0) : -1;  // MB/s
        std::chrono::milliseconds remaining{-1000};
        if (speed > 0)
            remaining = std::chrono::milliseconds(
                static_cast<int64_t>((entry->expectedSize - have) / 1e6 / speed * 1000));
        // 1 is kept for the finished file.
        sendProgress(entry, std::min(0.999, static_cast<double>(have) / entry->expectedSize), speed,
                     remaining);
    }
}

// Ends every transfer, whether it succeeded, failed or was aborted. The order of the checks
// matters: a stop from outside comes first, then the downloader's own abortReason, then the
// network error, and last the size of the file.
void FileDownloader::onFinished(const std::shared_ptr<Entry>& entry) {
    QNetworkReply* reply = entry->reply;
    if (!reply) return;
    // Takes in bytes still waiting in the reply's buffer. This can set abortReason, so it has to
    // come before the checks below.
    if (!entry->stopping && !entry->abortReason && reply->error() == QNetworkReply::NoError)
        onReadyRead(entry);
    const auto networkError = reply->error();
    const QString errorText = reply->errorString();
    const bool hasStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // Frees the slot for the startWaiting() calls below. The local pointer stays usable, as
    // deleteLater() destroys the reply only once control is back in the event loop.
    entry->reply = nullptr;
    reply->deleteLater();
    // Writes out buffered bytes, so that the size read below is the real one and the rename finds
    // a closed file.
    entry->file->close();

    if (entry->stopping) {
        startWaiting();
        return;
    }
    if (entry->abortReason) return finishAttempt(entry, *entry->abortReason);
    if (networkError != QNetworkReply::NoError) {
        // An HTTP error status reads better than the network layer's text for it.
        if (hasStatus && !entry->answerChecked) {
            if (const auto failure = checkAnswer(*entry, reply)) return finishAttempt(entry, *failure);
        }
        // A 416 counts as a network error for Qt, yet checkAnswer() may have found that the
        // partial file is complete.
        if (entry->alreadyWhole) return complete(entry);
        // The connection broke. The bytes received stay on disk, and a retry goes on behind them.
        return finishAttempt(entry, {TaskStatus::failed, errorText, 0, true});
    }
    if (!entry->answerChecked) {
        // An empty answer may end without a readyRead signal, so its headers can still be
        // unchecked here.
        if (const auto failure = checkAnswer(*entry, reply)) return finishAttempt(entry, *failure);
    }
    const int64_t size = QFileInfo(entry->file->fileName()).size();
    // A body that stopped early is worth a retry, because the partial file holds a correct
    // beginning. Without an announced size there is nothing to compare with.
    if (entry->expectedSize >= 0 && size != entry->expectedSize)
        return finishAttempt(
            entry,
            {TaskStatus::failed,
             QStringLiteral("the answer ended after %1 of %2 bytes").arg(size).arg(entry->expectedSize), 0,
             true});
    complete(entry);
}

// Moves the partial file to its final name and reports the end. Needs entry->file to be closed or
// never opened.
void FileDownloader::complete(const std::shared_ptr<Entry>& entry) {
    const QString target = filePath(entry->record.task);
    // QFile::rename() does not overwrite, so a file from an earlier download has to go first.
    QFile::remove(target);
    if (!QFile::rename(entry->file->fileName(), target))
        return finishAttempt(entry, {TaskStatus::failed, "cannot move the file to " + target, 0, false});
    // Now the real size, also for answers that announced none. The record is filled in before
    // setStatus(), which saves it.
    entry->record.expectedFileSize = QFileInfo(target).size();
    entry->record.progress = 1;
    // Sent ahead of the status, and the queue keeps that order, so a listener sees progress 1
    // before complete.
    sendProgress(entry, 1, -1, std::chrono::milliseconds(0));
    setStatus(entry, TaskStatus::complete);
    startWaiting();
}

// Settles a failed attempt. With retries set to 2 a task gets up to three attempts, and only the
// last failure is reported as failed; the ones before show as waitingToRetry.
void FileDownloader::finishAttempt(const std::shared_ptr<Entry>& entry, const Failure& failure) {
    if (failure.status == TaskStatus::notFound || failure.discardPartial)
        QFile::remove(partialPath(entry->record.task));
    if (failure.retryable && entry->retriesLeft > 0) {
        --entry->retriesLeft;
        setStatus(entry, TaskStatus::waitingToRetry, failure.exception, failure.httpStatus);
        // During the delay the entry is not in waiting_ and holds no slot, so other tasks can run.
        QTimer::singleShot(options_.retryDelay, this, [this, entry] {
            // In the meantime the task may have been deleted, queued anew under the same id or
            // paused. Only the same entry, still in waitingToRetry, goes back into the queue.
            const auto found = entries_.find(entry->record.task.taskId);
            if (found == entries_.end() || found->second != entry ||
                entry->record.status != TaskStatus::waitingToRetry)
                return;
            waiting_.push_back(entry);
            startWaiting();
        });
    } else {
        setStatus(entry, failure.status, failure.exception, failure.httpStatus);
    }
    startWaiting();
}

// Hands an update to its group's callback of its kind. Queued, so that no callback runs inside
// the call that caused it; order is kept.
template <class Update>
void FileDownloader::postToGroup(Update update) {
    QMetaObject::invokeMethod(
        this,
        [this, update = std::move(update)] {
            // Looked up on delivery, not on posting: callbacks registered before the event loop
            // runs still get the update, and one for a group without callbacks is dropped.
            const auto found = callbacks_.find(update.task.group);
            if (found == callbacks_.end()) return;
            // The pair holds two different function types, so the type of the update alone picks
            // the member.
            const auto& callback = std::get<std::function<void(const Update&)>>(found->second);
            if (callback) callback(update);
        },
        Qt::QueuedConnection);
}

// Changes the record, saves it and posts the update, in that order. An empty exception clears the
// text of an earlier failure. The record is kept current even for tasks that want no status
// updates.
void FileDownloader::setStatus(const std::shared_ptr<Entry>& entry, TaskStatus status, QString exception,
                               int httpStatus) {
    entry->record.status = status;
    entry->record.exception = exception;
    save();
    if (!wantsStatus(entry->record.task.updates)) return;
    postToGroup(TaskStatusUpdate{entry->record.task, status, std::move(exception), httpStatus});
}

// Does not save, as that would rewrite the records file for each report; the progress reaches the
// disk with the next save().
void FileDownloader::sendProgress(const std::shared_ptr<Entry>& entry, double progress, double speed,
                                  std::chrono::milliseconds remaining) {
    entry->record.progress = progress;
    if (!wantsProgress(entry->record.task.updates)) return;
    postToGroup(
        TaskProgressUpdate{entry->record.task, progress, entry->record.expectedFileSize, speed, remaining});
}

// Records on disk --------------------------------------------------------------------------------

namespace {

nlohmann::json toJson(const QString& s) {
    return s.toStdString();
}
// A missing key or one of another type gives an empty string, so such a field does not cost the
// whole record.
QString text(const nlohmann::json& j, const char* key) {
    const auto found = j.find(key);
    return found != j.end() && found->is_string() ? QString::fromStdString(found->get<std::string>())
                                                  : QString();
}
template <class T>
T number(const nlohmann::json& j, const char* key, T fallback) {
    const auto found = j.find(key);
    return found != j.end() && found->is_number() ? found->get<T>() : fallback;
}

}  // namespace

// Writes all records anew each time. Enum values are stored as numbers, so reordering or inserting
// enumerators would change the meaning of files already on disk.
void FileDownloader::save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, entry] : entries_) {
        const auto& t = entry->record.task;
        nlohmann::json headers = nlohmann::json::array();
        // Each header becomes an array of two strings, not a key of an object, which keeps the
        // order and repeated names.
        for (const auto& [k, v] : t.headers) headers.push_back({toJson(k), toJson(v)});
        list.push_back({{"taskId", toJson(t.taskId)},
                        {"url", toJson(t.url)},
                        {"headers", headers},
                        {"baseDirectory", static_cast<int>(t.baseDirectory)},
                        {"directory", toJson(t.directory)},
                        {"filename", toJson(t.filename)},
                        {"metaData", toJson(t.metaData)},
                        {"group", toJson(t.group)},
                        {"updates", static_cast<int>(t.updates)},
                        {"retries", t.retries},
                        {"allowPause", t.allowPause},
                        {"priority", t.priority},
                        {"maxBytes", t.maxBytes},
                        {"status", static_cast<int>(entry->record.status)},
                        {"progress", entry->record.progress},
                        {"expectedFileSize", entry->record.expectedFileSize},
                        {"exception", toJson(entry->record.exception)},
                        {"acceptsRanges", entry->acceptsRanges},
                        {"validator", toJson(entry->validator)},
                        {"order", entry->order}});
    }
    // the records hold the tasks' request headers: private like the token record
    const QString path = QDir(options_.recordsFolder).filePath(QLatin1String(kRecordsFile));
    zq_storage_kit::writePrivateFile(std::filesystem::path(path.toStdString()), list.dump());
}

// Called once by the constructor. It fills entries_ but not waiting_, so nothing is fetched until
// resume() is called.
void FileDownloader::load() {
    const QString path = QDir(options_.recordsFolder).filePath(QLatin1String(kRecordsFile));
    // a kill during a write of the records leaves its temporary file; nothing else ever takes it
    if (!options_.recordsFolder.isEmpty())
        zq_storage_kit::removePrivateWriteLeftovers(std::filesystem::path(path.toStdString()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const auto list = zq_json_kit::parsePlainJsonText(file.readAll().toStdString());
    if (!list.is_array()) return;  // a damaged record file costs the records, not the start
    for (const auto& j : list) {
        if (!j.is_object()) continue;
        auto entry = std::make_shared<Entry>();
        auto& t = entry->record.task;
        t.taskId = text(j, "taskId");
        // The id is the key in entries_; a record without one could not be addressed.
        if (t.taskId.isEmpty()) continue;
        t.url = text(j, "url");
        if (const auto h = j.find("headers"); h != j.end() && h->is_array()) {
            for (const auto& pair : *h) {
                if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
                    t.headers.emplace_back(QString::fromStdString(pair[0].get<std::string>()),
                                           QString::fromStdString(pair[1].get<std::string>()));
            }
        }
        // The clamp keeps a stray number inside the enum: a status of 9 becomes 7, paused. A
        // missing status becomes 4, failed.
        t.baseDirectory = static_cast<BaseDirectory>(std::clamp(number(j, "baseDirectory", 0), 0, 2));
        t.directory = text(j, "directory");
        t.filename = text(j, "filename");
        if (!isSafeFilename(t.filename) || t.directory.contains(QLatin1String(".."))) continue;
        t.metaData = text(j, "metaData");
        t.group = text(j, "group");
        t.updates = static_cast<Updates>(std::clamp(number(j, "updates", 1), 0, 3));
        t.retries = number(j, "retries", 0);
        t.allowPause = j.value("allowPause", false);
        t.priority = number(j, "priority", 5);
        t.maxBytes = number<int64_t>(j, "maxBytes", -1);
        auto status = static_cast<TaskStatus>(std::clamp(number(j, "status", 4), 0, 7));
        // What was under way when the last run ended was cut off: it waits to be resumed.
        if (status == TaskStatus::running || status == TaskStatus::enqueued ||
            status == TaskStatus::waitingToRetry)
            status = TaskStatus::paused;
        entry->record.status = status;
        entry->record.progress = number(j, "progress", 0.0);
        entry->record.expectedFileSize = number<int64_t>(j, "expectedFileSize", -1);
        entry->record.exception = text(j, "exception");
        entry->acceptsRanges = j.value("acceptsRanges", false);
        entry->validator = text(j, "validator");
        entry->order = number<uint64_t>(j, "order", 0);
        // Moves the counter past all loaded entries, so that the next ++order_ sorts behind them.
        order_ = std::max(order_, entry->order);
        entries_[t.taskId] = entry;
    }
}

// Asks for the headers only, outside the queue: the request takes no slot, leaves no record, and
// stopAll() does not abort it.
QCoro::Task<HeadResult> FileDownloader::head(QString url, Headers headers) {
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : headers) request.setRawHeader(name.toUtf8(), value.toUtf8());
    request.setTransferTimeout(static_cast<int>(options_.transferTimeout.count()));
    QNetworkReply* reply = network_->head(request);
    co_await reply;
    HeadResult result;
    // 0 when no HTTP status was received.
    result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (result.statusCode < 200 || result.statusCode > 299) {
        result.error = QStringLiteral("HTTP status %1").arg(result.statusCode);
    } else {
        result.ok = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // Set only when the server names a length; otherwise the default of HeadResult stays.
        if (length.isValid()) result.contentLength = length.toLongLong();
    }
    // The reply belongs to the caller of network_->head() and would otherwise stay until the
    // network manager is destroyed.
    reply->deleteLater();
    co_return result;
}

}  // namespace zq_download_kit
