#pragma once

#include "pos_module/src/screen/settlement/discount/order_discount.h"
#include "pos_module/src/screen/settlement/discount/order_discount_input.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QList>
#include <QStringList>
#include <functional>

class QLineEdit;
class QHBoxLayout;
class QVBoxLayout;

namespace core_module {
class NumberKeyPad;
class PavuInputDropMenu;
struct PavuSelector;
class TextView;
}  // namespace core_module

namespace pos_module {

// The type menu's two options: "%" for percent and the currency symbol for an amount.
QList<core_module::PavuSelector> orderDiscountTypeItems();
// The type menu of both layouts over those options; a choice reports its type.
core_module::PavuInputDropMenu* orderDiscountTypeMenu(DiscountType current,
                                                      std::function<void(DiscountType)> onChosen,
                                                      int rightMargin, int height);

// The desktop "Order Discount" dialog: the field of the chosen type with its type menu, the limit
// message, the totals, and the key pad whose Confirm answers the discount.
class SetOrderDiscountDeskLayout : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 508;

    explicit SetOrderDiscountDeskLayout(OrderDiscountParameter parameter, QWidget* parent = nullptr);

    const OrderDiscountState& state() const { return state_; }

    // The key pad's keys: digits and ".", "" for delete; quick amounts with isAdd.
    void pressKey(const QString& key, bool isAdd = false);
    void chooseType(DiscountType type) { input_.chooseType(type); }
    // Closes with the discount unless the amount is above the limit.
    void confirm();

    QLineEdit* amountField() const { return amountField_; }
    QLineEdit* rateField() const { return rateField_; }
    core_module::PavuInputDropMenu* typeMenu() const { return input_.typeMenu(); }
    core_module::NumberKeyPad* keyPad() const { return keyPad_; }
    // The limit message as shown, or empty while hidden.
    QString exceededText() const;
    QString afterDiscountText() const;
    QStringList totalsTexts() const;

private:
    QWidget* inputRow();
    QWidget* totalsRows();
    void rebuildKeyPad();
    void render();

    OrderDiscountState state_;
    OrderDiscountInput input_{
        state_, {.menuRightMargin = 12, .menuHeight = 40, .limitAmountLength = true}, [this] { render(); }};
    QLineEdit* amountField_ = nullptr;
    QLineEdit* rateField_ = nullptr;
    QHBoxLayout* menuSlot_ = nullptr;
    QWidget* exceeded_ = nullptr;
    core_module::TextView* exceededAmount_ = nullptr;
    QWidget* totals_ = nullptr;
    core_module::TextView* afterDiscount_ = nullptr;
    QVBoxLayout* keyPadSlot_ = nullptr;
    core_module::NumberKeyPad* keyPad_ = nullptr;
    bool keyPadConfirmEnabled_ = true;
};

}  // namespace pos_module
