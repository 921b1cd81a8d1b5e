#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>

namespace pos_module {

// Whether the local offline databases of an enterprise and a store exist.
struct OfflinePackageInfo {
    bool enterpriseDbExists = false;
    bool storeDbExists = false;
    qint64 storeId = 0;
    qint64 enterpriseId = 0;
    // Empty when the paths could not be built.
    QString enterpriseDbPath;
    QString storeDbPath;

    bool operator==(const OfflinePackageInfo&) const = default;
};

// What the dashboard asks of the offline package download while the page is open; the download's
// bloc provides it, registered in DI under this type by the dashboard page.
class DashboardOfflinePackage {
public:
    virtual ~DashboardOfflinePackage() = default;

    // Connects the store database when its files are there.
    virtual void checkDb() = 0;
    virtual QCoro::Task<OfflinePackageInfo> localPackageInfo(qint64 enterpriseId, qint64 storeId) = 0;
    // Opens the download page for what is missing; its result is not awaited.
    virtual void openDownloadPage(OfflinePackageInfo info) = 0;
    // Stops the downloads and closes the store database in the sync worker.
    virtual QCoro::Task<> disconnectDatabase() = 0;
    // Disconnects first, then ends the bloc.
    virtual QCoro::Task<> close() = 0;
};

// The name of the download page's route on the root stack.
inline constexpr const char* kDownloadOfflinePackageRouteName = "DownloadOfflinePackageRoute";

}  // namespace pos_module
