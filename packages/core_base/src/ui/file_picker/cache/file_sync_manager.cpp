/*
 * Runs the background upload of pending cache rows as coroutines on one thread. The timer, init
 * and syncNow all lead to sync, which lets one run through at a time; it calls runRounds, which
 * starts a handleRow for each pending row. The flags isRunning_, hasPending_ and disposing_ decide
 * whether a request starts a run, is remembered or is dropped. The runFinished signal closes a run
 * and is also what dispose waits for.
 */
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/file_sync_worker.h"
#include "core_base/src/ui/file_picker/cache/pavu_upload_file.h"
#include "core_base/src/ui/file_picker/cache/upload_file_store.h"
#include "core_base/src/ui/file_picker/cache/upload_folders.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

#include <exception>

namespace core_module {

FileSyncManager& FileSyncManager::instance() {
    // Created on first use and not deleted, so its destructor does not run during static
    // destruction at exit.
    static auto* manager = new FileSyncManager();
    return *manager;
}

FileSyncManager::FileSyncManager(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(timer_, &QTimer::timeout, this, [this] { sync(); });
}

FileSyncManager::~FileSyncManager() = default;

void FileSyncManager::addWorker(std::shared_ptr<FileSyncWorker> worker) {
    workers_.push_back(std::move(worker));
}

void FileSyncManager::init(std::shared_ptr<UploadFileStore> store, std::chrono::milliseconds interval) {
    // The store must be set before the sync below, which returns at once without one.
    store_ = std::move(store);
    DI::registerSingleton<UploadFileStore>(store_);
    // Called for its side effect of making the folder; the returned path is not needed.
    UploadFolders::uploadBaseFolder();
    timer_->start(interval);
    sync();
}

void FileSyncManager::syncNow() {
    if (disposing_ || !store_) return;
    if (isRunning_) {
        // A flag, not a counter: three requests during one run lead to one further run.
        hasPending_ = true;
        return;
    }
    sync();
}

QCoro::Task<> FileSyncManager::sync() {
    // a timer tick during a run is dropped
    if (isRunning_ || !store_) co_return;
    // Set before the first co_await, so a tick or request arriving while uploads are suspended
    // sees the run.
    isRunning_ = true;
    successes_ = 0;
    failures_ = 0;
    try {
        co_await runRounds();
    } catch (const std::exception& e) {
        app_log::error(QStringLiteral("file sync failed: ") + QString::fromUtf8(e.what()));
    }
    app_log::debug(QStringLiteral("succ:%1, fail:%2").arg(successes_).arg(failures_));
    // Cleared before the signal, so that dispose, woken by runFinished, finds its loop condition
    // false.
    isRunning_ = false;
    Q_EMIT runFinished(successes_, failures_);
    if (hasPending_ && !disposing_) {
        hasPending_ = false;
        co_await sync();
    }
}

QCoro::Task<> FileSyncManager::runRounds() {
    // A second round picks up rows added during the first and retries those whose upload returned
    // false. A row that fails in both rounds adds 2 to failures_.
    for (int round = 0; round < kRounds; ++round) {
        if (!store_) co_return;
        const auto rows = store_->queryPending();
        app_log::debug(QStringLiteral("共计%1需要处理").arg(rows.size()));
        if (rows.empty()) co_return;
        std::vector<QCoro::Task<>> handlers;
        handlers.reserve(rows.size());
        // Each handler starts here and goes on until it first suspends, so the uploads of a round
        // overlap.
        for (const auto& row : rows) handlers.push_back(handleRow(row));
        std::exception_ptr failure;
        for (auto& handler : handlers) {
            try {
                co_await std::move(handler);
            } catch (...) {
                // Keeps the first exception and goes on waiting, so every handler has ended before
                // the round does. Later exceptions are dropped, and the rethrow skips any
                // remaining round.
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
    }
}

std::shared_ptr<FileSyncWorker> FileSyncManager::workerFor(const PavuUploadFile& row) const {
    if (!row.type) return nullptr;
    // The first worker registered for a type wins.
    for (const auto& worker : workers_)
        if (worker->type() == *row.type) return worker;
    return nullptr;
}

// Takes the row by value: the coroutine frame then owns a copy that outlives the suspension. The
// local worker pointer likewise keeps the worker alive.
QCoro::Task<> FileSyncManager::handleRow(PavuUploadFile row) {
    auto worker = workerFor(row);
    if (!worker) co_return;  // stays pending until a worker for its type is registered
    const std::int64_t id = row.id.value_or(0);
    if (!FileSyncWorker::resolveFile(row.path)) {
        // the file can never be uploaded: a failure, and the row leaves the queue
        ++failures_;
        app_log::warn(QStringLiteral("ID:%1 file is gone: %2").arg(id).arg(QString::fromStdString(row.path)));
        if (store_) store_->deleteById(id);
        co_return;
    }
    // If upload throws, neither counter changes and the row is not marked done, so a later run
    // takes it up again.
    const bool done = co_await worker->upload(row);
    if (!done) {
        ++failures_;
        co_return;
    }
    if (store_) store_->markDone(id);
    ++successes_;
    app_log::debug(QStringLiteral("ID:%1处理完成").arg(id));
}

QCoro::Task<> FileSyncManager::dispose() {
    // A second call during a dispose returns at once and does not wait for the first.
    if (disposing_) co_return;
    disposing_ = true;
    timer_->stop();
    hasPending_ = false;  // the run owed to a request is not started any more
    while (isRunning_) co_await qCoro(this, &FileSyncManager::runFinished);
    workers_.clear();
    if (store_) store_->close();
    store_.reset();
    hasPending_ = false;
    DI::unregister<UploadFileStore>();
    // Reset last, so that syncNow works again after a new init.
    disposing_ = false;
}

}  // namespace core_module
