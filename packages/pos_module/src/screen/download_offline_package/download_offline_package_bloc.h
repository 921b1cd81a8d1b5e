#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/manager/offline_package/dashboard_offline_package.h"
#include "pos_module/src/manager/offline_package/local_package_info.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_event.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QObject;

namespace zq_http_kit {
class ConnectionCheckerService;
}

namespace pos_module {

class OfflinePackageDownloader;
class OfflinePackageDownloadManager;

// Decides whether the store's databases must be downloaded, follows the download and, once the
// files are in place, opens them in the sync worker and announces it with DatabaseDidConnectedEvent.
// Lives as long as the dashboard page; every database step is a request to the sync worker.
class DownloadOfflinePackageBloc
    : public core_module::BaseBloc<DownloadOfflinePackageEvent, DownloadOfflinePackageState>,
      public std::enable_shared_from_this<DownloadOfflinePackageBloc> {
public:
    struct Params {
        // The reachability to follow; none: the application's checker.
        zq_http_kit::ConnectionCheckerService* connectivity = nullptr;
        // The downloads; none: the application's manager.
        OfflinePackageDownloadManager* downloads = nullptr;
        // Where the database files are looked for.
        OfflinePackageFolders folders;
    };

    DownloadOfflinePackageBloc();
    explicit DownloadOfflinePackageBloc(Params params);
    ~DownloadOfflinePackageBloc() override;

    // Forgets the store being handled, stops every download and closes the store database in the
    // sync worker.
    QCoro::Task<> disconnectDatabase();
    // Disconnects, then closes the bloc.
    QCoro::Task<> closeAfterDisconnect();

    // The forced rebuild of both databases ("Update resource library"). It starts only when no
    // member of the current company waits for upload, since the downloaded enterprise database
    // replaces the local one; otherwise it shows why and leaves sync, databases and dialog as they
    // were. True when the rebuild was started.
    QCoro::Task<bool> updateResourceLibrary();
    // Whether the enterprise database may be replaced now: the first step of updateResourceLibrary.
    QCoro::Task<bool> mayReplaceEnterpriseDatabase();

    std::optional<qint64> handledStoreId() const { return storeId_; }
    // Which of the databases of that enterprise and store are on disk.
    OfflinePackageInfo localPackageInfo(qint64 enterpriseId, qint64 storeId) const;

private:
    void onCheckDB(const DownloadOfflineCheckDB& event);
    void onDownload(const DownloadOfflineDownload& event);
    void onUpdateDownloadStatus(const DownloadOfflineUpdateStatus& event);
    void onDownloadSuccessfully(const DownloadOfflineDownloadSuccessfully& event);
    QCoro::Task<> onConnectDatabase(const DownloadOfflineConnectDatabase& event);
    void onRetry(const DownloadOfflineRetry& event);
    QCoro::Task<> onConnectivity(bool connected);
    void listenToConnectivity(zq_http_kit::ConnectionCheckerService& connectivity);
    void cancelStatusSubscription();
    OfflinePackageDownloadManager& downloads() const;

    Params params_;
    std::optional<qint64> storeId_;
    std::shared_ptr<OfflinePackageDownloader> downloader_;
    std::optional<core_module::StreamSubscription> statusSubscription_;
};

// The dashboard's side of the bloc, registered in DI under DashboardOfflinePackage for the
// dashboard page's life.
class DownloadOfflinePackageDashboardSide final : public DashboardOfflinePackage {
public:
    explicit DownloadOfflinePackageDashboardSide(std::shared_ptr<DownloadOfflinePackageBloc> bloc);

    const std::shared_ptr<DownloadOfflinePackageBloc>& bloc() const { return bloc_; }

    void checkDb() override;
    QCoro::Task<OfflinePackageInfo> localPackageInfo(qint64 enterpriseId, qint64 storeId) override;
    void openDownloadPage(OfflinePackageInfo info) override;
    QCoro::Task<> disconnectDatabase() override;
    QCoro::Task<> close() override;

private:
    std::shared_ptr<DownloadOfflinePackageBloc> bloc_;
};

// The bloc of the open dashboard, or null.
std::shared_ptr<DownloadOfflinePackageBloc> currentDownloadOfflinePackageBloc();

}  // namespace pos_module
