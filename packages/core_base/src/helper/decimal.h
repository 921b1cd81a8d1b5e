#pragma once

// Exact decimal numbers: an integer mantissa and a count of decimal places. Every number the
// calculator holds has a finite decimal expansion, so this form is complete, and sums and products
// need no gcd. Amounts nearly always fit a 128-bit machine integer, which is where the mantissa is
// kept; GMP takes over only for the rare number that does not, so arithmetic on prices and
// quantities allocates nothing. GMP stays behind the .cpp, so this header is light.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core_module {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

struct BigMantissa;  // a GMP integer, defined beside the arithmetic

struct Decimal {
    Int128 small = 0;                        // the mantissa while its magnitude is below 2^127
    std::shared_ptr<const BigMantissa> big;  // the mantissa when it is not (then `small` is unused)
    unsigned long scale = 0;                 // the number is mantissa / 10^scale
};

// The exact value of a decimal text: optional sign, digits, optional fraction, optional exponent
// (1e3, -.5). No text, an empty text, "null" and anything else give 0.
Decimal parseDecimalOrZero(std::optional<std::string_view> text);

Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a, const Decimal& b);
Decimal operator*(const Decimal& a, const Decimal& b);
// Kept exactly when the quotient terminates, otherwise cut toward zero at 36 places; by 0 gives 0.
Decimal divideDecimal(const Decimal& dividend, const Decimal& divisor);
// The same quotient cut toward zero after `places` (at most 36) when it does not terminate.
Decimal divideDecimalCut(const Decimal& dividend, const Decimal& divisor, unsigned long places);
// roundedDecimal(divideDecimal(dividend, divisor), places) for places below 36, mostly in one
// machine division: rounding at n places reads only what the cut at 36 keeps.
Decimal roundedQuotient(const Decimal& dividend, const Decimal& divisor, int places);
int compare(const Decimal& a, const Decimal& b);
bool isZero(const Decimal& d);

// mantissa / 10^scale.
inline Decimal fixedDecimal(Int128 mantissa, unsigned long scale) {
    Decimal out;
    out.small = mantissa;
    out.scale = scale;
    return out;
}

// Rounded to `places` decimal places (below 0 counts as 0), halves away from zero.
Decimal roundedDecimal(const Decimal& number, int places);
// Cut toward zero after `places` decimal places.
Decimal truncatedDecimal(const Decimal& number, unsigned long places);

// Plain decimal text: no exponent, no separators, trailing zeros removed (1.5, 12, -3).
std::string decimalText(const Decimal& number);

// Rounded to `places` decimal places, halves away from zero, as decimal text.
std::string roundedDecimalText(const Decimal& number, int places);

namespace detail {
// The same number with its mantissa held by GMP: every operation given it takes the general path.
// Lets tests hold the machine-integer path against the general one.
Decimal widened(const Decimal& number);
}  // namespace detail

}  // namespace core_module
