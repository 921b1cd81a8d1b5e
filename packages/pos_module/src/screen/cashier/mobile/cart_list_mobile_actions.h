#pragma once

#include "pos_module/src/screen/cashier/actions/cashier_cart_actions.h"
#include "pos_module/src/screen/cashier/page/cashier_dialogs.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace data_module {
struct MemberEntity;
struct SkuItem;
}  // namespace data_module

namespace pos_module {

class CashierActions;

// What the narrow cart page's menus, chips, lines and "Check Out" do. Each ends in one event of the
// CartListBloc from DI or, for a suspension, in a new cart of the CartDataManager from DI; a
// dismissed calendar, page, list or dialog sends nothing.
class CartListMobileActions {
public:
    static constexpr std::chrono::milliseconds kSuspendDelay{100};

    // What the actions open; each left empty takes the application's own.
    struct Dialogs {
        // The order date's calendar and the note editor as on the desktop; the salesperson is
        // chosen on the pushed "SelectSalesPersonRoute".
        CashierCartActions::Dialogs cart;
        // The promotion chooser and the toast.
        CashierDialogs cashier;
        // The member list in single selection with orders supported.
        std::function<QCoro::Task<std::optional<data_module::MemberEntity>>()> selectMember;
        // The line editor, as a full-height bottom sheet; hands an edited line to onConfirmed.
        std::function<QCoro::Task<>(data_module::SkuItem line,
                                    std::function<void(data_module::SkuItem)> onConfirmed)>
            editLine;
        // True after "Confirm" (the suspend confirmation) or "Clear" (the clear confirmation).
        std::function<QCoro::Task<bool>()> confirmSuspend;
        std::function<QCoro::Task<bool>()> confirmClear;
        // Closes the cart page once the cart was suspended.
        std::function<void()> closePage;
    };

    explicit CartListMobileActions(Dialogs dialogs = {});
    ~CartListMobileActions();
    CartListMobileActions(const CartListMobileActions&) = delete;
    CartListMobileActions& operator=(const CartListMobileActions&) = delete;

    QCoro::Task<> onTimeChanged() const;
    QCoro::Task<> onAddSalesPerson() const;
    QCoro::Task<> onAddCustomer() const;
    QCoro::Task<> onAddNote() const;
    QCoro::Task<> onSuspend() const;
    QCoro::Task<> onClearAll() const;
    // Back to the goods list.
    void onAddProduct() const;
    void onRemoveMember() const;
    void onRemoveSalesPerson() const;
    void onRemoveNote() const;

    QCoro::Task<> onEditLine(int64_t index, data_module::SkuItem line) const;
    void onDeleteLine(int64_t index) const;
    void onLinePromotion(int64_t index, const data_module::SkuItem& line) const;
    // The serial-number guard first, then the bloc's own checkout.
    void checkout() const;

private:
    Dialogs dialogs_;
    CashierCartActions cartActions_;
    std::unique_ptr<CashierActions> cashierActions_;
    // Checked after the suspension's wait: the page may be gone by then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
