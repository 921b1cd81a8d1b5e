/*
 * Keeps the list of suspended carts for a page by reading it from the cart manager and emitting it
 * as a whole new state. Construction emits the carts already in memory, then a start event waits
 * for the stored ones, reprices them and emits again. Deleting changes the manager first and then
 * reads the list back, so the manager stays the only source. Handlers that wait check afterwards
 * that the bloc still exists before they touch it.
 */
#include "pos_module/src/screen/suspend_order/suspend_order_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace pos_module {

namespace {

using data_module::CartAggregate;

// A short form for the state's text: the number of items instead of the items, and the member's
// name or null.
QString suspendOrderCartText(const CartAggregate& cart) {
    return QStringLiteral("CartAggregate(id: %1, items: %2, member: %3)")
        .arg(cart.id)
        .arg(cart.items.size())
        .arg(cart.member ? QString::fromStdString(cart.member->name) : QStringLiteral("null"));
}

}  // namespace

QString SuspendOrderState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{[](const CartAggregate& cart) { return suspendOrderCartText(cart); }});
}

// Position counts, so the same carts in another order are a different state. The sizes are
// compared first, which also keeps the index valid for both lists.
bool SuspendOrderState::operator==(const SuspendOrderState& other) const {
    if (carts.size() != other.carts.size()) return false;
    for (size_t i = 0; i < carts.size(); ++i)
        if (carts[i].isSuspended != other.carts[i].isSuspended ||
            carts[i].toMeta() != other.carts[i].toMeta())
            return false;
    return true;
}

SuspendOrderBloc::SuspendOrderBloc(std::shared_ptr<CartDataManager> carts,
                                   std::shared_ptr<CartListBloc> cartList)
    : BaseBloc(SuspendOrderState{}),
      carts_(carts ? std::move(carts) : core_module::DI::get<CartDataManager>()),
      cartList_(cartList ? std::move(cartList) : core_module::DI::tryGet<CartListBloc>()) {
    // The handlers are registered before the start event is added below, so that it finds its own.
    on<SuspendOrderStartEvent>(&SuspendOrderBloc::onStart);
    on<SuspendOrderDeleteEvent>(&SuspendOrderBloc::handleDelete);
    on<SuspendOrderDeleteAllEvent>(&SuspendOrderBloc::handleDeleteAll);
    on<SuspendOrderSearchEvent>(&SuspendOrderBloc::handleRefresh);
    emitSuspended();
    add(SuspendOrderStartEvent{});
}

// The bloc may have been closed already by its user, so it is closed here only if it is still
// open.
SuspendOrderBloc::~SuspendOrderBloc() {
    if (!isClosed()) close();
}

// Works on its own copy and keeps the order. The text " 12 " is trimmed to "12" and keeps cart
// 3120 by its id; "GOLD" keeps a cart whose member is named "Marigold". A cart without a member
// can match by id only.
std::vector<CartAggregate> SuspendOrderBloc::matching(std::vector<CartAggregate> carts,
                                                      const std::string& text) {
    const QString wanted = QString::fromStdString(text).trimmed();
    if (wanted.isEmpty()) return carts;
    // The predicate answers whether to remove a cart, so false means that it stays.
    std::erase_if(carts, [&wanted](const CartAggregate& cart) {
        if (QString::number(cart.id).contains(wanted)) return false;
        return !cart.member ||
               !QString::fromStdString(cart.member->name).toLower().contains(wanted.toLower());
    });
    return carts;
}

void SuspendOrderBloc::emitSuspended() {
    emit(SuspendOrderState{carts_->suspendedCarts()});
}

QCoro::Task<> SuspendOrderBloc::onStart(const SuspendOrderStartEvent&) {
    // The bloc can be destroyed while a coroutine waits. The lifetime token and the local copy of
    // the manager pointer are taken before the first wait, and members are used after it only if
    // the token still holds.
    const auto alive = lifetime();
    const auto carts = carts_;
    auto restoring = carts->whenRestored();
    co_await std::move(restoring);
    if (!alive) co_return;
    // The cart bloc is optional; without it the prices stay as they were restored. The local copy
    // keeps it alive through the waits.
    if (const auto cartList = cartList_) {
        // Carts are repriced one after another, and the new list is emitted once, after the last.
        for (const auto& cart : carts->suspendedCarts()) {
            auto refreshing = cartList->refreshCartPrices(cart.id);
            co_await std::move(refreshing);
            if (!alive) co_return;
        }
    }
    emitSuspended();
}

QCoro::Task<> SuspendOrderBloc::handleDelete(const SuspendOrderDeleteEvent& event) {
    const auto alive = lifetime();
    const auto carts = carts_;
    // The id is read from the event before the wait; the event isn't used after it.
    auto deleting = carts->deleteCart(event.cart.id);
    const bool deleted = co_await std::move(deleting);
    (void)deleted;  // a cart already gone only refreshes the list
    if (!alive) co_return;
    emitSuspended();
}

QCoro::Task<> SuspendOrderBloc::handleDeleteAll(const SuspendOrderDeleteAllEvent&) {
    const auto alive = lifetime();
    const auto carts = carts_;
    auto clearing = carts->clearSuspendedCarts(true);
    co_await std::move(clearing);
    if (!alive) co_return;
    emitSuspended();
}

void SuspendOrderBloc::handleRefresh(const SuspendOrderSearchEvent& event) {
    // Filters the manager's full list and not the one on show, so a shorter text brings carts
    // back.
    emit(SuspendOrderState{matching(carts_->suspendedCarts(), event.text)});
}

}  // namespace pos_module
