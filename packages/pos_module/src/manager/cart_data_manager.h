#pragma once

#include "core_base/src/base/stream.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/repository/cart_local_repository.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace core_module {
template <class T>
class Completer;
}

namespace pos_module {

// The cashier's carts in memory: the one being rung up and the ones put aside, for one user and
// store. The rows of the `cart` table are written through the sync worker only.
class CartDataManager {
public:
    using Listener = std::function<void(int64_t)>;
    using ListenerId = int64_t;

    // How often the carts changed since their last write are written while the manager lives.
    static constexpr std::chrono::milliseconds kDefaultBackgroundWriteInterval{5000};

    // Makes the first cart (id 1, current). A zero interval writes nothing in the background.
    CartDataManager(int64_t storeId, int64_t userId, data_module::LocalDateTime baseTime,
                    data_module::CartLocalRepository repository = data_module::CartLocalRepository(),
                    std::chrono::milliseconds backgroundWriteInterval = kDefaultBackgroundWriteInterval);
    ~CartDataManager();
    CartDataManager(const CartDataManager&) = delete;
    CartDataManager& operator=(const CartDataManager&) = delete;

    int64_t storeId() const { return storeId_; }
    int64_t userId() const { return userId_; }
    int64_t currentCartId() const { return currentCartId_; }
    data_module::LocalDateTime baseTime() const { return baseTime_; }
    // The time of every cart created from now on; follows each server-time event as well.
    void setBaseTime(data_module::LocalDateTime time) { baseTime_ = time; }

    // A list, so that a cart stays at its address for as long as it exists: the cart bloc edits the
    // current cart in place and tells carts apart by identity.
    using CartList = std::list<data_module::CartAggregate>;
    CartList& carts() { return carts_; }
    const CartList& carts() const { return carts_; }
    data_module::CartAggregate& currentCart();

    // Every listener present when the call starts hears the id once, even when a listener adds
    // or removes listeners meanwhile.
    void selectCart(int64_t id);
    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);

    int64_t nextCartId() const;
    data_module::CartAggregate& createCart();
    // Puts the current cart aside (when there are carts) and makes a new empty cart current.
    data_module::CartAggregate& suspendAndCreateCart();
    // Puts the current cart aside and makes the cart with the id current; the listeners hear it.
    void switchCart(int64_t id);
    // Drops the suspended carts from memory, with deleteLocalData also their saved rows (all at
    // once, each awaited); a list left empty gets a new cart.
    QCoro::Task<> clearSuspendedCarts(bool deleteLocalData = false);

    // The suspended carts, the latest change first.
    std::vector<data_module::CartAggregate> suspendedCarts() const;

    // Starts reading the stored carts back; whenRestored completes when the latest restore is done.
    void restoreCarts();
    QCoro::Task<> whenRestored();

    // Upserts every cart with goods and deletes the row of every empty one, all at once; ends
    // with the first error reply of the worker once every write has answered.
    QCoro::Task<std::optional<data_module::SyncError>> persistCarts();

    // Deletes the stored row of the open cart with the id and drops every open cart with it; the
    // last remaining cart becomes current when the removed one was, a new empty cart when none is
    // left. Answers whether the worker confirmed the delete (false when no such cart was open).
    QCoro::Task<bool> removeCart(int64_t cartId);
    // The same, from the suspended-orders list: when the removed cart was current, the first
    // remaining cart becomes current.
    QCoro::Task<bool> deleteCart(int64_t cartId);

    // One pass of the background write (the timer runs it); completes when its writes answered.
    QCoro::Task<> writeChangedCarts();

    // The stored form of each cart last written or read, by uuid: what the background write compares.
    struct WrittenCarts {
        std::map<std::string, std::string> metaByUuid;
        bool writing = false;
    };

private:
    enum class NextCurrent { first, last };
    QCoro::Task<bool> dropCart(int64_t cartId, NextCurrent next);
    void suspendCurrentCart();
    QCoro::Task<> runRestore(std::shared_ptr<core_module::Completer<void>> completer);

    int64_t storeId_;
    int64_t userId_;
    data_module::CartLocalRepository repository_;
    CartList carts_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextListenerId_ = 1;
    int64_t currentCartId_ = 1;
    data_module::LocalDateTime baseTime_;
    std::shared_ptr<core_module::Completer<void>> restoreCompleter_;
    std::shared_ptr<bool> alive_;
    std::shared_ptr<WrittenCarts> written_;
    std::unique_ptr<QTimer> backgroundTimer_;
    core_module::StreamSubscription serverTimeSubscription_;
};

}  // namespace pos_module
