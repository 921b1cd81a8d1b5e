/*
 * Lets the user set the amount of one refund payment line and declares the route to that page. The
 * route's arguments carry the payment lines and a callback into the page, which sums the other
 * lines, prefills the field with what they leave of the total and shows that total. Confirming
 * normalises the typed text, reports it through the callback and closes the page.
 */
#include "pos_module/src/screen/refund/amount_input/input_refund_amount_page.h"

#include "core_module/src/router/args_route_declaration.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/ui/payment_amount_page_parts.h"
#include "pos_module/src/ui/pop_or_navigate.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/helper/amount_compare.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace pos_module {

using core_module::R;
using core_module::TextView;

// The parameter and the callback are written as fixed texts, so no payment line or amount appears
// in the route's text.
QString InputRefundAmountRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"param", QStringLiteral("Instance of 'InputRefundAmountParam'")},
                                       {"onConfirm", QStringLiteral("Closure")}});
}

core_module::PageRouteInfo inputRefundAmountRoute(InputRefundAmountRouteArgs args) {
    return core_module::argsRoute(kInputRefundAmountRouteName, std::move(args));
}

core_module::RouteDeclaration inputRefundAmountRouteDeclaration() {
    // The arguments are const here, so the page gets its own copies and the route keeps its
    // values.
    return core_module::argsRouteDeclaration<InputRefundAmountRouteArgs>(
        kInputRefundAmountRouteName, [](const InputRefundAmountRouteArgs& args) -> QWidget* {
            return new InputRefundAmountPage(args.param, args.onConfirm);
        });
}

namespace {

// Adds up the lines whose method id differs from the tapped one. The tapped method's earlier
// amount must stay out, or reopening its page would count that amount against itself: with 30 on
// method 1 and 20 on method 2, tapping method 2 gives "30".
std::string inputRefundOtherPaid(const InputRefundAmountParam& param) {
    core_module::CalculatorCore sum("0", 9);
    for (const auto& [method, amount] : param.payments)
        if (method.id != param.payment.id) sum.add(amount);
    return sum.exactText();
}

QWidget* inputRefundCard(QWidget* child) {
    return new core_module::PavuCard(child, {.padding = QMargins(16, 16, 16, 16), .borderRadius = 8});
}

}  // namespace

// With a total of 100 and other lines of 30 and 20.5, the field starts at 49.5, subject to the
// rounding.
std::string InputRefundAmountPage::startingAmount(const InputRefundAmountParam& param) {
    const std::string other = inputRefundOtherPaid(param);
    // Other lines that already reach or exceed the total leave nothing, so the subtraction below
    // never yields a negative start.
    if (data_module::compareAmounts(other, param.totalAmount) >= 0) return "0";
    return core_module::roundDecimalText(
        core_module::CalculatorCore(param.totalAmount, 9).subtract(other).exactText());
}

std::string InputRefundAmountPage::confirmedAmount(const QString& text) {
    // exactText writes the number without trailing zeros: "12.50" → "12.5", "" → "0"
    std::string typed = text.trimmed().toStdString();
    // A lone "." becomes empty here and so ends up as "0".
    if (!typed.empty() && typed.back() == '.') typed.pop_back();  // "12." is 12
    return core_module::CalculatorCore(typed).exactText();
}

// The arguments are moved into the members first, so the body has to read param_ and not the
// emptied param.
InputRefundAmountPage::InputRefundAmountPage(InputRefundAmountParam param,
                                             InputRefundAmountRouteArgs::OnConfirm onConfirm, Options options,
                                             QWidget* parent)
    : QWidget(parent),
      param_(std::move(param)),
      onConfirm_(std::move(onConfirm)),
      options_(std::move(options)) {
    setObjectName(QStringLiteral("InputRefundAmountPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#InputRefundAmountPage { background: #F5F5F5; }"));
    // Computed once: the payment lines held by the page don't change while it is open.
    otherPaid_ = inputRefundOtherPaid(param_);
    const auto s = pos_module::PosTexts::current();

    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {16, 16, 16, 16}, 8);

    auto* amountBody = new QWidget;
    auto* amountColumn = core_module::columnLayout(amountBody, {}, 4);
    amount_ = addPaymentAmountEntry(amountColumn, param_.payment.name, QStringLiteral("inputRefundAmount"),
                                    config_module::Config::symbol().decimalDigits);
    amount_->setStyleSheet(QStringLiteral("QLineEdit { color: #F59A23; background: transparent; }"));
    column->addWidget(inputRefundCard(amountBody));

    auto* totalBody = new QWidget;
    auto* totalRow = new QHBoxLayout(totalBody);
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalRow->addWidget(new TextView(s.total_amount(), R::style().bodyMedium), 1);
    auto* total = new TextView(core_module::formatCurrency(std::string_view(param_.totalAmount)),
                               R::style().bodyMedium.bold());
    total->setObjectName(QStringLiteral("inputRefundTotalAmount"));
    totalRow->addWidget(total);
    column->addWidget(inputRefundCard(totalBody));
    column->addStretch(1);
    confirm_ =
        paymentAmountPageFrame(this, content, QStringLiteral("inputRefundAmountBar"), [this] { confirm(); });

    // The field starts from the same sum of other lines as otherPaid_, with the tapped line's
    // former amount left out. It is filled only after the entry has been built above.
    amount_->setText(QString::fromStdString(startingAmount(param_)));
}

// The amount is read and reported before the page is popped, since closing may end the page's
// life; nothing here touches a member after the pop. Without a callback the page just closes.
void InputRefundAmountPage::confirm() {
    // an amount above what is left is passed on: the payment page blocks its checkout then
    const std::string amount = confirmedAmount(amount_->text());
    if (onConfirm_) onConfirm_(param_.payment, amount);
    popOrNavigate(options_.pop);
}

}  // namespace pos_module
