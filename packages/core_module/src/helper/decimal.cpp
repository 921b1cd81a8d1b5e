#include "core_module/src/helper/decimal.h"

#include <algorithm>
#include <cstdlib>

namespace core_module {

namespace {

constexpr int kCutPlaces = 36;
// An exponent beyond this is not an amount but an attempt to exhaust memory (1e999999999).
constexpr long kMaxExponent = 4000;

mpz_class powerOfTen(unsigned long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

// The number of decimal places of a terminating expansion, or nothing when it does not terminate.
std::optional<unsigned long> terminatingPlaces(const mpz_class& denominator) {
    if (denominator == 1) return 0ul;
    const unsigned long twos = mpz_scan1(denominator.get_mpz_t(), 0);
    mpz_class rest = denominator >> twos;
    mpz_class five(5);
    const unsigned long fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), five.get_mpz_t());
    if (rest != 1) return std::nullopt;
    return std::max(twos, fives);
}

// |integer| with `places` digits behind the point, trailing zeros (and a bare point) removed.
std::string placeText(const mpz_class& scaled, unsigned long places) {
    const bool negative = scaled < 0;
    std::string digits = mpz_class(abs(scaled)).get_str();
    if (places > 0) {
        if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
        digits.insert(digits.size() - places, 1, '.');
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    if (negative && digits != "0") digits.insert(0, 1, '-');
    return digits;
}

mpq_class cutAt36(const mpq_class& q) {
    mpz_class scaled = q.get_num() * powerOfTen(kCutPlaces);
    mpz_tdiv_q(scaled.get_mpz_t(), scaled.get_mpz_t(), q.get_den().get_mpz_t());
    mpq_class out(scaled, powerOfTen(kCutPlaces));
    out.canonicalize();
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

mpq_class parseDecimalOrZero(std::optional<std::string_view> text) {
    if (!text || text->empty() || *text == "null") return 0;
    std::string_view s = *text;
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    std::string digits;
    std::size_t intStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    digits.append(s.substr(intStart, i - intStart));
    long fractionLength = 0;
    if (i < s.size() && s[i] == '.') {
        const std::size_t start = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        fractionLength = static_cast<long>(i - start);
        digits.append(s.substr(start, i - start));
    }
    if (digits.empty()) return 0;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) {
            if (exponent > kMaxExponent) return 0;
            exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == start || exponent > kMaxExponent) return 0;
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return 0;

    mpz_class numerator(digits, 10);
    if (negative) numerator = -numerator;
    const long shift = exponent - fractionLength;
    mpq_class out;
    if (shift >= 0) {
        out = mpq_class(mpz_class(numerator * powerOfTen(static_cast<unsigned long>(shift))));
    } else {
        out = mpq_class(numerator, powerOfTen(static_cast<unsigned long>(-shift)));
        out.canonicalize();
    }
    return out;
}

std::string decimalText(const mpq_class& number) {
    const auto places = terminatingPlaces(number.get_den());
    if (!places) return decimalText(cutAt36(number));  // no such number is ever held; kept safe
    if (*places == 0) return number.get_num().get_str();
    const mpz_class scaled = number.get_num() * (powerOfTen(*places) / number.get_den());
    return placeText(scaled, *places);
}

std::string roundedDecimalText(const mpq_class& number, int places) {
    const unsigned long d = places < 0 ? 0 : static_cast<unsigned long>(places);
    // floor(|x| * 10^d + 1/2): add one when the first dropped digit is 5 or more
    const mpz_class num = abs(number.get_num()) * powerOfTen(d) * 2 + number.get_den();
    mpz_class rounded;
    mpz_fdiv_q(rounded.get_mpz_t(), num.get_mpz_t(), mpz_class(number.get_den() * 2).get_mpz_t());
    if (number < 0) rounded = -rounded;
    return placeText(rounded, d);
}

mpq_class divideDecimal(const mpq_class& dividend, const mpq_class& divisor) {
    if (divisor == 0) return 0;
    mpq_class q = dividend / divisor;
    if (terminatingPlaces(q.get_den())) return q;
    return cutAt36(q);
}

}  // namespace core_module
