#pragma once

// Exact decimal numbers on GMP rationals. Heavy header: include it only where the numbers
// themselves are needed; CalculatorCore keeps them out of its interface.

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

namespace core_module {

// The exact value of a decimal text: optional sign, digits, optional fraction, optional exponent
// (1e3, -.5). No text, an empty text, "null" and anything else give 0.
mpq_class parseDecimalOrZero(std::optional<std::string_view> text);

// Plain decimal text: no exponent, no separators, trailing zeros removed (1.5, 12, -3).
std::string decimalText(const mpq_class& number);

// Rounded to `places` decimal places, halves away from zero, as decimal text.
std::string roundedDecimalText(const mpq_class& number, int places);

// Quotient kept exactly when it terminates, otherwise cut toward zero at 36 places; by 0 gives 0.
mpq_class divideDecimal(const mpq_class& dividend, const mpq_class& divisor);

}  // namespace core_module
