/*
 * Builds the paths of the offline databases and checks which of them exist. Each folder function
 * extends the one before it, from the support folder through the flavor folder to the enterprise
 * folder, so a change of layout in one place reaches the lookup and the unpack target alike. The
 * folder functions throw, whereas localPackageInfo turns a failure into an empty result.
 */
#include "pos_module/src/manager/offline_package/local_package_info.h"

#include "core_module/src/download/download.h"
#include "zq_download_kit/src/file_downloader.h"

#include <QFile>

#include <stdexcept>
#include <string>
#include <system_error>

namespace pos_module {

namespace fs = std::filesystem;

QString OfflinePackageFolders::applicationSupportFolder() const {
    if (!applicationSupport.isEmpty()) return applicationSupport;
    return core_module::Download::instance().downloader().baseDirectoryPath(
        zq_download_kit::BaseDirectory::applicationSupport);
}

config_module::Flavor OfflinePackageFolders::currentFlavor() const {
    return flavor.value_or(config_module::F::appFlavor());
}

fs::path offlineDatabasesFolder(const OfflinePackageFolders& folders) {
    const QString support = folders.applicationSupportFolder();
    if (support.isEmpty()) throw std::runtime_error("no application-support folder");
    const fs::path root(QFile::encodeName(support).toStdString());
    // With a flavor named "demo" and enterprise 7, the enterprise folder becomes database_demo/7
    // below the support folder.
    return root / ("database_" + config_module::name(folders.currentFlavor()).toStdString());
}

fs::path offlineEnterpriseFolder(const OfflinePackageFolders& folders, int64_t enterpriseId) {
    return offlineDatabasesFolder(folders) / std::to_string(enterpriseId);
}

OfflinePackageInfo localPackageInfo(int64_t enterpriseId, int64_t storeId,
                                    const OfflinePackageFolders& folders) {
    OfflinePackageInfo info;
    // The ids are set before anything can fail, so even an empty result tells which enterprise and
    // store it is about.
    info.enterpriseId = enterpriseId;
    info.storeId = storeId;
    try {
        const fs::path folder = offlineEnterpriseFolder(folders, enterpriseId);
        const fs::path enterprise = folder / ("enterprise_" + std::to_string(enterpriseId) + ".db");
        const fs::path store = folder / ("store_" + std::to_string(storeId) + ".db");
        std::error_code ec;
        const bool enterpriseExists = fs::exists(enterprise, ec);
        // A file that is simply absent gives false without an error; ec is set when the check
        // itself fails, for example on denied access.
        if (ec) return info;
        const bool storeExists = fs::exists(store, ec);
        if (ec) return info;
        // Filled in only after both checks went through, so a caller never gets a half-filled
        // result.
        info.enterpriseDbExists = enterpriseExists;
        info.storeDbExists = storeExists;
        info.enterpriseDbPath = QFile::decodeName(enterprise.c_str());
        info.storeDbPath = QFile::decodeName(store.c_str());
    } catch (const std::exception&) {
        return info;
    }
    return info;
}

}  // namespace pos_module
