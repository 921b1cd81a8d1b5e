#pragma once

#include "core_base/src/helper/decimal.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace core_module {

// Chained exact decimal arithmetic for money. The scale (default: the currency's decimal places)
// is used only when the result is rounded or formatted, never in the arithmetic:
//   CalculatorCore(base, 9).multiply(rate).divide("100").raw()
class CalculatorCore {
public:
    explicit CalculatorCore(std::optional<std::string_view> text = std::nullopt,
                            std::optional<int> scale = std::nullopt);
    int scale() const { return scale_; }
    // The text this calculator was made from (for operator results: the exact result).
    const std::string& value() const;

    // In place; an unreadable operand counts as 0; divide by 0 makes the held number 0.
    CalculatorCore& add(std::optional<std::string_view> text);
    CalculatorCore& subtract(std::optional<std::string_view> text);
    CalculatorCore& multiply(std::optional<std::string_view> text);
    CalculatorCore& divide(std::optional<std::string_view> text);

    // New calculators with the scale of the left operand; "/" by 0 gives 0 at the default scale.
    CalculatorCore operator+(const CalculatorCore& other) const;
    CalculatorCore operator-(const CalculatorCore& other) const;
    CalculatorCore operator*(const CalculatorCore& other) const;
    CalculatorCore operator/(const CalculatorCore& other) const;

    bool operator>(const CalculatorCore& other) const;
    bool operator<=(const CalculatorCore& other) const;

    // Rounded to scale places, halves away from zero: the text callers store, send and compare.
    std::string raw() const;
    // The held number exactly.
    std::string exactText() const;

    // Money texts of the exact number with the calculator's scale as decimal places.
    QString moneyText() const;
    QString currencyText() const;

private:
    CalculatorCore(Decimal number, int scale);

    int scale_;
    Decimal number_;  // held in place: a cart makes thousands of short-lived calculators
    mutable std::optional<std::string> value_;
};

// parseDecimalOrZero of the text rounded to decimalDigits places (default: the currency's).
std::string roundDecimalText(std::optional<std::string_view> text,
                             std::optional<int> decimalDigits = std::nullopt);

}  // namespace core_module
