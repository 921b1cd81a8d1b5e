/*
 * Works out an order discount entered as an amount or as a percentage. OrderDiscountState holds
 * one text for each and recomputes the discounted total whenever a text or the type changes; a
 * percentage is first turned into an amount, so both share one calculation. Pad keys pass through
 * the apply functions, which return the new text or none, and typed text through the accept
 * functions. confirm() hands out the result unless the amount exceeds the order.
 */
#include "pos_module/src/screen/settlement/discount/order_discount.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/settlement/discount/order_utils.h"

#include <QRegularExpression>

#include <utility>

namespace pos_module {
namespace {

constexpr int kOrderDiscountScale = 9;

std::optional<QString> orderDiscountDeleteLast(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text.left(text.size() - 1);
}

// A lone "0" is replaced instead of extended: "0" then "5" gives "5", while "0" then "." gives
// "0.".
QString orderDiscountAppend(const QString& text, const QString& key) {
    if (text == QStringLiteral("0")) return key == QStringLiteral(".") ? QStringLiteral("0.") : key;
    return text + key;
}

// Adds the key as a number instead of appending it: "20" and "50" give "70".
QString orderDiscountSum(const QString& text, const QString& key) {
    return QString::fromStdString(addDecimalTexts(text.toStdString(), key.toStdString()));
}

bool orderDiscountAbove(const QString& text, const std::string& bound) {
    return core_module::CalculatorCore(text.toStdString(), kOrderDiscountScale) >
           core_module::CalculatorCore(bound, kOrderDiscountScale);
}

}  // namespace

OrderDiscountState::OrderDiscountState(OrderDiscountParameter parameter)
    : parameter_(std::move(parameter)), discountType_(parameter_.discountType) {
    // An empty opening text changes nothing, so nothing is computed until the first edit.
    if (discountType_ == DiscountType::fixAmount)
        setAmountText(QString::fromStdString(parameter_.discountAmount));
    else
        setPercentText(QString::fromStdString(parameter_.discountRate.value_or(std::string())));
}

void OrderDiscountState::setAmountText(const QString& text) {
    // An unchanged text skips the calculation, so setting the same text twice costs nothing.
    if (text == amountText_) return;
    amountText_ = text;
    amountDidChange();
}

void OrderDiscountState::setPercentText(const QString& text) {
    if (text == percentText_) return;
    percentText_ = text;
    percentDidChange();
}

// Clears the text of the type being left and recomputes from the other. The field is cleared
// directly, not through its setter, which would run a calculation for the wrong type.
void OrderDiscountState::setDiscountType(DiscountType type) {
    discountType_ = type;
    if (type == DiscountType::fixAmount) {
        percentText_.clear();
        amountDidChange();
    } else {
        amountText_.clear();
        percentDidChange();
    }
}

// An order of 200 at 15 percent gives 15 / 100 = 0.15, then 200 * 0.15 = 30. An empty percentage
// falls back to the opening rate, or to 0 if there was none.
std::string OrderDiscountState::percentToAmount() const {
    const std::string percent = percentText_.trimmed().isEmpty() ? parameter_.discountRate.value_or("0")
                                                                 : percentText_.trimmed().toStdString();
    const auto rate = core_module::CalculatorCore(percent, kOrderDiscountScale).divide("100").exactText();
    return core_module::CalculatorCore(parameter_.orderAmount, kOrderDiscountScale).multiply(rate).raw();
}

void OrderDiscountState::percentDidChange() {
    amountDidChange(percentToAmount());
}

// Takes the given discount, or the typed amount when none is passed.
void OrderDiscountState::amountDidChange(std::optional<std::string> discountText) {
    const std::string text = discountText.value_or(amountText_.trimmed().toStdString());
    const auto item = OrderUtils::calculateOrderDiscount(parameter_.isExempt, parameter_.skuItems, text);
    // Tests the typed amount, not a converted percentage; rates are held to 100 by
    // applyDiscountRateKey() and acceptsDiscountRateInput().
    isExceeded_ = isDiscountExceeded(amountText_, parameter_.orderAmount);
    // A discount larger than the order shows a total of 0, never a negative one.
    afterDiscountAmount_ =
        data_module::isNegativeAmount(item.afterDiscountAmount) ? std::string("0") : item.afterDiscountAmount;
}

std::optional<OrderDiscountData> OrderDiscountState::confirm() const {
    if (isExceeded_) return std::nullopt;
    const std::string amount =
        discountType_ == DiscountType::fixAmount ? amountText_.trimmed().toStdString() : percentToAmount();
    return OrderDiscountData{amount, percentText_.trimmed().toStdString(), discountType_};
}

// The comparison is strict: a discount of 100 on a total of 100 is still accepted.
bool isDiscountExceeded(const QString& amountText, const std::string& preTaxTotal) {
    return orderDiscountAbove(amountText.trimmed(), preTaxTotal);
}

std::optional<QString> applyDiscountAmountKey(const QString& text, const QString& key, int decimalDigits,
                                              const std::string& bound, bool isAdd) {
    if (key.isEmpty()) return orderDiscountDeleteLast(text);
    // Without decimals, up to 9 digits are taken; with them, up to 10 digits before the point. The
    // decimals may be missing after the point, so "12." passes while the cashier is still typing.
    const QRegularExpression pattern(
        decimalDigits < 1 ? QStringLiteral(R"(^(?!0\d)(0|[1-9]\d{0,8})$)")
                          : formatWithArgs(QStringLiteral(R"(^(?!0\d)(0|[1-9]\d{0,%s})(\.\d{0,%s})?$)"),
                                           {QStringLiteral("9"), QString::number(decimalDigits)}));
    const QString candidate = isAdd ? orderDiscountSum(text, key) : orderDiscountAppend(text, key);
    if (!pattern.match(candidate).hasMatch()) return std::nullopt;
    // The cap comes after the pattern: with a bound of 50, "6" then "0" makes 60 and returns "50".
    // With two decimals, "12.34" then "5" has already been refused.
    return orderDiscountAbove(candidate, bound) ? QString::fromStdString(bound) : candidate;
}

std::optional<QString> applyDiscountRateKey(const QString& text, const QString& key, bool isAdd) {
    if (key.isEmpty()) return orderDiscountDeleteLast(text);
    QString candidate;
    if (isAdd) {
        candidate = orderDiscountSum(text, key);
    } else {
        // Appended rates are whole numbers, so the point is refused.
        if (key == QStringLiteral(".")) return std::nullopt;
        candidate = text == QStringLiteral("0") ? key : text + key;
    }
    // "15" then "0" makes 150 and returns "100".
    return orderDiscountAbove(candidate, "100") ? QStringLiteral("100") : candidate;
}

// Returns the text that stands afterwards, the new one if accepted and the former one if not, so
// the caller can restore its field from it.
QString OrderDiscountState::typeAmount(const QString& text, int decimalDigits, bool isDesk) {
    if (acceptsDiscountAmountInput(text, decimalDigits, isDesk)) setAmountText(text);
    return amountText();
}

QString OrderDiscountState::typeRate(const QString& text) {
    if (acceptsDiscountRateInput(text)) setPercentText(text);
    return percentText();
}

bool acceptsDiscountAmountInput(const QString& text, int decimalDigits, bool isDesk) {
    // The desk limit counts the point too: "1234567.89" has 10 characters and is refused here,
    // although the pattern below would take it.
    if (isDesk && text.size() > 9) return false;
    const QRegularExpression pattern(decimalDigits < 1
                                         ? QStringLiteral(R"(^\d{0,9}$)")
                                         : formatWithArgs(QStringLiteral(R"(^(\d{0,9})(\.\d{0,%s})?$)"),
                                                          {QString::number(decimalDigits)}));
    return pattern.match(text).hasMatch();
}

bool acceptsDiscountRateInput(const QString& text) {
    // Lets the field be emptied; the pattern below needs at least one digit.
    if (text.isEmpty()) return true;
    static const QRegularExpression digits(QStringLiteral(R"(^\d{1,3}$)"));
    return digits.match(text).hasMatch() && text.toInt() <= 100;
}

}  // namespace pos_module
