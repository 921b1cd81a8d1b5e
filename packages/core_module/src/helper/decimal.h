#pragma once

// Exact decimal numbers: an arbitrary-size integer mantissa and a count of decimal places. Every
// number the calculator holds has a finite decimal expansion, so this form is complete, and sums
// and products need no gcd. Heavy header (gmpxx): include it only in .cpp files.

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

namespace core_module {

struct Decimal {
    mpz_class mantissa;       // the number is mantissa / 10^scale
    unsigned long scale = 0;
};

// The exact value of a decimal text: optional sign, digits, optional fraction, optional exponent
// (1e3, -.5). No text, an empty text, "null" and anything else give 0.
Decimal parseDecimalOrZero(std::optional<std::string_view> text);

Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a, const Decimal& b);
Decimal operator*(const Decimal& a, const Decimal& b);
// Kept exactly when the quotient terminates, otherwise cut toward zero at 36 places; by 0 gives 0.
Decimal divideDecimal(const Decimal& dividend, const Decimal& divisor);
int compare(const Decimal& a, const Decimal& b);
bool isZero(const Decimal& d);

// Plain decimal text: no exponent, no separators, trailing zeros removed (1.5, 12, -3).
std::string decimalText(const Decimal& number);

// Rounded to `places` decimal places, halves away from zero, as decimal text.
std::string roundedDecimalText(const Decimal& number, int places);

}  // namespace core_module
