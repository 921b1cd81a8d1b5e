// The reprice on carts chosen to break its fixed-point pass: figures at exact halves where sums
// of mixed signs round, quotients that repeat, coupons past the order, amounts at the edges of
// the pass's form. Each is priced both ways and must give the same texts.

#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/domain/policy/fixed_point_reprice.h"
#include "data_module/test/priced_as_on_decimals.h"
#include "data_module/test/pricing_test_fixture.h"
#include "data_module/test/random_cart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace data_module {
namespace fixed_point_edges {
namespace {

using core_module::QuantityElement;
using testing::differenceFromDecimals;

using Cart = testing::CartToPrice;

// Untaxed unless a rate is given.
SkuItem line(int64_t skuId, std::string price, std::string quantity, std::string rate = "0") {
    // Passes the rate on explicitly, so the default is this helper's "0" and not cartLine's own,
    // which callers that leave the rate out get.
    return testing::cartLine(skuId, std::move(price), std::move(quantity), std::move(rate));
}

PromotionBundledItem item(int64_t skuId, std::string price, int64_t qty, std::string rate = "0") {
    return testing::promotionItem(skuId, std::move(price), qty, std::move(rate));
}

// The callback reaches bundledPrice by reference and moves it out, so it may run only once and
// only before promoted returns. The line is taken by value, so a caller's own line stays as it
// was.
SkuItem bundle(SkuItem l, std::string bundledPrice, std::vector<PromotionBundledItem> items) {
    return testing::promoted<PromotionBundle>(std::move(l), std::move(items), [&](PromotionBundle& p) {
        p.bundledPrice = std::move(bundledPrice);
    });
}

// The items' own prices still matter beside addPrice: the table has carts where they are all 0 or
// cancel out, which leaves a total of 0 to share by.
SkuItem addOn(SkuItem l, std::string addPrice, std::vector<PromotionBundledItem> items) {
    return testing::promoted<PromotionAddOn>(std::move(l), std::move(items),
                                             [&](PromotionAddOn& p) { p.addPrice = std::move(addPrice); });
}

SkuItem gift(SkuItem l, std::vector<PromotionBundledItem> items) {
    return testing::promoted<PromotionGift>(std::move(l), std::move(items), [](PromotionGift&) {});
}

// The item list is empty: a price drop acts on the line alone. activePrice may lie above the
// line's price or below 0, as 7.123456789 and -3 against a price of 5 do in the table.
SkuItem priceDrop(SkuItem l, std::string activePrice) {
    return testing::promoted<PromotionPriceDrop>(
        std::move(l), {}, [&](PromotionPriceDrop& p) { p.activePrice = std::move(activePrice); });
}

SkuItem presale(SkuItem l, std::string retailPrice, std::string deposit, std::string deductible) {
    return testing::promoted<PromotionPresale>(std::move(l), {}, [&](PromotionPresale& p) {
        // The three amounts work together. In the table, 150 + 1 - 1.000000002 is 149.999999998,
        // the very figure of a price drop in the same cart, so one rounding edge is reached
        // through two kinds of promotion.
        p.retailPrice = std::move(retailPrice);
        p.depositAmount = std::move(deposit);
        p.deductibleAmount = std::move(deductible);
    });
}

// The list of SKUs is kept as given, order and repeats included, because the table tries {3, 9, 1,
// 3} and an empty list. Type 2 goes with a percentage there, such as 33.333, and type 4 with
// figures such as 999 against goods of 5.55 (1.11 + 2 x 2.22).
OrderCoupon couponOf(int64_t type, std::string deduction, std::vector<int64_t> skus) {
    OrderCoupon c;
    c.couponType = type;
    c.deductionAmount = std::move(deduction);
    c.applicableSkuIds = std::move(skus);
    return c;
}

// 0 to 63, -1 and the least SKU: enough keys for their slots to run into each other.
std::vector<int64_t> manySkus() {
    std::vector<int64_t> skus;
    // Counts down, so the list does not follow the order of the cart's lines; the signed type lets
    // the loop end once sku reaches -1. It gives 64 keys, and the two below make 66.
    for (int64_t sku = 63; sku >= 0; --sku) skus.push_back(sku);
    skus.push_back(-1);
    // The cart that uses this list also has SKUs 64 and INT64_MAX, which are not in it: a lookup
    // that mixed up keys sharing a slot would give those lines a coupon share they must not have.
    skus.push_back(INT64_MIN);
    return skus;
}

class FixedPointRepriceEdgesTest : public testing::PricingTest {};

TEST_F(FixedPointRepriceEdgesTest, ChosenCartsPriceAsOnDecimals) {
    struct Case {
        const char* name;
        // Filled in by position: lines, order discount, then optionally the coupon and a given
        // coupon amount. The text right after the lines is the discount, even when it is "0".
        Cart cart;
    };
    // Many figures sit one step either side of a limit once written as whole numbers, so changing
    // a digit can move a case off its edge. Quantities count at 4 places: 900719925474 pieces
    // become 9007199254740000, below 2^53 = 9007199254740992, and one piece more gives
    // 9007199254750000, past it. Line amounts count at 13 places (9 of the price, 4 of the
    // quantity): 922337.203685477 gives 9223372036854770000, below 2^63 = 9223372036854775808, and
    // 922337.203685478 gives 9223372036854780000, past it.
    const std::vector<Case> cases = {
        // the children's amounts without tax are summed, then rounded: a term at an exact half of
        // the last place rounds with the sum, not alone, where the signs differ
        {"bundle items at halves of opposite signs",
         {{bundle(line(1, "4", "0.5"), "7", {item(10, "7", 1), item(11, "5", -1)})}, "4"}},
        {"bundle items at halves of opposite signs, taxed",
         {{bundle(line(1, "5", "0.5", "16"), "7", {item(10, "9", 1), item(11, "1", -1, "16")})}, "3"}},
        {"a discount rate that repeats",
         {{line(1, "3", "1"), line(2, "3", "1", "16"), line(3, "0.000000003", "3", "7.5")}, "1"}},
        {"a discount larger than the goods, and negative",
         {{line(1, "2.5", "3", "16"), line(2, "0.01", "-1")}, "-999999999.999999999"}},
        {"a coupon larger than the order",
         {{line(1, "1.11", "1", "16"), line(2, "2.22", "2")}, "0", couponOf(4, "999", {1, 2})}},
        {"a given coupon amount larger than the order, shared over three",
         {{line(1, "1", "1"), line(2, "1", "1"), line(3, "1", "1")},
          "0",
          couponOf(2, "50", {1, 2, 3}),
          "10"}},
        {"a percent coupon over a repeating share",
         {{line(1, "1", "1", "16"), line(2, "1", "2", "16")}, "0.07", couponOf(2, "33.333", {1, 2})}},
        {"an empty cart", {{}, "5", couponOf(4, "3", {1})}},
        {"a coupon listing no goods", {{line(1, "5", "1", "16")}, "0", couponOf(4, "1", {})}},
        {"a coupon listing goods out of order, one twice and one not in the cart",
         {{line(1, "5", "1"), line(2, "3", "1", "16"), line(3, "4", "2"), line(4, "1", "1")},
          "0",
          couponOf(4, "1", {3, 9, 1, 3})}},
        {"a coupon listing many goods of either sign, a few of them in the cart",
         {{line(0, "5", "1"), line(63, "3", "1", "16"), line(-1, "4", "2"), line(INT64_MIN, "2", "1"),
           line(64, "1", "1"), line(INT64_MAX, "6", "1")},
          "0",
          couponOf(4, "7", manySkus())}},
        {"nine rates and more",
         {{line(1, "1", "1", "1"), line(2, "1", "1", "2"), line(3, "1", "1", "3"), line(4, "1", "1", "4"),
           line(5, "1", "1", "5"), line(6, "1", "1", "6"), line(7, "1", "1", "7"), line(8, "1", "1", "8"),
           line(9, "1", "1", "9"), line(10, "1", "1", "10"), line(11, "1", "1", "1")},
          "0.37"}},
        {"prices just below 10^9 over huge quantities",
         {{line(1, "999999999.999999999", "900719925474.0991", "16"), line(2, "999999999", "-1")}, "1"}},
        {"negative rates and a rate that cancels the price",
         {{line(1, "10", "1", "-5"), line(2, "10", "1", "-100"), line(3, "10", "1", "-99.9999999")}, "1"}},
        {"a price drop that raises the price and one to a negative price",
         {{priceDrop(line(1, "5", "2.5", "16"), "7.123456789"),
           priceDrop(line(2, "5", "0.0001", "16"), "-3")},
          "0.5"}},
        // 150 x (1 - 0.000000001%) is 149.9999999985: the tax-exclusive price past 20 places at an
        // exact half, of both signs
        {"reduced prices whose prices without tax end at an exact half",
         {{priceDrop(line(1, "150", "1"), "149.999999998"), priceDrop(line(2, "-150", "3"), "-149.999999998"),
           presale(line(3, "8", "1"), "150", "1", "1.000000002")},
          "0"}},
        {"a presale whose deposit passes what it deducts",
         {{presale(line(1, "8", "2", "16"), "9.99", "5", "1.000000001")}, "0.01"}},
        {"add-on items all at 0 over a quantity of 0",
         {{addOn(line(1, "3", "1", "16"), "1.5", {item(10, "0", 0), item(11, "0.00", 0)})}, "0"}},
        {"add-on items with returned ones",
         {{addOn(line(1, "12.5", "1.5", "16"), "7", {item(10, "3.3", 3), item(11, "1.25", -1)})}, "2.5"}},
        {"a gift over a fractional quantity",
         {{gift(line(1, "9.999999999", "0.3333", "16"), {item(10, "5", 1), item(11, "-5", 2)})}, "0.1"}},
        {"line amounts just below and just past 2^63, of both signs",
         {{line(1, "922337.203685477", "1", "16"), line(2, "922337.203685478", "1", "16"),
           line(3, "922337.203685478", "-1", "7.5"), line(4, "0.01", "1")},
          "0.03"}},
        {"a bundle whose items leave a thousandth of its value: quotients past one word",
         {{bundle(line(1, "1", "1", "16"), "1", {item(10, "-0.999", 1, "16")})}, "0"}},
        {"bundle items of 10^10 and 2 * 10^10 pieces: unit price divisors just below and past one word",
         {{bundle(line(1, "10", "1"), "5", {item(10, "0.000000001", 10000000000)}),
           bundle(line(2, "10", "1"), "5", {item(11, "0.000000001", 20000000000)})},
          "0"}},
        {"a gift of 900719925474 pieces: a quantity just below 2^53",
         {{gift(line(1, "1", "1"), {item(10, "0.001", 900719925473), item(11, "0.001", 900719925474)})},
          "0"}},
        {"a gift of 900719925475 pieces: a quantity just past 2^53",
         {{gift(line(1, "1", "1"), {item(10, "0.001", 900719925475)})}, "0"}},
        {"rates whose shares keep every place, none or one",
         {{line(1, "10", "1", "100"), line(2, "10", "3", "7.123456789"), line(3, "10", "1", "0.000000001"),
           line(4, "-10", "1", "16")},
          "0.7"}},
        {"a bundle item's share just below 2^127 once scaled to its places",
         {{bundle(line(1, "0", "1"), "999999999.999999999", {item(10, "170.141183460", 1)})}, "0"}},
        {"a bundle item's share just past 2^127 once scaled to its places",
         {{bundle(line(1, "0", "1"), "999999999.999999999", {item(10, "170.141183461", 1)})}, "0"}},
        {"a bundle whose items cancel its origin: a value of 0",
         {{bundle(line(1, "2", "1", "16"), "5", {item(10, "2", -1), item(11, "0", 1)})}, "0"}},
        // the order discount taken off whole (its rate 1): each share without tax is the price
        // over 1.024 (25/29 at 16%), a multiple by a reciprocal up to its largest one-word
        // magnitude, the general quotient past it; over 1.024 at exact halves of the last place
        {"shares without tax at halves, up to and past the largest divided by a reciprocal",
         {{line(1, "0.000000064", "1", "2.4"), line(2, "1152921.504606784", "1", "2.4"),
           line(3, "1152921.504606912", "-1", "2.4"), line(4, "0.000000064", "-1", "2.4")},
          "-0.000000128"}},
        {"shares without tax at 16%, up to and past the largest divided by a reciprocal",
         {{line(1, "25443784.929254553", "1", "16"), line(2, "25443784.929254554", "-1", "16")},
          "-0.000000001"}},
        // past the largest: shares where the reciprocal's quotient would be one too large (the
        // magnitude times 25 past 2^64 / 29 at 16%, times 40 past 2^64 / 43 at 7.5%)
        {"shares without tax a reciprocal would make one too large",
         {{line(1, "147573952.589676441", "1", "16"), line(2, "230584300.921369421", "1", "7.5")},
          "378158253.511045862"}},
        {"a bundle at a negative price over a negative value, its items of both signs",
         {{bundle(line(1, "-3", "1", "16"), "-7.5", {item(10, "2", 1, "16"), item(11, "-0.5", 3)})}, "0.3"}},
        {"an add-on at a negative price over items of both signs",
         {{addOn(line(1, "3", "2", "16"), "-7.5",
                 {item(10, "2", -1, "16"), item(11, "0.5", 3), item(12, "-1.1", 1)})},
          "0.3"}},
        {"add-on items whose retail values cancel: shares of a total of 0",
         {{addOn(line(1, "1", "1"), "3", {item(10, "2", 1), item(11, "2", -1)})}, "0"}},
        {"an add-on item of no count beside a priced one, and one of no price text beside one at 0",
         {{addOn(line(1, "1", "1"), "3", {item(10, "2", 0), item(11, "2", 1)}),
           addOn(line(2, "1", "1"), "3", {item(12, "", 1), item(13, "0", 1)})},
          "0"}},
        {"a gift of -900719925474 pieces: a quantity just above -2^53",
         {{gift(line(1, "1", "1"), {item(10, "0.001", -900719925473), item(11, "0.001", -900719925474)})},
          "0"}},
        {"a gift of -900719925475 pieces: a quantity just past -2^53",
         {{gift(line(1, "1", "1"), {item(10, "0.001", -900719925475)})}, "0"}},
        {"bundle items of 10^15 pieces and of the least and the largest 64-bit counts",
         {{bundle(line(1, "1", "1"), "3", {item(10, "0.000000001", 1000000000000000)}),
           bundle(line(2, "1", "1"), "3", {item(11, "0.000000001", INT64_MIN)}),
           bundle(line(3, "1", "1"), "3", {item(12, "0.000000001", INT64_MAX)})},
          "0"}},
        {"a bundle whose items outweigh its price, with a coupon on an item",
         {{bundle(line(1, "0", "2.5", "16"), "0.01", {item(10, "3", 3, "7.5"), item(11, "7", 1)})},
          "0",
          couponOf(4, "0.005", {10, 11})}},
    };
    // Counts over all three currency settings, which is why the floor after the loops is three
    // times a figure of 12 carts. Without that floor the table could pass with every cart priced
    // on decimals.
    int fitting = 0;
    for (const int places : {0, 2, 3}) {
        // Changes a copy of the current symbol and sets it back whole, so only the number of
        // places differs between rounds. It must come before the carts are priced, as the places
        // are held by Config and not passed along with a cart.
        auto symbol = config_module::Config::symbol();
        symbol.decimalDigits = places;
        config_module::Config::setSymbol(symbol);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", places " + std::to_string(places));
            fitting += c.cart.fitsFixedPoint() ? 1 : 0;
            // An empty text means no difference. A cart that does not fit the pass is compared
            // too, and EXPECT lets the rest of the table run after a mismatch.
            EXPECT_EQ(differenceFromDecimals(c.cart), "");
        }
    }
    // the table is about the pass: most of it must take it
    EXPECT_GE(fitting, 3 * 12);
}

TEST_F(FixedPointRepriceEdgesTest, BundlesOfItemsBothWaysOverFractionalQuantitiesPriceAsOnDecimals) {
    // a bundle's items, some returned, over quantities whose products end at halves
    std::mt19937 random(20270103u);
    // Draws 0 to n - 1, so n must be at least 1. Each draw advances the one generator: adding,
    // removing or moving a call changes the carts that follow.
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // A whole part of 0 to 29 and up to 3 places; the point is added only when digits follow. A
    // whole part of 7 with the digits 0 and 5 gives "7.05".
    const auto price = [&below] {
        const int places = below(4);
        std::string text = std::to_string(below(30));
        if (places > 0) text += '.';
        for (int i = 0; i < places; ++i) text += static_cast<char>('0' + below(10));
        return text;
    };
    // Halving a figure with an odd last digit adds a place that ends in 5: 0.125 x 0.5 is 0.0625.
    static const char* const kQuantities[] = {"0.5", "1.5", "2.75", "3.1", "-0.5", "1"};
    static const char* const kRates[] = {"0", "16", "7.5"};
    // With 2, 3 or 4 items, each returned one time in three, a cart has no returned item with a
    // chance of (4/9 + 8/27 + 16/81) / 3, about 31%. That is some 940 of the 3000 carts, well
    // above the floor of 300 checked at the end.
    int fitting = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<PromotionBundledItem> items;
        const int count = 2 + below(3);
        // A third of the items get a count of -1 or -2, the others 1 or 2, never 0. Prices can be
        // 0, though, so an item may still weigh nothing in its bundle.
        for (int k = 0; k < count; ++k)
            items.push_back(
                item(10 + k, price(), below(3) == 0 ? -1 - below(2) : 1 + below(2), kRates[below(3)]));
        Cart cart{{bundle(line(1, price(), kQuantities[below(6)], kRates[below(3)]), price(), items)},
                  price()};
        // About half the carts get a second line, so that the discount has to be shared out
        // between a bundle and a plain line.
        if (below(2) == 1) cart.lines.push_back(line(2, price(), "1", kRates[below(3)]));
        fitting += cart.fitsFixedPoint() ? 1 : 0;
        // Stops at the first cart that differs; the round is enough to find it again, since the
        // seed is fixed.
        ASSERT_EQ(differenceFromDecimals(cart), "") << "cart " << round;
    }
    // those without a returned item fit the pass at least
    EXPECT_GT(fitting, 300);
}

}  // namespace
}  // namespace fixed_point_edges
}  // namespace data_module
