/*
 * Lets the user put one discount on a whole order and hands the choice back through `finished`.
 * The state object holds the accepted texts and the discount type, and the widgets only mirror it.
 * An edit is checked first, then either stored in the state or undone in the field, and ends in
 * refresh(), which derives visibility, the limit message, the discounted total and the Confirm
 * button from the state. The route declaration at the end lets the router build the page from its
 * arguments.
 */
#include "pos_module/src/screen/cashier/discount/set_order_discount_page.h"

#include "config_module/src/config.h"
#include "core_module/src/helper/money_formatter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

SetOrderDiscountPage::SetOrderDiscountPage(OrderDiscountParameter parameter, QWidget* parent)
    : QWidget(parent), state_(std::move(parameter)) {
    amountField_ = new QLineEdit(this);
    amountField_->setAccessibleName(tr("Amount"));
    amountField_->setPlaceholderText(tr("Amount"));
    rateField_ = new QLineEdit(this);
    rateField_->setAccessibleName(tr("Discount Rate"));
    rateField_->setPlaceholderText(tr("Discount Rate"));
    typeMenu_ = new QComboBox(this);
    typeMenu_->setAccessibleName(tr("Discount"));
    typeMenu_->addItem(QStringLiteral("%"));
    typeMenu_->addItem(config_module::Config::symbol().currencySymbol);
    exceededLabel_ = new QLabel(this);
    afterDiscountLabel_ = new QLabel(this);
    confirmButton_ = new QPushButton(tr("Confirm"), this);
    backButton_ = new QPushButton(tr("Back"), this);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Discount") + QStringLiteral(":"), this));
    row->addWidget(amountField_);
    row->addWidget(rateField_);
    row->addWidget(typeMenu_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(backButton_);
    buttons->addWidget(confirmButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(exceededLabel_);
    layout->addWidget(afterDiscountLabel_);
    layout->addLayout(buttons);

    // The widgets are filled from the state before any signal is connected, so a parameter that
    // already carries a discount opens with its own values.
    amountField_->setText(state_.amountText());
    rateField_->setText(state_.percentText());
    // Index 0 stands for the rate and index 1 for the amount, here and in the activated handler
    // below, so the two addItem calls must keep their order.
    typeMenu_->setCurrentIndex(state_.discountType() == DiscountType::percent ? 0 : 1);
    // textEdited fires for typing but not for setText, so putting the old text back does not call
    // this handler again.
    connect(amountField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // typing outside the rules keeps the previous text
        if (!acceptsDiscountAmountInput(text, config_module::Config::symbol().decimalDigits, true))
            amountField_->setText(state_.amountText());
        else
            state_.setAmountText(text);
        refresh();
    });
    connect(rateField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!acceptsDiscountRateInput(text))
            rateField_->setText(state_.percentText());
        else
            state_.setPercentText(text);
        refresh();
    });
    // activated fires only when the user picks an entry. Both fields are reloaded so that they
    // show the texts the state holds after the switch.
    connect(typeMenu_, &QComboBox::activated, this, [this](int index) {
        state_.setDiscountType(index == 0 ? DiscountType::percent : DiscountType::fixAmount);
        amountField_->setText(state_.amountText());
        rateField_->setText(state_.percentText());
        refresh();
    });
    // When confirm() yields nothing the page stays open, because an empty `finished` already means
    // Back.
    connect(confirmButton_, &QPushButton::clicked, this, [this] {
        if (const auto result = state_.confirm()) Q_EMIT finished(result);
    });
    connect(backButton_, &QPushButton::clicked, this, [this] { Q_EMIT finished(std::nullopt); });
    refresh();
}

// Must run after every change of the state, and needs all the widgets to exist, which is why the
// constructor calls it last.
void SetOrderDiscountPage::refresh() {
    const bool isPercent = state_.discountType() == DiscountType::percent;
    amountField_->setVisible(!isPercent);
    rateField_->setVisible(isPercent);
    exceededLabel_->setVisible(state_.isExceeded());
    if (state_.isExceeded()) {
        exceededLabel_->setText(
            tr("Exceeded maximum discount amount") + QStringLiteral("(") +
            core_module::formatCurrency(state_.parameter().orderAmount, {.round = false}) +
            QStringLiteral(")"));
    }
    const auto& after = state_.afterDiscountAmount();
    // An empty amount is shown as 0 instead of being passed to the formatter.
    afterDiscountLabel_->setText(
        config_module::Config::symbol().currencySymbol +
        core_module::MoneyFormatter::format(after.empty() ? std::string("0") : after));
    confirmButton_->setEnabled(!state_.isExceeded());
}

// A missing key prints as null, and the parameter appears as fixed text without its values.
QString SetOrderDiscountRouteArgs::toString() const {
    return QStringLiteral(
               "SetOrderDiscountRouteArgs{key: %1, parameter: Instance of 'OrderDiscountParameter'}")
        .arg(key ? *key : QStringLiteral("null"));
}

core_module::RouteDeclaration setOrderDiscountRouteDeclaration() {
    core_module::RouteDeclaration route;
    route.name = QStringLiteral("SetOrderDiscountRoute");
    // The page is created without a parent, so the caller of the builder has to take it over.
    route.builder = [](const core_module::PageRouteInfo& info) -> QWidget* {
        const auto args = core_module::routeArgs<SetOrderDiscountRouteArgs>(info, false);
        return new SetOrderDiscountPage(args->parameter);
    };
    return route;
}

}  // namespace pos_module
