#pragma once

// Exact decimal numbers: an integer mantissa and a count of decimal places. Every number the
// calculator holds has a finite decimal expansion, so this form is complete, and sums and products
// need no gcd. Amounts nearly always fit a 128-bit machine integer, which is where the mantissa is
// kept; GMP takes over only for the rare number that does not, so arithmetic on prices and
// quantities allocates nothing. GMP stays behind the .cpp, so this header is light.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace core_module {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

struct BigMantissa;  // a GMP integer, defined beside the arithmetic

namespace detail {
void retainBig(const BigMantissa* mantissa);
void releaseBig(const BigMantissa* mantissa);
}  // namespace detail

// A shared GMP mantissa, counted in the mantissa itself: one pointer, so a number is 32 bytes
// and copying or dropping a machine mantissa tests one word.
class BigRef {
public:
    BigRef() = default;
    explicit BigRef(const BigMantissa* adopted) : mantissa_(adopted) {}  // takes over one count
    BigRef(const BigRef& other) : mantissa_(other.mantissa_) {
        if (mantissa_) detail::retainBig(mantissa_);
    }
    BigRef(BigRef&& other) noexcept : mantissa_(std::exchange(other.mantissa_, nullptr)) {}
    BigRef& operator=(const BigRef& other) {
        if (other.mantissa_) detail::retainBig(other.mantissa_);
        if (mantissa_) detail::releaseBig(mantissa_);
        mantissa_ = other.mantissa_;
        return *this;
    }
    BigRef& operator=(BigRef&& other) noexcept {
        if (this != &other) {
            if (mantissa_) detail::releaseBig(mantissa_);
            mantissa_ = std::exchange(other.mantissa_, nullptr);
        }
        return *this;
    }
    ~BigRef() {
        if (mantissa_) detail::releaseBig(mantissa_);
    }

    explicit operator bool() const { return mantissa_ != nullptr; }
    const BigMantissa* operator->() const { return mantissa_; }

private:
    const BigMantissa* mantissa_ = nullptr;
};

namespace detail {
// A number is copied word by word, through general registers. Its words are stored one by one as
// they are worked out; a copy that loads two of them at once (the compiler pairs neighbouring
// words into one 16-byte load) waits until both stores have retired (a failed store forward,
// some fifteen cycles), and a reprice copies numbers thousands of times right after making them.
template <class Word>
inline Word wordApart(Word word) {
#if defined(__x86_64__)
    __asm__("" : "+r"(word));
#endif
    return word;
}
inline Int128 copiedMantissa(const Int128& mantissa) {
    unsigned long long low = 0, high = 0;
    __builtin_memcpy(&low, &mantissa, sizeof low);
    __builtin_memcpy(&high, reinterpret_cast<const char*>(&mantissa) + sizeof low, sizeof high);
    return static_cast<Int128>((static_cast<UInt128>(wordApart(high)) << 64) | wordApart(low));
}
}  // namespace detail

struct Decimal {
    Int128 small = 0;         // the mantissa while its magnitude is below 2^127
    BigRef big;               // the mantissa when it is not (then `small` is unused)
    unsigned long scale = 0;  // the number is mantissa / 10^scale

    Decimal() = default;
    Decimal(const Decimal& other)
        : small(detail::copiedMantissa(other.small)), big(other.big), scale(detail::wordApart(other.scale)) {}
    Decimal(Decimal&& other) noexcept
        : small(detail::copiedMantissa(other.small)),
          big(std::move(other.big)),
          scale(detail::wordApart(other.scale)) {}
    Decimal& operator=(const Decimal& other) {
        small = detail::copiedMantissa(other.small);
        big = other.big;
        scale = detail::wordApart(other.scale);
        return *this;
    }
    Decimal& operator=(Decimal&& other) noexcept {
        small = detail::copiedMantissa(other.small);
        big = std::move(other.big);
        scale = detail::wordApart(other.scale);
        return *this;
    }
};

// mantissa / 10^scale.
inline Decimal fixedDecimal(Int128 mantissa, unsigned long scale) {
    Decimal out;
    out.small = mantissa;
    out.scale = scale;
    return out;
}

// The exact value of a decimal text: optional sign, digits, optional fraction, optional exponent
// (1e3, -.5). No text, an empty text, "null" and anything else give 0.
Decimal parseDecimalOrZero(std::optional<std::string_view> text);

namespace detail {
// Pricing chains thousands of these per reprice, nearly all on mantissas below 2^63: that case is
// worked inline, everything else by the forms in the .cpp.
inline bool fitsHalf(const Decimal& d) {
    return !d.big && d.small == static_cast<Int128>(static_cast<long long>(d.small));
}
inline constexpr auto kTensUpTo18 = [] {
    std::array<long long, 19> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();
// v / 10^k for 1 <= k <= 19 and any 64-bit v by a multiplication with the reciprocal (Granlund and
// Montgomery's round-up method): a machine division by a divisor known only at run time takes
// several times as long, and a reprice rounds some 3,000 amounts.
struct TenReciprocal {
    unsigned long long magic = 0;
    unsigned shift = 0;  // ceil(log2 10^k)
};
inline constexpr auto kTenReciprocals = [] {
    std::array<TenReciprocal, 20> t{};
    unsigned long long d = 1;
    for (std::size_t k = 1; k < t.size(); ++k) {
        d *= 10;
        unsigned shift = 0;
        while ((UInt128(1) << shift) < d) ++shift;
        t[k].shift = shift;
        t[k].magic = static_cast<unsigned long long>((UInt128((UInt128(1) << shift) - d) << 64) / d + 1);
    }
    return t;
}();
inline unsigned long long dividedByTenTo(unsigned long long v, unsigned long k) {
    const TenReciprocal& r = kTenReciprocals[k];
    const auto high = static_cast<unsigned long long>((UInt128(v) * r.magic) >> 64);
    return (high + ((v - high) >> 1)) >> (r.shift - 1);
}
// a and b (below 2^63) at the larger of their scales when they differ by at most 18 places: the
// magnitudes stay below 2^123, so a sum or difference of them fits the machine mantissa.
inline bool alignedHalves(const Decimal& a, const Decimal& b, Int128& x, Int128& y) {
    if (a.scale >= b.scale) {
        if (a.scale - b.scale > 18) return false;
        x = a.small;
        y = b.small * kTensUpTo18[a.scale - b.scale];
    } else {
        if (b.scale - a.scale > 18) return false;
        x = a.small * kTensUpTo18[b.scale - a.scale];
        y = b.small;
    }
    return true;
}
Decimal sum(const Decimal& a, const Decimal& b);
Decimal difference(const Decimal& a, const Decimal& b);
Decimal product(const Decimal& a, const Decimal& b);
Decimal roundedPlaces(const Decimal& number, unsigned long places);  // for a scale above `places`
}  // namespace detail

inline Decimal operator+(const Decimal& a, const Decimal& b) {
    Int128 x = 0, y = 0;
    if (detail::fitsHalf(a) && detail::fitsHalf(b) && detail::alignedHalves(a, b, x, y))
        return fixedDecimal(x + y, a.scale > b.scale ? a.scale : b.scale);
    return detail::sum(a, b);
}
inline Decimal operator-(const Decimal& a, const Decimal& b) {
    Int128 x = 0, y = 0;
    if (detail::fitsHalf(a) && detail::fitsHalf(b) && detail::alignedHalves(a, b, x, y))
        return fixedDecimal(x - y, a.scale > b.scale ? a.scale : b.scale);
    return detail::difference(a, b);
}
inline Decimal operator*(const Decimal& a, const Decimal& b) {
    // two magnitudes below 2^63 make a product below 2^126: one machine multiplication
    if (detail::fitsHalf(a) && detail::fitsHalf(b))
        return fixedDecimal(
            static_cast<Int128>(static_cast<long long>(a.small)) * static_cast<long long>(b.small),
            a.scale + b.scale);
    return detail::product(a, b);
}
// Kept exactly when the quotient terminates, otherwise cut toward zero at 36 places; by 0 gives 0.
Decimal divideDecimal(const Decimal& dividend, const Decimal& divisor);
// The same quotient cut toward zero after `places` (at most 36) when it does not terminate.
Decimal divideDecimalCut(const Decimal& dividend, const Decimal& divisor, unsigned long places);
// roundedDecimal(divideDecimal(dividend, divisor), places) for places below 36, mostly in one
// machine division: rounding at n places reads only what the cut at 36 keeps.
Decimal roundedQuotient(const Decimal& dividend, const Decimal& divisor, int places);
int compare(const Decimal& a, const Decimal& b);
bool isZero(const Decimal& d);
namespace detail {
int bigSign(const Decimal& d);
}  // namespace detail
// -1, 0 or 1: compare(d, 0) without aligning the scales.
inline int signOf(const Decimal& d) {
    if (d.big) return detail::bigSign(d);
    return d.small > 0 ? 1 : (d.small < 0 ? -1 : 0);
}

namespace detail {
Decimal roundedBeyond(const Decimal& number, unsigned long places);  // for a scale above `places`
}  // namespace detail

// Rounded to `places` decimal places (below 0 counts as 0), halves away from zero. Inline only
// up to the scale test: most roundings of a reprice are of sums already at their scale.
inline Decimal roundedDecimal(const Decimal& number, int places) {
    const unsigned long d = places < 0 ? 0 : static_cast<unsigned long>(places);
    if (number.scale <= d) return number;
    return detail::roundedBeyond(number, d);
}

// Cut toward zero after `places` decimal places.
Decimal truncatedDecimal(const Decimal& number, unsigned long places);

// Plain decimal text: no exponent, no separators, trailing zeros removed (1.5, 12, -3).
std::string decimalText(const Decimal& number);
// The same text written over `out`, in the room it has: a reprice writes thousands of fields.
void assignDecimalText(std::string& out, const Decimal& number);

// Rounded to `places` decimal places, halves away from zero, as decimal text.
std::string roundedDecimalText(const Decimal& number, int places);

namespace detail {
// The same number with its mantissa held by GMP: every operation given it takes the general path.
// Lets tests hold the machine-integer path against the general one.
Decimal widened(const Decimal& number);
}  // namespace detail

}  // namespace core_module
