// One full reprice of a 200-line point-of-sale cart: every promotion kind, an order discount, an
// order coupon and lines sold under a tax contract. Goal: within twice its anchor. Beside it, its
// anchor: the same cart priced on the project's fixed-point values (parsed once from the texts,
// figures to text once at the end).
// Measured (Release, loaded 15-core machine, one pinned core, CPU time, median of 3, three rounds
// each back to back): 0.43 to 0.52 ms beside an anchor of 0.055 to 0.068 ms, against 0.47 to
// 0.56 ms before short mantissas were added, multiplied and rounded inline, texts were written
// straight into their fields and short texts read in one pass (4.2 million instructions a reprice
// then, 3.5 million now). What is left is spread thin: about 4,400 texts (a fifth of the time), 3,300
// roundings, 1,500 quotients and 1,800 readings of input texts, against three texts per line in the
// anchor.
// The priced lines now keep their figures as numbers and write a text only when it is read
// (DecimalFigure): 4,430 texts a reprice went down to 780, those of the tax snapshots. Callgrind,
// one reprice: 3.52 million instructions before, 2.79 million after, the anchor 0.57 million.
// Pinned core, CPU time, median of 5 runs of each, alternated: 432 us (anchor 59 us, 7.1x) before,
// 392 us (anchor 63 us, 6.2x) after. What is left is spread over the arithmetic of variable-scale
// decimals (roundings and quotients, about a third), the tax snapshots' splits and their texts and
// copies (a quarter), the reading of input texts (1,840 a reprice) and building some 370 values
// of over a kilobyte each.
// The tax snapshots now keep their amounts and their items' amounts as numbers (written as text
// when read), and an add-on item's price is read once: callgrind, one reprice, 2.78 million
// instructions before, 2.57 million after (anchor about 0.6 million). On a core shared with a loaded
// machine (load 35 on 15 cores), best of 5 alternated runs: 384 us before, 343 us after, anchor 53 us.
// New values and figures are no longer zero-filled before their members' defaults, a promotion
// item's retail price is read once, a rounding of a mantissa below 2^63 is one inline division
// and a widened quotient term is checked by a table: callgrind, one reprice, 2.57 million
// instructions before, 2.26 million after (with the values' destruction about 2.70 and 2.39
// million; the anchor's loop about 0.56 million: 4.8x before, 4.3x after). Pinned core, load 12 on
// 15 cores, CPU time, best of 15, three alternated runs: 320 to 331 us before, 301 to 308 us
// after, the anchor 49 to 54 us (about 6x both times: what went were mostly cheap instructions).
// Calling a constant division from a table in place of the rounding's one machine division cost
// 25,000 instructions and 10 us more. What is left: the tax snapshots (a third: two splits, their items and
// the values' copies of them), the quotients (1,500, each one or two 128-bit divisions), the building and
// freeing of 365 values of 1.7 KB, and 1,500 readings of input texts.
// A number now holds its GMP mantissa by one counted pointer (32 bytes, was 48), a figure keeps a
// short text in its mantissa's room (32 bytes, was 64; a value 1.1 KB), a cut quotient that ends a
// place or two after the cut is carried on rather than divided again exactly, and the priced values
// keep their amounts in their own figures instead of a second set beside them. Callgrind, one warm
// reprice with the values' destruction: 2.41 million instructions before, 2.22 million after, the
// anchor 0.63 million (3.8x before, 3.5x after). Pinned core on a loaded machine (load 40 to 70 on
// 15 cores), CPU time, best of 9, three alternated runs: 302 to 322 us before, 251 to 266 us after,
// the anchor 49 to 54 us (about 6x before, 5x after). Still to go for 2x: the variable-scale
// arithmetic itself (3,200 out-of-line roundings, products and quotients, each one or two machine
// divisions), the tax snapshots' splits and their three lists a snapshot, and 1,380 readings of input
// texts.
// A wide mantissa times a narrow one is two 64-bit multiplications (no signed 128-bit overflow
// routine) and a tax split reads its rates once, as fractions, with its divisor: callgrind, one
// reprice, 2.10 million instructions before, 2.05 million after (the values' destruction, about 8%
// of the time, apart). Pinned core, CPU time, median of 7, two alternated runs: 246 to 260 us
// before, 246 to 253 us after, the anchor 51 to 54 us (4.8x). What is left is the form itself: each
// of some 3,200 steps builds a 32-byte number in memory behind two range checks (about 50
// instructions a step inline, 100 to 300 out of line), where the anchor's loop keeps one register.
// The tax snapshots split over the rates each selection read when it was made, keep their component
// taxes in place and make their items and tax components once; each rate text of the cart is worked
// out once and a quantity of 1 multiplies nothing: callgrind, one reprice, 2.05 million
// instructions before, 1.90 million after; 560 allocations a reprice before, 411 after. Pinned
// core, CPU time, median of 7, two alternated runs: 258 to 288 us before, 243 to 256 us after, the
// anchor 53 to 54 us (4.5x). About half of what is left is the variable-scale arithmetic itself
// (some 1,500 quotients and 3,000 roundings and wide products); each snapshot line splits twice,
// with and without its discount share.
// Numbers and figures are now copied word by word through general registers (the compiler loaded
// two words just stored one by one with one 16-byte load, which waits for both stores: some
// fifteen cycles, thousands of times a reprice), a reused value is no longer zeroed in the figures
// every reprice sets, values point to their rate's forms and a one-item unit price is the price
// itself. Pinned core, CPU time, median of 15 runs in three alternated rounds: 202 to 204 us
// before, 189 to 192 us after, the anchor 49 to 51 us (4.0x before, 3.8x after); callgrind counts
// slightly more instructions after (1.87 million against 1.84): what went were stalls. A reprice
// costs about 1 us a line from 12 to 800 lines, so nothing waits on memory. Dividing wide mantissas
// by powers of ten with reciprocals instead of the machine's 128-by-64-bit division (about 12
// cycles here) was no faster. What is left is the arithmetic itself, spread thin: out-of-line
// roundings (about 6,900 a reprice), quotients (each one to three machine divisions), the two tax
// splits of a snapshot line, and some 1,800 texts read from the cart.
// A whole quantity now multiplies as a whole number (its products keep their factor's scale, so
// the rounding after them has nothing to do), a rounding tests the scale inline before it calls
// out, and a snapshot's selection texts and components are written only where they differ from
// the last reprice's: out-of-line roundings 6,700 a reprice before, 2,200 after; callgrind, one
// reprice, 1.87 million instructions before, 1.74 million after. Pinned core, CPU time, median of
// 5, alternated: 189 to 190 us before, 173 to 181 us after, the anchor 49 to 52 us (3.8x before,
// 3.5x after). Writing the cart's names and rates into a value only where they changed measured
// no better. What is left is unchanged in kind: the quotients, the wide products of the order
// discount's rate and factor (scale 20, past 64 bits), and the two splits of a snapshot line.
// The anchor now yields the figures the settlement and the saved order read of a reprice, not
// three texts a line: every value (200 lines and their 165 promotion items, each item's share of
// its line by retail value), the unit price before and after the order discount, the order
// discount's share with and without tax, the coupon's share, taxable amount, tax and total, and a
// tax selection's component taxes with and without the discount share; each text of the cart
// still read once, the three texts a line still written, the rest kept as numbers. Pinned core,
// CPU time, median of 7, four alternated rounds: the anchor 50 to 57 us before, 69 to 77 us
// after; the reprice 175 to 198 us (3.5x against the anchor before, 2.5x after).

#include "bench/support/mixed_cart.h"
#include "core_base/src/di/di.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "zq_logger_kit/src/app_logger.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace data_module;

using pavu_bench::mixedCart;

OrderCoupon mixedCartCoupon() {
    OrderCoupon coupon;
    coupon.couponType = 2;
    coupon.deductionAmount = "10";
    for (int i = 0; i < 200; i += 2) coupon.applicableSkuIds.push_back(1000 + i);
    return coupon;
}

// A reprice as the settlement makes one on each key: over the values of the last one.
void BM_CalculateSkuVoList200Lines(benchmark::State& state) {
    // as in the application, no sink keeps the debug lines
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    const auto cart = mixedCart(200);
    const OrderCoupon coupon = mixedCartCoupon();
    std::vector<SkuVoItem> values;
    for (auto _ : state) {
        auto done = FinanceUtils::calculateSkuVoListInto(values, cart, "123.45", &coupon);
        if (done.isLeft()) state.SkipWithError(done.left().what());
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_CalculateSkuVoList200Lines)->Unit(benchmark::kMicrosecond);

// The same reprice into new values, freed after each (a one-off reprice: an order built, a
// coupon's discount looked up).
void BM_CalculateSkuVoList200LinesIntoNewValues(benchmark::State& state) {
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    const auto cart = mixedCart(200);
    const OrderCoupon coupon = mixedCartCoupon();
    for (auto _ : state) {
        auto values = FinanceUtils::calculateSkuVoList(cart, "123.45", &coupon);
        if (values.isLeft()) state.SkipWithError(values.left().what());
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * 200);
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_CalculateSkuVoList200LinesIntoNewValues)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The step most chained figures go through: a quotient cut after 18 places, as text.
void BM_PricingQuotient(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(data_module::pricingQuotient("29.99", "41.21"));
}
BENCHMARK(BM_PricingQuotient);

}  // namespace

namespace {

using core_module::QuantityElement;

// Fixed-point values of four places, as QuantityElement holds them.
constexpr int64_t kAnchorOne = 10000;

int64_t anchorTimes(int64_t a, int64_t b) {
    const int64_t product = a * b;  // cart figures stay far below the range of 64 bits
    return (product + (product >= 0 ? kAnchorOne / 2 : -kAnchorOne / 2)) / kAnchorOne;
}

int64_t anchorShare(int64_t amount, int64_t part, int64_t whole) {
    if (whole == 0) return 0;
    return amount * part / whole;
}

int64_t anchorValue(const std::string& text) {
    return QuantityElement::from(text).value;
}

// The retail value of each promotion item (each price read once), and their sum.
int64_t anchorItemsValue(const SkuItem& line, std::vector<int64_t>& itemValues) {
    itemValues.clear();
    int64_t value = 0;
    if (!line.promotion) return value;
    for (const auto& item : line.promotion->bundledItems)
        value += itemValues.emplace_back(anchorValue(item.retailPrice) * item.qty);
    return value;
}

// The promotion's discount on the whole line, by kind, as the repricing counts it.
int64_t anchorDiscount(const SkuItem& line, int64_t price, int64_t qty, int64_t itemsValue) {
    if (!line.promotion) return 0;
    const auto& promotion = *line.promotion;
    switch (promotion.kind()) {
        case PromotionKind::priceDrop:
            return anchorTimes(
                price - anchorValue(static_cast<const PromotionPriceDrop&>(promotion).activePrice), qty);
        case PromotionKind::presale: {
            const auto& presale = static_cast<const PromotionPresale&>(promotion);
            return anchorTimes(anchorValue(presale.deductibleAmount) - anchorValue(presale.depositAmount),
                               qty);
        }
        case PromotionKind::addOn: {
            const int64_t full = anchorTimes(price, qty) + itemsValue;
            const int64_t charged =
                anchorTimes(price, qty) + anchorValue(static_cast<const PromotionAddOn&>(promotion).addPrice);
            return charged < full ? full - charged : 0;
        }
        case PromotionKind::bundle: {
            const int64_t full = anchorTimes(price, qty) + itemsValue;
            const int64_t bundled = anchorValue(static_cast<const PromotionBundle&>(promotion).bundledPrice);
            return bundled < full ? full - bundled : 0;
        }
        default:
            return itemsValue;
    }
}

struct AnchorLine {
    std::string amount;
    std::string discount;
    std::string tax;
};

// A value the reprice prices: a line or one of its promotion items, with the figures the
// settlement and the saved order read, kept as numbers as the reprice keeps them.
struct AnchorValue {
    int64_t skuId = 0;
    int64_t qty = 0;     // items sold, at four places
    int64_t amount = 0;  // including tax, before the order discount and the coupon
    int64_t rate = 0;    // percent, of a value without a tax selection
    const TaxSelection* selection = nullptr;
    bool couponed = false;             // listed by the coupon
    int64_t unitPrice = 0;             // including tax, before the order discount
    int64_t finalUnitPrice = 0;        // including tax, after it
    int64_t orderShare = 0;            // of the order discount, including tax
    int64_t orderShareWithoutTax = 0;  // the same without tax
    int64_t coupon = 0;
    int64_t taxable = 0;
    int64_t tax = 0;
    int64_t total = 0;
    std::array<int64_t, 4> componentTaxes{};  // of a selection's components (the cart's have two at most)
    int64_t undiscountedTaxable = 0;          // of a selection's split without the discount share
};

// The values of a line: the line itself, then its promotion items, each with its share of the
// line's amount by retail value (a gift's items are free).
void anchorValuesOf(const SkuItem& line, int64_t price, int64_t qty, int64_t amount,
                    const std::vector<int64_t>& itemValues, int64_t itemsValue,
                    std::vector<AnchorValue>& values) {
    const std::size_t first = values.size();
    values.push_back({.skuId = line.skuId,
                      .qty = qty,
                      .amount = amount,
                      .rate = anchorValue(line.saleTaxRate.value_or("0")),
                      .selection = line.taxSelection ? &*line.taxSelection : nullptr});
    if (!line.promotion || line.promotion->bundledItems.empty()) return;
    const bool free = line.promotion->kind() == PromotionKind::gift;
    const int64_t whole = anchorTimes(price, qty) + itemsValue;
    const auto& items = line.promotion->bundledItems;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const auto& item = items[k];
        const int64_t share = free ? 0 : anchorShare(amount, itemValues[k], whole);
        values[first].amount -= share;
        values.push_back({.skuId = item.skuId,
                          .qty = item.qty * qty,
                          .amount = share,
                          .rate = anchorValue(item.saleTaxRate),
                          .selection = item.taxSelection ? &*item.taxSelection : nullptr});
    }
}

// A value's tax (inclusive) on what it pays: per rate of its selection, and again without the
// discount share; otherwise at its own rate.
void anchorTax(AnchorValue& value, int64_t paid) {
    if (!value.selection) {
        value.tax = anchorShare(paid, value.rate, 100 * kAnchorOne + value.rate);
    } else {
        const int64_t whole = 100 * kAnchorOne + anchorValue(value.selection->aggregateRate());
        int64_t undiscountedTax = 0;
        const auto& components = value.selection->components();
        for (std::size_t c = 0; c < components.size() && c < value.componentTaxes.size(); ++c) {
            const int64_t rate = anchorValue(components[c].rate);
            value.componentTaxes[c] = anchorShare(paid, rate, whole);
            value.tax += value.componentTaxes[c];
            undiscountedTax += anchorShare(value.amount, rate, whole);
        }
        value.undiscountedTaxable = value.amount - undiscountedTax;
    }
    value.taxable = paid - value.tax;
    value.total = value.taxable + value.tax;
}

struct AnchorCart {
    std::vector<AnchorLine> lines;
    std::vector<AnchorValue> values;
};

// Line amounts, promotion discounts, each line's values, the coupon shared by the amounts of its
// values, the order discount shared by every value (with and without tax), and each value's tax
// (inclusive) per rate of its selection.
AnchorCart anchorReprice(const std::vector<SkuItem>& cart, const std::string& orderDiscount,
                         const OrderCoupon& coupon) {
    const std::size_t n = cart.size();
    std::vector<int64_t> discounts(n);
    std::vector<std::size_t> firstValue(n + 1);
    std::vector<int64_t> itemValues;
    AnchorCart priced;
    priced.values.reserve(2 * n);
    int64_t total = 0, couponTotal = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& line = cart[i];
        const int64_t price = anchorValue(line.changedPrice.value_or(line.originPrice));
        const int64_t qty = line.quantity.value;
        const int64_t itemsValue = anchorItemsValue(line, itemValues);
        discounts[i] = anchorDiscount(line, price, qty, itemsValue);
        const int64_t amount = anchorTimes(price, qty) - discounts[i];
        total += amount;
        firstValue[i] = priced.values.size();
        anchorValuesOf(line, price, qty, amount, itemValues, itemsValue, priced.values);
    }
    firstValue[n] = priced.values.size();
    for (auto& value : priced.values) {
        for (const auto sku : coupon.applicableSkuIds)
            if (sku == value.skuId) value.couponed = true;
        if (value.couponed) couponTotal += value.amount;
    }
    const int64_t couponAmount = anchorValue(coupon.deductionAmount.value_or("0"));
    const int64_t orderAmount = anchorValue(orderDiscount);
    priced.lines.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        int64_t paid = 0, tax = 0;
        for (std::size_t v = firstValue[i]; v < firstValue[i + 1]; ++v) {
            AnchorValue& value = priced.values[v];
            if (value.couponed) value.coupon = anchorShare(couponAmount, value.amount, couponTotal);
            value.orderShare = anchorShare(orderAmount, value.amount, total);
            value.orderShareWithoutTax =
                anchorShare(value.orderShare, 100 * kAnchorOne, 100 * kAnchorOne + value.rate);
            if (value.qty != 0) {
                value.unitPrice = value.amount * kAnchorOne / value.qty;
                value.finalUnitPrice = (value.amount - value.orderShare) * kAnchorOne / value.qty;
            }
            const int64_t valuePaid = value.amount - value.coupon - value.orderShare;
            anchorTax(value, valuePaid);
            paid += valuePaid;
            tax += value.tax;
        }
        priced.lines.push_back({QuantityElement{paid, false}.toJson(),
                                QuantityElement{discounts[i], false}.toJson(),
                                QuantityElement{tax, false}.toJson()});
    }
    return priced;
}

void BM_AnchorFixedPointReprice200Lines(benchmark::State& state) {
    const auto cart = mixedCart(200);
    const OrderCoupon coupon = mixedCartCoupon();
    for (auto _ : state) benchmark::DoNotOptimize(anchorReprice(cart, "123.45", coupon));
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_AnchorFixedPointReprice200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
