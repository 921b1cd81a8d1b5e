/*
 * Turns the cashier's events into in-place edits of the cart manager's current cart and then emits
 * a state built from that cart. Edits first ask whether the cart's checkout record is open and, if
 * it is, stop with a toast. Handlers that wait keep their own copy of `alive_` and test it before
 * they use the bloc again, since it can be destroyed while they are suspended. A cart switch
 * arrives through the manager's listener and re-points `cart_` by way of an event, while server
 * time and a chosen member come in from the event hub.
 */
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/helper/amount_compare.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/is_zero_price.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/get_server_time_event.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "pos_module/src/repository/sales_person_list.h"
#include "pos_module/src/screen/cart/cart_operations.h"
#include "pos_module/src/screen/member/bloc/member_event.h"
#include "pos_module/src/screen/settlement/checkout_record.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace pos_module {

using core_module::DI;
using data_module::SkuItem;

namespace {

// The price of a SKU line from the store database, for a gift line that loses its gift.
cart::PriceLookup cartListPriceLookup(std::shared_ptr<GoodsRepository> repository, int64_t storeId) {
    // The lookup holds its own share of the repository and the store id of the moment it was made,
    // so it stays usable if the bloc goes while a cart operation waits for a price.
    return [repository = std::move(repository), storeId](int64_t goodsId, int64_t skuId) {
        return repository->queryGoodsPrice(storeId, goodsId, skuId);
    };
}

}  // namespace

CartListBloc::CartListBloc(std::shared_ptr<CartDataManager> carts,
                           std::shared_ptr<GoodsRepository> repository)
    : BaseBloc(CartListState{}),
      carts_(carts ? std::move(carts) : DI::get<CartDataManager>()),
      repository_(repository ? std::move(repository) : DI::tryGet<GoodsRepository>()) {
    // DI may hold no goods repository. A fresh one keeps `repository_` non-null, which the
    // handlers rely on: they call it without a check.
    if (!repository_) repository_ = std::make_shared<GoodsRepository>();
    // Set before any handler or listener is registered, because they dereference `cart_` without
    // testing it for null.
    cart_ = &carts_->currentCart();
    cartUuid_ = cart_->uuid;

    on<CartListInitialEvent>(&CartListBloc::initial);
    on<CartListAddSkuItemEvent>(&CartListBloc::onAddSkuItem);
    on<CartListBatchSkuItemsEvent>(&CartListBloc::onAddBatchSkuItems);
    on<CartListClearAllSku>(&CartListBloc::onClearAllSku);
    on<CartListDeleteSkuItem>(&CartListBloc::onDeleteSku);
    on<CartListEditSkuItem>(&CartListBloc::onEditSku);
    on<CartListCheckout>(&CartListBloc::onCheckout);
    on<CartListUpdateEvent>(&CartListBloc::onUpdate);
    on<CartListMemberEvent>(&CartListBloc::onSelectMember);
    on<CartListRemoveMember>(&CartListBloc::onRemoveMember);
    on<CartListSkuPromotion>(&CartListBloc::onSkuPromotions);
    on<CartListAddScanSkuItem>(&CartListBloc::onAddScanCodeSku);
    on<CartListUpdateIndexSelectedItem>(&CartListBloc::onUpdateIndexSelectedItem);
    on<CartListScanCodeEvent>(&CartListBloc::onScan);
    on<CartListSalesPersonEvent>(&CartListBloc::onSalesPerson);
    on<CartListTimeEvent>(&CartListBloc::onTimeChanged);
    on<CartListAddNoteEvent>(&CartListBloc::onAddNote);
    on<CartListUpdateServerTimeEvent>(&CartListBloc::onUpdateServerTime);
    on<CartListKeyboardActionEvent>(&CartListBloc::onKeyboardAction);

    // Sent once the handlers above are registered, so that it finds its own.
    add(CartListInitialEvent{});

    auto serverTime = core_module::EventHub::on<GetServerTimeEvent>().listen(
        [this](const GetServerTimeEvent& event) { onServerTime(event); });
    const auto listener = carts_->addListener([this](int64_t cartId) { cartDidChanged(cartId); });
    // The two listeners above capture a bare `this` and must not outlive the bloc. The disposer
    // keeps its own share of the manager, so the listener can be removed whatever else has let go
    // of the manager by then.
    disposeBag().add([carts = carts_, listener, serverTime]() mutable {
        carts->removeListener(listener);
        serverTime.cancel();
    });
    disposeBag().add(core_module::EventHub::on<MemberSelectedEvent>().listen(
        [this](const MemberSelectedEvent& event) { onMemberSelected(event); }));
}

// Clearing the shared flag tells coroutines still waiting that their `this` is gone. They hold
// copies of the pointer, so they can read the flag after the bloc's members are destroyed.
CartListBloc::~CartListBloc() {
    *alive_ = false;
    // The owner normally closes the bloc, so it is closed here only when that has not happened.
    if (!isClosed()) close();
}

// Asks the record store anew on each call, by store id and cart uuid, so the answer follows the
// record itself and not a flag that could go stale. A hook folder left empty counts as none given.
bool CartListBloc::isCartLocked() const {
    const auto folder = checkoutHooks_ && !checkoutHooks_->checkoutRecordFolder.empty()
                            ? checkoutHooks_->checkoutRecordFolder
                            : CheckoutRecordStore::defaultFolder();
    return CheckoutRecordStore(folder).isOpen(currentStoreId(), cart_->uuid);
}

bool CartListBloc::refusedWhileLocked() const {
    if (!isCartLocked()) return false;
    core_module::showToast(pos_module::PosTexts::current().cart_locked_by_checkout());
    return true;
}

// Handlers edit the cart first and call this last: the state is built from the cart as it is now,
// together with the state before it.
void CartListBloc::emitCartState() {
    emit(CartListState::fromCart(*cart_, state()));
}

int64_t CartListBloc::currentStoreId() const {
    return sessionStoreId();
}

void CartListBloc::initial(const CartListInitialEvent&) {
    // A QCoro task starts at once and runs to its first wait inside this call, so the salesperson
    // test reads the state from before the emit below. Dropping the task object does not cancel
    // the rest.
    auto filling = applyDefaultSalesPerson();  // runs on by itself; its check sees this state
    (void)filling;
    auto keeping = keepSalesPersonList();  // runs on by itself
    (void)keeping;
    emitCartState();
}

QCoro::Task<> CartListBloc::onAddSkuItem(const CartListAddSkuItemEvent& event) {
    if (refusedWhileLocked()) co_return;
    const auto alive = alive_;
    auto asking = repository_->isZeroPriceSaleAllowed(sessionCompanyId());
    const bool zeroAllowed = co_await std::move(asking);
    if (!*alive || isClosed()) co_return;
    SkuItem line = event.sku;
    // the check is on the price the line came with, not on a cached one
    if (!zeroAllowed && isZeroPrice(line.originPrice)) {
        core_module::showToast(
            core_module::StringExt::format(pos_module::PosTexts::current().product_price_zero_not_for_sale(),
                                           QString::fromStdString(line.name)));
        co_return;
    }
    // A price in the memory cache replaces the one the line came with: a line sent at 10.00 with
    // 12.00 cached is added at 12.00. Without a cache or an entry the line keeps its own price.
    if (const auto cache = DI::tryGet<GoodsRetailPriceMemoryCache>())
        if (auto cached = cache->retailPrice(line.goodsId, line.id))
            line = line.copyWith({.originPrice = *cached});
    auto adding = cart::addSku(*cart_, std::move(line), cartListPriceLookup(repository_, currentStoreId()));
    co_await std::move(adding);
    if (!*alive || isClosed()) co_return;
    emitCartState();
}

QCoro::Task<> CartListBloc::onAddBatchSkuItems(const CartListBatchSkuItemsEvent& event) {
    if (refusedWhileLocked()) co_return;
    const auto alive = alive_;
    // The whole batch is one cart operation, so one state is emitted at the end and not one for
    // each item.
    auto adding = cart::addSkuBatch(*cart_, event.goodsId, event.replace, event.items,
                                    cartListPriceLookup(repository_, currentStoreId()));
    co_await std::move(adding);
    if (!*alive || isClosed()) co_return;
    emitCartState();
}

void CartListBloc::onClearAllSku(const CartListClearAllSku&) {
    if (refusedWhileLocked()) return;
    cart::clear(*cart_);
    emitCartState();
}

void CartListBloc::onDeleteSku(const CartListDeleteSkuItem& event) {
    if (refusedWhileLocked()) return;
    cart::removeSkuAt(*cart_, event.index);
    emitCartState();
}

QCoro::Task<> CartListBloc::onEditSku(const CartListEditSkuItem& event) {
    if (refusedWhileLocked()) co_return;
    const auto alive = alive_;
    // an index outside the lines answers CartItemNotFound and changes nothing
    auto updating =
        cart::updateSku(*cart_, event.index, event.sku, cartListPriceLookup(repository_, currentStoreId()));
    // The answer is dropped because the state is emitted either way; after a refused index it
    // shows the unchanged lines again.
    const auto answer = co_await std::move(updating);
    (void)answer;
    if (!*alive || isClosed()) co_return;
    emitCartState();
}

QCoro::Task<> CartListBloc::onUpdate(const CartListUpdateEvent&) {
    const auto alive = alive_;
    // Both fields move together and before the first wait: `refreshCartPrices()` takes `cart_` as
    // the cart to reprice, and `cartDidChanged` compares new notifications with the two of them.
    cart_ = &carts_->currentCart();
    cartUuid_ = cart_->uuid;
    auto refreshing = refreshCartPrices();
    co_await std::move(refreshing);
    if (!*alive || isClosed()) co_return;
    emitCartState();
    // Must follow the emit, because it looks for a salesperson in the state, which until then
    // still describes the cart shown before.
    auto filling = applyDefaultSalesPerson();  // not awaited: the salesperson comes as its own event
    (void)filling;
}

void CartListBloc::onSelectMember(const CartListMemberEvent& event) {
    if (refusedWhileLocked()) return;
    cart_->setMember(event.member);
    emitCartState();
}

void CartListBloc::onRemoveMember(const CartListRemoveMember&) {
    if (refusedWhileLocked()) return;
    cart_->setMember(std::nullopt);
    emitCartState();
}

void CartListBloc::onSkuPromotions(const CartListSkuPromotion& event) {
    if (refusedWhileLocked()) return;
    cart::setSkuPromotions(*cart_, event.index, event.promotions);
    emitCartState();
}

QCoro::Task<> CartListBloc::onAddScanCodeSku(const CartListAddScanSkuItem& event) {
    if (refusedWhileLocked()) co_return;
    const auto alive = alive_;
    // The line is handed to `addSku` as it came, without the zero-price check and the cached price
    // of `onAddSkuItem`. Where zero prices are not allowed, the checkout still refuses such a
    // line.
    auto adding = cart::addSku(*cart_, event.sku, cartListPriceLookup(repository_, currentStoreId()), true);
    co_await std::move(adding);
    if (!*alive || isClosed()) co_return;
    emitCartState();
}

// No lock check, unlike the edits: a line can be selected while the cart is at its checkout.
void CartListBloc::onUpdateIndexSelectedItem(const CartListUpdateIndexSelectedItem& event) {
    cart::selectIndex(*cart_, event.index);
    emitCartState();
}

void CartListBloc::onSalesPerson(const CartListSalesPersonEvent& event) {
    if (refusedWhileLocked()) return;
    cart_->salesPerson = event.salesPerson;  // no touch: the cart's goods did not change
    emitCartState();
}

void CartListBloc::onTimeChanged(const CartListTimeEvent& event) {
    if (refusedWhileLocked()) return;
    // The server-time updates in `onServerTime` leave out the second argument, and they skip carts
    // whose `manualDateTime` is set.
    cart_->setTime(event.time, true);
    emitCartState();
}

void CartListBloc::onAddNote(const CartListAddNoteEvent& event) {
    if (refusedWhileLocked()) return;
    cart_->setNote(event.note);
    emitCartState();
}

// Finds the selected line and sends the matching event instead of editing the cart, so that the
// lock check and the emit stay in that event's handler.
void CartListBloc::onKeyboardAction(const CartListKeyboardActionEvent& event) {
    const auto lines = cart_->items;  // a copy: the edits below change the cart
    const auto& selected = cart_->selectedItemUuid;
    const auto found =
        selected ? std::find_if(lines.begin(), lines.end(),
                                [&](const data_module::SkuItem& line) { return line.uuid == *selected; })
                 : lines.end();
    // Covers both no selection and a selected uuid that is no longer among the lines. It stands
    // before the switch, so a checkout by key needs a selected line too.
    if (found == lines.end()) {
        core_module::showToast(pos_module::PosTexts::current().please_select_a_product());
        return;
    }
    // The events address a line by position, so the uuid match becomes an index: the third line
    // gives 2.
    const auto index = static_cast<int64_t>(found - lines.begin());
    data_module::SkuItem line = *found;
    switch (event.action) {
        case CartKeyboardAction::checkout:
            add(CartListCheckout{});
            return;
        case CartKeyboardAction::deleteProduct:
            add(CartListDeleteSkuItem{index});
            return;
        case CartKeyboardAction::increaseQty:
            if (line.isSerial) return;  // serial lines change through their serial numbers only
            line.quantity = line.quantity + 1;
            add(CartListEditSkuItem{index, std::move(line)});
            return;
        case CartKeyboardAction::decreaseQty:
            if (line.isSerial || line.quantity <= 1) return;  // one is never decreased by key
            // Reached only above one, so the result stays positive: 2 becomes 1 and 1.5 becomes
            // 0.5.
            line.quantity = line.quantity - 1;
            add(CartListEditSkuItem{index, std::move(line)});
            return;
    }
}

// Every cart without a manual time takes the new time directly, not just the current one. The
// event follows only when the current cart is among them, so that this change also passes through
// the bloc.
void CartListBloc::onServerTime(const GetServerTimeEvent& event) {
    carts_->setBaseTime(event.time);
    for (auto& cart : carts_->carts())
        if (!cart.manualDateTime) cart.setTime(event.time);
    if (!cart_->manualDateTime) add(CartListUpdateServerTimeEvent{event.time});
}

// The id in the notification is ignored; what counts is whether `cart_` still points at the
// current cart. A new address under the same uuid counts as a switch too, since the pointer must
// then be renewed. News about the cart already shown sends nothing.
void CartListBloc::cartDidChanged(int64_t) {
    const auto& current = carts_->currentCart();
    if (&current != cart_ || current.uuid != cartUuid_) add(CartListUpdateEvent{});
}

// The member is sent ahead of the checkout so that the checkout finds the new customer in the
// cart. An empty cart takes the member only, which spares the cashier the checkout's toast about
// missing items.
void CartListBloc::onMemberSelected(const MemberSelectedEvent& event) {
    add(CartListMemberEvent{event.member});
    if (!cart_->items.empty()) add(CartListCheckout{});
}

QCoro::Task<> CartListBloc::refreshCartPrices() {
    // Kept to be compared with `cart_` after each wait. The lambda also captures `this`, which
    // holds because `refreshLinePrices` tests its alive flag before it asks the target again.
    data_module::CartAggregate* const cart = cart_;
    // another cart became current meanwhile: this one is no longer ours to change
    auto refreshing = refreshLinePrices([this, cart]() { return cart == cart_ ? cart : nullptr; });
    co_await std::move(refreshing);
}

QCoro::Task<> CartListBloc::refreshCartPrices(int64_t cartId) {
    const auto alive = alive_;
    const auto carts = carts_;
    // The id is paired with the cart's uuid at the start, so a later cart with the same id is not
    // taken for this one.
    std::string uuid;
    for (const auto& cart : carts->carts())
        if (cart.id == cartId) uuid = cart.uuid;
    if (uuid.empty()) co_return;
    // the cart is looked up again after every wait: it may have been deleted meanwhile
    auto refreshing = refreshLinePrices([carts, cartId, uuid]() -> data_module::CartAggregate* {
        for (auto& cart : carts->carts())
            if (cart.id == cartId && cart.uuid == uuid) return &cart;
        return nullptr;
    });
    co_await std::move(refreshing);
    if (!*alive || isClosed()) co_return;
    // A cart put aside is repriced without an emit, as the state describes the shown cart only.
    if (cart_->id == cartId && cart_->uuid == uuid) emitCartState();
}

QCoro::Task<> CartListBloc::refreshLinePrices(std::function<data_module::CartAggregate*()> target) {
    const auto alive = alive_;
    const int64_t storeId = currentStoreId();
    const auto repository = repository_;
    // No end condition here: the size is read again for each index, because lines can come and go
    // during the waits.
    for (size_t index = 0;; ++index) {
        data_module::CartAggregate* cart = target();
        if (!cart || index >= cart->items.size()) co_return;
        // A copy, since a reference into `items` could dangle once lines are added or removed
        // during the wait.
        const SkuItem line = cart->items[index];
        if (line.promotion) continue;
        auto reading = repository->queryGoodsById(line.goodsId, storeId);
        const auto goods = co_await std::move(reading);
        if (!*alive) co_return;
        cart = target();
        if (!cart || index >= cart->items.size()) co_return;
        if (!goods || !goods->skuData) continue;
        const data_module::GoodsSkuData* sku = nullptr;
        for (const auto& candidate : *goods->skuData)
            if (candidate.id == line.id) {
                sku = &candidate;
                break;
            }
        if (!sku) continue;
        // A SKU without a retail price counts as "0", so a line at 5.00 goes to 0 and does not
        // keep its old price.
        const std::string price = sku->retailPrice.value_or("0");
        if (data_module::compareAmounts(line.originPrice, price) == 0 || line.changedPrice) continue;
        auto updating =
            cart::updateSku(*cart, static_cast<int64_t>(index), line.copyWith({.originPrice = price}),
                            cartListPriceLookup(repository, storeId));
        const auto answer = co_await std::move(updating);
        (void)answer;
        if (!*alive) co_return;
    }
}

// After the first wait this uses locals and free functions only, so it needs no alive check.
QCoro::Task<> CartListBloc::keepSalesPersonList() {
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    const auto repository = repository_;  // the bloc may go while the answers come
    if (!api) co_return;
    auto asking = repository->isSalesmanRequired(sessionCompanyId());
    const bool required = co_await std::move(asking);
    if (!required) co_return;
    auto pulling = salesPersonPage(*api, 1, std::nullopt);
    const auto pulled = co_await std::move(pulling);
    (void)pulled;  // kept by salesPersonPage; a failure leaves the list kept before
}

QCoro::Task<> CartListBloc::applyDefaultSalesPerson() {
    const auto alive = alive_;
    const auto users = DI::tryGet<service_module::UserOpenService>();
    // All of this is tested before the request. On a locked cart the resulting event would also
    // raise the refusal toast, though the cashier did nothing.
    if (!users || !users->permission().posCashierSalePerson || state().salesPerson || isCartLocked())
        co_return;
    auto asking = users->currentSalesman();
    const auto salesman = co_await std::move(asking);
    if (!*alive || isClosed() || !salesman) co_return;
    // Sent as an event so that `onSalesPerson` tests the lock again, as a checkout may have begun
    // during the wait.
    add(CartListSalesPersonEvent{data_module::EmployeeEntity::fromContactJson(*salesman)});
}

}  // namespace pos_module
