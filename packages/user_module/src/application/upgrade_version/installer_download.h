#pragma once

#include "core_base/src/base/either.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace zq_logger_kit {
class AppLogger;
}

namespace user_module {

// The installer's file name in the Downloads folder.
inline constexpr const char* kInstallerFileName = "sorbane.exe";
inline constexpr const char* kInstallerLengthMismatch = "Downloaded file length mismatch";
inline constexpr const char* kInstallerBadStatus = "Download failed with status ";

struct InstallerDownloadRequest {
    QString url;
    QString folder;                        // the Downloads folder; empty: there is none
    std::function<void(double)> progress;  // per chunk, capped below completion; only with a length
    std::shared_ptr<zq_logger_kit::AppLogger> logger;  // may be null
};

// Streams the installer with a plain GET into "sorbane.exe" in the folder, chunk by chunk, through
// an HTTP client of its own. Answers the file's path, or the failure text after closing and
// deleting the file it made. The file is not verified here.
QCoro::Task<core_module::Either<QString, QString>> downloadInstallerFile(InstallerDownloadRequest request);

}  // namespace user_module
