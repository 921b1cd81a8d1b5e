#pragma once

#include "pos_module/src/manager/offline_package/download_offline_package_status.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstddef>

namespace pos_module {

// What the download dialog shows: the downloader's last status; loading until one arrives.
struct DownloadOfflinePackageState {
    PAVU_STATE(DownloadOfflinePackageState);
    PAVU_FIELD(DownloadOfflinePackageStatus, status) = DownloadOfflinePackageLoading{};

    std::size_t hash() const;
    // "DownloadOfflinePackageState(status: …)"
    QString toString() const;
};

// The short class name of a status, as the status log line names it.
QString downloadOfflinePackageStatusName(const DownloadOfflinePackageStatus& status);
QString downloadOfflinePackageStatusText(const DownloadOfflinePackageStatus& status);
std::size_t downloadOfflinePackageStatusHash(const DownloadOfflinePackageStatus& status);

// The bar's value: 0.01 while loading, the fraction while downloading, 1 after success; a
// failure has no bar.
double downloadOfflinePackageProgressValue(const DownloadOfflinePackageStatus& status);
// The value in per cent, cut to a whole number and kept within 0 to 100, followed by "%".
QString downloadOfflinePackagePercentText(double value);

}  // namespace pos_module
