/*
 * Builds the mobile discount page, where the discount is typed straight into the fields. An edit
 * or a type choice passes through input_ to the state and comes back as render(), which refreshes
 * the fields, the amount after the discount and the Confirm button. Confirm asks the state for the
 * result and pops the page with it, and does nothing while the amount is above the limit.
 */
#include "pos_module/src/screen/settlement/discount/set_order_discount_mobile_layout.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/settlement/discount/set_order_discount_desk_layout.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

using core_module::R;
using core_module::TextView;

// The cards come first because discountCard() creates the widgets attach() takes and valueCard()
// fills in afterDiscount_; render() uses all of these and also needs confirmSlot_ for the button.
SetOrderDiscountMobileLayout::SetOrderDiscountMobileLayout(OrderDiscountParameter parameter, QWidget* parent)
    : BasePageState(parent), state_(std::move(parameter)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("SetOrderDiscountMobileLayout"));
    auto* column = core_module::columnLayout(this, {}, 8);
    column->addWidget(new core_module::PavuAppBar({.title = s.order_discount()}));
    column->addWidget(discountCard());
    column->addWidget(valueCard(s.amount_to_pay(),
                                core_module::formatCurrency(std::string_view(state_.parameter().orderAmount)),
                                nullptr));
    // Passing the address of afterDiscount_ makes the card hand back its value view, which
    // render() fills; the card above is fixed and passes null.
    column->addWidget(valueCard(s.after_discount_amount(), QString(), &afterDiscount_));
    column->addStretch(1);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("orderDiscountBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#orderDiscountBottomBar { background: white; }"));
    confirmSlot_ = new QHBoxLayout(bar);
    confirmSlot_->setContentsMargins(16, 12, 16, 12);
    column->addWidget(bar);

    input_.attach(this, amountField_, rateField_, menuSlot_, exceeded_);
    initState();
    render();
}

// Holds the type menu, both fields and the limit message. The menu's slot stays empty until the
// first render, and both fields sit side by side in the row although only one of them is shown.
QWidget* SetOrderDiscountMobileLayout::discountCard() {
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    column->addWidget(new TextView(s.discount(), R::style().bodyMedium, content));
    auto* input = new QWidget;
    input->setObjectName(QStringLiteral("orderDiscountMobileInput"));
    input->setAttribute(Qt::WA_StyledBackground);
    input->setStyleSheet(
        QStringLiteral("#orderDiscountMobileInput { border: 1px solid %1; border-radius: 10px; }")
            .arg(R::color().grey100.name()));
    auto* row = core_module::rowLayout(input, {0, 0, 8, 0}, 0);
    menuSlot_ = new QHBoxLayout;
    menuSlot_->setContentsMargins(0, 0, 0, 0);
    row->addLayout(menuSlot_);
    auto* divider = new QFrame;
    divider->setFixedSize(1, 36);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(R::color().grey100.name()));
    row->addWidget(divider);
    amountField_ = new core_module::PrimaryTextField({.showBorder = false, .hintText = s.amount_t()});
    // The hints only steer the input method, such as the on-screen keyboard; whether a text is
    // accepted is decided by typeAmount() and typeRate() in the state.
    amountField_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    amountField_->setAccessibleName(s.amount_t());
    rateField_ = new core_module::PrimaryTextField({.showBorder = false, .hintText = s.discount_rate()});
    rateField_->setInputMethodHints(Qt::ImhDigitsOnly);
    rateField_->setAccessibleName(s.discount_rate());
    // The height of 36 matches the divider and the menuHeight given to input_, so the parts of the
    // row line up.
    for (auto* field : {amountField_, rateField_}) {
        field->setFixedHeight(36);
        row->addWidget(field, 1);
    }
    column->addWidget(input);
    // The whole message is one red view here, with the limit formatted without rounding. It is
    // built once, as the order amount does not change while the page is open.
    exceeded_ = new TextView(
        s.exceeded_maximum_discount_amount() + QStringLiteral("(") +
            core_module::formatCurrency(std::string_view(state_.parameter().orderAmount), {.round = false}) +
            QStringLiteral(")"),
        R::style().bodySmall.withColor(R::color().red), content);
    // exceeded_ is held as a QWidget because input_ only shows or hides it, so the alignment needs
    // the cast. It is valid because the object was created as a TextView just above.
    static_cast<TextView*>(exceeded_)->setAlignment(Qt::AlignRight);
    column->addWidget(exceeded_);
    return new core_module::PavuCard(content, {.padding = QMargins(16, 12, 16, 12)});
}

// valueView does two things: when it is not null the value is drawn in the highlight colour, and
// the created view is stored through it. With null the value keeps the normal text colour and
// cannot be updated later.
QWidget* SetOrderDiscountMobileLayout::valueCard(const QString& label, const QString& value,
                                                 core_module::TextView** valueView) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new TextView(label, R::style().bodyMedium, content), 1);
    auto* shown = new TextView(value,
                               valueView ? R::style().bodyMedium.bold().withColor(R::color().formTipYellow)
                                         : R::style().bodyMedium.bold(),
                               content);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(shown);
    if (valueView) *valueView = shown;
    return new core_module::PavuCard(content, {.padding = QMargins(16, 12, 16, 12)});
}

// Replaces the button only when its colour has to change. confirmGrey_ starts empty, and an empty
// optional equals neither true nor false, so the first call gets past the comparison and builds
// the button.
void SetOrderDiscountMobileLayout::rebuildConfirm() {
    const bool grey = state_.isExceeded();
    if (confirmGrey_ == grey) return;
    confirmGrey_ = grey;
    if (confirm_) {
        confirm_->hide();
        // Deletion waits for the event loop, so a handler of the old button that is still running
        // does not lose its object.
        confirm_->deleteLater();
    }
    // The grey button keeps its tap handler; a tap then reaches confirm(), which returns early
    // because the state gives no data.
    core_module::PrimaryButton::Params params{.onTap = [this] { confirm(); }, .height = 44};
    if (grey) params.color = R::color().moduleGray;
    confirm_ =
        core_module::PrimaryButton::full(pos_module::PosTexts::current().confirm_t(), std::move(params));
    confirm_->setAccessibleName(pos_module::PosTexts::current().confirm_t());
    confirmSlot_->addWidget(confirm_);
}

void SetOrderDiscountMobileLayout::confirm() {
    const auto data = state_.confirm();
    if (!data) return;
    // The registered navigator is preferred; without one the page is popped through the RouteHost,
    // found from this widget. Both carry the same OrderDiscountData.
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(QVariant::fromValue(*data));
    else
        core_module::RouteHost::pop(this, QVariant::fromValue(*data));
}

// Runs at the end of the constructor and after each change reported by input_. It only reads the
// state, so the state must have been updated before.
void SetOrderDiscountMobileLayout::render() {
    input_.render();
    const auto& after = state_.afterDiscountAmount();
    // Logging is optional: nothing is written before the first computation or when no logger is
    // registered.
    if (!after.empty())
        if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
            logger->debug(QStringLiteral("amount:") + QString::fromStdString(after));
    // The empty text held before the first computation is shown as 0.
    afterDiscount_->setText(
        core_module::formatCurrency(std::string_view(after.empty() ? std::string("0") : after)));
    rebuildConfirm();
}

QLineEdit* SetOrderDiscountMobileLayout::amountField() const {
    return amountField_;
}

QLineEdit* SetOrderDiscountMobileLayout::rateField() const {
    return rateField_;
}

bool SetOrderDiscountMobileLayout::exceededShown() const {
    // Asks about visibility relative to this page, so the answer does not depend on the page
    // itself being on screen.
    return exceeded_->isVisibleTo(this);
}

QString SetOrderDiscountMobileLayout::afterDiscountText() const {
    return afterDiscount_->text();
}

}  // namespace pos_module
