#include "data_module/src/domain/policy/fixed_point_reprice.h"

#include "data_module/src/domain/policy/coupon_helper.h"
#include "data_module/src/domain/policy/tax_summary_accumulator.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/domain/value_object/tax_selection.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/pricing_arithmetic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <forward_list>
#include <limits>
#include <numeric>
#include <optional>
#include <string>

namespace data_module {

// Named, so that its file-local names stay apart from others of the package in one unity unit.
namespace fixed_point {
namespace {

using core_module::Decimal;
using core_module::Int128;
using core_module::QuantityElement;
using core_module::UInt128;

// Scales of the pass: amounts at 9 places, quantities at 4 (as QuantityElement holds them), the
// order discount's rate and factor and a value's tax share at 11, pricing quotients at 18.
constexpr int kAmountPlaces = 9;
constexpr int kQuantityPlaces = 4;
constexpr int kRatePlaces = 11;
constexpr int kCutPlaces = 18;      // the pricing quotient's cut
constexpr int kMaxSplitPlaces = 8;  // of a tax split's currency
constexpr Int128 kOneQuantity = 10000;

constexpr auto kTens = [] {
    std::array<UInt128, 39> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

constexpr uint64_t kMax64 = std::numeric_limits<uint64_t>::max();
constexpr int kWordTens = 19;  // 10^19 is the largest power of ten below 2^64

UInt128 magnitudeOf(Int128 v) {
    return v < 0 ? UInt128(0) - UInt128(v) : UInt128(v);
}

Int128 signedOf(UInt128 magnitude, bool negative) {
    return negative ? -Int128(magnitude) : Int128(magnitude);
}

bool fits64(Int128 v) {
    return v == static_cast<Int128>(static_cast<int64_t>(v));
}

// (high * 2^64 + low) / d for high below d: one machine division on x86-64, where the general
// 128-bit division is a library call several times as long.
uint64_t dividedWord(uint64_t high, uint64_t low, uint64_t d, uint64_t& rest) {
#if defined(__x86_64__)
    uint64_t whole = 0;
    __asm__("divq %[d]" : "=a"(whole), "=d"(rest) : [d] "r"(d), "a"(low), "d"(high));
    return whole;
#else
    const UInt128 n = (UInt128(high) << 64) | low;
    rest = static_cast<uint64_t>(n % d);
    return static_cast<uint64_t>(n / d);
#endif
}

// n / d and its rest: one machine division where the quotient fits one word, two past it.
[[gnu::always_inline]] inline UInt128 dividedByWord(UInt128 n, uint64_t d, uint64_t& rest) {
    const auto high = static_cast<uint64_t>(n >> 64);
    if (high < d) return dividedWord(high, static_cast<uint64_t>(n), d, rest);
    const uint64_t lowWhole = dividedWord(high % d, static_cast<uint64_t>(n), d, rest);
    return (UInt128(high / d) << 64) | lowWhole;
}

// n / d and its remainder; mostly a divisor below 2^64 and a quotient of one word.
void divide(UInt128 n, UInt128 d, UInt128& whole, UInt128& rest) {
    if (d > kMax64) {
        whole = n / d;
        rest = n % d;
        return;
    }
    const auto d64 = static_cast<uint64_t>(d);
    const auto high = static_cast<uint64_t>(n >> 64), low = static_cast<uint64_t>(n);
    if (high == 0) {
        whole = low / d64;
        rest = low % d64;
        return;
    }
    uint64_t r = 0;
    whole = dividedByWord(n, d64, r);
    rest = r;
}

// m / 10^drop for drop of at most 19, halves away from zero: a multiplication by the reciprocal,
// where a machine division takes several times as long.
[[gnu::always_inline]] inline int64_t roundedWord(int64_t m, int drop) {
    const uint64_t magnitude = m < 0 ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
    const auto unit = static_cast<uint64_t>(kTens[drop]);
    uint64_t kept = core_module::detail::dividedByTenTo(magnitude, static_cast<unsigned long>(drop));
    const uint64_t rest = magnitude - kept * unit;
    if (rest >= unit - rest) ++kept;
    // a tenth of 2^63 at most: the sign fits
    return m < 0 ? -static_cast<int64_t>(kept) : static_cast<int64_t>(kept);
}

// The same of a mantissa whose kept part is past 64 bits or of a wider drop.
[[gnu::noinline]] Int128 roundedWide(Int128 m, int drop) {
    const UInt128 magnitude = magnitudeOf(m);
    UInt128 kept = 0, rest = 0;
    if (drop <= kWordTens) {
        divide(magnitude, kTens[drop], kept, rest);
    } else {
        // in two divisions by powers of ten below 2^64
        UInt128 lowRest = 0;
        divide(magnitude, kTens[kWordTens], kept, lowRest);
        divide(kept, kTens[drop - kWordTens], kept, rest);
        rest = rest * kTens[kWordTens] + lowRest;
    }
    const UInt128 unit = kTens[drop];
    if (rest >= unit - rest) ++kept;
    return signedOf(kept, m < 0);
}

// Whether rest / d has a finite decimal expansion: d's factors other than 2 and 5 divide rest.
bool terminatesWord(uint64_t rest, uint64_t d) {
    // odd * kInverseOfFive (mod 2^64) is odd / 5 where 5 divides it, past kMax64 / 5 where not
    constexpr uint64_t kInverseOfFive = 0xCCCCCCCCCCCCCCCDull;
    uint64_t odd = d >> __builtin_ctzll(d);
    while (odd * kInverseOfFive <= kMax64 / 5) odd *= kInverseOfFive;
    return odd == 1 || rest % odd == 0;
}

bool terminates(UInt128 rest, UInt128 d) {
    const auto low = static_cast<uint64_t>(d);
    // mostly: 64-bit divisions, no library call; the rest is below d, so in one word too
    if (d <= kMax64) return terminatesWord(static_cast<uint64_t>(rest), low);
    d >>= low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<uint64_t>(d >> 64));
    while (d % 5 == 0) d /= 5;
    return rest % d == 0;
}

// n / d by a divisor fixed over the cart: a multiplication by its reciprocal, exact while
// n d stays below 2^64 (the reciprocal's excess over 2^64 / d then moves no quotient).
struct WordDivisor {
    uint64_t divisor = 1;
    uint64_t reciprocal = 0;  // ceil(2^64 / divisor) past 1; 1 divides by the mask instead
    uint64_t ofOne = kMax64;
    uint64_t limit = kMax64;  // the largest n divided exactly

    static WordDivisor of(uint64_t d) {
        WordDivisor w;
        w.divisor = d;
        if (d > 1) {
            w.reciprocal = kMax64 / d + 1;
            w.ofOne = 0;
            w.limit = kMax64 / d;
        }
        return w;
    }
    uint64_t whole(uint64_t n, uint64_t& rest) const {
        const uint64_t q = static_cast<uint64_t>((UInt128(n) * reciprocal) >> 64) + (n & ofOne);
        rest = n - q * divisor;
        return q;
    }
};

// A tax divisor's 10^11 / divisor in lowest terms: a share without tax is then round(share n / d)
// in one word, the same fraction as the share's own quotient and so the same rounding.
struct NetShare {
    bool inWords = false;
    uint64_t numerator = 1;
    WordDivisor denominator;
    uint64_t limit = 0;  // of the share's magnitude

    static NetShare of(Int128 taxDivisor) {
        NetShare share;
        // a negative divisor or one past a word takes the general quotient
        if (taxDivisor <= 0 || !fits64(taxDivisor)) return share;
        const auto one = static_cast<uint64_t>(kTens[kRatePlaces]);
        const auto divisor = static_cast<uint64_t>(taxDivisor);
        const uint64_t common = std::gcd(one, divisor);
        share.inWords = true;
        share.numerator = one / common;
        share.denominator = WordDivisor::of(divisor / common);
        share.limit = share.denominator.limit / share.numerator;
        return share;
    }
};

// A tax rate's forms: share = rate / 100 at sharePlaces, its trailing zeros dropped (so a value's
// tax is the same rounding of a product that mostly fits one word), taxDivisor = 1 + rate / 100
// at 11 places, netDivisor = 1 + rate / 100 rounded to 9 places (as a net price is taken), at 9,
// and the tax divisor's share without tax.
struct Rate {
    Int128 share = 0;
    int sharePlaces = 0;
    Int128 taxDivisor = 0;
    Int128 netDivisor = 0;
    NetShare netShare;
};

// What later steps read of a value, kept from its pricing: the cart's lines and items are over a
// kilobyte each, past a core's cache together, so the later steps do not walk them again.
struct ValueSteps {
    std::optional<PromotionKind> promotion;  // a main value's, read once
    int64_t skuId = 0;
    const TaxSelection* contract = nullptr;  // its selection, where its contract is complete
    Int128 quantity = 0;                     // at 4 places
    Int128 linePrice = 0;                    // a main value's price as its line amount counts it
    Int128 addPrice = 0;                     // an add-on's, counted once per line
    Int128 netAmount = 0;                    // its price without tax times its quantity, at 13 places
    const Rate* rate = nullptr;
};

// A plain text of up to 9 digits, a point and up to 9 places, optionally signed by a minus, at
// 9 places (the cart's amounts, nearly all); anything else is read as the decimal reprice reads it.
std::optional<int64_t> plainAmountOf(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    if (negative) ++at;
    const char* const first = at;
    const char* point = end;
    // one pass, the point found on the way; too many digits wrap, then are refused
    uint64_t mantissa = 0;
    for (; at != end; ++at) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - '0';
        if (digit < 10) {
            mantissa = mantissa * 10 + digit;
        } else if (*at == '.' && point == end) {
            point = at;
        } else {
            return std::nullopt;
        }
    }
    const auto whole = point - first;
    const auto places = point == end ? 0 : end - point - 1;
    if (whole == 0 || whole > 9 || places > 9 || point == end - 1) return std::nullopt;
    const auto value = static_cast<int64_t>(mantissa * static_cast<uint64_t>(kTens[9 - places]));
    return negative ? -value : value;
}

// Compared in place: a rate text is a few characters, a library comparison a call each.
bool sameShortText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Every step checks what could leave 128 bits and marks the pass as not fitting; its figures are
// then thrown away, so a step needs no way out of its own.
class Pass {
public:
    bool fits() const { return fits_; }
    void refuse() { fits_ = false; }
    // Whether `step` fits on its own, the pass's own fit unchanged: for a step the decimal steps
    // may take over alone.
    template <class Step>
    bool fitsAlone(const Step& step) {
        const bool before = fits_;
        fits_ = true;
        step();
        const bool fitted = fits_;
        fits_ = before;
        return fitted;
    }

    [[gnu::always_inline]] Int128 times(Int128 a, Int128 b) {
        if (fits64(a) && fits64(b)) return Int128(static_cast<int64_t>(a)) * static_cast<int64_t>(b);
        if (fits64(b)) return wideTimesNarrow(a, static_cast<int64_t>(b));
        if (fits64(a)) return wideTimesNarrow(b, static_cast<int64_t>(a));
        Int128 product = 0;
        if (__builtin_mul_overflow(a, b, &product)) fits_ = false;
        return product;
    }
    Int128 plus(Int128 a, Int128 b) {
        Int128 sum = 0;
        if (__builtin_add_overflow(a, b, &sum)) fits_ = false;
        return sum;
    }
    Int128 minus(Int128 a, Int128 b) {
        Int128 difference = 0;
        if (__builtin_sub_overflow(a, b, &difference)) fits_ = false;
        return difference;
    }
    Int128 scaledUp(Int128 m, int places) {
        if (places == 0) return m;
        // past 10^38 is past 128 bits (a contract's rate of many places asks for it)
        if (places >= static_cast<int>(kTens.size())) {
            fits_ = false;
            return 0;
        }
        return times(m, static_cast<Int128>(kTens[places]));
    }
    // m / 10^drop, halves away from zero.
    [[gnu::always_inline]] static Int128 rounded(Int128 m, int drop) {
        if (drop == 0) return m;
        if (drop > kWordTens) return roundedWide(m, drop);
        if (fits64(m)) return roundedWord(static_cast<int64_t>(m), drop);
        // a kept part of one word, as nearly all are: one machine division, the rest in 64 bits
        const UInt128 magnitude = magnitudeOf(m);
        const auto high = static_cast<uint64_t>(magnitude >> 64);
        const auto unit = static_cast<uint64_t>(kTens[drop]);
        if (high >= unit) return roundedWide(m, drop);
        uint64_t rest = 0;
        const uint64_t kept = dividedWord(high, static_cast<uint64_t>(magnitude), unit, rest);
        return signedOf(UInt128(kept) + (rest >= unit - rest ? 1 : 0), m < 0);
    }

    // (a / 10^sa) / (b / 10^sb) at `places`, halves away from zero; by 0 gives 0.
    [[gnu::always_inline]] Int128 roundedQuotient(Int128 a, int sa, Int128 b, int sb, int places) {
        WordQuotient w;
        if (wordQuotient(a, b, sb + places - sa, w)) {
            return signedOf(w.whole + (w.rest >= w.divisor - w.rest ? 1 : 0), w.negative);
        }
        return wideRoundedQuotient(a, sa, b, sb, places);
    }
    // The pricing quotient, at 18 places: cut toward zero there. One that ends after the cut is
    // kept whole by the decimal reprice, past this form: rare, so the pass gives up there.
    [[gnu::always_inline]] Int128 cutQuotient(Int128 a, int sa, Int128 b, int sb) {
        WordQuotient w;
        if (wordQuotient(a, b, sb + kCutPlaces - sa, w)) {
            if (w.rest != 0 && terminatesWord(w.rest, w.divisor)) fits_ = false;
            return signedOf(w.whole, w.negative);
        }
        return wideCutQuotient(a, sa, b, sb);
    }
    // The number at 9 places, when it has at most 9 and lies below 10^9.
    Int128 amountOf(const Decimal& d) {
        if (d.big || d.scale > kAmountPlaces ||
            magnitudeOf(d.small) >= kTens[kAmountPlaces + static_cast<int>(d.scale)]) {
            fits_ = false;
            return 0;
        }
        return d.small * static_cast<Int128>(kTens[kAmountPlaces - static_cast<int>(d.scale)]);
    }
    Int128 amountOf(std::string_view text) {
        if (const auto plain = plainAmountOf(text)) return *plain;
        return amountOf(pricing::amountOf(text));
    }
    // The mantissa of a number of at most `maxScale` places.
    Int128 mantissaOf(const Decimal& d, unsigned long maxScale) {
        if (d.big || d.scale > maxScale) fits_ = false;
        return d.big ? 0 : d.small;
    }
    // At 4 places, while the decimal reprice reads it from its value (pricing::quantityOf).
    Int128 quantityOf(const QuantityElement& q) {
        if (q.value <= -pricing::kExactQuantity || q.value >= pricing::kExactQuantity) fits_ = false;
        return q.value;
    }

    const Rate& rateOf(std::string_view text) {
        for (std::size_t i = 0; i < rateCount_; ++i)
            if (sameShortText(rateTexts_[i], text)) return rates_[i];
        // values point to their rate: one past the kept ones has a place of its own
        Rate& rate = rateCount_ < rates_.size() ? rates_[rateCount_] : moreRates_.emplace_front();
        const Int128 percent = amountOf(text);  // percent / 100 is the same mantissa at 11 places
        rate.share = percent;
        rate.sharePlaces = kRatePlaces;
        while (rate.sharePlaces > 0 && rate.share != 0 && rate.share % 10 == 0) {
            rate.share /= 10;
            --rate.sharePlaces;
        }
        rate.taxDivisor = plus(static_cast<Int128>(kTens[kRatePlaces]), percent);
        rate.netDivisor = plus(static_cast<Int128>(kTens[kAmountPlaces]), rounded(percent, 2));
        rate.netShare = NetShare::of(rate.taxDivisor);
        if (rateCount_ < rates_.size()) rateTexts_[rateCount_++] = text;
        return rate;
    }

private:
    // Two multiplications of words, where the general signed product checks four.
    [[gnu::noinline]] Int128 wideTimesNarrow(Int128 wide, int64_t narrow) {
        const UInt128 magnitude = magnitudeOf(wide);
        const uint64_t factor =
            narrow < 0 ? 0 - static_cast<uint64_t>(narrow) : static_cast<uint64_t>(narrow);
        const UInt128 low = UInt128(static_cast<uint64_t>(magnitude)) * factor;
        const UInt128 high = UInt128(static_cast<uint64_t>(magnitude >> 64)) * factor + (low >> 64);
        if (high >> 63 != 0) {
            fits_ = false;  // past 2^127
            return 0;
        }
        return signedOf((high << 64) | static_cast<uint64_t>(low), (wide < 0) != (narrow < 0));
    }

    // a * 10^shift / b of a and b in one word each, b * 10^-shift too where the shift is
    // negative (nearly every quotient of a cart): one multiplication and one machine division,
    // two where the quotient is past one word.
    struct WordQuotient {
        UInt128 whole = 0;
        uint64_t rest = 0;
        uint64_t divisor = 0;
        bool negative = false;
    };
    [[gnu::always_inline]] static bool wordQuotient(Int128 a, Int128 b, int shift, WordQuotient& q) {
        if (shift < -kWordTens || shift > kWordTens || !fits64(a) || !fits64(b) || b == 0) return false;
        const auto a64 = static_cast<int64_t>(a), b64 = static_cast<int64_t>(b);
        const uint64_t numerator = a64 < 0 ? 0 - static_cast<uint64_t>(a64) : static_cast<uint64_t>(a64);
        const uint64_t denominator = b64 < 0 ? 0 - static_cast<uint64_t>(b64) : static_cast<uint64_t>(b64);
        UInt128 n = numerator;
        if (shift >= 0) {
            n *= static_cast<uint64_t>(kTens[shift]);
            q.divisor = denominator;
        } else if (__builtin_mul_overflow(denominator, static_cast<uint64_t>(kTens[-shift]), &q.divisor)) {
            return false;
        }
        q.negative = (a64 < 0) != (b64 < 0);
        q.whole = dividedByWord(n, q.divisor, q.rest);
        return true;
    }

    struct Quotient {
        UInt128 whole = 0;
        UInt128 rest = 0;
        UInt128 divisor = 0;
        bool negative = false;
    };
    bool quotient(Int128 a, int sa, Int128 b, int sb, int places, Quotient& q) {
        const int shift = sb + places - sa;
        const Int128 n = shift >= 0 ? scaledUp(a, shift) : a;
        const Int128 d = shift >= 0 ? b : scaledUp(b, -shift);
        if (d == 0 || !fits_) return false;
        q.divisor = magnitudeOf(d);
        q.negative = (n < 0) != (d < 0);
        divide(magnitudeOf(n), q.divisor, q.whole, q.rest);
        return true;
    }

    // The quotients past one word.
    [[gnu::noinline]] Int128 wideRoundedQuotient(Int128 a, int sa, Int128 b, int sb, int places) {
        Quotient q;
        if (!quotient(a, sa, b, sb, places, q)) return 0;
        const UInt128 kept = q.whole + (q.rest >= q.divisor - q.rest ? 1 : 0);
        return signedOf(kept, q.negative);
    }
    [[gnu::noinline]] Int128 wideCutQuotient(Int128 a, int sa, Int128 b, int sb) {
        Quotient q;
        if (!quotient(a, sa, b, sb, kCutPlaces, q)) return 0;
        if (q.rest != 0 && terminates(q.rest, q.divisor)) fits_ = false;
        return signedOf(q.whole, q.negative);
    }

    bool fits_ = true;
    // the few rates of a cart, each worked out once; texts of the cart's lines, which outlive the pass
    std::array<std::string_view, 8> rateTexts_;
    std::array<Rate, 8> rates_;
    std::size_t rateCount_ = 0;
    std::forward_list<Rate> moreRates_;  // of stable places, and none made while empty
};

// A coupon's SKUs, asked for every value: a table of at least twice as many slots, each key in the
// first free slot from its hash on, so a key is mostly found or missed at its first slot (a search
// of the sorted list took seven dependent halvings, and the sort).
class SkuSet {
public:
    // The set of `skus`, in the room of the last one.
    void assign(const std::vector<int64_t>& skus) {
        bits_ = 1;
        while (std::size_t(1) << bits_ < 2 * skus.size()) ++bits_;
        slots_.assign(std::size_t(1) << bits_, Slot{});
        for (const int64_t sku : skus) slots_[slotOf(sku)] = Slot{.sku = sku, .used = true};
    }
    bool has(int64_t sku) const { return slots_[slotOf(sku)].used; }

private:
    struct Slot {
        int64_t sku = 0;
        bool used = false;
    };
    // the key's slot, or the free one that ends its run
    std::size_t slotOf(int64_t sku) const {
        const std::size_t mask = slots_.size() - 1;
        // Fibonacci hashing: the product's high bits depend on every bit of the key
        std::size_t i =
            static_cast<std::size_t>((static_cast<uint64_t>(sku) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
        while (slots_[i].used && slots_[i].sku != sku) i = (i + 1) & mask;
        return i;
    }

    int bits_ = 1;
    std::vector<Slot> slots_;
};

template <class Kind>
const Kind& promotionOf(const SkuItem& line) {
    return static_cast<const Kind&>(*line.promotion);
}

std::string_view textOr(const std::optional<std::string>& text, std::string_view otherwise) {
    return text ? std::string_view(*text) : otherwise;
}

// The pass's working lists, kept with their room from one reprice to the next: made anew, they
// were a dozen allocations a reprice and their memory met afresh.
struct PassLists {
    std::vector<ValueSteps> steps;
    std::vector<ValueSteps> childSteps;
    std::vector<std::size_t> firstChild;       // of each line in the cart's children, and one past the last
    std::vector<FixedPointFigures*> eligible;  // for the coupon
    SkuSet couponSkus;
};

// One reprice, step for step as FinanceUtils takes it.
class FixedPointReprice {
public:
    FixedPointReprice(FixedPointCart& out, const std::vector<SkuItem>& lines, PassLists& lists)
        : out_(out),
          lines_(lines),
          steps_(lists.steps),
          childSteps_(lists.childSteps),
          firstChild_(lists.firstChild),
          eligible_(lists.eligible),
          couponSkus_(lists.couponSkus) {}

    bool run(std::string_view afterTaxDiscount, const OrderCoupon* coupon,
             std::optional<std::string_view> couponAmount, int currencyPlaces) {
        priceValues();
        if (!pass_.fits()) return false;
        const Int128 discountRate = pass_.roundedQuotient(pass_.amountOf(afterTaxDiscount), kAmountPlaces,
                                                          totalIncludingTax(), kAmountPlaces, kRatePlaces);
        const Int128 factor = orderDiscountFactor(shareOrderDiscount(discountRate, currencyPlaces));
        if (coupon) couponSkus_.assign(coupon->applicableSkuIds);
        setLineAmounts(factor, coupon ? &couponSkus_ : nullptr);
        if (coupon) spreadCoupon(*coupon, couponAmount);
        return pass_.fits();
    }

private:
    void priceValues() {
        out_.values.assign(lines_.size(), FixedPointFigures{});
        // the children's rows keep the room of the last reprice's
        out_.children.clear();
        steps_.resize(lines_.size());
        childSteps_.clear();
        firstChild_.resize(lines_.size() + 1);
        for (std::size_t i = 0; i < lines_.size() && pass_.fits(); ++i) {
            firstChild_[i] = out_.children.size();
            priceValue(lines_[i], out_.values[i], steps_[i]);
        }
        firstChild_[lines_.size()] = out_.children.size();
    }

    void priceValue(const SkuItem& line, FixedPointFigures& value, ValueSteps& steps) {
        steps.promotion.reset();  // each pricing sets the rest
        steps.quantity = pass_.quantityOf(line.quantity);
        steps.rate = &pass_.rateOf(textOr(line.saleTaxRate, "0"));
        steps.skuId = line.skuId;
        steps.contract = line.taxSelection && line.hasCompleteTaxSelection() ? &*line.taxSelection : nullptr;
        if (!line.promotion) return priceAtBasePrice(line, value, steps);
        steps.promotion = line.promotion->kind();
        switch (*steps.promotion) {
            case PromotionKind::priceDrop:
                return pricePriceDrop(line, value, steps);
            case PromotionKind::presale:
                return pricePresale(line, value, steps);
            case PromotionKind::gift:
                priceAtBasePrice(line, value, steps);
                for (const auto& item : line.promotion->bundledItems) startChild(item);
                return;
            case PromotionKind::addOn:
                return priceAddOn(line, value, steps);
            case PromotionKind::bundle:
                return priceBundle(line, value, steps);
        }
    }

    // The price including tax, and the same without tax, of a price at `places`.
    void setPrices(FixedPointFigures& value, const Rate& rate, Int128 price, int places) {
        value.priceIncludingTax = Pass::rounded(price, places - kAmountPlaces);
        value.taxInclusivePrice = value.priceIncludingTax;
        value.taxExclusivePrice =
            pass_.roundedQuotient(price, places, rate.netDivisor, kAmountPlaces, kAmountPlaces);
    }

    void priceAtBasePrice(const SkuItem& line, FixedPointFigures& value, ValueSteps& steps) {
        value.originPriceIncludingTax = pass_.amountOf(line.originPrice);
        steps.linePrice =
            line.changedPrice ? pass_.amountOf(*line.changedPrice) : value.originPriceIncludingTax;
        setPrices(value, *steps.rate, steps.linePrice, kAmountPlaces);
    }

    // m / 10^20, halves away from zero: m / 2^20 divided by 5^20, one machine division (the general
    // rounding past 19 places takes two and a call).
    static Int128 roundedTwentyPlaces(Int128 m) {
        constexpr int kDrop = kCutPlaces + kRatePlaces - kAmountPlaces;
        static_assert(kDrop == 20);
        constexpr auto kFivesToDrop = static_cast<uint64_t>(kTens[kDrop] >> kDrop);  // 5^20
        const UInt128 magnitude = magnitudeOf(m);
        const UInt128 shifted = magnitude >> kDrop;
        // at most 2^107: its high word at most 2^43, below 5^20, so the quotient is one word
        const auto high = static_cast<uint64_t>(shifted >> 64);
        uint64_t fives = 0;
        const uint64_t kept = dividedWord(high, static_cast<uint64_t>(shifted), kFivesToDrop, fives);
        const UInt128 rest = (UInt128(fives) << kDrop) | (magnitude & ((UInt128(1) << kDrop) - 1));
        const UInt128 unit = kTens[kDrop];
        return signedOf(UInt128(kept) + (rest >= unit - rest ? 1 : 0), m < 0);
    }

    // `reduction` comes off `fullPrice` per unit; the tax-exclusive price follows from the
    // reduction's share of the net amount.
    void priceWithReduction(FixedPointFigures& value, const ValueSteps& steps, Int128 fullPrice,
                            Int128 reduction) {
        const Int128 divisor = steps.rate->netDivisor;
        const Int128 netDropTotal =
            pass_.roundedQuotient(pass_.times(reduction, steps.quantity), kAmountPlaces + kQuantityPlaces,
                                  divisor, kAmountPlaces, kAmountPlaces);
        const Int128 netFullPrice = pass_.cutQuotient(fullPrice, kAmountPlaces, divisor, kAmountPlaces);
        const Int128 netFullAmount = Pass::rounded(
            pass_.times(Pass::rounded(netFullPrice, kCutPlaces - kAmountPlaces), steps.quantity),
            kQuantityPlaces);
        const Int128 percent = pass_.roundedQuotient(pass_.times(netDropTotal, 100), kAmountPlaces,
                                                     netFullAmount, kAmountPlaces, kAmountPlaces);
        // 1 - percent / 100, at 11 places
        const Int128 keptShare = pass_.minus(static_cast<Int128>(kTens[kRatePlaces]), percent);
        value.originPriceIncludingTax = fullPrice;
        value.priceIncludingTax = pass_.minus(fullPrice, reduction);
        value.taxExclusivePrice = roundedTwentyPlaces(pass_.times(netFullPrice, keptShare));
        value.goodsDiscountRate = percent;
    }

    void pricePriceDrop(const SkuItem& line, FixedPointFigures& value, ValueSteps& steps) {
        const auto& drop = promotionOf<PromotionPriceDrop>(line);
        steps.linePrice = pass_.amountOf(textOr(line.changedPrice, drop.activePrice));
        const Int128 origin = pass_.amountOf(line.originPrice);
        priceWithReduction(value, steps, origin, pass_.minus(origin, steps.linePrice));
        value.taxInclusivePrice = value.originPriceIncludingTax;
    }

    void pricePresale(const SkuItem& line, FixedPointFigures& value, ValueSteps& steps) {
        const auto& presale = promotionOf<PromotionPresale>(line);
        steps.linePrice = pass_.amountOf(textOr(line.changedPrice, line.originPrice));
        const Int128 reduction =
            pass_.minus(pass_.amountOf(presale.deductibleAmount), pass_.amountOf(presale.depositAmount));
        priceWithReduction(value, steps, pass_.amountOf(presale.retailPrice), reduction);
    }

    // A promotion item's child priced 0 (a gift's), its retail price as its origin.
    FixedPointFigures& startChild(const PromotionBundledItem& item) {
        FixedPointFigures& child = out_.children.emplace_back();
        child.originPriceIncludingTax = pass_.amountOf(item.retailPrice);
        ValueSteps& steps = childSteps_.emplace_back();
        steps.quantity = pass_.quantityOf(QuantityElement::from(item.qty));
        steps.rate = &pass_.rateOf(item.saleTaxRate.empty() ? std::string_view("0") : item.saleTaxRate);
        steps.skuId = item.skuId;
        steps.contract = item.taxSelection && hasCompleteTaxSelection(item) ? &*item.taxSelection : nullptr;
        return child;
    }

    // The value of `qty` items at their retail price, at 9 places.
    Int128 itemsAmount(const FixedPointFigures& child, int64_t qty) {
        return pass_.times(child.originPriceIncludingTax, qty);
    }

    // price * amount / total, prices and amounts at 9 places, as the pricing quotient (at 18,
    // cut); the cut quotient of the product, with the product and its scaling kept in words where
    // all three fit one (a promotion item's share: the product is past one word).
    Int128 shareOfPrice(Int128 price, Int128 amount, Int128 total) {
        if (!fits64(price) || !fits64(amount) || !fits64(total) || total == 0)
            return wideShareOfPrice(price, amount, total);
        const auto p = static_cast<int64_t>(price), a = static_cast<int64_t>(amount),
                   t = static_cast<int64_t>(total);
        const auto word = [](int64_t v) {
            return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        };
        const UInt128 product = UInt128(word(p)) * word(a);
        // scaled by 10^9 to 18 places + 9 of the divisor
        constexpr uint64_t kScale =
            static_cast<uint64_t>(kTens[kCutPlaces + kAmountPlaces - 2 * kAmountPlaces]);
        const UInt128 low = UInt128(static_cast<uint64_t>(product)) * kScale;
        const UInt128 high = UInt128(static_cast<uint64_t>(product >> 64)) * kScale + (low >> 64);
        if (high >> 63 != 0) return wideShareOfPrice(price, amount, total);  // past 2^127
        const uint64_t divisor = word(t);
        uint64_t rest = 0;
        const UInt128 whole = dividedByWord((high << 64) | static_cast<uint64_t>(low), divisor, rest);
        // one that ends after the cut is kept whole by the decimal reprice
        if (rest != 0 && terminatesWord(rest, divisor)) pass_.refuse();
        return signedOf(whole, ((p < 0) != (a < 0)) != (t < 0));
    }
    Int128 wideShareOfPrice(Int128 price, Int128 amount, Int128 total) {
        return pass_.cutQuotient(pass_.times(price, amount), 2 * kAmountPlaces, total, kAmountPlaces);
    }

    // The unit price at 9 places of `qty` items that cost the pricing quotient `price` together.
    Int128 unitPrice(Int128 price, int64_t qty) {
        if (qty == 1) return Pass::rounded(price, kCutPlaces - kAmountPlaces);
        return pass_.roundedQuotient(price, kCutPlaces, qty, 0, kAmountPlaces);
    }

    void priceAddOn(const SkuItem& line, FixedPointFigures& value, ValueSteps& steps) {
        const auto& addOn = promotionOf<PromotionAddOn>(line);
        const std::string& mainPrice = !line.changedPrice                       ? addOn.retailPrice
                                       : *line.changedPrice == line.originPrice ? line.originPrice
                                                                                : *line.changedPrice;
        value.originPriceIncludingTax = pass_.amountOf(line.originPrice);
        steps.linePrice = pass_.amountOf(mainPrice);
        setPrices(value, *steps.rate, steps.linePrice, kAmountPlaces);

        const auto& items = addOn.bundledItems;
        const std::size_t first = out_.children.size();
        Int128 retailTotal = 0, zeroQuantity = 0;
        std::size_t zeroItems = 0;
        for (const PromotionBundledItem& item : items) {
            const FixedPointFigures& child = startChild(item);
            retailTotal = pass_.plus(retailTotal, itemsAmount(child, item.qty));
            if (!isZeroRetailPrice(item, child.originPriceIncludingTax)) continue;
            ++zeroItems;
            zeroQuantity = pass_.plus(zeroQuantity, item.qty);
        }
        const bool spreadEvenly = zeroItems > 0 && zeroItems == items.size();
        steps.addPrice = pass_.amountOf(addOn.addPrice);
        for (std::size_t k = 0; k < items.size(); ++k) {
            FixedPointFigures& child = out_.children[first + k];
            const int64_t qty = items[k].qty;
            const Int128 price =
                spreadEvenly
                    ? pass_.roundedQuotient(steps.addPrice, kAmountPlaces, zeroQuantity, 0, kAmountPlaces)
                    : unitPrice(shareOfPrice(steps.addPrice, itemsAmount(child, qty), retailTotal), qty);
            setPrices(child, *childSteps_[first + k].rate, price, kAmountPlaces);
        }
    }

    // An absent or unreadable price is not a price of 0.
    static bool isZeroRetailPrice(const PromotionBundledItem& item, Int128 price) {
        if (price != 0) return false;
        const auto rate = canonicalTaxRate(item.retailPrice);
        return rate.isRight() && rate.right() == "0";
    }

    void priceBundle(const SkuItem& line, FixedPointFigures& value, ValueSteps& steps) {
        const auto& bundle = promotionOf<PromotionBundle>(line);
        const Int128 bundlePrice = pass_.amountOf(textOr(line.changedPrice, bundle.bundledPrice));
        steps.linePrice = bundlePrice;
        const Int128 origin = pass_.amountOf(line.originPrice);
        const auto& items = bundle.bundledItems;
        const std::size_t first = out_.children.size();
        Int128 fullValue = origin;
        for (const PromotionBundledItem& item : items)
            fullValue = pass_.plus(fullValue, itemsAmount(startChild(item), item.qty));

        value.originPriceIncludingTax = origin;
        setPrices(
            value, *steps.rate,
            pass_.times(pass_.cutQuotient(origin, kAmountPlaces, fullValue, kAmountPlaces), bundlePrice),
            kCutPlaces + kAmountPlaces);
        for (std::size_t k = 0; k < items.size(); ++k) {
            FixedPointFigures& child = out_.children[first + k];
            const int64_t qty = items[k].qty;
            const Int128 price =
                unitPrice(shareOfPrice(bundlePrice, itemsAmount(child, qty), fullValue), qty);
            setPrices(child, *childSteps_[first + k].rate, price, kAmountPlaces);
        }
    }

    bool isKind(std::size_t i, PromotionKind kind) const {
        return steps_[i].promotion && *steps_[i].promotion == kind;
    }

    Int128 totalIncludingTax() {
        Int128 total = 0;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const ValueSteps& steps = steps_[i];
            Int128 amount = pass_.times(steps.linePrice, steps.quantity);
            // an add-on set is counted once
            if (isKind(i, PromotionKind::addOn))
                amount = pass_.plus(amount, pass_.scaledUp(steps.addPrice, kQuantityPlaces));
            total = pass_.plus(total, Pass::rounded(amount, kQuantityPlaces));
        }
        return total;
    }

    // Sets the value's share of the order discount; answers the share without tax.
    Int128 shareOf(FixedPointFigures& value, const ValueSteps& steps, Int128 discountRate, Int128 count) {
        const Int128 price = value.priceIncludingTax;
        const Int128 unitDiscount = Pass::rounded(pass_.times(price, discountRate), kRatePlaces);
        // a count of one multiplies nothing
        const Int128 lineDiscount = pass_.times(unitDiscount, steps.quantity);
        value.includeTaxDiscount = count == kOneQuantity
                                       ? Pass::rounded(lineDiscount, kQuantityPlaces)
                                       : Pass::rounded(pass_.times(lineDiscount, count), 2 * kQuantityPlaces);
        value.finalPriceIncludingTax = pass_.minus(price, unitDiscount);
        value.noIncludeTaxDiscount = withoutTax(value.includeTaxDiscount, *steps.rate);
        return value.noIncludeTaxDiscount;
    }

    // At 9 places, of a discount at 9 places.
    Int128 withoutTax(Int128 discount, const Rate& rate) {
        const NetShare& share = rate.netShare;
        const UInt128 magnitude = magnitudeOf(discount);
        if (!share.inWords || magnitude > share.limit)
            return pass_.roundedQuotient(discount, kAmountPlaces, rate.taxDivisor, kRatePlaces,
                                         kAmountPlaces);
        uint64_t rest = 0;
        uint64_t kept = share.denominator.whole(static_cast<uint64_t>(magnitude) * share.numerator, rest);
        if (rest >= share.denominator.divisor - rest) ++kept;
        return signedOf(kept, discount < 0);
    }

    // The value's amount without tax, at 13 places; kept for its amounts after the order discount.
    Int128 netAmountOf(const FixedPointFigures& value, ValueSteps& steps) {
        steps.netAmount = pass_.times(value.taxExclusivePrice, steps.quantity);
        return steps.netAmount;
    }

    struct DiscountBase {
        Int128 netDiscount = 0;  // the order discount without tax, shared over every value
        Int128 netGoods = 0;     // the goods without tax
    };

    // In one walk over the values: each value's share of the order discount, the goods without
    // tax that the discount without tax is taken of, and the tax snapshot of each value under a
    // complete contract (split at `places` from its price and its share; its fit its own).
    DiscountBase shareOrderDiscount(Int128 discountRate, int places) {
        out_.taxSplits.clear();
        out_.componentTaxes.clear();
        DiscountBase base;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const Int128 mainQuantity = steps_[i].quantity;
            const bool bundle = isKind(i, PromotionKind::bundle);
            const Int128 childCount = isKind(i, PromotionKind::addOn) ? kOneQuantity : mainQuantity;
            base.netDiscount =
                pass_.plus(base.netDiscount, shareOf(out_.values[i], steps_[i], discountRate, kOneQuantity));
            splitMainTax(i, places);
            // a bundle item's quantity is per bundle
            const Int128 perBundle = bundle ? mainQuantity : kOneQuantity;
            Int128 children = 0;
            for (std::size_t k = firstChild_[i]; k < firstChild_[i + 1]; ++k) {
                base.netDiscount = pass_.plus(
                    base.netDiscount, shareOf(out_.children[k], childSteps_[k], discountRate, childCount));
                splitChildTax(k, perBundle, places);
                const Int128 amount = netAmountOf(out_.children[k], childSteps_[k]);
                // a bundle item's amount is rounded with the sum before it: alone, a half of the
                // last place would round away from the sum's sign where the signs differ
                children = bundle ? Pass::rounded(pass_.plus(pass_.scaledUp(children, 2 * kQuantityPlaces),
                                                             pass_.times(amount, mainQuantity)),
                                                  2 * kQuantityPlaces)
                                  : pass_.plus(children, Pass::rounded(amount, kQuantityPlaces));
            }
            base.netGoods = pass_.plus(base.netGoods, children);
            base.netGoods = pass_.plus(
                base.netGoods, Pass::rounded(netAmountOf(out_.values[i], steps_[i]), kQuantityPlaces));
        }
        return base;
    }

    // 1 - the order discount's share of the goods without tax, at 11 places.
    Int128 orderDiscountFactor(const DiscountBase& base) {
        const Int128 share = pass_.cutQuotient(base.netDiscount, kAmountPlaces, base.netGoods, kAmountPlaces);
        return Pass::rounded(pass_.minus(static_cast<Int128>(kTens[kCutPlaces]), share),
                             kCutPlaces - kRatePlaces);
    }

    // A bundle item's quantity is per bundle: `bundles` multiplies its amount.
    void setAmounts(FixedPointFigures& value, const ValueSteps& steps, Int128 factor,
                    std::optional<Int128> bundles) {
        Int128 amount = pass_.times(steps.netAmount, factor);
        int places = kAmountPlaces + kQuantityPlaces + kRatePlaces;
        if (bundles) {
            amount = pass_.times(amount, *bundles);
            places += kQuantityPlaces;
        }
        value.taxableAmount = Pass::rounded(amount, places - kAmountPlaces);
        value.taxAmount =
            Pass::rounded(pass_.times(value.taxableAmount, steps.rate->share), steps.rate->sharePlaces);
        value.totalAmount = pass_.plus(value.taxAmount, value.taxableAmount);
    }

    // In the same walk, the values a coupon's SKUs take in are listed: those whose total is above 0.
    void setLineAmounts(Int128 factor, const SkuSet* couponSkus) {
        eligible_.clear();
        if (couponSkus) eligible_.reserve(out_.values.size() + out_.children.size());
        const auto list = [&](FixedPointFigures& value, const ValueSteps& steps) {
            if (couponSkus && value.totalAmount > 0 && couponSkus->has(steps.skuId))
                eligible_.push_back(&value);
        };
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            setAmounts(out_.values[i], steps_[i], factor, std::nullopt);
            list(out_.values[i], steps_[i]);
            const auto bundles =
                isKind(i, PromotionKind::bundle) ? std::optional(steps_[i].quantity) : std::nullopt;
            for (std::size_t k = firstChild_[i]; k < firstChild_[i + 1]; ++k) {
                setAmounts(out_.children[k], childSteps_[k], factor, bundles);
                list(out_.children[k], childSteps_[k]);
            }
        }
    }

    // Over the values setLineAmounts listed.
    void spreadCoupon(const OrderCoupon& coupon, std::optional<std::string_view> givenAmount) {
        const std::vector<FixedPointFigures*>& eligible = eligible_;
        Int128 eligibleTotal = 0;
        for (const FixedPointFigures* value : eligible)
            eligibleTotal = pass_.plus(eligibleTotal, value->totalAmount);
        const Int128 discount = givenAmount
                                    ? pass_.amountOf(*givenAmount)
                                    : pass_.amountOf(CouponHelper::orderCouponDiscount(
                                          coupon, core_module::fixedDecimal(eligibleTotal, kAmountPlaces)));
        Int128 given = 0;
        for (std::size_t i = 0; i < eligible.size(); ++i) {
            FixedPointFigures& value = *eligible[i];
            if (i + 1 == eligible.size()) {
                // the last takes the remainder, so the shares add up to the discount exactly
                value.couponAmount = pass_.minus(discount, given);
                break;
            }
            const Int128 share =
                pass_.cutQuotient(value.totalAmount, kAmountPlaces, eligibleTotal, kAmountPlaces);
            value.couponAmount = Pass::rounded(pass_.times(share, discount), kCutPlaces);
            given = pass_.plus(given, value.couponAmount);
        }
    }

    // The tax snapshots of the values under a complete contract, as FinanceUtils splits them.
    void splitMainTax(std::size_t i, int places) {
        if (!steps_[i].contract) return;
        FixedPointFigures& value = out_.values[i];
        const Int128 quantity = steps_[i].quantity;
        splitTax(value, *steps_[i].contract, places, [&] {
            return Pass::rounded(pass_.times(value.priceIncludingTax, quantity), kQuantityPlaces);
        });
    }
    void splitChildTax(std::size_t k, Int128 perBundle, int places) {
        if (!childSteps_[k].contract) return;
        FixedPointFigures& child = out_.children[k];
        const Int128 childQuantity = childSteps_[k].quantity;
        splitTax(child, *childSteps_[k].contract, places, [&] {
            return Pass::rounded(pass_.times(pass_.times(child.priceIncludingTax, childQuantity), perBundle),
                                 2 * kQuantityPlaces);
        });
    }

    // The value's split of its gross amount (at 9 places, from `grossOf`) and its discount share;
    // one that leaves the form, or that the decimal split refuses, is left to the decimal split.
    template <class GrossOf>
    void splitTax(FixedPointFigures& value, const TaxSelection& selection, int places,
                  const GrossOf& grossOf) {
        FixedPointTaxSplit split;
        split.firstComponentTax = out_.componentTaxes.size();
        if (!pass_.fitsAlone(
                [&] { splitAt(split, selection, grossOf(), value.includeTaxDiscount, places); })) {
            out_.componentTaxes.resize(split.firstComponentTax);
            return;
        }
        value.taxSplit = static_cast<int>(out_.taxSplits.size());
        out_.taxSplits.push_back(split);
    }

    // splitGrossAmount's steps: the amounts rounded to the currency's places, the net amount's
    // component taxes each rounded on their own, the rounding's remainder left in the taxable amount.
    void splitAt(FixedPointTaxSplit& split, const TaxSelection& selection, Int128 gross, Int128 discount,
                 int places) {
        const TaxRateFractions& rates = selection.rateFractions();
        if (!selection.isComplete() || places < 0 || places > kMaxSplitPlaces || gross < 0 || discount < 0 ||
            discount > gross || rates.firstNegative())
            return pass_.refuse();
        const int drop = kAmountPlaces - places;
        split.grossAmount = Pass::rounded(gross, drop);
        split.discountAmount = Pass::rounded(discount, drop);
        const Int128 net = Pass::rounded(pass_.minus(gross, discount), drop);
        split.taxAmount = taxOver(rates, net, places, true);
        split.taxableAmount = pass_.minus(net, split.taxAmount);
        // without a discount the undiscounted split is the same split
        split.undiscountedTaxable =
            discount == 0 ? split.taxableAmount
                          : pass_.minus(split.grossAmount, taxOver(rates, split.grossAmount, places, false));
    }

    // The tax of `net` (at `places`): each component's, taxed on net / (1 + the rates' sum) cut
    // after 18 places, rounded on its own. Kept in the cart's component taxes when `kept`.
    Int128 taxOver(const TaxRateFractions& rates, Int128 net, int places, bool kept) {
        const WordSplitRates& words = wordSplitRatesOf(rates, places);
        // a negative net is past the limit as a word
        if (words.inWords && UInt128(net) <= words.netLimit)
            return taxInWords(words, static_cast<uint64_t>(net), kept);
        const Decimal& divisor = rates.divisor();
        const Int128 base = pass_.cutQuotient(net, places, pass_.mantissaOf(divisor, kMaxRateScale),
                                              static_cast<int>(divisor.scale));
        Int128 tax = 0;
        for (std::size_t i = 0; i < rates.size() && pass_.fits(); ++i) {
            const Decimal& fraction = rates.fraction(i);
            const Int128 componentTax =
                Pass::rounded(pass_.times(base, pass_.mantissaOf(fraction, kMaxRateScale)),
                              kCutPlaces + static_cast<int>(fraction.scale) - places);
            if (kept) out_.componentTaxes.push_back(componentTax);
            tax = pass_.plus(tax, componentTax);
        }
        return tax;
    }

    // a rate's scale keeps base times fraction within the widest rounding of the form
    static constexpr unsigned long kMaxRateScale = 2 * kWordTens - kCutPlaces;
    static constexpr std::size_t kWordRates = 4;

    // A selection's rates as a split at the cart's places takes them in one word. With D the
    // divisor's mantissa, S and T the quotient's and the rounding's shifts, a component's tax
    // round(cut(g 10^S / D) f / 10^T) is round(g n / d) of n / d = f 10^(S-T) / D in lowest terms:
    // the cut takes off less than f / 10^T, kept at most 1 / 2d, so it moves the rounding only at
    // an exact half, where it rounds down unless the cut took nothing (D's odd part divides g,
    // D's factors 2 and 5 dividing 10^S; so the quotient never ends past the cut either).
    struct WordSplitRates {
        std::size_t size = 0;
        std::array<Int128, kWordRates> fractions{};  // the key: the rates' mantissas and scales
        std::array<unsigned long, kWordRates> scales{};
        bool inWords = false;
        uint64_t netLimit = 0;    // where g n stays one word and the 128-bit steps would fit
        uint64_t oddDivisor = 1;  // D without its factors 2 and 5
        std::array<uint64_t, kWordRates> numerators{};
        std::array<WordDivisor, kWordRates> denominators{};
    };

    Int128 taxInWords(const WordSplitRates& words, uint64_t net, bool kept) {
        Int128 tax = 0;
        for (std::size_t i = 0; i < words.size; ++i) {
            const WordDivisor& d = words.denominators[i];
            uint64_t rest = 0;
            uint64_t componentTax = d.whole(net * words.numerators[i], rest);
            const uint64_t toNext = d.divisor - rest;
            if (rest > toNext || (rest == toNext && net % words.oddDivisor == 0)) ++componentTax;
            if (kept) out_.componentTaxes.push_back(componentTax);
            tax += componentTax;  // a few words: far within 128 bits
        }
        return tax;
    }

    static bool sameRates(const WordSplitRates& words, const TaxRateFractions& rates) {
        if (words.size != rates.size()) return false;
        for (std::size_t i = 0; i < words.size; ++i) {
            const Decimal& fraction = rates.fraction(i);
            if (fraction.big || fraction.small != words.fractions[i] || fraction.scale != words.scales[i])
                return false;
        }
        return true;
    }

    // The cart's selections are mostly a few alike: each distinct one is worked out once.
    const WordSplitRates& wordSplitRatesOf(const TaxRateFractions& rates, int places) {
        for (std::size_t i = 0; i < splitRateCount_; ++i)
            if (sameRates(splitRates_[i], rates)) return splitRates_[i];
        if (rates.size() > kWordRates) return unkeptSplitRates_ = WordSplitRates{};
        for (std::size_t i = 0; i < rates.size(); ++i)
            if (rates.fraction(i).big) return unkeptSplitRates_ = WordSplitRates{};
        WordSplitRates& words =
            splitRateCount_ < splitRates_.size() ? splitRates_[splitRateCount_++] : unkeptSplitRates_;
        words = WordSplitRates{};
        words.size = rates.size();
        for (std::size_t i = 0; i < words.size; ++i) {
            words.fractions[i] = rates.fraction(i).small;
            words.scales[i] = rates.fraction(i).scale;
        }
        words.inWords = prepareWords(words, rates.divisor(), places);
        return words;
    }

    static bool prepareWords(WordSplitRates& words, const Decimal& divisor, int places) {
        if (divisor.big || divisor.scale > kMaxRateScale || divisor.small <= 0 || !fits64(divisor.small))
            return false;
        const int divisorScale = static_cast<int>(divisor.scale);
        const int shift = divisorScale + kCutPlaces - places;
        const auto mantissa = static_cast<uint64_t>(divisor.small);
        uint64_t odd = mantissa;
        int twos = 0, fives = 0;
        for (; odd % 2 == 0; odd /= 2) ++twos;
        for (; odd % 5 == 0; odd /= 5) ++fives;
        if (twos > shift || fives > shift) return false;
        words.oddDivisor = odd;
        UInt128 limit = kMax64;
        for (std::size_t i = 0; i < words.size; ++i) {
            if (words.fractions[i] < 0 || !fits64(words.fractions[i]) || words.scales[i] > kMaxRateScale)
                return false;
            const auto fraction = static_cast<uint64_t>(words.fractions[i]);
            const int scale = static_cast<int>(words.scales[i]);
            UInt128 n = fraction, d = mantissa;
            if (__builtin_mul_overflow(scale <= divisorScale ? n : d,
                                       kTens[static_cast<std::size_t>(std::abs(divisorScale - scale))],
                                       scale <= divisorScale ? &n : &d) ||
                n > kMax64 || d > kMax64)
                return false;
            const UInt128 common = std::gcd(static_cast<uint64_t>(n), static_cast<uint64_t>(d));
            n /= common;
            d /= common;
            // the cut's loss below half of 1 / d
            UInt128 loss = 0;
            if (__builtin_mul_overflow(2 * d, UInt128(fraction), &loss) ||
                loss > kTens[static_cast<std::size_t>(kCutPlaces + scale - places)])
                return false;
            words.numerators[i] = static_cast<uint64_t>(n);
            words.denominators[i] = WordDivisor::of(static_cast<uint64_t>(d));
            if (n != 0) limit = std::min(limit, UInt128(words.denominators[i].limit / n));
            // the 128-bit steps refuse a net whose g 10^S f leaves 127 bits
            UInt128 widest = 0;
            if (__builtin_mul_overflow(kTens[static_cast<std::size_t>(shift)],
                                       UInt128(std::max<uint64_t>(fraction, 1)), &widest))
                return false;
            limit = std::min(limit, ((UInt128(1) << 127) - 1) / widest);
        }
        words.netLimit = static_cast<uint64_t>(limit);
        return true;
    }

    FixedPointCart& out_;
    const std::vector<SkuItem>& lines_;
    Pass pass_;
    std::vector<ValueSteps>& steps_;
    std::vector<ValueSteps>& childSteps_;
    std::vector<std::size_t>& firstChild_;
    std::vector<FixedPointFigures*>& eligible_;
    SkuSet& couponSkus_;
    std::array<WordSplitRates, 4> splitRates_;
    std::size_t splitRateCount_ = 0;
    WordSplitRates unkeptSplitRates_;
};

}  // namespace
}  // namespace fixed_point

bool fixedPointReprice(FixedPointCart& out, const std::vector<SkuItem>& lines,
                       std::string_view afterTaxDiscount, const OrderCoupon* coupon,
                       std::optional<std::string_view> couponAmount, int currencyPlaces) {
    // one pass at a time on a thread
    thread_local fixed_point::PassLists lists;
    return fixed_point::FixedPointReprice(out, lines, lists)
        .run(afterTaxDiscount, coupon, couponAmount, currencyPlaces);
}

}  // namespace data_module
