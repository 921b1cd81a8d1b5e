/*
 * Writes the in-memory prices and carts to storage and, for a full release, then shuts down the
 * sync session and the offline package. Each step looks its service up in DI and counts as done
 * when the service is not registered. Failures of different kinds are turned into one
 * SessionReleaseFailure, and an empty optional means success. The steps are awaited one after
 * another, because later ones take away what earlier ones rely on.
 */
#include "pos_module/src/services/pos_session_release.h"

#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/manager/offline_package/dashboard_offline_package.h"

namespace pos_module {

namespace {

using service_module::SessionReleaseFailure;

SessionReleaseFailure posReleaseFailureOf(const data_module::SyncError& error) {
    return SessionReleaseFailure{QString::fromStdString(error.type), QString::fromStdString(error.message),
                                 QString::fromStdString(error.stackTrace)};
}

// Right is success whatever it carries, even an empty optional; only Left becomes a failure,
// through the overload above.
std::optional<SessionReleaseFailure> posReleaseFailureOf(
    const core_module::Either<data_module::SyncError, std::optional<data_module::JsonValue>>& answer) {
    if (answer.isRight()) return std::nullopt;
    return posReleaseFailureOf(answer.left());
}

QCoro::Task<std::optional<SessionReleaseFailure>> writeRetailPriceCache() {
    const auto cache = core_module::DI::tryGet<GoodsRetailPriceMemoryCache>();
    if (!cache) co_return std::nullopt;
    auto flushing = cache->flush();
    const bool written = co_await std::move(flushing);
    if (written) co_return std::nullopt;
    // A flush reports only true or false, so the failure is put together here, with the store's id
    // in its message and no stack trace.
    co_return SessionReleaseFailure{
        QString::fromLatin1(kRetailPriceCacheNotWritten),
        QStringLiteral("the store database refused the cached retail prices of store %1")
            .arg(cache->storeId()),
        QString()};
}

QCoro::Task<std::optional<SessionReleaseFailure>> writeOpenCarts() {
    const auto carts = core_module::DI::tryGet<CartDataManager>();
    if (!carts) co_return std::nullopt;
    auto persisting = carts->persistCarts();
    const auto error = co_await std::move(persisting);
    if (error) co_return posReleaseFailureOf(*error);
    co_return std::nullopt;
}

// Stopping comes first so that no scheduled sync runs against data that is being cleared.
QCoro::Task<std::optional<SessionReleaseFailure>> releaseSyncSession() {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    auto stopTask = worker->sendMessage(data_module::StopSchedulingSyncDataMessage{});
    const auto stopped = co_await std::move(stopTask);
    // If the worker could not be stopped, the clear message is not sent and its data stays.
    if (auto failure = posReleaseFailureOf(stopped)) co_return failure;
    auto clearTask = worker->sendMessage(data_module::ClearIsolateDataMessage{});
    const auto cleared = co_await std::move(clearTask);
    co_return posReleaseFailureOf(cleared);
}

}  // namespace

QCoro::Task<std::optional<SessionReleaseFailure>> releasePosCaches() {
    // the carts are the cashier's work: written whatever the prices' write did
    auto prices = writeRetailPriceCache();
    const auto pricesFailure = co_await std::move(prices);
    auto carts = writeOpenCarts();
    const auto cartsFailure = co_await std::move(carts);
    // Only one failure can be answered. If both writes failed, the carts' is returned and the
    // prices' is dropped.
    co_return cartsFailure ? cartsFailure : pricesFailure;
}

QCoro::Task<std::optional<SessionReleaseFailure>> releasePosSessionData() {
    auto caches = releasePosCaches();
    const auto cachesFailure = co_await std::move(caches);
    // a cache not written must not leave the signed-out session's sync scheduled: the release
    // goes on, and the caches' failure is told at its end
    auto sync = releaseSyncSession();
    // A sync failure ends the release here: the offline package stays connected, and an earlier
    // cache failure is not reported.
    if (auto failure = co_await std::move(sync)) co_return failure;
    // Comes after the cache writes, since the prices are written to the store database that is let
    // go of here.
    if (const auto offline = core_module::DI::tryGet<DashboardOfflinePackage>()) {
        auto disconnecting = offline->disconnectDatabase();
        co_await std::move(disconnecting);
    }
    co_return cachesFailure;
}

}  // namespace pos_module
