#pragma once

#include "pos_module/src/screen/settlement/discount/order_discount.h"

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace core_module {
class PavuInputDropMenu;
}

namespace pos_module {

// The discount entry both "Order Discount" layouts show over one OrderDiscountState: the amount
// and rate fields, the type menu and the limit message. It keeps what is typed within the rules
// and shows the field of the chosen type; each layout builds and places the widgets.
class OrderDiscountInput {
public:
    struct Look {
        int menuRightMargin = 12;
        int menuHeight = 40;
        bool limitAmountLength = true;
    };

    // `changed` runs after every change the user makes here.
    OrderDiscountInput(OrderDiscountState& state, Look look, std::function<void()> changed);

    // Takes the layout's widgets, fills the fields and follows their typing.
    void attach(QWidget* owner, QLineEdit* amount, QLineEdit* rate, QHBoxLayout* menuSlot, QWidget* exceeded);
    void chooseType(DiscountType type);
    // Shows the chosen type's field and menu and, above the limit, its message.
    void render();

    core_module::PavuInputDropMenu* typeMenu() const { return typeMenu_; }

private:
    void rebuildTypeMenu();
    void amountEdited(const QString& text);
    void rateEdited(const QString& text);

    OrderDiscountState& state_;
    Look look_;
    std::function<void()> changed_;
    QLineEdit* amount_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QHBoxLayout* menuSlot_ = nullptr;
    QWidget* exceeded_ = nullptr;
    core_module::PavuInputDropMenu* typeMenu_ = nullptr;
};

}  // namespace pos_module
