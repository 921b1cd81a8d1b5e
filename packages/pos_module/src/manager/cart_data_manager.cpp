#include "pos_module/src/manager/cart_data_manager.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/download/task_queue.h"
#include "pos_module/src/manager/get_server_time_event.h"

#include <nlohmann/json.hpp>

#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

namespace pos_module {

namespace {

using data_module::CartAggregate;
using data_module::SyncError;
using WriteAnswer = core_module::Either<SyncError, bool>;

std::string cartDataManagerStoredForm(const CartAggregate& cart) {
    return cart.toMeta().dump();
}

// What one background pass writes: carts to upsert with their stored form, rows to delete.
struct CartDataManagerPass {
    std::vector<std::pair<CartAggregate, std::string>> upserts;
    std::vector<std::string> deletes;
};

CartDataManagerPass cartDataManagerPassOf(const CartDataManager::CartList& carts,
                                          const CartDataManager::WrittenCarts& written) {
    CartDataManagerPass pass;
    std::set<std::string> present;
    for (const auto& cart : carts) {
        present.insert(cart.uuid);
        const auto stored = written.metaByUuid.find(cart.uuid);
        if (cart.items.empty()) {
            if (stored != written.metaByUuid.end()) pass.deletes.push_back(cart.uuid);
            continue;
        }
        auto form = cartDataManagerStoredForm(cart);
        if (stored == written.metaByUuid.end() || stored->second != form)
            pass.upserts.emplace_back(cart, form);
    }
    // A written cart that left the manager would come back after a restart as a stale cart.
    for (const auto& [uuid, form] : written.metaByUuid) {
        if (!present.contains(uuid)) pass.deletes.push_back(uuid);
    }
    return pass;
}

}  // namespace

CartDataManager::CartDataManager(int64_t storeId, int64_t userId, data_module::LocalDateTime baseTime,
                                 data_module::CartLocalRepository repository,
                                 std::chrono::milliseconds backgroundWriteInterval)
    : storeId_(storeId),
      userId_(userId),
      repository_(std::move(repository)),
      baseTime_(baseTime),
      alive_(std::make_shared<bool>(true)),
      written_(std::make_shared<WrittenCarts>()) {
    createCart();
    // a cart made before the server's clock was heard (the cashier's bloc may not exist yet) takes it
    // too, or its sale would be dated by the device's clock and refused at the checkout
    serverTimeSubscription_ =
        core_module::EventHub::on<GetServerTimeEvent>().listen([this](const GetServerTimeEvent& event) {
            baseTime_ = event.time;
            for (auto& cart : carts_)
                if (!cart.manualDateTime) cart.setTime(event.time);
        });
    if (backgroundWriteInterval.count() > 0) {
        backgroundTimer_ = std::make_unique<QTimer>();
        backgroundTimer_->setInterval(backgroundWriteInterval);
        QObject::connect(backgroundTimer_.get(), &QTimer::timeout, [this] {
            // runs on by itself; a pass still writing makes the next tick a no-op
            auto running = writeChangedCarts();
            (void)running;
        });
        backgroundTimer_->start();
    }
}

CartDataManager::~CartDataManager() {
    *alive_ = false;
    serverTimeSubscription_.cancel();
}

CartAggregate& CartDataManager::currentCart() {
    return *std::find_if(carts_.begin(), carts_.end(),
                         [this](const CartAggregate& cart) { return cart.id == currentCartId_; });
}

void CartDataManager::selectCart(int64_t id) {
    currentCartId_ = id;
    const auto listeners = listeners_;
    for (const auto& [listenerId, listener] : listeners) listener(id);
}

CartDataManager::ListenerId CartDataManager::addListener(Listener listener) {
    const auto id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void CartDataManager::removeListener(ListenerId id) {
    const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& entry) { return entry.first == id; });
    if (found != listeners_.end()) listeners_.erase(found);
}

int64_t CartDataManager::nextCartId() const {
    if (carts_.empty()) return 1;
    if (carts_.size() == 1) return carts_.front().id + 1;
    const auto highest = std::max_element(carts_.begin(), carts_.end(),
                                          [](const auto& a, const auto& b) { return a.id < b.id; });
    return highest->id + 1;
}

CartAggregate& CartDataManager::createCart() {
    CartAggregate cart(nextCartId());
    cart.setTime(baseTime_);
    const auto id = cart.id;
    carts_.push_back(std::move(cart));
    selectCart(id);
    return *std::find_if(carts_.begin(), carts_.end(), [id](const CartAggregate& c) { return c.id == id; });
}

void CartDataManager::suspendCurrentCart() {
    for (auto& cart : carts_)
        if (cart.id == currentCartId_) cart.isSuspended = true;
}

CartAggregate& CartDataManager::suspendAndCreateCart() {
    suspendCurrentCart();
    return createCart();
}

void CartDataManager::switchCart(int64_t id) {
    suspendCurrentCart();
    selectCart(id);
}

QCoro::Task<> CartDataManager::clearSuspendedCarts(bool deleteLocalData) {
    const auto alive = alive_;
    if (deleteLocalData) {
        std::vector<QCoro::Task<WriteAnswer>> deletes;
        for (const auto& cart : carts_)
            if (cart.isSuspended) deletes.push_back(repository_.deleteCart(storeId_, userId_, cart.uuid));
        for (auto& removal : deletes) {
            const WriteAnswer answer = co_await std::move(removal);
            (void)answer;
        }
        if (!*alive) co_return;
    }
    carts_.remove_if([this](const CartAggregate& cart) {
        if (cart.isSuspended) written_->metaByUuid.erase(cart.uuid);
        return cart.isSuspended;
    });
    if (carts_.empty()) suspendAndCreateCart();
}

std::vector<CartAggregate> CartDataManager::suspendedCarts() const {
    std::vector<CartAggregate> sorted(carts_.begin(), carts_.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CartAggregate& a, const CartAggregate& b) { return a.dateTime > b.dateTime; });
    std::erase_if(sorted, [](const CartAggregate& cart) { return !cart.isSuspended; });
    return sorted;
}

void CartDataManager::restoreCarts() {
    auto completer = std::make_shared<core_module::Completer<void>>();
    restoreCompleter_ = completer;
    auto running = runRestore(std::move(completer));
    (void)running;
}

QCoro::Task<> CartDataManager::runRestore(std::shared_ptr<core_module::Completer<void>> completer) {
    const auto alive = alive_;
    const auto written = written_;
    auto repository = repository_;
    auto request = repository.queryAll(storeId_, userId_);
    auto restored = co_await std::move(request);
    if (*alive && !restored.empty()) {
        std::stable_sort(restored.begin(), restored.end(),
                         [](const CartAggregate& a, const CartAggregate& b) { return a.id < b.id; });
        for (auto& cart : restored) {
            cart.isSuspended = true;
            written->metaByUuid[cart.uuid] = cartDataManagerStoredForm(cart);
            carts_.push_back(std::move(cart));
        }
        carts_.erase(carts_.begin());
        selectCart(carts_.front().id);
    }
    completer->complete();
    if (*alive && restoreCompleter_ == completer) restoreCompleter_.reset();
}

QCoro::Task<> CartDataManager::whenRestored() {
    const auto completer = restoreCompleter_;
    if (!completer) co_return;
    auto future = completer->future();
    co_await future;
}

QCoro::Task<std::optional<SyncError>> CartDataManager::persistCarts() {
    const auto written = written_;
    std::vector<QCoro::Task<WriteAnswer>> upserts;
    std::vector<std::string> upsertForms;
    std::vector<QCoro::Task<WriteAnswer>> deletes;
    std::vector<std::string> deleteUuids;
    for (const auto& cart : carts_) {
        if (cart.items.empty()) continue;
        upsertForms.push_back(cartDataManagerStoredForm(cart));
        upserts.push_back(repository_.upsertCart(cart, storeId_, userId_));
    }
    for (const auto& cart : carts_) {
        if (!cart.items.empty()) continue;
        deleteUuids.push_back(cart.uuid);
        deletes.push_back(repository_.deleteCart(storeId_, userId_, cart.uuid));
    }
    std::vector<std::string> upsertUuids;
    for (const auto& cart : carts_) {
        if (!cart.items.empty()) upsertUuids.push_back(cart.uuid);
    }
    std::optional<SyncError> failure;
    for (size_t i = 0; i < upserts.size(); ++i) {
        const WriteAnswer answer = co_await std::move(upserts[i]);
        if (answer.isLeft()) {
            if (!failure) failure = answer.left();
        } else if (answer.right()) {
            written->metaByUuid[upsertUuids[i]] = upsertForms[i];
        }
    }
    for (size_t i = 0; i < deletes.size(); ++i) {
        const WriteAnswer answer = co_await std::move(deletes[i]);
        if (answer.isLeft()) {
            if (!failure) failure = answer.left();
        } else if (answer.right()) {
            written->metaByUuid.erase(deleteUuids[i]);
        }
    }
    co_return failure;
}

QCoro::Task<> CartDataManager::writeChangedCarts() {
    const auto written = written_;
    if (written->writing) co_return;
    auto pass = cartDataManagerPassOf(carts_, *written);
    if (pass.upserts.empty() && pass.deletes.empty()) co_return;
    written->writing = true;
    auto repository = repository_;
    const auto storeId = storeId_;
    const auto userId = userId_;
    // every message goes out before the first answer is awaited, so a persistCarts started
    // meanwhile reaches the worker after them and its rows are the ones that stay
    std::vector<QCoro::Task<WriteAnswer>> upserts;
    for (const auto& [cart, form] : pass.upserts)
        upserts.push_back(repository.upsertCart(cart, storeId, userId));
    std::vector<QCoro::Task<WriteAnswer>> deletes;
    for (const auto& uuid : pass.deletes) deletes.push_back(repository.deleteCart(storeId, userId, uuid));
    for (size_t i = 0; i < upserts.size(); ++i) {
        const WriteAnswer answer = co_await std::move(upserts[i]);
        if (answer.isRight() && answer.right())
            written->metaByUuid[pass.upserts[i].first.uuid] = pass.upserts[i].second;
    }
    for (size_t i = 0; i < deletes.size(); ++i) {
        const WriteAnswer answer = co_await std::move(deletes[i]);
        if (answer.isRight() && answer.right()) written->metaByUuid.erase(pass.deletes[i]);
    }
    written->writing = false;
}

QCoro::Task<bool> CartDataManager::removeCart(int64_t cartId) {
    return dropCart(cartId, NextCurrent::last);
}

QCoro::Task<bool> CartDataManager::deleteCart(int64_t cartId) {
    return dropCart(cartId, NextCurrent::first);
}

QCoro::Task<bool> CartDataManager::dropCart(int64_t cartId, NextCurrent next) {
    const auto found = std::find_if(carts_.begin(), carts_.end(),
                                    [cartId](const CartAggregate& cart) { return cart.id == cartId; });
    if (found == carts_.end()) co_return false;
    const std::string uuid = found->uuid;
    const bool wasCurrent = currentCartId_ == cartId;
    std::erase_if(carts_, [cartId](const CartAggregate& cart) { return cart.id == cartId; });
    written_->metaByUuid.erase(uuid);
    if (carts_.empty()) {
        createCart();
    } else if (wasCurrent) {
        selectCart(next == NextCurrent::first ? carts_.front().id : carts_.back().id);
    }
    // nothing of this manager is touched after the wait: it may be gone by then
    auto repository = repository_;
    auto deleting = repository.deleteCart(storeId_, userId_, uuid);
    const auto answer = co_await std::move(deleting);
    co_return answer.isRight() && answer.right();
}

}  // namespace pos_module
