/*
 * Builds the desktop discount dialog and drives it from the key pad or from typing in the fields.
 * A pad key goes through pressKey(), which computes the new field text and hands it to the state,
 * while typing goes through input_; both end in render(), which redraws everything that depends on
 * the state. The type menu built here also serves the mobile layout. The key pad is replaced
 * rather than updated when the limit is crossed, so pointers to it must not be kept across a
 * render.
 */
#include "pos_module/src/screen/settlement/discount/set_order_discount_desk_layout.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/settlement/view/settlement_line.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

QFrame* orderDiscountDeskDivider(bool vertical) {
    auto* line = new QFrame;
    if (vertical)
        line->setFixedSize(1, 40);
    else
        line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(R::color().grey100.name()));
    return line;
}

// Both fields get the same look because they share one place in the row, where only the field of
// the chosen type is visible.
QLineEdit* orderDiscountDeskField(const QString& name) {
    auto* field = new QLineEdit;
    field->setAccessibleName(name);
    field->setPlaceholderText(name);
    field->setFixedHeight(40);
    field->setFrame(false);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

}  // namespace

// The types are stored as plain ints, and both the menu's callback and
// OrderDiscountInput::render() read them back with toInt(), so the three have to agree on this
// form.
QList<core_module::PavuSelector> orderDiscountTypeItems() {
    return {{QStringLiteral("%"), QVariant(int(DiscountType::percent))},
            {config_module::Config::symbol().currencySymbol, QVariant(int(DiscountType::fixAmount))}};
}

core_module::PavuInputDropMenu* orderDiscountTypeMenu(DiscountType current,
                                                      std::function<void(DiscountType)> onChosen,
                                                      int rightMargin, int height) {
    auto* menu = new core_module::PavuInputDropMenu(
        {.items = orderDiscountTypeItems(),
         .value = QVariant(int(current)),
         .onChanged =
             [onChosen = std::move(onChosen)](const core_module::PavuSelector& option) {
                 // This callback may lead to the menu being replaced while it is still running,
                 // which is why the old menu is deleted later and not at once.
                 onChosen(static_cast<DiscountType>(option.value.toInt()));
             },
         .builder = [rightMargin,
                     height](const std::optional<core_module::PavuSelector>& chosen) -> QWidget* {
             auto* field = new QWidget;
             auto* row = core_module::rowLayout(field, {12, 0, rightMargin, 0}, 4);
             row->addWidget(new TextView(chosen ? chosen->label : QString(), R::style().bodyMedium, field));
             row->addWidget(
                 new CellIcon(QStringLiteral("images/arrow_down.svg"), {12, 12}, R::color().text2));
             field->setFixedHeight(height);
             return field;
         },
         .menuWidth = 100});
    menu->setAccessibleName(pos_module::PosTexts::current().discount());
    return menu;
}

// The order matters: inputRow() and totalsRows() create the widgets that attach() and render() use
// through member pointers, and keyPadSlot_ must exist before the first render() puts a pad into
// it.
SetOrderDiscountDeskLayout::SetOrderDiscountDeskLayout(OrderDiscountParameter parameter, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().order_discount(), .width = kWidth}, parent),
      state_(std::move(parameter)) {
    setObjectName(QStringLiteral("SetOrderDiscountDeskLayout"));
    auto* grey = new QWidget;
    grey->setObjectName(QStringLiteral("orderDiscountBox"));
    grey->setAttribute(Qt::WA_StyledBackground);
    grey->setStyleSheet(QStringLiteral("#orderDiscountBox { background: %1; border-radius: 8px; }")
                            .arg(R::color().grey10.name()));
    auto* column = core_module::columnLayout(grey, {16, 16, 16, 16}, 12);
    column->addWidget(inputRow());
    column->addWidget(orderDiscountDeskDivider(false));
    column->addWidget(totalsRows());
    body()->addWidget(grey);
    // The layout's own spacing is taken off so that the gap above the pad comes to 24 in all; with
    // a spacing of 16, for example, 8 is added.
    body()->addSpacing(24 - body()->spacing());
    keyPadSlot_ = new QVBoxLayout;
    keyPadSlot_->setContentsMargins(0, 0, 0, 0);
    body()->addLayout(keyPadSlot_);

    input_.attach(this, amountField_, rateField_, menuSlot_, exceeded_);
    initState();
    // This first render also creates the type menu and the key pad, which do not exist before it.
    render();
}

QWidget* SetOrderDiscountDeskLayout::inputRow() {
    const auto s = pos_module::PosTexts::current();
    auto* holder = new QWidget;
    auto* column = core_module::columnLayout(holder, {}, 6);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new TextView(withColon(s.discount()), R::style().bodyMedium, holder));
    row->addStretch(1);
    auto* input = new QWidget;
    input->setObjectName(QStringLiteral("orderDiscountInput"));
    // A plain QWidget needs this attribute to paint the background and border of its style sheet.
    // The selector by object name keeps that border off the child widgets.
    input->setAttribute(Qt::WA_StyledBackground);
    input->setStyleSheet(
        QStringLiteral(
            "#orderDiscountInput { background: white; border: 1px solid %1; border-radius: 10px; }")
            .arg(R::color().grey100.name()));
    auto* inputs = core_module::rowLayout(input, {8, 0, 0, 0}, 0);
    amountField_ = orderDiscountDeskField(s.amount_t());
    rateField_ = orderDiscountDeskField(s.discount_rate());
    inputs->addWidget(amountField_, 1);
    inputs->addWidget(rateField_, 1);
    // The divider is 40 high like the fields and the menu, so it fills the row from top to bottom.
    inputs->addWidget(orderDiscountDeskDivider(true));
    menuSlot_ = new QHBoxLayout;
    menuSlot_->setContentsMargins(0, 0, 0, 0);
    inputs->addLayout(menuSlot_);
    input->setFixedWidth(240);
    row->addWidget(input);
    column->addLayout(row);

    // The message is built once and only shown or hidden later, because the limit is the order
    // amount and the parameter does not change while the dialog is open.
    exceeded_ = new QWidget;
    auto* message = core_module::rowLayout(exceeded_, {}, 0);
    message->addStretch(1);
    const auto style = R::style().bodySmall.withColor(R::color().text2);
    // The message is split into three views so that the amount alone can be red; exceededText()
    // joins them again without a separator.
    message->addWidget(
        new TextView(s.exceeded_maximum_discount_amount() + QStringLiteral("("), style, exceeded_));
    // Rounding is turned off here, unlike in the amount to pay below, so the limit is shown as it
    // was passed in.
    exceededAmount_ = new TextView(
        core_module::formatCurrency(std::string_view(state_.parameter().orderAmount), {.round = false}),
        R::style().bodySmall.withColor(R::color().red), exceeded_);
    message->addWidget(exceededAmount_);
    message->addWidget(new TextView(QStringLiteral(")"), style, exceeded_));
    column->addWidget(exceeded_);
    return holder;
}

QWidget* SetOrderDiscountDeskLayout::totalsRows() {
    const auto s = pos_module::PosTexts::current();
    totals_ = new QWidget;
    auto* column = core_module::columnLayout(totals_, {}, 12);
    const auto label = R::style().bodyMedium.withColor(R::color().text2);
    const auto value = R::style().bodyMedium.bold();
    column->addWidget(
        settlementLine(withColon(s.total_qty()), state_.parameter().totalQuantity.toString(), label, value));
    column->addWidget(settlementLine(
        withColon(s.amount_to_pay()),
        core_module::formatCurrency(std::string_view(state_.parameter().orderAmount)), label, value));
    // The value starts empty and is filled by render(), so this line needs a view that can be
    // reached later, while the two lines above stay fixed.
    auto* after = settlementLine(withColon(s.after_discount_amount()), QString(), label,
                                 value.withColor(R::color().formTipYellow));
    // The value is found as the last TextView under the line. If settlementLine() placed another
    // text after the value, render() would write into the wrong view.
    afterDiscount_ = after->findChildren<TextView*>().last();
    column->addWidget(after);
    return totals_;
}

// Replaces the pad only when Confirm has to change between enabled and disabled, since that is set
// when the pad is created. Going from 90 to 95 with a limit of 100 keeps the pad; going on to 950
// swaps it.
void SetOrderDiscountDeskLayout::rebuildKeyPad() {
    if (keyPad_) {
        if (keyPadConfirmEnabled_ == !state_.isExceeded()) return;
        keyPad_->hide();
        keyPad_->deleteLater();  // a key of this pad may be the caller
    }
    // Set before the pad is built because the parameters below read it, and kept so the next call
    // can compare against it.
    keyPadConfirmEnabled_ = !state_.isExceeded();
    // Delete travels through pressKey() as an empty text, and Back closes without a value, unlike
    // Confirm, which passes the discount.
    keyPad_ =
        new core_module::NumberKeyPad({.onInput = [this](const QString& key) { pressKey(key); },
                                       .onQuickAmount = [this](const QString& key) { pressKey(key, true); },
                                       .onDelete = [this] { pressKey(QString()); },
                                       .onBack = [this] { closeThen(std::nullopt); },
                                       .onConfirm = [this] { confirm(); },
                                       .showQuickAmounts = true,
                                       .showActions = true,
                                       .confirmEnabled = keyPadConfirmEnabled_,
                                       .padding = QMargins(16, 16, 16, 16)});
    keyPadSlot_->addWidget(keyPad_);
}

// Applies one pad key to the field of the chosen type. Only the amount is bounded by the order
// amount here; the rate rules take no bound. A key that changes nothing ends the call before the
// field, the state or the screen is touched.
void SetOrderDiscountDeskLayout::pressKey(const QString& key, bool isAdd) {
    const bool isAmount = state_.discountType() == DiscountType::fixAmount;
    QLineEdit* field = isAmount ? amountField_ : rateField_;
    const auto next =
        isAmount ? applyDiscountAmountKey(field->text(), key, config_module::Config::symbol().decimalDigits,
                                          state_.parameter().orderAmount, isAdd)
                 : applyDiscountRateKey(field->text(), key, isAdd);
    if (!next) return;
    // setText does not emit textEdited, so the typing handlers stay out of this path and the state
    // has to be told separately below.
    field->setText(*next);
    field->setCursorPosition(int(field->text().size()));
    if (isAmount)
        state_.setAmountText(*next);
    else
        state_.setPercentText(*next);
    render();
}

void SetOrderDiscountDeskLayout::confirm() {
    // While the amount is above the limit the state answers nothing and the dialog stays open,
    // even if this is called without the pad.
    if (const auto data = state_.confirm()) closeThen(QVariant::fromValue(*data));
}

// The state must be up to date before this runs, because it only reads. The pad comes last, since
// replacing it may retire the one whose key is being handled.
void SetOrderDiscountDeskLayout::render() {
    input_.render();
    const auto& after = state_.afterDiscountAmount();
    // Before the first computation the state holds an empty text, which is shown as 0.
    afterDiscount_->setText(config_module::Config::symbol().currencySymbol +
                            core_module::MoneyFormatter::format(after.empty() ? std::string("0") : after));
    rebuildKeyPad();
}

QString SetOrderDiscountDeskLayout::exceededText() const {
    // isVisibleTo() asks whether the message would show if the dialog did, so the answer is also
    // right before the dialog is on screen.
    return exceeded_->isVisibleTo(this) ? visibleTexts(exceeded_).join(QString()) : QString();
}

QString SetOrderDiscountDeskLayout::afterDiscountText() const {
    return afterDiscount_->text();
}

QStringList SetOrderDiscountDeskLayout::totalsTexts() const {
    return visibleTexts(totals_);
}

}  // namespace pos_module
