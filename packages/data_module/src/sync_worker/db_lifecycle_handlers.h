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
class InitDbHandler : public AbsMessageHandler<InitDbMessage> {
public:
    QCoro::Task<> handle(InitDbMessage message) override;
};

// Closes and unregisters the app database; fails when none is registered.
class CloseDbHandler : public AbsMessageHandler<CloseDbMessage> {
public:
    QCoro::Task<> handle(CloseDbMessage message) override;
};

// Opens both databases at the given paths and registers each one that opened; one that did not
// is closed and left out, so the handlers that need it answer as without a database.
class InitStoreDbHandler : public AbsMessageHandler<InitStoreDbMessage> {
public:
    QCoro::Task<> handle(InitStoreDbMessage message) override;
};

// Closes and unregisters the store and the enterprise database, each when registered.
class CloseStoreDbHandler : public AbsMessageHandler<CloseStoreDbMessage> {
public:
    QCoro::Task<> handle(CloseStoreDbMessage message) override;
};

// True only when a store database is registered and its connection is open.
class CheckStoreDbConnectedHandler : public AbsMessageHandler<CheckStoreDbConnectedMessage, bool> {
public:
    QCoro::Task<bool> handle(CheckStoreDbConnectedMessage message) override;
};

// Opens the file with schema version 12. A file SQLite reports as damaged or not a database is
// moved aside under a time stamp and made anew; any other failure is retried once and then
// answered false with the file left as it was ("打开数据库异常" logged).
bool openWithRetry(zq_database_kit::FxDb& db, const std::filesystem::path& path, bool retry = false);

}  // namespace data_module
