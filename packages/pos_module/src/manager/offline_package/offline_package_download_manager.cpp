/*
 * Creates downloaders, holds a shared pointer to each while it runs and lets go of it when it
 * reports its end. That report arrives through the onDone callback, which leads to forget(), so
 * the running list changes while a downloader is still inside its own call. The list also decides
 * when leftover files may be removed: only when it is empty, since a running download uses files
 * with the same kind of name.
 */
#include "pos_module/src/manager/offline_package/offline_package_download_manager.h"

#include "core_base/src/di/di.h"
#include "core_module/src/download/download.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_logger_kit/src/app_logger.h"

#include <algorithm>

namespace pos_module {

OfflinePackageDownloadManager& OfflinePackageDownloadManager::instance() {
    static OfflinePackageDownloadManager manager;
    return manager;
}

OfflinePackageDownloadManager::~OfflinePackageDownloadManager() {
    // downloads still running outlive the manager; they must not call back into it
    for (const auto& downloader : running_) downloader->onDone({});
}

std::shared_ptr<OfflinePackageDownloader> OfflinePackageDownloadManager::download(int64_t enterpriseId,
                                                                                  bool includeEnterprise,
                                                                                  bool forceRefresh,
                                                                                  int64_t storeId) {
    // with none under way, what killed or cancelled runs left belongs to no one
    if (running_.empty()) removeLeftovers();
    auto downloader = std::make_shared<OfflinePackageDownloader>(enterpriseId, includeEnterprise,
                                                                 forceRefresh, storeId, params_);
    const OfflinePackageDownloader* key = downloader.get();
    // The callback is set and the downloader listed before start(), so an end reported early still
    // finds its entry. It captures a raw pointer because a shared one, stored inside the
    // downloader itself, would keep it alive in a cycle.
    downloader->onDone([this, key] { forget(key); });
    running_.push_back(downloader);
    downloader->start();
    return downloader;
}

void OfflinePackageDownloadManager::cancelAll() {
    // a cancel ends the downloader, which takes it out of the list
    const auto downloaders = running_;
    // Walks a copy, because each cancel calls forget(), which erases from running_ and would
    // invalidate the iteration.
    for (const auto& downloader : downloaders) downloader->cancel();
    core_module::clearDownloadTaskRecords(params_.download ? *params_.download
                                                           : core_module::Download::instance());
}

void OfflinePackageDownloadManager::removeLeftovers() {
    auto& download = params_.download ? *params_.download : core_module::Download::instance();
    // The name check limits the removal to package files; other files in the temporary folder
    // stay.
    const auto removed =
        download.downloader().removeLeftovers(core_module::BaseDirectory::temporary, &isOfflinePackageFile);
    const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>();
    for (const auto& name : removed)
        if (logger)
            logger->info(QStringLiteral("删除离线包残留文件: ") + name, QStringLiteral("offline_package"));
}

void OfflinePackageDownloadManager::forget(const OfflinePackageDownloader* downloader) {
    const auto it = std::find_if(running_.begin(), running_.end(),
                                 [downloader](const auto& running) { return running.get() == downloader; });
    // A downloader that is no longer listed is ignored, so a second call does no harm.
    if (it == running_.end()) return;
    const auto kept = *it;  // disposed after it left the list, while still alive
    running_.erase(it);
    kept->dispose();
}

}  // namespace pos_module
