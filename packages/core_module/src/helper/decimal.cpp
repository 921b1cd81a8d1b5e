/*
 * Parses, calculates and prints decimal numbers held as a GMP integer and a count of places. Sums
 * and comparisons first bring both mantissas to the larger scale, products add the scales, and
 * division goes through a reduced fraction to find out whether the quotient ends. Results may
 * carry trailing zeros in the mantissa; placeText removes them when text is made.
 */
#include "core_module/src/helper/decimal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace core_module {

namespace {

constexpr unsigned long kCutPlaces = 36;
// An exponent beyond this is not an amount but an attempt to exhaust memory (1e999999999).
constexpr long kMaxExponent = 4000;

// Powers of ten are needed by nearly every operation; the common ones are made once.
const mpz_class& powerOfTen(unsigned long n) {
    static const std::vector<mpz_class> table = [] {
        std::vector<mpz_class> t(96);
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    if (n < table.size()) return table[n];
    // The returned reference to this per-thread slot holds until the next call with n of 96 or
    // more on the same thread, so callers must use it up before asking for another large power.
    thread_local mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, n);
    return big;
}

// a's mantissa at a larger scale.
mpz_class scaledTo(const Decimal& a, unsigned long scale) {
    // `scale` must not be below a.scale, or the unsigned subtraction wraps; callers pass the
    // larger of two scales.
    if (scale == a.scale) return a.mantissa;
    return mpz_class(a.mantissa * powerOfTen(scale - a.scale));
}

// |integer| with `places` digits behind the point, trailing zeros (and a bare point) removed.
std::string placeText(const mpz_class& scaled, unsigned long places) {
    const bool negative = sgn(scaled) < 0;
    std::string digits;
    if (mpz_fits_slong_p(scaled.get_mpz_t())) {
        // machine-word amounts skip GMP's string conversion
        const long v = scaled.get_si();
        // Converted to unsigned before negating, since the smallest long has no positive
        // counterpart.
        digits = std::to_string(v < 0 ? -static_cast<unsigned long>(v) : static_cast<unsigned long>(v));
    } else {
        digits = mpz_class(abs(scaled)).get_str();
    }
    if (places > 0) {
        // Zeros are added until one digit stands before the point: 5 with 3 places becomes "0005",
        // then "0.005".
        if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
        digits.insert(digits.size() - places, 1, '.');
        while (digits.back() == '0') digits.pop_back();
        // The point stops the trimming of zeros, so 1000 with 1 place goes from "100.0" to "100."
        // to "100" and keeps its integer zeros.
        if (digits.back() == '.') digits.pop_back();
    }
    if (negative && digits != "0") digits.insert(0, 1, '-');
    return digits;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Decimal parseDecimalOrZero(std::optional<std::string_view> text) {
    if (!text || text->empty() || *text == "null") return {};
    std::string_view s = *text;
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    std::string digits;
    const std::size_t intStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    digits.append(s.substr(intStart, i - intStart));
    long fractionLength = 0;
    if (i < s.size() && s[i] == '.') {
        const std::size_t start = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        fractionLength = static_cast<long>(i - start);
        digits.append(s.substr(start, i - start));
    }
    // A lone sign or point is no number, while "5." and ".5" pass.
    if (digits.empty()) return {};
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) {
            // Tested before the next digit is added, so the exponent stays below 40010 and cannot
            // overflow however long the text is.
            if (exponent > kMaxExponent) return {};
            exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == start || exponent > kMaxExponent) return {};
        if (expNegative) exponent = -exponent;
    }
    // Anything left over voids the whole text: "1,000" and "12 " give 0, not 1 or 12.
    if (i != s.size()) return {};

    Decimal out;
    // 18 digits fit into int64_t; longer numbers go through GMP's string parser.
    if (digits.size() <= 18) {
        int64_t n = 0;
        for (char c : digits) n = n * 10 + (c - '0');
        out.mantissa = static_cast<long>(negative ? -n : n);
    } else {
        out.mantissa.set_str(digits, 10);
        if (negative) out.mantissa = -out.mantissa;
    }
    // "1.25e1" has digits 125, 2 fraction digits and exponent 1, so 1 place: 12.5. "1e3" comes to
    // -3 places, and the mantissa is multiplied out to 1000, as scale cannot be negative.
    const long places = fractionLength - exponent;
    if (places >= 0) {
        out.scale = static_cast<unsigned long>(places);
    } else {
        out.mantissa *= powerOfTen(static_cast<unsigned long>(-places));
    }
    return out;
}

// 1.5 + 0.25 becomes 150 + 25 at scale 2, which is 1.75.
Decimal operator+(const Decimal& a, const Decimal& b) {
    const unsigned long scale = std::max(a.scale, b.scale);
    return {scaledTo(a, scale) + scaledTo(b, scale), scale};
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    const unsigned long scale = std::max(a.scale, b.scale);
    return {scaledTo(a, scale) - scaledTo(b, scale), scale};
}

Decimal operator*(const Decimal& a, const Decimal& b) { return {a.mantissa * b.mantissa, a.scale + b.scale}; }

bool isZero(const Decimal& d) { return sgn(d.mantissa) == 0; }

int compare(const Decimal& a, const Decimal& b) {
    const unsigned long scale = std::max(a.scale, b.scale);
    return cmp(scaledTo(a, scale), scaledTo(b, scale));
}

Decimal divideDecimal(const Decimal& dividend, const Decimal& divisor) {
    if (isZero(divisor)) return {};
    // (ma / 10^ka) / (mb / 10^kb) = (ma * 10^kb) / (mb * 10^ka)
    mpq_class q(mpz_class(dividend.mantissa * powerOfTen(divisor.scale)),
                mpz_class(divisor.mantissa * powerOfTen(dividend.scale)));
    // Lowest terms are needed for the test below: 3/6 unreduced has a factor 3 in its denominator
    // and would seem endless, though it is 0.5. This also makes the denominator positive.
    q.canonicalize();
    const mpz_class& den = q.get_den();
    // A reduced fraction ends exactly when its denominator has no prime factors but 2 and 5. The
    // lowest set bit counts the twos, and mpz_remove counts the fives and leaves the rest.
    const unsigned long twos = mpz_scan1(den.get_mpz_t(), 0);
    mpz_class rest = den >> twos;
    mpz_class five(5);
    const unsigned long fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), five.get_mpz_t());
    if (rest == 1) {
        // For 3/8 there are 3 twos and no fives, so 3 places: 3 * (1000 / 8) = 375, which is
        // 0.375.
        const unsigned long places = std::max(twos, fives);
        return {mpz_class(q.get_num() * (powerOfTen(places) / den)), places};
    }
    mpz_class cut = q.get_num() * powerOfTen(kCutPlaces);
    mpz_tdiv_q(cut.get_mpz_t(), cut.get_mpz_t(), den.get_mpz_t());
    return {cut, kCutPlaces};
}

std::string decimalText(const Decimal& number) { return placeText(number.mantissa, number.scale); }

std::string roundedDecimalText(const Decimal& number, int places) {
    const unsigned long d = places < 0 ? 0 : static_cast<unsigned long>(places);
    if (number.scale <= d) return decimalText(number);
    // keep the integer part of |x| * 10^d and add one when the first dropped digit is 5 or more
    const unsigned long drop = number.scale - d;
    // With at most 18 dropped digits, the unit and the doubled remainder fit into a 64-bit word.
    if (drop <= 18 && mpz_fits_slong_p(number.mantissa.get_mpz_t())) {
        const long v = number.mantissa.get_si();
        const unsigned long magnitude = v < 0 ? -static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
        unsigned long unit = 1;
        for (unsigned long i = 0; i < drop; ++i) unit *= 10;
        unsigned long kept = magnitude / unit;
        // 2.345 at 2 places: 2345 / 10 keeps 234, and the doubled remainder 10 reaches the unit
        // 10, so 235. Working on the magnitude makes -2.345 give -2.35.
        if ((magnitude % unit) * 2 >= unit) ++kept;
        mpz_class signedKept(kept);
        if (v < 0) signedKept = -signedKept;
        return placeText(signedKept, d);
    }
    const mpz_class& unit = powerOfTen(drop);
    mpz_class magnitude = abs(number.mantissa);
    mpz_class kept, dropped;
    mpz_tdiv_qr(kept.get_mpz_t(), dropped.get_mpz_t(), magnitude.get_mpz_t(), unit.get_mpz_t());
    if (cmp(mpz_class(dropped * 2), unit) >= 0) ++kept;
    if (sgn(number.mantissa) < 0) kept = -kept;
    return placeText(kept, d);
}

}  // namespace core_module
