#pragma once

#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"
#include "pos_module/src/screen/cashier/discount/order_discount.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;

namespace pos_module {

// "Order Discount": one discount on the whole order, as a rate or an amount. Confirm is inert while
// the amount is above the pre-tax total; `finished` carries the choice, or none for Back.
class SetOrderDiscountPage : public QWidget {
    Q_OBJECT
public:
    explicit SetOrderDiscountPage(OrderDiscountParameter parameter, QWidget* parent = nullptr);

    const OrderDiscountState& state() const { return state_; }
    QLineEdit* amountField() const { return amountField_; }
    QLineEdit* rateField() const { return rateField_; }
    QComboBox* typeMenu() const { return typeMenu_; }
    QPushButton* confirmButton() const { return confirmButton_; }
    QPushButton* backButton() const { return backButton_; }
    QLabel* exceededLabel() const { return exceededLabel_; }
    QLabel* afterDiscountLabel() const { return afterDiscountLabel_; }

Q_SIGNALS:
    void finished(std::optional<pos_module::OrderDiscountData> result);

private:
    void refresh();

    OrderDiscountState state_;
    QLineEdit* amountField_ = nullptr;
    QLineEdit* rateField_ = nullptr;
    QComboBox* typeMenu_ = nullptr;
    QLabel* exceededLabel_ = nullptr;
    QLabel* afterDiscountLabel_ = nullptr;
    QPushButton* confirmButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
};

// The arguments of "SetOrderDiscountRoute".
struct SetOrderDiscountRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "SetOrderDiscountRouteArgs";
    std::optional<QString> key;
    OrderDiscountParameter parameter;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

core_module::RouteDeclaration setOrderDiscountRouteDeclaration();

}  // namespace pos_module
