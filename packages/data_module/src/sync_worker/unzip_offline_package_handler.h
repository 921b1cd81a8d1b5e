#pragma once

// Installs a downloaded offline package: checks the zip's MD5, extracts it into a scratch folder,
// copies that over the target folder and removes the zip and the scratch folder. The file work
// runs on a pool thread while the sync context serves other requests; every failure is a result.

#include "core_base/src/download/file_operations.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_results.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

// What an offline package may hold when unpacked: at most 16 entries adding up to at most
// maxBytes, each the enterprise's or the store's database file (a SQLite file by its first bytes),
// at its top or in a folder named by a number.
core_module::UnzipLimits offlinePackageUnzipLimits(int64_t maxBytes);
PAVU_SYNC_HANDLER(UnZipOfflinePackageMessageHandler, UnZipOfflinePackageMessage, UnZipOfflinePackageResult);

}  // namespace data_module
