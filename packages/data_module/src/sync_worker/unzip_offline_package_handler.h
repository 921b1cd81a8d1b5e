#pragma once

// Installs a downloaded offline package: checks the zip's MD5, extracts it into a scratch folder,
// copies that over the target folder and removes the zip and the scratch folder. The file work
// runs on a pool thread while the sync context serves other requests; every failure is a result.

#include "core_base/src/download/file_operations.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_results.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace data_module {

// What an offline package may hold when unpacked: at most 16 entries adding up to at most
// maxBytes, each the enterprise's or the store's database file (a SQLite file by its first bytes),
// at its top or in a folder named by a number.
core_module::UnzipLimits offlinePackageUnzipLimits(int64_t maxBytes);
PAVU_SYNC_HANDLER(UnZipOfflinePackageMessageHandler, UnZipOfflinePackageMessage, UnZipOfflinePackageResult);

// What an install killed while it copied the package over the databases left, once freed.
struct CutOfflineInstall {
    std::filesystem::path target;
    bool oldDataKept = false;  // killed before the new files were in place: the databases are the old ones
    std::uintmax_t freedBytes = 0;
};
// Frees what a killed install of the folder left (its copies beside the databases, the zip and the
// scratch folder); none when no install of it was cut short.
std::optional<CutOfflineInstall> finishCutOfflineInstall(const std::filesystem::path& target);
// Frees what killed installs left in the enterprise folders under "databasesDir" and answers how
// many of them kept the data from before.
PAVU_SYNC_HANDLER(OfflinePackageCutRefreshQueryHandler, OfflinePackageCutRefreshQueryMessage, int64_t);

}  // namespace data_module
