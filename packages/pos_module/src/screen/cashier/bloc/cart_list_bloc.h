#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_event.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_state.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
class CartAggregate;
struct MemberEntity;
struct OnboardingProgressEntity;
struct SkuItem;
struct StockCherryEntity;
}  // namespace data_module

namespace pos_module {

class CartDataManager;
class GoodsRepository;
class SettlementParameter;
struct GetServerTimeEvent;
struct MemberSelectedEvent;

// The cashier's cart: every screen changes the current cart of CartDataManager through these
// events; the cart is edited in place and a CartListState is emitted after every change. One per
// open POS dashboard; the owner closes it.
class CartListBloc : public core_module::BaseBloc<CartListEvent, CartListState> {
public:
    // The manager and the goods repository from DI when not given.
    explicit CartListBloc(std::shared_ptr<CartDataManager> carts = nullptr,
                          std::shared_ptr<GoodsRepository> repository = nullptr);
    ~CartListBloc() override;

    // The cart being edited: the manager's current cart, followed on every switch.
    data_module::CartAggregate& cart() const { return *cart_; }
    bool isCheckingOut() const { return isCheckingOut_; }
    // Whether the current cart's sale is at its checkout (its checkout record is open): until the
    // sale is finished or voided its lines, customer and salesperson cannot change, and a checkout
    // goes straight back to its settlement.
    bool isCartLocked() const;

    // The lines' retail prices from the local store database: promotion-free lines without a
    // changed price take a price that differs.
    QCoro::Task<> refreshCartPrices();
    // The same for the manager's cart with the id, current or put aside.
    QCoro::Task<> refreshCartPrices(int64_t cartId);
    // For a user allowed to pick salespeople, when the state has none: their own salesman record
    // arrives as a CartListSalesPersonEvent.
    QCoro::Task<> applyDefaultSalesPerson();
    // Where the company asks for a salesperson: pulls the salesperson list while the server
    // answers, so that the list is kept for a cashier who goes offline before choosing one.
    QCoro::Task<> keepSalesPersonList();

    // What the checkout run shows and reads beyond the cart; each is replaced in tests.
    struct CheckoutHooks {
        // The price-changed page: true continues the checkout.
        std::function<QCoro::Task<bool>(std::vector<data_module::SkuItem>)> confirmChangedPrices;
        // The insufficient-stock dialog with every checked row; the run stops after it.
        std::function<QCoro::Task<>(std::vector<data_module::StockCherryEntity>)> showInsufficientStock;
        // The onboarding tree; the onboarding bloc's when empty.
        std::function<std::optional<data_module::OnboardingProgressEntity>()> onboardingProgress;
        // Opens the settlement page; the run does not wait for it.
        std::function<void(SettlementParameter)> openSettlement;
        // Where the checkout records are kept; CheckoutRecordStore::defaultFolder() when empty.
        std::filesystem::path checkoutRecordFolder;
    };
    void setCheckoutHooks(CheckoutHooks hooks);

    // The serial-number guard over the cart's lines: see firstUnmatchedSerialLine.
    int64_t firstUnmatchedSerialIndex() const;

private:
    struct CheckoutPass;
    void initial(const CartListInitialEvent& event);
    QCoro::Task<> onAddSkuItem(const CartListAddSkuItemEvent& event);
    QCoro::Task<> onAddBatchSkuItems(const CartListBatchSkuItemsEvent& event);
    void onClearAllSku(const CartListClearAllSku& event);
    void onDeleteSku(const CartListDeleteSkuItem& event);
    QCoro::Task<> onEditSku(const CartListEditSkuItem& event);
    QCoro::Task<> onCheckout(const CartListCheckout& event);
    QCoro::Task<> runCheckout();
    // True, with the cashier told, when the current cart is locked.
    bool refusedWhileLocked() const;
    // Steps up to the reserved stock over the cart's current lines; none when the run stopped.
    QCoro::Task<std::optional<CheckoutPass>> checkoutPass();
    QCoro::Task<bool> checkoutFreshPrices(bool stockCheck, int64_t storeId,
                                          std::vector<data_module::SkuItem>& lines);
    QCoro::Task<bool> checkoutReservedStock(const std::vector<data_module::SkuItem>& lines);
    QCoro::Task<> onUpdate(const CartListUpdateEvent& event);
    void onSelectMember(const CartListMemberEvent& event);
    void onRemoveMember(const CartListRemoveMember& event);
    void onSkuPromotions(const CartListSkuPromotion& event);
    QCoro::Task<> onAddScanCodeSku(const CartListAddScanSkuItem& event);
    void onUpdateIndexSelectedItem(const CartListUpdateIndexSelectedItem& event);
    QCoro::Task<> onScan(const CartListScanCodeEvent& event);
    void onSalesPerson(const CartListSalesPersonEvent& event);
    void onTimeChanged(const CartListTimeEvent& event);
    void onAddNote(const CartListAddNoteEvent& event);
    void onUpdateServerTime(const CartListUpdateServerTimeEvent& event);
    void onKeyboardAction(const CartListKeyboardActionEvent& event);

    void onServerTime(const GetServerTimeEvent& event);
    void cartDidChanged(int64_t cartId);
    void onMemberSelected(const MemberSelectedEvent& event);

    void emitCartState();
    int64_t currentStoreId() const;
    // Reprices the lines of the cart `target` answers, asked again after every wait; stops when it
    // answers none.
    QCoro::Task<> refreshLinePrices(std::function<data_module::CartAggregate*()> target);

    std::shared_ptr<CartDataManager> carts_;
    std::shared_ptr<GoodsRepository> repository_;
    data_module::CartAggregate* cart_ = nullptr;
    // the shown cart's own identity: a cart made right after one was removed may take its address
    std::string cartUuid_;
    bool isCheckingOut_ = false;
    std::shared_ptr<CheckoutHooks> checkoutHooks_;
    // Handlers check it after every wait: the bloc may be gone when the answer comes.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The index of the first line, in order, whose bundle or add-on items tracked by serial number
// miss their count (a bundle item: line quantity x item qty; an add-on item: its own qty; none at
// all never passes); -1 when every line passes. Other promotions never block.
int64_t firstUnmatchedSerialLine(const std::vector<data_module::SkuItem>& lines);

}  // namespace pos_module
