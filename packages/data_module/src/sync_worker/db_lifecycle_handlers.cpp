/*
 * Opens, registers and closes the databases that the other handlers find through the DI container.
 * A database is registered only after its open, and is closed before it is unregistered. The app
 * database is strict, so a second open or a close without one throws, while the store and
 * enterprise pair may be left half open or closed twice. Connecting another store needs the close
 * of the pair first, since a registered one refuses the open.
 */
#include "data_module/src/sync_worker/db_lifecycle_handlers.h"

#include "core_base/src/di/di.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/sync_flavor.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "zq_database_kit/src/database/database.h"

#include <stdexcept>

namespace data_module {

using core_module::DI;

namespace {

// The connection may be null, so it is tested before it is asked whether it is open.
bool isConnected(const zq_database_kit::FxDb& db) {
    return db.connection() && db.connection()->isOpen();
}

const char* flagText(bool flag) {
    return flag ? "true" : "false";
}

template <class T>
void refuseSecond(const char* name) {
    if (DI::isRegistered<T>()) throw std::logic_error(std::string(name) + " is already registered");
}

// Registers the database when it opened; otherwise lets go of whatever it holds.
template <class T>
void registerIfOpen(const std::shared_ptr<T>& db, bool opened) {
    // Both must hold: a true result without an open connection is closed and left unregistered
    // too.
    if (opened && isConnected(*db)) {
        DI::registerSingleton<T>(db);
    } else {
        db->close();
    }
}

template <class T>
void closeRegistered() {
    // The local pointer keeps the database alive until the function ends, also after the container
    // has let go of it.
    auto db = getOrNull<T>();
    if (!db) return;
    db->close();
    DI::unregister<T>();
}

}  // namespace

bool openWithRetry(zq_database_kit::FxDb& db, const std::filesystem::path& path, bool retry) {
    // the kit's open-at follows the open rule: only damage moves a file aside
    return db.openAt(path, retry);
}

QCoro::Task<> InitDbHandler::handle(InitDbMessage) {
    // The refusal comes before the file is touched, and registration comes last, so an open that
    // throws leaves nothing registered.
    refuseSecond<AppDatabase>("AppDatabase");
    auto db = std::make_shared<AppDatabase>(AppDatabase::fileNameFor(currentSyncFlavor()));
    db->open();
    DI::registerSingleton<AppDatabase>(db);
    co_return;
}

QCoro::Task<> CloseDbHandler::handle(CloseDbMessage) {
    auto db = DI::tryGet<AppDatabase>();
    if (!db) throw std::logic_error("no AppDatabase is registered");
    db->close();
    DI::unregister<AppDatabase>();
    co_return;
}

QCoro::Task<> InitStoreDbHandler::handle(InitStoreDbMessage message) {
    // Both checks run before either file is opened, so a refusal leaves neither database newly
    // opened.
    refuseSecond<StoreDatabase>("StoreDatabase");
    refuseSecond<EnterpriseDatabase>("EnterpriseDatabase");
    auto enterprise = std::make_shared<EnterpriseDatabase>();
    auto store = std::make_shared<StoreDatabase>();
    // The two opens don't depend on each other: when the enterprise file fails, the store file is
    // still opened and can be registered alone.
    const bool enterpriseOpened = openWithRetry(*enterprise, message.enterpriseDbPath);
    const bool storeOpened = openWithRetry(*store, message.storeDbPath);
    logInfo(std::string("连接数据库结果: 企业数据库[") + flagText(enterpriseOpened) + "], 门店数据库[" +
            flagText(storeOpened) + "]");
    registerIfOpen(store, storeOpened);
    registerIfOpen(enterprise, enterpriseOpened);
    co_return;
}

QCoro::Task<> CloseStoreDbHandler::handle(CloseStoreDbMessage) {
    closeRegistered<StoreDatabase>();
    closeRegistered<EnterpriseDatabase>();
    co_return;
}

QCoro::Task<bool> CheckStoreDbConnectedHandler::handle(CheckStoreDbConnectedMessage) {
    const auto store = getOrNull<StoreDatabase>();
    co_return store&& isConnected(*store);
}

}  // namespace data_module
