#pragma once

#include "config_module/src/flavor.h"
#include "pos_module/src/manager/offline_package/dashboard_offline_package.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace pos_module {

// Where the offline databases live; empty parts are taken from the application.
struct OfflinePackageFolders {
    QString applicationSupport;                   // empty: the download service's application-support folder
    std::optional<config_module::Flavor> flavor;  // none: the current flavor

    QString applicationSupportFolder() const;
    config_module::Flavor currentFlavor() const;
};

// <application support>/database_<flavor>: the folder of every enterprise's databases. Throws
// without an application-support folder.
std::filesystem::path offlineDatabasesFolder(const OfflinePackageFolders& folders);

// <application support>/database_<flavor>/<enterprise id>: the enterprise's databases and the
// target of an unpacked package.
std::filesystem::path offlineEnterpriseFolder(const OfflinePackageFolders& folders, int64_t enterpriseId);

// Which of the enterprise's and the store's databases are on disk, with their paths; on any
// failure both are missing and the paths are empty.
OfflinePackageInfo localPackageInfo(int64_t enterpriseId, int64_t storeId,
                                    const OfflinePackageFolders& folders = {});

}  // namespace pos_module
