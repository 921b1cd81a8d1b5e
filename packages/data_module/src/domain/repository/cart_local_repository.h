#pragma once

#include "data_module/src/domain/aggregate/cart_aggregate.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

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

private:
    WorkerLookup currentSyncWorker_;
};

}  // namespace data_module
