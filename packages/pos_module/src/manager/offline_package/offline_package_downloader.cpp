/*
 * Carries one offline package from request to unpacked databases: createTask asks the server for a
 * package, queryPackage fetches its URL, startDownload transfers the zip and unpack hands it to
 * the sync worker. The first two steps repeat through one shared retry timer, each with its own
 * counter. All results pass through updateStatus, which lets a single final status out and ignores
 * what follows. The coroutines take a shared pointer to the downloader, so it survives their
 * waits, and check done_ after a server answer because a cancel or dispose may have come
 * meanwhile. Timer and download callbacks hold weak pointers instead.
 */
#include "pos_module/src/manager/offline_package/offline_package_downloader.h"

#include "core_base/src/di/di.h"
#include "core_module/src/download/download.h"
#include "data_module/src/entity/offline_package_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_results.h"
#include "pos_module/src/api/pos_api.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace pos_module {

namespace {

namespace fs = std::filesystem;
using core_module::DI;

const QString kOfflinePackageLogSource = QStringLiteral("offline_package");

void offlinePackageLog(const QString& line) {
    if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
        logger->info(line, kOfflinePackageLogSource);
}

void offlinePackageRecordError(const QString& what) {
    const auto logger = DI::tryGet<zq_logger_kit::AppLogger>();
    if (!logger) return;
    zq_logger_kit::RecordedError error;
    error.text = what;
    error.typeName = QStringLiteral("OfflinePackageDownloadError");
    logger->recordError(error, std::nullopt, QStringLiteral("离线包下载失败"), kOfflinePackageLogSource);
}

// The id names the zip and the folder that the unpack empties in the temporary folder: anything
// but a plain name part would place them elsewhere.
bool isPlainPackageId(const std::string& id) {
    if (id == "." || id == "..") return false;
    for (const char c : id) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

}  // namespace

// Must accept the names built in queryPackage, with the endings of partial files. "abc_7_3.zip",
// "abc_7_3.zip.part2.partial" and "abc_7_3_unzip" match; "abc_7.zip" does not, as it has one
// number instead of two.
bool isOfflinePackageFile(const QString& name) {
    static const QRegularExpression kName(
        QStringLiteral("^[^/\\\\]+_[0-9]+_[0-9]+(\\.zip(\\.part[0-9]+)?(\\.partial|\\.joining)?|_unzip)$"));
    return kName.match(name).hasMatch();
}

OfflinePackageDownloader::OfflinePackageDownloader(int64_t enterpriseId, bool includeEnterprise,
                                                   bool forceRefresh, int64_t storeId,
                                                   OfflinePackageDownloadParams params)
    : enterpriseId_(enterpriseId),
      includeEnterprise_(includeEnterprise),
      forceRefresh_(forceRefresh),
      storeId_(storeId),
      params_(std::move(params)),
      retryTimer_(std::make_unique<QTimer>()) {
    retryTimer_->setSingleShot(true);
    // The raw this is enough here, as the timer belongs to the downloader and cannot fire after it
    // is destroyed.
    QObject::connect(retryTimer_.get(), &QTimer::timeout, [this] {
        // Moved out before the call, because the action may schedule the next retry and so
        // overwrite pendingRetry_ while it is still running.
        auto fire = std::exchange(pendingRetry_, {});
        if (fire) fire();
    });
}

OfflinePackageDownloader::~OfflinePackageDownloader() = default;

core_module::Download& OfflinePackageDownloader::download() const {
    return params_.download ? *params_.download : core_module::Download::instance();
}

// The one exit for statuses. A final one is sent first, then done_ is set, then the callback runs;
// taking the callback out of onDone_ makes it run once at most.
void OfflinePackageDownloader::updateStatus(DownloadOfflinePackageStatus status) {
    if (done_) return;  // the streams are closed once a final status went out
    const bool final = isFinalStatus(status);
    status_.add(std::move(status));
    if (!final) return;
    done_ = true;
    const auto keepAlive = weak_from_this().lock();  // the callback may drop the last owner
    if (auto callback = std::exchange(onDone_, {})) callback();
}

void OfflinePackageDownloader::fail(DownloadOfflineFailureType type) {
    updateStatus(DownloadOfflinePackageFailure{type});
}

void OfflinePackageDownloader::failDownload() {
    // Parts or a cut-off file would be taken up again by the retry: it starts from nothing.
    download().discard(core_module::BaseDirectory::temporary, url_, zipFileName_);
    fail(DownloadOfflineFailureType::downloadFailed);
}

// Runs again for each retry of the request, so listeners may see Loading several times.
void OfflinePackageDownloader::start() {
    if (isCancelled_) {
        fail(DownloadOfflineFailureType::cancel);
        return;
    }
    offlinePackageLog(QStringLiteral("创建离线包下载任务"));
    updateStatus(DownloadOfflinePackageLoading{});
    auto creating = createTask(shared_from_this());
    (void)creating;  // runs on; every step checks whether the download ended meanwhile
}

// Reports cancel at once instead of waiting for a request in flight; the coroutine that resumes
// later finds done_ set and ends. After a final status the call changes nothing that was reported.
void OfflinePackageDownloader::cancel() {
    isCancelled_ = true;
    stopRetryTimer();
    fail(DownloadOfflineFailureType::cancel);
}

// Ends the downloader without sending a status. Setting done_ before the streams close keeps late
// callbacks from adding to a closed stream.
void OfflinePackageDownloader::dispose() {
    if (disposed_) return;
    disposed_ = true;
    done_ = true;
    progress_.close();
    status_.close();
    stopRetryTimer();
}

// The wait grows with the number of retries already made: none for the first, one retryStep for
// the second, two for the third. Only one action can be pending, so a new one replaces the old.
void OfflinePackageDownloader::startRetryTimer(int steps, std::function<void()> fire) {
    stopRetryTimer();
    pendingRetry_ = std::move(fire);
    const auto wait = params_.retryStep * steps;
    retryTimer_->start(wait);
    if (params_.onRetryScheduled) params_.onRetryScheduled(wait);
}

void OfflinePackageDownloader::stopRetryTimer() {
    retryTimer_->stop();
    pendingRetry_ = {};
}

bool OfflinePackageDownloader::isRetryPending() const {
    return retryTimer_->isActive();
}

// The counter rises when the timer fires, not when it is set. With a limit of 3, the counts 0, 1
// and 2 each schedule another try and 3 fails, which makes four requests in all.
void OfflinePackageDownloader::retryTask() {
    if (isCancelled_) return fail(DownloadOfflineFailureType::cancel);
    if (createRetries_ >= kMaxCreateRetries) return fail(DownloadOfflineFailureType::packageUnavailable);
    // A shared pointer in the stored action would make the downloader own itself through
    // pendingRetry_.
    std::weak_ptr<OfflinePackageDownloader> weak = weak_from_this();
    startRetryTimer(createRetries_, [weak] {
        const auto self = weak.lock();
        if (!self || self->done_) return;
        ++self->createRetries_;
        self->start();
    });
}

// Repeats only the query, with the same package id; the request for a package is not sent again.
// Its counter is separate, so retries used up by createTask do not shorten this phase.
void OfflinePackageDownloader::retryQuery(std::string packageId) {
    if (isCancelled_) return fail(DownloadOfflineFailureType::cancel);
    if (queryRetries_ >= kMaxQueryRetries) return fail(DownloadOfflineFailureType::packageUnavailable);
    std::weak_ptr<OfflinePackageDownloader> weak = weak_from_this();
    startRetryTimer(queryRetries_, [weak, packageId] {
        const auto self = weak.lock();
        if (!self || self->done_) return;
        ++self->queryRetries_;
        auto querying = queryPackage(self, packageId);
        (void)querying;
    });
}

// A service given in the params wins over the registered one. The lookup happens on every attempt,
// so one registered later is found by the next retry.
std::shared_ptr<zq_http_kit::ApiService> OfflinePackageDownloader::api() const {
    return params_.api ? params_.api : DI::tryGet<zq_http_kit::ApiService>();
}

// Static with a shared pointer as parameter: the coroutine frame holds its own copy, which keeps
// the downloader alive across each co_await. A missing service counts as a failed attempt, just
// like an error answer.
QCoro::Task<> OfflinePackageDownloader::createTask(std::shared_ptr<OfflinePackageDownloader> self) {
    const auto api = self->api();
    if (!api) {
        self->retryTask();
        co_return;
    }
    auto request = createOfflineSyncTask(*api, self->includeEnterprise_, self->forceRefresh_, self->storeId_);
    const auto answer = co_await std::move(request);
    // A cancel or dispose during the wait has already ended the download; going on would start a
    // query for nobody.
    if (self->done_) co_return;
    if (answer.isLeft()) {
        self->retryTask();
        co_return;
    }
    if (self->isCancelled_) {
        self->fail(DownloadOfflineFailureType::cancel);
        co_return;
    }
    std::string packageId;
    if (answer.right() && answer.right()->packageId) packageId = *answer.right()->packageId;
    auto querying = queryPackage(self, std::move(packageId));
    co_await std::move(querying);
}

// A missing service, an error answer and an answer without a usable URL all lead to retryQuery, so
// the server is asked again until a URL appears or the retries run out.
QCoro::Task<> OfflinePackageDownloader::queryPackage(std::shared_ptr<OfflinePackageDownloader> self,
                                                     std::string packageId) {
    const QString id = QString::fromStdString(packageId);
    offlinePackageLog(QStringLiteral("获取到离线包package==") + id +
                      QStringLiteral("，查询离线包downloadURL"));
    const auto api = self->api();
    if (!api) {
        self->retryQuery(packageId);
        co_return;
    }
    auto request = queryOfflineSyncTaskByPackageId(*api, packageId);
    const auto answer = co_await std::move(request);
    if (self->done_) co_return;
    if (answer.isLeft()) {
        self->retryQuery(packageId);
        co_return;
    }
    const auto& package = answer.right();
    const QString url =
        package ? QString::fromStdString(package->downloadUrl.value_or(std::string())) : QString();
    offlinePackageLog(QStringLiteral("获取到离线包DownloadURL package==") + id +
                      QStringLiteral("，downloadURL:") + url);
    // The prefix covers both http and https. A missing URL becomes an empty text and fails this
    // check too.
    if (!url.trimmed().startsWith(QLatin1String("http"))) {
        self->retryQuery(packageId);
        co_return;
    }
    if (self->isCancelled_) {
        self->fail(DownloadOfflineFailureType::cancel);
        co_return;
    }
    if (!isPlainPackageId(packageId)) {
        offlinePackageLog(QStringLiteral("离线包package不是文件名: ") + id);
        // Fails at once, since another query would use the same id.
        self->fail(DownloadOfflineFailureType::createDirFailed);
        co_return;
    }
    // Kept until unpack(), which passes it on to the worker with the zip.
    self->fileMd5_ = package ? package->fileMd5.value_or(std::string()) : std::string();
    // Package "abc" of enterprise 7 and store 3 gives "abc_7_3.zip" and "abc_7_3_unzip". A change
    // to this form must also go into isOfflinePackageFile, or leftovers would no longer be
    // recognised.
    const QString stem = id + QLatin1Char('_') + QString::number(self->enterpriseId_) + QLatin1Char('_') +
                         QString::number(self->storeId_);
    self->zipFileName_ = stem + QStringLiteral(".zip");
    self->unzipFolderName_ = stem + QStringLiteral("_unzip");
    offlinePackageLog(QStringLiteral("下载离线包: ") + url);
    self->updateStatus(DownloadOfflinePackageProgress{0.1});
    auto downloading = startDownload(self, url);
    co_await std::move(downloading);
}

QCoro::Task<> OfflinePackageDownloader::startDownload(std::shared_ptr<OfflinePackageDownloader> self,
                                                      QString url) {
    std::weak_ptr<OfflinePackageDownloader> weak = self;
    // Stored before the transfer begins, because failDownload needs the URL to discard what was
    // fetched.
    self->url_ = url;
    // The download service may call back after the downloader is gone; the weak pointer turns such
    // a call into nothing.
    core_module::Download::StatusCallback onStatus = [weak](const core_module::TaskStatusUpdate& update) {
        if (const auto s = weak.lock()) s->onDownloadStatus(update.status);
    };
    core_module::Download::ProgressCallback onProgress =
        [weak](const core_module::TaskProgressUpdate& update) {
            const auto s = weak.lock();
            if (!s) return;
            // Progress that arrives after a final status is dropped inside updateStatus, though it
            // is still logged.
            s->updateStatus(DownloadOfflinePackageProgress{update.progress});
            offlinePackageLog(QStringLiteral("离线包下载进度====") + QString::number(update.progress));
        };
    // Covers both a throw while the transfer is being set up and one that comes out of the
    // co_await. An error returned as left takes the same path: recorded, discarded, reported.
    try {
        auto starting = self->download().downloadInChunks(
            core_module::BaseDirectory::temporary, url, self->zipFileName_, std::move(onStatus),
            std::move(onProgress), self->params_.maxPackageBytes);
        const auto started = co_await std::move(starting);
        if (started.isLeft()) {
            offlinePackageRecordError(started.left());
            self->failDownload();
        }
    } catch (const std::exception& e) {
        offlinePackageRecordError(QString::fromUtf8(e.what()));
        self->failDownload();
    }
}

// Only complete and the three failing states act; the others are just logged. When cancel() has
// already reported, a canceled update still discards the file, but the reported cancel stands.
void OfflinePackageDownloader::onDownloadStatus(zq_download_kit::TaskStatus status) {
    offlinePackageLog(QStringLiteral("离线包状态变更====") + zq_download_kit::taskStatusName(status));
    switch (status) {
        case core_module::TaskStatus::complete: {
            offlinePackageLog(QStringLiteral("离线包下载完成"));
            // The task object is dropped while the coroutine runs on; the shared pointer passed in
            // keeps the downloader alive until the worker answers.
            auto unpacking = unpack(shared_from_this());
            (void)unpacking;
            return;
        }
        case core_module::TaskStatus::notFound:
        case core_module::TaskStatus::failed:
        case core_module::TaskStatus::canceled:
            offlinePackageLog(QStringLiteral("离线包下载失败"));
            failDownload();
            return;
        default:
            return;
    }
}

QCoro::Task<> OfflinePackageDownloader::unpack(std::shared_ptr<OfflinePackageDownloader> self) {
    if (self->done_) co_return;
    if (self->isCancelled_) {
        self->fail(DownloadOfflineFailureType::cancel);
        co_return;
    }
    data_module::UnZipOfflinePackageMessage message;
    // Any exception while the paths are put together, such as a missing support folder, ends as
    // createDirFailed. The message is filled completely before the worker is looked up.
    try {
        const QString temporary =
            self->download().downloader().baseDirectoryPath(core_module::BaseDirectory::temporary);
        if (temporary.isEmpty()) throw std::runtime_error("no temporary folder");
        offlinePackageLog(QStringLiteral("缓存目录:") + temporary);
        // encodeName turns the text into the file system's own encoding for the path, and
        // decodeName turns it back before the message is filled.
        const fs::path temporaryPath(QFile::encodeName(temporary).toStdString());
        const fs::path zip = temporaryPath / QFile::encodeName(self->zipFileName_).toStdString();
        offlinePackageLog(QStringLiteral("离线包zip路径:") + QFile::decodeName(zip.c_str()));
        const fs::path scratch = temporaryPath / QFile::encodeName(self->unzipFolderName_).toStdString();
        offlinePackageLog(QStringLiteral("解压后的目录:") + QFile::decodeName(scratch.c_str()));
        const fs::path target = offlineEnterpriseFolder(self->params_.folders, self->enterpriseId_);
        offlinePackageLog(QStringLiteral("最终的目录:") + QFile::decodeName(target.c_str()));
        message.zipPath = QFile::decodeName(zip.c_str()).toStdString();
        message.unzipDir = QFile::decodeName(scratch.c_str()).toStdString();
        message.targetDir = QFile::decodeName(target.c_str()).toStdString();
        message.md5 = self->fileMd5_;
        // The same limit that bounded the transfer goes to the worker with the zip.
        message.maxBytes = self->params_.maxPackageBytes;
    } catch (const std::exception&) {
        self->fail(DownloadOfflineFailureType::createDirFailed);
        co_return;
    }
    const auto worker =
        self->params_.worker ? self->params_.worker : DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) {
        self->fail(DownloadOfflineFailureType::other);
        co_return;
    }
    auto sending = worker->sendMessage<data_module::UnZipOfflinePackageResult>(std::move(message));
    // No check of done_ is needed after this wait, as every branch below ends in updateStatus,
    // which ignores a result that comes after a cancel.
    const auto answer = co_await std::move(sending);
    // An error or an empty answer says nothing about the package itself, so it is reported as
    // other rather than as a failed unpack.
    if (answer.isLeft() || !answer.right()) {
        self->fail(DownloadOfflineFailureType::other);
        co_return;
    }
    const auto& result = *answer.right();
    if (result.isSuccessful()) {
        self->updateStatus(DownloadOfflinePackageSuccessful{});
        co_return;
    }
    const std::string type = result.type.value_or(std::string());
    // The worker names its failure as text. Two names have a type of their own; any other or
    // missing name becomes unzipFailed.
    if (type == "fileNotFound")
        self->fail(DownloadOfflineFailureType::fileNotFound);
    else if (type == "verificationFailed")
        self->fail(DownloadOfflineFailureType::verificationFailed);
    else
        self->fail(DownloadOfflineFailureType::unzipFailed);
}

}  // namespace pos_module
