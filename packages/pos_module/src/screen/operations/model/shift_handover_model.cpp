/*
 * Derives a shift's cash figures from decimal texts, merges new figures into a copy of a record,
 * puts a filter's amount range in order and renders the types as text. Expected cash, cash sales
 * and cash refunds share one pattern: a stored amount wins and is only rounded, otherwise the cash
 * entries of the payment summaries are added up. The variance builds on expected cash and so
 * follows whichever source that took. No method changes the object it is called on; results are
 * new texts or copies.
 */
#include "pos_module/src/screen/operations/model/shift_handover_model.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QStringList>

namespace pos_module {

namespace {

using core_module::CalculatorCore;

// Ignores case and surrounding blanks, so " Cash " counts while "cash card" does not. The figures
// computed from the summaries depend on this test to tell drawer money from other payments.
bool shiftModelIsCash(const std::string& method) {
    return QString::fromStdString(method).trimmed().toLower() == QLatin1String("cash");
}

// The sum of the cash-paid summaries of one order type, exactly.
CalculatorCore shiftModelCashOf(const std::vector<ShiftPaymentSummary>& summaries,
                                ShiftPaymentOrderType type) {
    // With no matching entry the sum stays zero. The calculator itself is returned rather than a
    // text, so the caller picks the exact value for further sums or the rounded one for a final
    // figure.
    CalculatorCore sum("0");
    for (const auto& summary : summaries)
        if (summary.orderType == type && shiftModelIsCash(summary.paymentMethod)) sum.add(summary.amount);
    return sum;
}

// An absent value prints as null, which keeps it apart from a present but empty text.
QString shiftModelOptText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("null");
}

QString shiftModelOptDate(const std::optional<QDateTime>& date) {
    return date ? date->toString(Qt::ISODateWithMs) : QStringLiteral("null");
}

}  // namespace

QString shiftStatusName(ShiftStatus status) {
    switch (status) {
        case ShiftStatus::notOpened:
            return QStringLiteral("notOpened");
        case ShiftStatus::opened:
            return QStringLiteral("opened");
        case ShiftStatus::closed:
            return QStringLiteral("closed");
    }
    // Reached only by a value outside the three enumerators. Without a default branch, compilers
    // can warn here when a status is added.
    return {};
}

QString shiftPaymentOrderTypeTitle(ShiftPaymentOrderType type) {
    const auto s = pos_module::PosTexts::current();
    return type == ShiftPaymentOrderType::retailOrder ? s.retail_order() : s.retail_refund_order();
}

QString ShiftPaymentSummary::toString() const {
    return QStringLiteral("ShiftPaymentSummary(orderType: ") +
           (orderType == ShiftPaymentOrderType::retailOrder ? QStringLiteral("retailOrder")
                                                            : QStringLiteral("retailRefundOrder")) +
           QStringLiteral(", paymentMethod: ") + QString::fromStdString(paymentMethod) +
           QStringLiteral(", amount: ") + QString::fromStdString(amount) + QLatin1Char(')');
}

// Without a stored amount this is opening cash plus cash sales minus cash refunds: 100 opening, 50
// sold and 10 refunded give 140. The fields cashSalesAmount and cashRefundAmount play no part, so
// setting them alone does not move this figure.
std::string ShiftHandoverRecord::expectedCash() const {
    if (expectedCashAmount) return core_module::roundDecimalText(*expectedCashAmount);
    CalculatorCore cash(openingCash);
    // The exact text is passed on so that rounding happens once, in raw() at the end, and not on
    // each partial sum.
    cash.add(shiftModelCashOf(paymentSummaries, ShiftPaymentOrderType::retailOrder).exactText());
    cash.subtract(shiftModelCashOf(paymentSummaries, ShiftPaymentOrderType::retailRefundOrder).exactText());
    return cash.raw();
}

// Positive when more cash was counted than expected, negative when some is short: 138 counted
// against 140 expected gives minus 2. The expected side arrives already rounded, so the variance
// agrees with the figure expectedCash() returns.
std::string ShiftHandoverRecord::cashVariance() const {
    return CalculatorCore(actualCash).subtract(expectedCash()).raw();
}

std::string ShiftHandoverRecord::netAmount() const {
    return CalculatorCore(orderAmount).subtract(refundAmount).raw();
}

// A stored amount hides the summaries completely; the two are never added together. cashRefund()
// works the same way for the refund entries.
std::string ShiftHandoverRecord::cashSales() const {
    if (cashSalesAmount) return core_module::roundDecimalText(*cashSalesAmount);
    return shiftModelCashOf(paymentSummaries, ShiftPaymentOrderType::retailOrder).raw();
}

std::string ShiftHandoverRecord::cashRefund() const {
    if (cashRefundAmount) return core_module::roundDecimalText(*cashRefundAmount);
    return shiftModelCashOf(paymentSummaries, ShiftPaymentOrderType::retailRefundOrder).raw();
}

// The summaries are replaced every time, so passing an empty list clears them, while an absent
// figure keeps the record's value. An optional amount can therefore be set or overwritten through
// here but not reset to none.
ShiftHandoverRecord ShiftHandoverRecord::copyWith(std::vector<ShiftPaymentSummary> summaries,
                                                  ShiftRecordFigures figures) const {
    auto copy = *this;
    if (figures.orderAmount) copy.orderAmount = *figures.orderAmount;
    if (figures.orderCount) copy.orderCount = *figures.orderCount;
    if (figures.cashSalesAmount) copy.cashSalesAmount = figures.cashSalesAmount;
    if (figures.expectedCashAmount) copy.expectedCashAmount = figures.expectedCashAmount;
    copy.paymentSummaries = std::move(summaries);
    return copy;
}

// Prints a selection of the fields; the cashier, the store and the refund figures, among others,
// are left out. Equality compares every field, so two unequal records can print the same text.
QString ShiftHandoverRecord::toString() const {
    QStringList summaries;
    for (const auto& summary : paymentSummaries) summaries << summary.toString();
    return QStringLiteral("ShiftHandoverRecord(id: ") + QString::fromStdString(id) +
           QStringLiteral(", shiftNo: ") + QString::fromStdString(shiftNo) + QStringLiteral(", status: ") +
           shiftStatusName(status) + QStringLiteral(", openedTime: ") +
           openedTime.toString(Qt::ISODateWithMs) + QStringLiteral(", handoverTime: ") +
           shiftModelOptDate(handoverTime) + QStringLiteral(", openingCash: ") +
           QString::fromStdString(openingCash) + QStringLiteral(", actualCash: ") +
           QString::fromStdString(actualCash) + QStringLiteral(", orderAmount: ") +
           QString::fromStdString(orderAmount) + QStringLiteral(", orderCount: ") +
           QString::number(orderCount) + QStringLiteral(", expectedCashAmount: ") +
           shiftModelOptText(expectedCashAmount) + QStringLiteral(", paymentSummaries: [") +
           summaries.join(QStringLiteral(", ")) + QStringLiteral("])");
}

ShiftHandoverFilter ShiftHandoverFilter::normalized() const {
    const auto blank = [](const std::optional<std::string>& text) {
        return !text || QString::fromStdString(*text).trimmed().isEmpty();
    };
    // A range with one open end has no order to correct, and a text of blanks counts as open, so
    // the filter goes back unchanged.
    if (blank(amountMin) || blank(amountMax)) return *this;
    const auto min =
        core_module::parseDecimalOrZero(QString::fromStdString(*amountMin).trimmed().toStdString());
    const auto max =
        core_module::parseDecimalOrZero(QString::fromStdString(*amountMax).trimmed().toStdString());
    // Compared as numbers because text order misleads: "9" sorts after "10". A minimum of 50 with
    // a maximum of 20 becomes 20 to 50, and equal amounts stay as they are.
    if (core_module::compare(min, max) <= 0) return *this;
    auto swapped = *this;
    // The original texts change places, not the parsed numbers, so the user's spelling and any
    // surrounding blanks survive.
    std::swap(swapped.amountMin, swapped.amountMax);
    return swapped;
}

QString ShiftHandoverFilter::toString() const {
    return QStringLiteral("ShiftHandoverFilter(keyword: ") + shiftModelOptText(keyword) +
           QStringLiteral(", cashierName: ") + shiftModelOptText(cashierName) +
           QStringLiteral(", openStartTime: ") + shiftModelOptDate(openStartTime) +
           QStringLiteral(", openEndTime: ") + shiftModelOptDate(openEndTime) +
           QStringLiteral(", handoverStartTime: ") + shiftModelOptDate(handoverStartTime) +
           QStringLiteral(", handoverEndTime: ") + shiftModelOptDate(handoverEndTime) +
           QStringLiteral(", amountMin: ") + shiftModelOptText(amountMin) + QStringLiteral(", amountMax: ") +
           shiftModelOptText(amountMax) + QLatin1Char(')');
}

}  // namespace pos_module
