#pragma once

#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <filesystem>

namespace zq_database_kit {
class FxDb;
}

namespace data_module {

// Opening and closing the sync context's databases: the app database once per run, the
// enterprise and store databases whenever a store's offline data is connected.

// Opens the app database of the current flavor and registers it. Fails when one is registered.
PAVU_SYNC_HANDLER(InitDbHandler, InitDbMessage, void);

// Closes and unregisters the app database; fails when none is registered.
PAVU_SYNC_HANDLER(CloseDbHandler, CloseDbMessage, void);

// Opens both databases at the given paths and registers each one that opened; one that did not
// is closed and left out, so the handlers that need it answer as without a database.
PAVU_SYNC_HANDLER(InitStoreDbHandler, InitStoreDbMessage, void);

// Closes and unregisters the store and the enterprise database, each when registered.
PAVU_SYNC_HANDLER(CloseStoreDbHandler, CloseStoreDbMessage, void);

// True only when a store database is registered and its connection is open.
PAVU_SYNC_HANDLER(CheckStoreDbConnectedHandler, CheckStoreDbConnectedMessage, bool);

// Opens the file with schema version 12. A file SQLite reports as damaged or not a database is
// moved aside under a time stamp and made anew; any other failure is retried once and then
// answered false with the file left as it was ("打开数据库异常" logged).
bool openWithRetry(zq_database_kit::FxDb& db, const std::filesystem::path& path, bool retry = false);

}  // namespace data_module
