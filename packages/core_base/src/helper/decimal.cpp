#include "core_base/src/helper/decimal.h"

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace core_module {

struct BigMantissa {
    mpz_class value;
    mutable std::atomic<long> references{1};  // copies of a number may live on other threads
};

namespace detail {

void retainBig(const BigMantissa* mantissa) {
    mantissa->references.fetch_add(1, std::memory_order_relaxed);
}

void releaseBig(const BigMantissa* mantissa) {
    if (mantissa->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete mantissa;
}

}  // namespace detail

namespace {

static_assert(GMP_NUMB_BITS == 64 && sizeof(unsigned long) == 8, "mantissas move to GMP as two 64-bit limbs");

constexpr unsigned long kCutPlaces = 36;
// An exponent beyond this is not an amount but an attempt to exhaust memory (1e999999999).
constexpr long kMaxExponent = 4000;
// 10^38 - 1 < 2^127 - 1: any 38 significant digits fit the machine mantissa.
constexpr int kMaxSmallDigits = 38;
constexpr UInt128 kSmallLimit = (UInt128(1) << 127) - 1;  // the largest magnitude of `small`
constexpr UInt128 kUInt128Max = ~UInt128(0);

constexpr std::array<UInt128, 39> kPowersOfTen = [] {
    std::array<UInt128, 39> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

// The largest magnitude that can be multiplied by 10^n without overflow: read by the long division
// for every chunk of digits, so worked out once instead of by a 128-bit division each time.
constexpr std::array<UInt128, 39> kLargestBeforeTimesTenTo = [] {
    std::array<UInt128, 39> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = kUInt128Max / kPowersOfTen[i];
    return t;
}();

// Powers of ten are needed by nearly every GMP operation; the common ones are made once.
const mpz_class& powerOfTen(unsigned long n) {
    static const std::vector<mpz_class> table = [] {
        std::vector<mpz_class> t(96);
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    if (n < table.size()) return table[n];
    thread_local mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, n);
    return big;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

UInt128 magnitudeOf(Int128 v) {
    return v < 0 ? UInt128(0) - UInt128(v) : UInt128(v);
}
Int128 signedOf(UInt128 magnitude, bool negative) {
    return negative ? -static_cast<Int128>(magnitude) : static_cast<Int128>(magnitude);
}

Decimal smallDecimal(Int128 mantissa, unsigned long scale) {
    Decimal out;
    out.small = mantissa;
    out.scale = scale;
    return out;
}

// Whether the mantissa lies in the range of 64-bit signed integers (its magnitude below 2^63).
bool fitsHalf(Int128 v) {
    return v == static_cast<Int128>(static_cast<int64_t>(v));
}

// v * 10^by when that still fits the machine mantissa.
bool scaledUp(Int128 v, unsigned long by, Int128& out) {
    if (v == 0 || by == 0) {
        out = v;
        return true;
    }
    // below 2^63 times 10^18 (below 2^60) stays below 2^123
    if (by <= 18 && fitsHalf(v)) {
        out = static_cast<Int128>(static_cast<int64_t>(v)) * static_cast<int64_t>(kPowersOfTen[by]);
        return true;
    }
    if (by >= kPowersOfTen.size()) return false;
    return !__builtin_mul_overflow(v, static_cast<Int128>(kPowersOfTen[by]), &out) &&
           magnitudeOf(out) <= kSmallLimit;
}

// x * y when it stays within the machine mantissa. A cut quotient (18 places and more) times an
// amount is one wide and one narrow factor: two 64-bit multiplications instead of the signed
// 128-bit overflow routine.
bool magnitudeProduct(UInt128 x, UInt128 y, UInt128& out) {
    const auto xHigh = static_cast<uint64_t>(x >> 64), yHigh = static_cast<uint64_t>(y >> 64);
    if (xHigh == 0 && yHigh == 0) {
        out = UInt128(static_cast<uint64_t>(x)) * static_cast<uint64_t>(y);
        return out <= kSmallLimit;
    }
    if (xHigh != 0 && yHigh != 0) return false;  // at least 2^128
    const uint64_t narrow = xHigh == 0 ? static_cast<uint64_t>(x) : static_cast<uint64_t>(y);
    const UInt128 wide = xHigh == 0 ? y : x;
    const UInt128 high = UInt128(static_cast<uint64_t>(wide >> 64)) * narrow;
    if ((high >> 63) != 0) return false;  // high * 2^64 alone reaches 2^127
    const UInt128 low = UInt128(static_cast<uint64_t>(wide)) * narrow;
    return !__builtin_add_overflow(high << 64, low, &out) && out <= kSmallLimit;
}

// ---- the general path: GMP mantissas ----

mpz_class toMpz(Int128 v) {
    const UInt128 m = magnitudeOf(v);
    mpz_class z(static_cast<unsigned long>(m >> 64));
    mpz_mul_2exp(z.get_mpz_t(), z.get_mpz_t(), 64);
    mpz_add_ui(z.get_mpz_t(), z.get_mpz_t(), static_cast<unsigned long>(m));
    if (v < 0) mpz_neg(z.get_mpz_t(), z.get_mpz_t());
    return z;
}

mpz_class mantissaOf(const Decimal& d) {
    return d.big ? d.big->value : toMpz(d.small);
}

// A GMP result back in the machine form whenever it fits, so the next operation is fast again.
Decimal settled(mpz_class mantissa, unsigned long scale) {
    Decimal out;
    out.scale = scale;
    const mpz_srcptr z = mantissa.get_mpz_t();
    if (mpz_sizeinbase(z, 2) <= 127) {
        const UInt128 m = (UInt128(mpz_getlimbn(z, 1)) << 64) | mpz_getlimbn(z, 0);
        out.small = signedOf(m, sgn(mantissa) < 0);
    } else {
        out.big = BigRef(new BigMantissa{std::move(mantissa)});
    }
    return out;
}

// A read-only GMP view of a mantissa: a machine mantissa is lent as limbs, nothing is copied.
class MantissaView {
public:
    explicit MantissaView(const Decimal& d) {
        if (d.big) {
            view_ = d.big->value.get_mpz_t();
            return;
        }
        const UInt128 m = magnitudeOf(d.small);
        limbs_[0] = static_cast<mp_limb_t>(m);
        limbs_[1] = static_cast<mp_limb_t>(m >> 64);
        const mp_size_t n = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
        view_ = mpz_roinit_n(raw_, limbs_, d.small < 0 ? -n : n);
    }
    MantissaView(const MantissaView&) = delete;
    MantissaView& operator=(const MantissaView&) = delete;

    mpz_srcptr get() const { return view_; }

private:
    mp_limb_t limbs_[2] = {0, 0};
    mpz_t raw_;
    mpz_srcptr view_ = nullptr;
};

// a's mantissa at a larger scale: the view itself when the scale is already right.
mpz_srcptr scaledTo(const MantissaView& a, unsigned long from, unsigned long to, mpz_class& room) {
    if (from == to) return a.get();
    mpz_mul(room.get_mpz_t(), a.get(), powerOfTen(to - from).get_mpz_t());
    return room.get_mpz_t();
}

// a + b or a - b with GMP.
Decimal generalSum(const Decimal& a, const Decimal& b, bool subtract) {
    const unsigned long scale = std::max(a.scale, b.scale);
    const MantissaView va(a), vb(b);
    mpz_class roomA, roomB, sum;
    mpz_srcptr x = scaledTo(va, a.scale, scale, roomA), y = scaledTo(vb, b.scale, scale, roomB);
    if (subtract)
        mpz_sub(sum.get_mpz_t(), x, y);
    else
        mpz_add(sum.get_mpz_t(), x, y);
    return settled(std::move(sum), scale);
}

Decimal generalDivide(const Decimal& dividend, const Decimal& divisor) {
    // (ma / 10^ka) / (mb / 10^kb) = (ma * 10^kb) / (mb * 10^ka)
    const MantissaView va(dividend), vb(divisor);
    mpq_class q;
    mpz_mul(q.get_num_mpz_t(), va.get(), powerOfTen(divisor.scale).get_mpz_t());
    mpz_mul(q.get_den_mpz_t(), vb.get(), powerOfTen(dividend.scale).get_mpz_t());
    q.canonicalize();
    const mpz_class& den = q.get_den();
    const unsigned long twos = mpz_scan1(den.get_mpz_t(), 0);
    mpz_class rest = den >> twos;
    mpz_class five(5);
    const unsigned long fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), five.get_mpz_t());
    if (rest == 1) {
        const unsigned long places = std::max(twos, fives);
        return settled(mpz_class(q.get_num() * (powerOfTen(places) / den)), places);
    }
    mpz_class cut = q.get_num() * powerOfTen(kCutPlaces);
    mpz_tdiv_q(cut.get_mpz_t(), cut.get_mpz_t(), den.get_mpz_t());
    return settled(std::move(cut), kCutPlaces);
}

// |mantissa| / 10^places written to `out` (room for digits + places + 3), trailing zeros (and a
// bare point) removed; returns the length. The digits are those of a non-zero mantissa.
std::size_t writePlaced(std::string_view digits, bool negative, unsigned long places, char* out) {
    char* p = out;
    if (negative) *p++ = '-';
    const std::size_t n = digits.size();
    if (n > places) {
        p = std::copy_n(digits.data(), n - places, p);
        digits.remove_prefix(n - places);
    } else {
        *p++ = '0';
    }
    const std::size_t lastNonZero = digits.find_last_not_of('0');
    if (lastNonZero == std::string_view::npos) return static_cast<std::size_t>(p - out);
    *p++ = '.';
    if (n < places) p = std::fill_n(p, places - n, '0');
    p = std::copy_n(digits.data(), lastNonZero + 1, p);
    return static_cast<std::size_t>(p - out);
}

std::string placeText(std::string_view digits, bool negative, unsigned long places) {
    if (digits == "0") return "0";
    const std::size_t room = digits.size() + places + 3;
    if (room <= 128) {
        char buffer[128];
        return std::string(buffer, writePlaced(digits, negative, places, buffer));
    }
    std::string out(room, '\0');
    out.resize(writePlaced(digits, negative, places, out.data()));
    return out;
}

std::string placeText(const mpz_class& scaled, unsigned long places) {
    const std::string digits = mpz_class(abs(scaled)).get_str();
    return placeText(digits, sgn(scaled) < 0, places);
}

// Digits of a magnitude, written backwards into the end of `buffer`; returns their view.
std::string_view digitsOf(UInt128 m, std::array<char, 40>& buffer) {
    char* end = buffer.data() + buffer.size();
    char* p = end;
    constexpr uint64_t kChunk = 10'000'000'000'000'000'000ull;  // 10^19
    while (m > std::numeric_limits<uint64_t>::max()) {
        auto low = static_cast<uint64_t>(m % kChunk);
        m /= kChunk;
        for (int i = 0; i < 19; ++i) {
            *--p = static_cast<char>('0' + low % 10);
            low /= 10;
        }
    }
    auto v = static_cast<uint64_t>(m);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return {p, static_cast<std::size_t>(end - p)};
}

// The number of decimal digits of v.
int digitCount(uint64_t v) {
    // log10 from the bit length (1233 / 4096 is just above log10 2), one comparison to correct it
    const int guess = ((64 - __builtin_clzll(v | 1)) * 1233) >> 12;
    return guess + (v >= static_cast<uint64_t>(kPowersOfTen[guess]) ? 1 : 0);
}

// The text of a mantissa below 2^64 over 10^places, written straight into the string: pricing
// writes thousands of these per reprice.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The last `count` digits of v written backwards before p, two at a time (zeros once v runs
// out); v keeps the digits not written. Answers where the digits start.
char* digitsBackwards(char* p, uint64_t& v, unsigned long count) {
    for (; count >= 2; count -= 2) {
        const auto pair = static_cast<std::size_t>(v % 100) * 2;
        v /= 100;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    }
    if (count == 1) {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return p;
}

// The last `count` digits of v written backwards before p, as digitsBackwards, in 32-bit steps.
char* digitsBackwards32(char* p, uint32_t v, unsigned long count) {
    for (; count >= 2; count -= 2) {
        const auto pair = static_cast<std::size_t>(v % 100) * 2;
        v /= 100;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    }
    if (count == 1) *--p = static_cast<char>('0' + v % 10);
    return p;
}

constexpr std::array<uint32_t, 10> kTens32 = {1,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};

// Nearly every figure of a cart: at most nine places and a whole part below 2^32. Split once, its
// parts are written in 32-bit steps.
class ShortAmount {
public:
    ShortAmount(uint64_t magnitude, bool negative, unsigned long places)
        : negative_(negative), places_(places) {
        if (places_ > 9) return;
        const uint32_t unit = kTens32[places_];
        const uint64_t whole = magnitude / unit;
        if (whole > std::numeric_limits<uint32_t>::max()) return;
        whole_ = static_cast<uint32_t>(whole);
        fraction_ = static_cast<uint32_t>(magnitude - whole * unit);
        if (fraction_ == 0) places_ = 0;
        // the fraction's trailing zeros go: fewer than nine of them, taken eight, four, two and one
        // at a time
        for (const unsigned long zeros : {8ul, 4ul, 2ul, 1ul}) {
            if (places_ == 0 || fraction_ % kTens32[zeros] != 0) continue;
            fraction_ /= kTens32[zeros];
            places_ -= zeros;
        }
        wholeDigits_ = whole_ == 0 ? 1 : static_cast<unsigned long>(digitCount(whole_));  // 0 has its digit
        size_ = negative_ + wholeDigits_ + (places_ > 0 ? places_ + 1 : 0);
    }
    // Whether the number is such an amount.
    bool held() const { return size_ > 0; }
    std::size_t size() const { return size_; }  // at most 21
    // Writes the text to end just before `end`.
    void writeBefore(char* end) const {
        char* p = end;
        if (places_ > 0) {
            p = digitsBackwards32(p, fraction_, places_);
            *--p = '.';
        }
        p = digitsBackwards32(p, whole_, wholeDigits_);
        if (negative_) *--p = '-';
    }

private:
    bool negative_;
    unsigned long places_;
    uint32_t whole_ = 0;
    uint32_t fraction_ = 0;
    unsigned long wholeDigits_ = 0;
    std::size_t size_ = 0;
};

// The text of magnitude / 10^places without the trailing zeros of its fraction.
class SmallText {
public:
    SmallText(uint64_t magnitude, bool negative, unsigned long places)
        : magnitude_(magnitude), negative_(negative), places_(places) {
        // amounts at 9 places mostly end in zeros: dropped eight, four, two and one at a time
        while (places_ >= 8 && magnitude_ % 100000000 == 0) {
            magnitude_ /= 100000000;
            places_ -= 8;
        }
        dropZeros<10000, 4>();
        dropZeros<100, 2>();
        dropZeros<10, 1>();
        const int digits = digitCount(magnitude_);
        whole_ = digits > static_cast<long>(places_) ? digits - places_ : 1;
        size_ = negative_ + whole_ + (places_ > 0 ? places_ + 1 : 0);
    }
    std::size_t size() const { return size_; }
    // Writes the text to end just before `end`.
    void writeBefore(char* end) const {
        uint64_t v = magnitude_;
        char* p = digitsBackwards(end, v, places_);
        if (places_ > 0) *--p = '.';
        p = digitsBackwards(p, v, whole_);
        if (negative_) *--p = '-';
    }

private:
    template <uint64_t Power, unsigned long Zeros>
    void dropZeros() {
        if (places_ >= Zeros && magnitude_ % Power == 0) {
            magnitude_ /= Power;
            places_ -= Zeros;
        }
    }

    uint64_t magnitude_;
    bool negative_;
    unsigned long places_;
    std::size_t whole_ = 0;
    std::size_t size_ = 0;
};

// Room on the stack for the text of any amount; longer ones (1e-300) are written into the string.
constexpr std::size_t kTextRoom = 64;

std::string placeText(uint64_t magnitude, bool negative, unsigned long places) {
    if (const ShortAmount amount(magnitude, negative, places); amount.held()) {
        char room[kTextRoom];
        amount.writeBefore(room + kTextRoom);
        return std::string(room + kTextRoom - amount.size(), amount.size());
    }
    const SmallText text(magnitude, negative, places);
    if (text.size() <= kTextRoom) {
        char buffer[kTextRoom];
        text.writeBefore(buffer + kTextRoom);
        return std::string(buffer + kTextRoom - text.size(), text.size());
    }
    std::string out(text.size(), '0');
    text.writeBefore(out.data() + out.size());
    return out;
}

std::string placeText(Int128 scaled, unsigned long places) {
    const UInt128 magnitude = magnitudeOf(scaled);
    if (magnitude <= std::numeric_limits<uint64_t>::max())
        return placeText(static_cast<uint64_t>(magnitude), scaled < 0, places);
    std::array<char, 40> buffer;
    return placeText(digitsOf(magnitude, buffer), scaled < 0, places);
}

// n / d and its remainder for a divisor below 2^64: one or two machine divisions instead of the
// 128-bit routine.
UInt128 divideBy64(UInt128 n, uint64_t d, uint64_t& remainder) {
#if defined(__x86_64__)
    const auto high = static_cast<uint64_t>(n >> 64), low = static_cast<uint64_t>(n);
    const auto divide = [d](uint64_t hi, uint64_t lo, uint64_t& rest) {
        uint64_t q = 0;
        __asm__("divq %4" : "=a"(q), "=d"(rest) : "a"(lo), "d"(hi), "rm"(d));  // needs hi < d
        return q;
    };
    if (high < d) return divide(high, low, remainder);
    const uint64_t quotientHigh = high / d;
    const uint64_t quotientLow = divide(high % d, low, remainder);
    return (UInt128(quotientHigh) << 64) | quotientLow;
#else
    remainder = static_cast<uint64_t>(n % d);
    return n / d;
#endif
}

constexpr unsigned long kMaxPowerOfTen64 = 19;

// v / 10^n and its remainder for n up to 19.
uint64_t dividedByPowerOfTen(uint64_t v, unsigned long n, uint64_t& remainder) {
    if (n == 0) {
        remainder = 0;
        return v;
    }
    const uint64_t q = detail::dividedByTenTo(v, n);
    remainder = v - q * static_cast<uint64_t>(kPowersOfTen[n]);
    return q;
}

// m / 10^n and its remainder for n below 39: machine divisions by 64-bit powers only, the 128-bit
// routine never.
UInt128 dividedByPowerOfTen(UInt128 m, unsigned long n, UInt128& remainder) {
    uint64_t rest = 0;
    if (n <= kMaxPowerOfTen64) {
        const UInt128 q = m <= std::numeric_limits<uint64_t>::max()
                              ? dividedByPowerOfTen(static_cast<uint64_t>(m), n, rest)
                              : divideBy64(m, static_cast<uint64_t>(kPowersOfTen[n]), rest);
        remainder = rest;
        return q;
    }
    uint64_t low = 0;
    const UInt128 high = divideBy64(m, static_cast<uint64_t>(kPowersOfTen[kMaxPowerOfTen64]), low);
    const UInt128 q = dividedByPowerOfTen(high, n - kMaxPowerOfTen64, remainder);
    remainder = remainder * kPowersOfTen[kMaxPowerOfTen64] + low;
    return q;
}

UInt128 divideWide(UInt128 n, UInt128 d, UInt128& remainder) {
    if (d <= std::numeric_limits<uint64_t>::max()) {
        uint64_t rest = 0;
        const UInt128 q = divideBy64(n, static_cast<uint64_t>(d), rest);
        remainder = rest;
        return q;
    }
    remainder = n % d;
    return n / d;
}

// |v| * 10^by when that fits 128 bits.
bool magnitudeScaledUp(Int128 v, unsigned long by, UInt128& out) {
    if (by >= kPowersOfTen.size()) {
        out = 0;
        return v == 0;
    }
    const UInt128 magnitude = magnitudeOf(v);
    // two factors below 2^64 always fit 128 bits
    if (magnitude <= std::numeric_limits<uint64_t>::max() && by <= kMaxPowerOfTen64) {
        out = UInt128(static_cast<uint64_t>(magnitude)) * static_cast<uint64_t>(kPowersOfTen[by]);
        return true;
    }
    // the table answers whether it fits; the product is then a plain one
    if (magnitude > kLargestBeforeTimesTenTo[by]) return false;
    out = magnitude * kPowersOfTen[by];
    return true;
}

// The quotient of two machine mantissas times 10^places as a whole part and a remainder over
// the divisor: |a| 10^(kb + places) / (|b| 10^ka), with the power of ten both terms carry left
// out (the remainder keeps its proportion to the divisor, and the division is shorter). False when
// a term does not fit.
struct ScaledQuotient {
    UInt128 whole = 0;
    UInt128 remainder = 0;
    UInt128 divisor = 0;
    bool negative = false;
};
bool scaledQuotient(const Decimal& a, const Decimal& b, unsigned long places, ScaledQuotient& out) {
    UInt128 num = 0, den = 0;
    const unsigned long common = std::min(b.scale + places, a.scale);
    if (a.big || b.big || !magnitudeScaledUp(a.small, b.scale + places - common, num) ||
        !magnitudeScaledUp(b.small, a.scale - common, den) || den == 0)
        return false;
    out.whole = divideWide(num, den, out.remainder);
    out.divisor = den;
    out.negative = (a.small < 0) != (b.small < 0);
    return out.whole <= kSmallLimit - 1;  // room for rounding up
}

// Whether remainder / divisor has a finite decimal expansion: the divisor's factors other than 2
// and 5 divide the remainder.
bool terminates(UInt128 remainder, UInt128 divisor) {
    const auto low = static_cast<uint64_t>(divisor);
    UInt128 rest = divisor >> (low != 0 ? __builtin_ctzll(low)
                                        : 64 + __builtin_ctzll(static_cast<uint64_t>(divisor >> 64)));
    if (rest <= std::numeric_limits<uint64_t>::max()) {
        // a divisor of amounts carries up to some twenty fives: taken eight, four, two and one at a time
        auto r = static_cast<uint64_t>(rest);
        while (r % 390625 == 0) r /= 390625;
        if (r % 625 == 0) r /= 625;
        if (r % 25 == 0) r /= 25;
        if (r % 5 == 0) r /= 5;
        // a remainder below the divisor mostly fits 64 bits: no 128-bit division then
        if (remainder <= std::numeric_limits<uint64_t>::max())
            return static_cast<uint64_t>(remainder) % r == 0;
        return remainder % r == 0;
    }
    while (rest % 5 == 0) rest /= 5;
    return remainder % rest == 0;
}

// ---- the machine-integer division ----

// Trailing factors p of m, at most `limit` of them, divided out.
unsigned long removeFactor(UInt128& m, unsigned p, unsigned long limit) {
    unsigned long n = 0;
    while (n < limit && m != 0 && m % p == 0) {
        m /= p;
        ++n;
    }
    return n;
}

// The quotient of two machine mantissas, or nothing when an intermediate does not fit.
std::optional<Decimal> smallDivide(const Decimal& dividend, const Decimal& divisor) {
    Int128 scaledNum = 0, scaledDen = 0;
    if (!scaledUp(dividend.small, divisor.scale, scaledNum) ||
        !scaledUp(divisor.small, dividend.scale, scaledDen))
        return std::nullopt;
    const bool negative = (scaledNum < 0) != (scaledDen < 0);
    const UInt128 num = magnitudeOf(scaledNum);
    const UInt128 den = magnitudeOf(scaledDen);
    if (num == 0) return Decimal{};

    // num / den terminates exactly when den without its factors 2 and 5 divides num
    const unsigned long twos = static_cast<unsigned long>(
        static_cast<uint64_t>(den) != 0 ? __builtin_ctzll(static_cast<uint64_t>(den))
                                        : 64 + __builtin_ctzll(static_cast<uint64_t>(den >> 64)));
    UInt128 rest = den >> twos;
    const unsigned long fives = removeFactor(rest, 5, std::numeric_limits<unsigned long>::max());
    if (num % rest == 0) {
        // num / rest over 2^twos 5^fives: cancel what the numerator shares, then widen to 10^places
        UInt128 n = num / rest;
        const unsigned long sharedTwos = std::min<unsigned long>(
            twos, static_cast<unsigned long>(static_cast<uint64_t>(n) != 0
                                                 ? __builtin_ctzll(static_cast<uint64_t>(n))
                                                 : 64 + __builtin_ctzll(static_cast<uint64_t>(n >> 64))));
        n >>= sharedTwos;
        const unsigned long sharedFives = removeFactor(n, 5, fives);
        const unsigned long leftTwos = twos - sharedTwos, leftFives = fives - sharedFives;
        const unsigned long places = std::max(leftTwos, leftFives);
        // n * 10^places / (2^leftTwos 5^leftFives) = n * 2^(places - leftTwos) * 5^(places - leftFives)
        UInt128 m = n;
        for (unsigned long i = leftTwos; i < places; ++i)
            if (__builtin_mul_overflow(m, UInt128(2), &m)) return std::nullopt;
        for (unsigned long i = leftFives; i < places; ++i)
            if (__builtin_mul_overflow(m, UInt128(5), &m)) return std::nullopt;
        if (m > kSmallLimit) return std::nullopt;
        return smallDecimal(signedOf(m, negative), places);
    }

    // cut toward zero at 36 places: whole part, then the fraction by long division in chunks
    const UInt128 whole = num / den;
    UInt128 remainder = num % den;
    UInt128 fraction = 0;
    unsigned long placesLeft = kCutPlaces;
    while (placesLeft > 0) {
        unsigned long chunk = 0;
        while (chunk < placesLeft && den <= kLargestBeforeTimesTenTo[chunk + 1]) ++chunk;
        if (chunk == 0) return std::nullopt;  // a divisor this large is left to GMP
        const UInt128 widened = remainder * kPowersOfTen[chunk];
        fraction = fraction * kPowersOfTen[chunk] + widened / den;
        remainder = widened % den;
        placesLeft -= chunk;
    }
    UInt128 m = 0;
    if (__builtin_mul_overflow(whole, kPowersOfTen[kCutPlaces], &m) ||
        __builtin_add_overflow(m, fraction, &m) || m > kSmallLimit)
        return std::nullopt;
    return smallDecimal(signedOf(m, negative), kCutPlaces);
}

// A plain text of at most 19 characters after its sign (prices, rates, quantities): its digits fit
// 64 bits whatever they are, so one pass reads it.
bool parseShort(std::string_view digits, bool negative, Decimal& out) {
    uint64_t m = 0;
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(digits[i]) - unsigned('0');
        if (digit <= 9) {
            m = m * 10 + digit;
            continue;
        }
        if (digits[i] != '.' || point != std::string_view::npos) return false;
        point = i;
    }
    const bool hasPoint = point != std::string_view::npos;
    if (digits.size() == (hasPoint ? 1u : 0u)) return false;  // no digit
    out = smallDecimal(signedOf(m, negative), hasPoint ? digits.size() - point - 1 : 0);
    return true;
}

// The usual amount text: a sign, at most 38 significant digits and a fraction, no exponent. Any
// other text is left to the full reader.
bool parsePlain(std::string_view s, Decimal& out) {
    std::size_t i = 0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    if (s.size() - i <= 19) return parseShort(s.substr(i), negative, out);
    uint64_t m = 0;
    UInt128 wide = 0;  // takes over after 19 digits: 10^19 - 1 is the most 64 bits hold of 19 digits
    int significant = 0;
    std::size_t digitCount = 0, fractionLength = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            ++digitCount;
            fractionLength += point;
            if (significant == 0 && c == '0') continue;
            ++significant;
            if (significant <= 19) {
                m = m * 10 + static_cast<unsigned>(c - '0');
                continue;
            }
            if (significant > kMaxSmallDigits) return false;
            if (significant == 20) wide = m;
            wide = wide * 10 + static_cast<unsigned>(c - '0');
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digitCount == 0) return false;
    out = smallDecimal(signedOf(significant > 19 ? wide : UInt128(m), negative), fractionLength);
    return true;
}

// Any decimal text, exponents and long mantissas included; anything else is 0.
[[gnu::noinline]] Decimal parseFull(std::string_view s) {
    if (s == "null") return {};
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    const std::size_t intStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    const std::string_view integerPart = s.substr(intStart, i - intStart);
    std::string_view fractionPart;
    if (i < s.size() && s[i] == '.') {
        const std::size_t start = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        fractionPart = s.substr(start, i - start);
    }
    if (integerPart.empty() && fractionPart.empty()) return {};
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) {
            if (exponent > kMaxExponent) return {};
            exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == start || exponent > kMaxExponent) return {};
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return {};
    const long places = static_cast<long>(fractionPart.size()) - exponent;

    UInt128 m = 0;
    int significant = 0;
    for (const std::string_view part : {integerPart, fractionPart}) {
        for (const char c : part) {
            if (significant == 0 && c == '0') continue;
            if (++significant > kMaxSmallDigits) break;
            m = m * 10 + static_cast<unsigned>(c - '0');
        }
    }
    if (significant <= kMaxSmallDigits) {
        const Int128 v = signedOf(m, negative);
        if (places >= 0) return smallDecimal(v, static_cast<unsigned long>(places));
        Int128 widened = 0;
        if (scaledUp(v, static_cast<unsigned long>(-places), widened)) return smallDecimal(widened, 0);
    }

    std::string digits;
    digits.reserve(integerPart.size() + fractionPart.size());
    digits.append(integerPart).append(fractionPart);
    mpz_class mantissa(digits, 10);
    if (negative) mantissa = -mantissa;
    if (places >= 0) return settled(std::move(mantissa), static_cast<unsigned long>(places));
    mantissa *= powerOfTen(static_cast<unsigned long>(-places));
    return settled(std::move(mantissa), 0);
}

}  // namespace

Decimal parseDecimalOrZero(std::optional<std::string_view> text) {
    if (!text || text->empty()) return {};
    if (Decimal plain; parsePlain(*text, plain)) return plain;
    return parseFull(*text);
}

namespace {

// a + b, or a - b: in 128 bits while both fit small and the result stays small.
Decimal signedSum(const Decimal& a, const Decimal& b, bool subtract) {
    const unsigned long scale = std::max(a.scale, b.scale);
    if (!a.big && !b.big) {
        Int128 x = 0, y = 0, result = 0;
        if (scaledUp(a.small, scale - a.scale, x) && scaledUp(b.small, scale - b.scale, y)) {
            const bool overflow =
                subtract ? __builtin_sub_overflow(x, y, &result) : __builtin_add_overflow(x, y, &result);
            if (!overflow && magnitudeOf(result) <= kSmallLimit) return smallDecimal(result, scale);
        }
    }
    return generalSum(a, b, subtract);
}

}  // namespace

namespace detail {

Decimal sum(const Decimal& a, const Decimal& b) {
    return signedSum(a, b, false);
}

Decimal difference(const Decimal& a, const Decimal& b) {
    return signedSum(a, b, true);
}

Decimal product(const Decimal& a, const Decimal& b) {
    if (!a.big && !b.big) {
        UInt128 magnitude = 0;
        if (magnitudeProduct(magnitudeOf(a.small), magnitudeOf(b.small), magnitude))
            return smallDecimal(signedOf(magnitude, (a.small < 0) != (b.small < 0)), a.scale + b.scale);
    }
    const MantissaView va(a), vb(b);
    mpz_class product;
    mpz_mul(product.get_mpz_t(), va.get(), vb.get());
    return settled(std::move(product), a.scale + b.scale);
}

}  // namespace detail

namespace detail {
int bigSign(const Decimal& d) {
    return sgn(d.big->value);
}
}  // namespace detail

bool isZero(const Decimal& d) {
    return d.big ? sgn(d.big->value) == 0 : d.small == 0;
}

int compare(const Decimal& a, const Decimal& b) {
    const unsigned long scale = std::max(a.scale, b.scale);
    if (!a.big && !b.big) {
        Int128 x = 0, y = 0;
        if (scaledUp(a.small, scale - a.scale, x) && scaledUp(b.small, scale - b.scale, y))
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    const MantissaView va(a), vb(b);
    mpz_class roomA, roomB;
    const int c = mpz_cmp(scaledTo(va, a.scale, scale, roomA), scaledTo(vb, b.scale, scale, roomB));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// A quotient known to terminate after `places`, its digits carried on one at a time from the cut
// until the remainder runs out; nothing when the mantissa would leave the machine range.
std::optional<Decimal> continuedPastTheCut(ScaledQuotient q, unsigned long places) {
    if (q.divisor > kLargestBeforeTimesTenTo[1]) return std::nullopt;
    while (q.remainder != 0) {
        if (q.whole > (kSmallLimit - 9) / 10) return std::nullopt;
        const UInt128 digit = divideWide(q.remainder * 10, q.divisor, q.remainder);
        q.whole = q.whole * 10 + digit;
        ++places;
    }
    return smallDecimal(signedOf(q.whole, q.negative), places);
}

}  // namespace

Decimal divideDecimalCut(const Decimal& dividend, const Decimal& divisor, unsigned long places) {
    // a scaled quotient is only found for a divisor other than 0
    if (ScaledQuotient q; places <= kCutPlaces && scaledQuotient(dividend, divisor, places, q)) {
        if (q.remainder == 0 || !terminates(q.remainder, q.divisor))
            return smallDecimal(signedOf(q.whole, q.negative), places);
        // a quotient that terminates after the cut is kept whole, as divideDecimal keeps it (a
        // halved cut quotient, as a bundle item's unit price is)
        if (auto whole = continuedPastTheCut(q, places)) return std::move(*whole);
    }
    if (isZero(divisor)) return {};
    const Decimal q = divideDecimal(dividend, divisor);
    if (q.scale <= places || compare(q * divisor, dividend) == 0) return q;
    return truncatedDecimal(q, places);
}

Decimal roundedQuotient(const Decimal& dividend, const Decimal& divisor, int places) {
    const unsigned long d = places < 0 ? 0 : static_cast<unsigned long>(places);
    if (ScaledQuotient q; d < kCutPlaces && scaledQuotient(dividend, divisor, d, q)) {
        const UInt128 kept = q.whole + (q.remainder >= q.divisor - q.remainder ? 1 : 0);
        return smallDecimal(signedOf(kept, q.negative), d);
    }
    if (isZero(divisor)) return {};
    return roundedDecimal(divideDecimal(dividend, divisor), places);
}

Decimal divideDecimal(const Decimal& dividend, const Decimal& divisor) {
    if (isZero(divisor)) return {};
    if (!dividend.big && !divisor.big) {
        if (auto quotient = smallDivide(dividend, divisor)) return std::move(*quotient);
    }
    return generalDivide(dividend, divisor);
}

std::string decimalText(const Decimal& number) {
    return number.big ? placeText(number.big->value, number.scale) : placeText(number.small, number.scale);
}

void assignDecimalText(std::string& out, const Decimal& number) {
    if (!number.big) {
        const UInt128 magnitude = magnitudeOf(number.small);
        if (magnitude <= std::numeric_limits<uint64_t>::max()) {
            const ShortAmount amount(static_cast<uint64_t>(magnitude), number.small < 0, number.scale);
            if (amount.held()) {
                // written in place: a copy from the stack would read back the digits just stored
                out.resize(amount.size());
                amount.writeBefore(out.data() + amount.size());
                return;
            }
            const SmallText text(static_cast<uint64_t>(magnitude), number.small < 0, number.scale);
            if (text.size() <= kTextRoom) {
                char buffer[kTextRoom];
                text.writeBefore(buffer + kTextRoom);
                // an append into the room of a cleared string takes a shorter path than assign
                out.clear();
                out.append(buffer + kTextRoom - text.size(), text.size());
                return;
            }
        }
    }
    out = decimalText(number);
}

namespace {

// roundedPlaces of a GMP mantissa, kept apart so that the machine path saves few registers.
[[gnu::noinline]] Decimal roundedBig(const Decimal& number, unsigned long d) {
    const mpz_class& unit = powerOfTen(number.scale - d);
    mpz_class magnitude = abs(number.big->value);
    mpz_class kept, dropped;
    mpz_tdiv_qr(kept.get_mpz_t(), dropped.get_mpz_t(), magnitude.get_mpz_t(), unit.get_mpz_t());
    if (cmp(mpz_class(dropped * 2), unit) >= 0) ++kept;
    if (sgn(number.big->value) < 0) kept = -kept;
    return settled(std::move(kept), d);  // a rounded amount is nearly always small again
}

}  // namespace

namespace detail {

Decimal roundedBeyond(const Decimal& number, unsigned long d) {
    // a mantissa below 2^63 losing at most 18 places, as most amounts of a reprice: one division
    if (detail::fitsHalf(number) && number.scale - d <= 18) {
        const auto mantissa = static_cast<long long>(number.small);
        const unsigned long long magnitude = mantissa < 0 ? 0ull - static_cast<unsigned long long>(mantissa)
                                                          : static_cast<unsigned long long>(mantissa);
        const auto unit = static_cast<unsigned long long>(detail::kTensUpTo18[number.scale - d]);
        unsigned long long kept = detail::dividedByTenTo(magnitude, number.scale - d);
        const unsigned long long rest = magnitude - kept * unit;
        if (rest >= unit - rest) ++kept;
        return fixedDecimal(mantissa < 0 ? -static_cast<Int128>(kept) : static_cast<Int128>(kept), d);
    }
    return detail::roundedPlaces(number, d);
}

Decimal roundedPlaces(const Decimal& number, unsigned long d) {
    // keep the integer part of |x| * 10^d and add one when the first dropped digit is 5 or more
    const unsigned long drop = number.scale - d;
    if (number.big) return roundedBig(number, d);
    // |small| < 2^127 < 5 * 10^38: dropping 39 or more places leaves less than a half
    if (drop >= kPowersOfTen.size()) return smallDecimal(0, d);
    const UInt128 magnitude = magnitudeOf(number.small);
    const UInt128 unit = kPowersOfTen[drop];
    UInt128 rest = 0;
    UInt128 kept = dividedByPowerOfTen(magnitude, drop, rest);
    if (rest >= unit - rest) ++kept;
    return smallDecimal(signedOf(kept, number.small < 0), d);
}

}  // namespace detail

Decimal truncatedDecimal(const Decimal& number, unsigned long places) {
    if (number.scale <= places) return number;
    const unsigned long drop = number.scale - places;
    if (!number.big) {
        if (drop >= kPowersOfTen.size()) return smallDecimal(0, places);
        const UInt128 magnitude = magnitudeOf(number.small);
        UInt128 rest = 0;
        const UInt128 kept = dividedByPowerOfTen(magnitude, drop, rest);
        return smallDecimal(signedOf(kept, number.small < 0), places);
    }
    mpz_class kept;
    mpz_tdiv_q(kept.get_mpz_t(), number.big->value.get_mpz_t(), powerOfTen(drop).get_mpz_t());
    return settled(std::move(kept), places);
}

std::string roundedDecimalText(const Decimal& number, int places) {
    return decimalText(roundedDecimal(number, places));
}

namespace detail {

Decimal widened(const Decimal& number) {
    Decimal out;
    out.big = BigRef(new BigMantissa{mantissaOf(number)});
    out.scale = number.scale;
    return out;
}

}  // namespace detail

}  // namespace core_module
