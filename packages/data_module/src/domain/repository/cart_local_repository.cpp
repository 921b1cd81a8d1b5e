/*
 * Reads, writes and deletes stored carts by sending typed messages to the sync worker and awaiting
 * its reply. Each operation looks the worker up afresh, fills in store and user ids, and then
 * tells apart an error reply, a null reply and a value. Reading turns the first two into an empty
 * list and passes rows on to be rebuilt as carts, while the two writes hand the error back to the
 * caller. The lookup function is the only state kept between calls.
 */
#include "data_module/src/domain/repository/cart_local_repository.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"

#include <nlohmann/json.hpp>

namespace data_module {

CartLocalRepository::CartLocalRepository(WorkerLookup currentSyncWorker)
    : currentSyncWorker_(std::move(currentSyncWorker)) {
    // An empty std::function would throw when called, so the default replaces it here. The lookup
    // runs again for each operation, so a worker registered after construction is still found.
    if (!currentSyncWorker_) currentSyncWorker_ = [] { return core_module::DI::tryGet<AbsSyncWorker>(); };
}

QCoro::Task<std::vector<CartAggregate>> CartLocalRepository::queryAll(int64_t storeId, int64_t userId) {
    // The local shared pointer keeps the worker alive while the coroutine is suspended on the
    // reply.
    const auto worker = currentSyncWorker_();
    if (!worker) co_return std::vector<CartAggregate>{};
    CartQueryAllMessage message;
    message.userId = userId;
    message.storeId = storeId;
    auto request = worker->sendMessage<std::vector<JsonMap>>(std::move(message));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) {
        core_module::app_log::error(
            QString::fromStdString("Stored carts not restored: " + answer.left().message));
        co_return std::vector<CartAggregate>{};
    }
    if (!answer.right()) co_return std::vector<CartAggregate>{};
    co_return restoreAll(*answer.right());
}

std::vector<CartAggregate> CartLocalRepository::restoreAll(const std::vector<JsonMap>& metas) {
    std::vector<CartAggregate> carts;
    carts.reserve(metas.size());
    for (const auto& meta : metas) {
        auto cart = CartAggregate::fromMeta(meta.json());
        if (cart.isRight()) {
            carts.push_back(std::move(cart).right());
            continue;
        }
        // dump() keeps the JSON quotes, so a uuid of abc is logged as "abc". The replace handler
        // substitutes invalid UTF-8 instead of throwing, which would end the loop and lose the
        // remaining carts.
        const auto uuid =
            meta.json().is_object() && meta.json().contains("uuid")
                ? meta.json()["uuid"].dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                : std::string("?");
        core_module::app_log::error(
            QString::fromStdString("Stored cart not restored, uuid " + uuid + ", " + cart.left().message));
    }
    return carts;
}

std::shared_ptr<AbsSyncWorker> CartLocalRepository::currentSyncWorker() const {
    return currentSyncWorker_();
}

QCoro::Task<core_module::Either<SyncError, bool>> CartLocalRepository::upsertCart(CartAggregate cart,
                                                                                  int64_t storeId,
                                                                                  int64_t userId) {
    const auto worker = currentSyncWorker_();
    // A missing worker is a Right holding false, so a caller that checks only isLeft() would take
    // the cart as written.
    if (!worker) co_return core_module::Right(false);
    CartUpsertMessage message;
    message.uuid = cart.uuid;
    message.userId = userId;
    message.storeId = storeId;
    message.cart = JsonMap(cart.toMeta());
    auto request = worker->sendMessage<bool>(std::move(message));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return core_module::Left(answer.left());
    co_return core_module::Right(answer.right().value_or(false));
}

QCoro::Task<core_module::Either<SyncError, bool>> CartLocalRepository::deleteCart(int64_t storeId,
                                                                                  int64_t userId,
                                                                                  std::string uuid) {
    const auto worker = currentSyncWorker_();
    if (!worker) co_return core_module::Right(false);
    CartDeleteMessage message;
    message.uuid = std::move(uuid);
    message.userId = userId;
    message.storeId = storeId;
    auto request = worker->sendMessage<bool>(std::move(message));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return core_module::Left(answer.left());
    // A null reply counts as false, just like a worker that answers false.
    co_return core_module::Right(answer.right().value_or(false));
}

}  // namespace data_module
