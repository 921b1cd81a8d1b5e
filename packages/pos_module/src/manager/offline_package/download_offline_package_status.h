#pragma once

#include <variant>

namespace pos_module {

enum class DownloadOfflineFailureType {
    cancel,
    packageUnavailable,
    downloadFailed,
    other,
    verificationFailed,
    unzipFailed,
    fileNotFound,
    createDirFailed,
};

// The task is being requested.
struct DownloadOfflinePackageLoading {
    bool operator==(const DownloadOfflinePackageLoading&) const = default;
};

// Downloading: 0.1 when the transfer starts, then the fractions of the download service.
struct DownloadOfflinePackageProgress {
    double progress = 0;
    bool operator==(const DownloadOfflinePackageProgress&) const = default;
};

// Unpacked into the enterprise folder; final.
struct DownloadOfflinePackageSuccessful {
    bool operator==(const DownloadOfflinePackageSuccessful&) const = default;
};

// Final.
struct DownloadOfflinePackageFailure {
    DownloadOfflineFailureType failureType = DownloadOfflineFailureType::other;
    bool operator==(const DownloadOfflinePackageFailure&) const = default;
};

using DownloadOfflinePackageStatus =
    std::variant<DownloadOfflinePackageLoading, DownloadOfflinePackageProgress,
                 DownloadOfflinePackageSuccessful, DownloadOfflinePackageFailure>;

// Successful or a failure: nothing follows it.
inline bool isFinalStatus(const DownloadOfflinePackageStatus& status) {
    return std::holds_alternative<DownloadOfflinePackageSuccessful>(status) ||
           std::holds_alternative<DownloadOfflinePackageFailure>(status);
}

const char* failureTypeName(DownloadOfflineFailureType type);

}  // namespace pos_module
