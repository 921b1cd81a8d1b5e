#pragma once

#include "pos_module/src/manager/offline_package/dashboard_offline_package.h"
#include "pos_module/src/manager/offline_package/download_offline_package_status.h"

#include <QString>

#include <cstddef>
#include <variant>

namespace pos_module {

// The events of DownloadOfflinePackageBloc. Each compares and hashes over its class and fields;
// its text form is "DownloadOfflinePackageEvent.<name>(<fields>)".
struct DownloadOfflineStarted {
    bool operator==(const DownloadOfflineStarted&) const = default;
    std::size_t hash() const;
    QString toString() const;
};
struct DownloadOfflineCheckDB {
    bool operator==(const DownloadOfflineCheckDB&) const = default;
    std::size_t hash() const;
    QString toString() const;
};
struct DownloadOfflineDownload {
    OfflinePackageInfo packageInfo;
    bool focusRefresh = false;
    bool operator==(const DownloadOfflineDownload&) const = default;
    std::size_t hash() const;
    QString toString() const;
};
struct DownloadOfflineUpdateStatus {
    DownloadOfflinePackageStatus downloadStatus;
    OfflinePackageInfo packageInfo;
    bool operator==(const DownloadOfflineUpdateStatus&) const = default;
    std::size_t hash() const;
    QString toString() const;
};
struct DownloadOfflineDownloadSuccessfully {
    OfflinePackageInfo packageInfo;
    bool operator==(const DownloadOfflineDownloadSuccessfully&) const = default;
    std::size_t hash() const;
    QString toString() const;
};
struct DownloadOfflineConnectDatabase {
    OfflinePackageInfo packageInfo;
    bool checkUpgradeDB = false;
    bool operator==(const DownloadOfflineConnectDatabase&) const = default;
    std::size_t hash() const;
    QString toString() const;
};
struct DownloadOfflineDownloadOtherPackage {
    bool operator==(const DownloadOfflineDownloadOtherPackage&) const = default;
    std::size_t hash() const;
    QString toString() const;
};
struct DownloadOfflineRetry {
    bool operator==(const DownloadOfflineRetry&) const = default;
    std::size_t hash() const;
    QString toString() const;
};
struct DownloadOfflineDownloadFailure {
    bool operator==(const DownloadOfflineDownloadFailure&) const = default;
    std::size_t hash() const;
    QString toString() const;
};
struct DownloadOfflineCancel {
    bool operator==(const DownloadOfflineCancel&) const = default;
    std::size_t hash() const;
    QString toString() const;
};

using DownloadOfflinePackageEvent =
    std::variant<DownloadOfflineStarted, DownloadOfflineCheckDB, DownloadOfflineDownload,
                 DownloadOfflineUpdateStatus, DownloadOfflineDownloadSuccessfully,
                 DownloadOfflineConnectDatabase, DownloadOfflineDownloadOtherPackage, DownloadOfflineRetry,
                 DownloadOfflineDownloadFailure, DownloadOfflineCancel>;

// The text form of an info inside the events' and arguments' texts.
QString offlinePackageInfoText(const OfflinePackageInfo& info);

}  // namespace pos_module
