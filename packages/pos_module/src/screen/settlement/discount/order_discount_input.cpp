/*
 * Keeps the amount and rate fields, the type menu and the limit message in step with one
 * OrderDiscountState. An edit goes to the state first, which answers the text to show; then
 * changed_ runs, and in both layouts it leads back to render(). attach() has to come before
 * render() and chooseType(), because the field pointers are null until then.
 */
#include "pos_module/src/screen/settlement/discount/order_discount_input.h"

#include "config_module/src/config.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "pos_module/src/screen/settlement/discount/set_order_discount_desk_layout.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include <utility>

namespace pos_module {

OrderDiscountInput::OrderDiscountInput(OrderDiscountState& state, Look look, std::function<void()> changed)
    : state_(state), look_(look), changed_(std::move(changed)) {}

void OrderDiscountInput::attach(QWidget* owner, QLineEdit* amount, QLineEdit* rate, QHBoxLayout* menuSlot,
                                QWidget* exceeded) {
    amount_ = amount;
    rate_ = rate;
    menuSlot_ = menuSlot;
    exceeded_ = exceeded;
    amount_->setText(state_.amountText());
    rate_->setText(state_.percentText());
    // textEdited fires for the user's typing but not for setText, so writing a text back into the
    // field does not call the handler again.
    QObject::connect(amount_, &QLineEdit::textEdited, owner,
                     [this](const QString& text) { amountEdited(text); });
    QObject::connect(rate_, &QLineEdit::textEdited, owner, [this](const QString& text) { rateEdited(text); });
}

void OrderDiscountInput::chooseType(DiscountType type) {
    state_.setDiscountType(type);
    amount_->setText(state_.amountText());
    rate_->setText(state_.percentText());
    changed_();
}

void OrderDiscountInput::render() {
    const bool isPercent = state_.discountType() == DiscountType::percent;
    amount_->setVisible(!isPercent);
    rate_->setVisible(isPercent);
    // The menu is replaced only when it is missing or shows another type than the state, for
    // example after chooseType() is called from outside the menu.
    if (!typeMenu_ ||
        typeMenu_->chosen().value_or(core_module::PavuSelector{}).value.toInt() != int(state_.discountType()))
        rebuildTypeMenu();
    exceeded_->setVisible(state_.isExceeded());
}

void OrderDiscountInput::rebuildTypeMenu() {
    if (typeMenu_) {
        typeMenu_->hide();
        typeMenu_->deleteLater();  // the menu may be reporting the choice that got us here
    }
    typeMenu_ = orderDiscountTypeMenu(
        state_.discountType(), [this](DiscountType type) { chooseType(type); }, look_.menuRightMargin,
        look_.menuHeight);
    menuSlot_->addWidget(typeMenu_);
}

void OrderDiscountInput::amountEdited(const QString& text) {
    // typing outside the rules keeps the previous text
    const QString shown =
        state_.typeAmount(text, config_module::Config::symbol().decimalDigits, look_.limitAmountLength);
    // Rewriting the field only after a refusal leaves the cursor where the user is typing; setText
    // would move it to the end.
    if (shown != text) amount_->setText(shown);
    changed_();
}

void OrderDiscountInput::rateEdited(const QString& text) {
    const QString shown = state_.typeRate(text);
    if (shown != text) rate_->setText(shown);
    changed_();
}

}  // namespace pos_module
