#include "core_base/src/helper/calculator_core.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/money_formatter.h"

namespace core_module {

namespace {
int defaultScale() {
    return config_module::Config::symbol().decimalDigits;
}
}  // namespace

CalculatorCore::CalculatorCore(std::optional<std::string_view> text, std::optional<int> scale)
    : scale_(scale ? *scale : defaultScale()),  // value_or would read the configuration every time
      number_(parseDecimalOrZero(text)),
      value_(text ? std::string(*text) : std::string()) {}

CalculatorCore::CalculatorCore(Decimal number, int scale) : scale_(scale), number_(std::move(number)) {}

const std::string& CalculatorCore::value() const {
    if (!value_) value_ = decimalText(number_);
    return *value_;
}

CalculatorCore& CalculatorCore::add(std::optional<std::string_view> text) {
    number_ = number_ + parseDecimalOrZero(text);
    return *this;
}

CalculatorCore& CalculatorCore::subtract(std::optional<std::string_view> text) {
    number_ = number_ - parseDecimalOrZero(text);
    return *this;
}

CalculatorCore& CalculatorCore::multiply(std::optional<std::string_view> text) {
    number_ = number_ * parseDecimalOrZero(text);
    return *this;
}

CalculatorCore& CalculatorCore::divide(std::optional<std::string_view> text) {
    number_ = divideDecimal(number_, parseDecimalOrZero(text));
    return *this;
}

CalculatorCore CalculatorCore::operator+(const CalculatorCore& other) const {
    return CalculatorCore(number_ + other.number_, scale_);
}

CalculatorCore CalculatorCore::operator-(const CalculatorCore& other) const {
    return CalculatorCore(number_ - other.number_, scale_);
}

CalculatorCore CalculatorCore::operator*(const CalculatorCore& other) const {
    return CalculatorCore(number_ * other.number_, scale_);
}

CalculatorCore CalculatorCore::operator/(const CalculatorCore& other) const {
    if (isZero(other.number_)) return CalculatorCore("0");
    return CalculatorCore(divideDecimal(number_, other.number_), scale_);
}

bool CalculatorCore::operator>(const CalculatorCore& other) const {
    return compare(number_, other.number_) > 0;
}
bool CalculatorCore::operator<=(const CalculatorCore& other) const {
    return compare(number_, other.number_) <= 0;
}

std::string CalculatorCore::raw() const {
    return roundedDecimalText(number_, scale_);
}
std::string CalculatorCore::exactText() const {
    return decimalText(number_);
}

QString CalculatorCore::moneyText() const {
    return MoneyFormatter::format(exactText(), {.decimalDigits = scale_});
}

QString CalculatorCore::currencyText() const {
    return formatCurrency(exactText(), {.decimalDigits = scale_});
}

std::string roundDecimalText(std::optional<std::string_view> text, std::optional<int> decimalDigits) {
    return roundedDecimalText(parseDecimalOrZero(text), decimalDigits.value_or(defaultScale()));
}

}  // namespace core_module
