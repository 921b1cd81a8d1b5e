/*
 * Does amount arithmetic on an exact Decimal kept behind a pointer, together with the number of
 * places used for output. Texts are parsed on the way in, with unreadable ones counting as 0, and
 * the operations work on the unrounded number. Rounding to scale_ waits until raw() or a formatter
 * makes text, so chained operations gather no rounding error.
 */
#include "core_module/src/helper/calculator_core.h"

#include "config_module/src/config.h"
#include "core_module/src/helper/decimal.h"
#include "core_module/src/helper/money_formatter.h"

namespace core_module {

struct CalculatorCore::Number {
    Decimal q;
};

namespace {
// value_or evaluates its argument first, so the configured symbol is read even when a caller
// passes a scale.
int defaultScale() { return config_module::Config::symbol().decimalDigits; }
}  // namespace

// value_ keeps the text as it was given: for "1.50" value() returns "1.50" while exactText()
// returns "1.5".
CalculatorCore::CalculatorCore(std::optional<std::string_view> text, std::optional<int> scale)
    : scale_(scale.value_or(defaultScale())),
      number_(std::make_unique<Number>(Number{parseDecimalOrZero(text)})),
      value_(text ? std::string(*text) : std::string()) {}

// Used for operator results. value_ stays empty here, and value() makes the text on its first
// call.
CalculatorCore::CalculatorCore(std::unique_ptr<Number> number, int scale) : scale_(scale), number_(std::move(number)) {}

CalculatorCore::CalculatorCore(const CalculatorCore& other)
    : scale_(other.scale_), number_(std::make_unique<Number>(*other.number_)), value_(other.value_) {}

CalculatorCore& CalculatorCore::operator=(const CalculatorCore& other) {
    if (this != &other) {
        scale_ = other.scale_;
        number_ = std::make_unique<Number>(*other.number_);
        value_ = other.value_;
    }
    return *this;
}

// Defaulted here, where Number is complete, because unique_ptr needs the full type to delete it. A
// moved-from object holds no Number, so it may be assigned to or destroyed but not calculated
// with.
CalculatorCore::CalculatorCore(CalculatorCore&&) noexcept = default;
CalculatorCore& CalculatorCore::operator=(CalculatorCore&&) noexcept = default;
CalculatorCore::~CalculatorCore() = default;

const std::string& CalculatorCore::value() const {
    if (!value_) value_ = decimalText(number_->q);
    return *value_;
}

CalculatorCore& CalculatorCore::add(std::optional<std::string_view> text) {
    number_->q = number_->q + parseDecimalOrZero(text);
    return *this;
}

CalculatorCore& CalculatorCore::subtract(std::optional<std::string_view> text) {
    number_->q = number_->q - parseDecimalOrZero(text);
    return *this;
}

CalculatorCore& CalculatorCore::multiply(std::optional<std::string_view> text) {
    number_->q = number_->q * parseDecimalOrZero(text);
    return *this;
}

CalculatorCore& CalculatorCore::divide(std::optional<std::string_view> text) {
    number_->q = divideDecimal(number_->q, parseDecimalOrZero(text));
    return *this;
}

// The binary operators leave both operands alone, and the result takes the scale of the left one.
CalculatorCore CalculatorCore::operator+(const CalculatorCore& other) const {
    return CalculatorCore(std::make_unique<Number>(Number{number_->q + other.number_->q}), scale_);
}

CalculatorCore CalculatorCore::operator-(const CalculatorCore& other) const {
    return CalculatorCore(std::make_unique<Number>(Number{number_->q - other.number_->q}), scale_);
}

CalculatorCore CalculatorCore::operator*(const CalculatorCore& other) const {
    return CalculatorCore(std::make_unique<Number>(Number{number_->q * other.number_->q}), scale_);
}

CalculatorCore CalculatorCore::operator/(const CalculatorCore& other) const {
    if (isZero(other.number_->q)) return CalculatorCore("0");
    return CalculatorCore(std::make_unique<Number>(Number{divideDecimal(number_->q, other.number_->q)}), scale_);
}

bool CalculatorCore::operator>(const CalculatorCore& other) const { return compare(number_->q, other.number_->q) > 0; }
bool CalculatorCore::operator<=(const CalculatorCore& other) const { return compare(number_->q, other.number_->q) <= 0; }

// With scale 2, 1.005 gives "1.01" here and "1.005" from exactText().
std::string CalculatorCore::raw() const { return roundedDecimalText(number_->q, scale_); }
std::string CalculatorCore::exactText() const { return decimalText(number_->q); }

QString CalculatorCore::moneyText() const {
    return MoneyFormatter::format(exactText(), {.decimalDigits = scale_});
}

QString CalculatorCore::currencyText() const { return formatCurrency(exactText(), {.decimalDigits = scale_}); }

// Trailing zeros are dropped, not padded: at 2 digits "2.345" gives "2.35" and "2.50" gives "2.5".
std::string roundDecimalText(std::optional<std::string_view> text, std::optional<int> decimalDigits) {
    return roundedDecimalText(parseDecimalOrZero(text), decimalDigits.value_or(defaultScale()));
}

}  // namespace core_module
