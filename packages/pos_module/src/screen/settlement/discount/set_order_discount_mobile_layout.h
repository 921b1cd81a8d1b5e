#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/settlement/discount/order_discount.h"
#include "pos_module/src/screen/settlement/discount/order_discount_input.h"

#include <optional>

class QHBoxLayout;
class QLineEdit;

namespace core_module {
class PavuInputDropMenu;
class PrimaryButton;
class PrimaryTextField;
class TextView;
}  // namespace core_module

namespace pos_module {

// The mobile "Order Discount" screen: the type menu with the field of the chosen type, the amount
// to pay, the amount after the discount and a full-width Confirm. It has no key pad.
class SetOrderDiscountMobileLayout : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit SetOrderDiscountMobileLayout(OrderDiscountParameter parameter, QWidget* parent = nullptr);

    const OrderDiscountState& state() const { return state_; }
    void chooseType(DiscountType type) { input_.chooseType(type); }
    // Pops with the discount unless the amount is above the limit.
    void confirm();

    QLineEdit* amountField() const;
    QLineEdit* rateField() const;
    core_module::PavuInputDropMenu* typeMenu() const { return input_.typeMenu(); }
    core_module::PrimaryButton* confirmButton() const { return confirm_; }
    bool exceededShown() const;
    QString afterDiscountText() const;

private:
    QWidget* discountCard();
    QWidget* valueCard(const QString& label, const QString& value, core_module::TextView** valueView);
    void rebuildConfirm();
    void render();

    OrderDiscountState state_;
    // no length limit on the amount here
    OrderDiscountInput input_{
        state_, {.menuRightMargin = 8, .menuHeight = 36, .limitAmountLength = false}, [this] { render(); }};
    core_module::PrimaryTextField* amountField_ = nullptr;
    core_module::PrimaryTextField* rateField_ = nullptr;
    QHBoxLayout* menuSlot_ = nullptr;
    QWidget* exceeded_ = nullptr;
    core_module::TextView* afterDiscount_ = nullptr;
    QHBoxLayout* confirmSlot_ = nullptr;
    core_module::PrimaryButton* confirm_ = nullptr;
    std::optional<bool> confirmGrey_;
};

}  // namespace pos_module
