/*
 * Lists the user's stores, switches the chosen one and reports the POS device. A switch sets the
 * store on the session first and on the saved sign-in second, so a missing storage or a failed
 * save still leaves the session on the new store.
 */
#include "core_base/src/di/di.h"
#include "data_module/src/entity/login_cache_entity.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/service/user_open_service_impl.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <optional>

namespace user_module {

using core_module::DI;

std::vector<service_module::OpenStore> UserOpenServiceImpl::openStores() const {
    std::vector<service_module::OpenStore> stores;
    const auto session = DI::tryGet<UserManager>();
    if (!session) return stores;
    for (const auto& store : session->stores()) {
        // switchStore finds a store by its id, so one without an id could not be chosen and is
        // left out. One without a name stays, with an empty text.
        if (!store.id) continue;
        stores.push_back({*store.id, store.storeName ? QString::fromStdString(*store.storeName) : QString()});
    }
    return stores;
}

qint64 UserOpenServiceImpl::enterpriseId() const {
    const auto session = DI::tryGet<UserManager>();
    return session && session->company() ? session->company()->enterpriseId : 0;
}

QCoro::Task<> UserOpenServiceImpl::switchStore(service_module::OpenStore store) {
    const auto session = DI::tryGet<UserManager>();
    if (!session) co_return;
    std::optional<data_module::StoreEntity> found;
    // The caller's OpenStore is just a key here; the session's full record is what gets set and
    // saved. The loop does not stop at a hit, so of two stores with the same id the last one wins.
    for (const auto& candidate : session->stores())
        if (candidate.id && *candidate.id == store.id) found = candidate;
    // A store the user does not have would leave the saved sign-in without a store while the
    // session keeps the old one.
    if (!found) {
        if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
            logger->info(QStringLiteral("switchStore: %1 不在用户门店中").arg(store.id));
        co_return;
    }
    auto setting = session->setStore(found);
    co_await std::move(setting);
    const auto storage = DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!storage) co_return;
    data_module::LoginCacheStore cache(storage);
    // The reference to `found` holds because it lives in this coroutine's frame, which waits for
    // the update to end.
    auto update = cache.update([&found](data_module::LoginCacheEntity& saved) { saved.store = found; });
    const auto updated = co_await std::move(update);
    // A failed save is logged and not reported to the caller, for whom the switch completes as
    // usual.
    if (updated.isLeft()) {
        if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
            logger->info(QString::fromStdString("switchStore: login_cache " + updated.left().message));
    }
}

QCoro::Task<> UserOpenServiceImpl::reportPosDevice() {
    const AuthUseCase auth;
    auto sending = auth.reportPosDevice();
    co_await std::move(sending);
}

}  // namespace user_module
