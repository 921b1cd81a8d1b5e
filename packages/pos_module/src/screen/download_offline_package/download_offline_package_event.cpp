#include "pos_module/src/screen/download_offline_package/download_offline_package_event.h"

#include "pos_module/src/screen/download_offline_package/download_offline_package_state.h"
#include "pos_module/src/screen/property_list.h"

#include <functional>
#include <string>
#include <typeinfo>

namespace pos_module {

namespace {

QString downloadOfflineEventText(const char* name, const QString& fields = {}) {
    return QStringLiteral("DownloadOfflinePackageEvent.%1(%2)").arg(QLatin1String(name), fields);
}

QString downloadOfflineFlagText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

std::size_t offlinePackageInfoHash(const OfflinePackageInfo& info) {
    return propertyHash(std::make_tuple(info.enterpriseDbExists, info.storeDbExists, info.storeId,
                                        info.enterpriseId, info.enterpriseDbPath, info.storeDbPath));
}

// The event's class is part of its hash: two field-less events never hash alike.
template <class E>
std::size_t downloadOfflineEventHash(std::size_t fields = 0) {
    return propertyHashCombine(typeid(E).hash_code(), fields);
}

}  // namespace

QString offlinePackageInfoText(const OfflinePackageInfo& info) {
    return QStringLiteral(
               "OfflinePackageInfo(enterpriseDbExists: %1, storeDbExists: %2, storeId: %3, enterpriseId: %4, "
               "enterpriseDbPath: %5, storeDbPath: %6)")
        .arg(downloadOfflineFlagText(info.enterpriseDbExists), downloadOfflineFlagText(info.storeDbExists))
        .arg(info.storeId)
        .arg(info.enterpriseId)
        .arg(info.enterpriseDbPath, info.storeDbPath);
}

std::size_t DownloadOfflineStarted::hash() const {
    return downloadOfflineEventHash<DownloadOfflineStarted>();
}
QString DownloadOfflineStarted::toString() const {
    return downloadOfflineEventText("started");
}

std::size_t DownloadOfflineCheckDB::hash() const {
    return downloadOfflineEventHash<DownloadOfflineCheckDB>();
}
QString DownloadOfflineCheckDB::toString() const {
    return downloadOfflineEventText("checkDB");
}

std::size_t DownloadOfflineDownload::hash() const {
    return downloadOfflineEventHash<DownloadOfflineDownload>(
        propertyHashCombine(offlinePackageInfoHash(packageInfo), std::hash<bool>{}(focusRefresh)));
}
QString DownloadOfflineDownload::toString() const {
    return downloadOfflineEventText(
        "download", QStringLiteral("packageInfo: %1, focusRefresh: %2")
                        .arg(offlinePackageInfoText(packageInfo), downloadOfflineFlagText(focusRefresh)));
}

std::size_t DownloadOfflineUpdateStatus::hash() const {
    return downloadOfflineEventHash<DownloadOfflineUpdateStatus>(propertyHashCombine(
        downloadOfflinePackageStatusHash(downloadStatus), offlinePackageInfoHash(packageInfo)));
}
QString DownloadOfflineUpdateStatus::toString() const {
    return downloadOfflineEventText("updateStatus", QStringLiteral("downloadStatus: %1, packageInfo: %2")
                                                        .arg(downloadOfflinePackageStatusText(downloadStatus),
                                                             offlinePackageInfoText(packageInfo)));
}

std::size_t DownloadOfflineDownloadSuccessfully::hash() const {
    return downloadOfflineEventHash<DownloadOfflineDownloadSuccessfully>(offlinePackageInfoHash(packageInfo));
}
QString DownloadOfflineDownloadSuccessfully::toString() const {
    return downloadOfflineEventText("downloadSuccessfully",
                                    QStringLiteral("packageInfo: ") + offlinePackageInfoText(packageInfo));
}

std::size_t DownloadOfflineConnectDatabase::hash() const {
    return downloadOfflineEventHash<DownloadOfflineConnectDatabase>(
        propertyHashCombine(offlinePackageInfoHash(packageInfo), std::hash<bool>{}(checkUpgradeDB)));
}
QString DownloadOfflineConnectDatabase::toString() const {
    return downloadOfflineEventText("connectDatabase", QStringLiteral("packageInfo: %1, checkUpgradeDB: %2")
                                                           .arg(offlinePackageInfoText(packageInfo),
                                                                downloadOfflineFlagText(checkUpgradeDB)));
}

std::size_t DownloadOfflineDownloadOtherPackage::hash() const {
    return downloadOfflineEventHash<DownloadOfflineDownloadOtherPackage>();
}
QString DownloadOfflineDownloadOtherPackage::toString() const {
    return downloadOfflineEventText("downloadOtherPackage");
}

std::size_t DownloadOfflineRetry::hash() const {
    return downloadOfflineEventHash<DownloadOfflineRetry>();
}
QString DownloadOfflineRetry::toString() const {
    return downloadOfflineEventText("retry");
}

std::size_t DownloadOfflineDownloadFailure::hash() const {
    return downloadOfflineEventHash<DownloadOfflineDownloadFailure>();
}
QString DownloadOfflineDownloadFailure::toString() const {
    return downloadOfflineEventText("downloadFailure");
}

std::size_t DownloadOfflineCancel::hash() const {
    return downloadOfflineEventHash<DownloadOfflineCancel>();
}
QString DownloadOfflineCancel::toString() const {
    return downloadOfflineEventText("cancel");
}

}  // namespace pos_module
