#pragma once

#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/sync_worker/message/sync_error.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <string>

namespace data_module {

class AbsSyncWorker;

// The stored carts of one store and cashier, read back through the sync worker.
class CartLocalRepository {
public:
    using WorkerLookup = std::function<std::shared_ptr<AbsSyncWorker>()>;

    // By default the sync worker registered in DI (none while it is not).
    explicit CartLocalRepository(WorkerLookup currentSyncWorker = {});

    // The carts newest save first, all suspended. No carts without a sync worker, on a null reply
    // or on an error reply; a stored cart that cannot be read is left out with one logged error.
    QCoro::Task<std::vector<CartAggregate>> queryAll(int64_t storeId, int64_t userId);

    // The carts of the stored meta maps in their order, each unreadable one logged and skipped.
    static std::vector<CartAggregate> restoreAll(const std::vector<JsonMap>& metas);

    // Writes the cart's stored form under its uuid for the store and cashier. Answers whether the
    // worker replied exactly true (false without a worker) or the worker's error reply.
    QCoro::Task<core_module::Either<SyncError, bool>> upsertCart(CartAggregate cart, int64_t storeId,
                                                                 int64_t userId);
    // Removes the cart's row of the store and cashier; answers as upsertCart.
    QCoro::Task<core_module::Either<SyncError, bool>> deleteCart(int64_t storeId, int64_t userId,
                                                                 std::string uuid);
    // The worker the next message goes to; none while it is not registered.
    std::shared_ptr<AbsSyncWorker> currentSyncWorker() const;

private:
    WorkerLookup currentSyncWorker_;
};

}  // namespace data_module
