#pragma once

#include "pos_module/src/manager/offline_package/offline_package_downloader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pos_module {

// Starts offline package downloads and forgets each one after its final status.
class OfflinePackageDownloadManager {
public:
    OfflinePackageDownloadManager() = default;
    explicit OfflinePackageDownloadManager(OfflinePackageDownloadParams params)
        : params_(std::move(params)) {}
    ~OfflinePackageDownloadManager();
    OfflinePackageDownloadManager(const OfflinePackageDownloadManager&) = delete;
    OfflinePackageDownloadManager& operator=(const OfflinePackageDownloadManager&) = delete;

    // The one manager of the application, made on first use.
    static OfflinePackageDownloadManager& instance();

    // Starts a download and returns it; its first status (Loading) is sent before the caller can
    // listen, so the caller shows its own loading state first.
    std::shared_ptr<OfflinePackageDownloader> download(int64_t enterpriseId, bool includeEnterprise,
                                                       bool forceRefresh, int64_t storeId);

    // Cancels every running download (each reports cancel), then clears the download service's
    // task records.
    void cancelAll();

    const std::vector<std::shared_ptr<OfflinePackageDownloader>>& running() const { return running_; }

private:
    void removeLeftovers();
    void forget(const OfflinePackageDownloader* downloader);

    OfflinePackageDownloadParams params_;
    std::vector<std::shared_ptr<OfflinePackageDownloader>> running_;
};

}  // namespace pos_module
