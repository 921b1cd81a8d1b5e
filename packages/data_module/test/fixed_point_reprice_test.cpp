// The reprice in fixed point against the reprice on variable-scale decimals: the same values,
// figure for figure and text for text, on random and chosen carts, and the decimal reprice where
// a cart does not fit the fixed-point form.

#include "data_module/src/domain/policy/fixed_point_reprice.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/test/priced_as_on_decimals.h"
#include "data_module/test/pricing_test_fixture.h"
#include "data_module/test/random_cart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data_module {
namespace {

using core_module::QuantityElement;
using testing::cartLine;
using testing::compareWithDecimals;
using testing::contractItem;
using testing::contractLine;
using testing::expectPricedAsOnDecimals;
using testing::fixedPointSplitsOf;
using testing::promoted;
using testing::promotionItem;
using testing::RandomCart;

// Both test namespaces of this file use this one fixture: within one source file, the unnamed
// namespaces inside data_module are the same namespace.
class FixedPointRepriceTest : public testing::PricingTest {};

using Reprice = testing::CartToPrice;

TEST_F(FixedPointRepriceTest, RandomCartsPriceAsOnDecimals) {
    // the usual carts nearly all fit the form; the wide ones reach its edges from both sides
    struct Run {
        const char* name;
        bool wide;
        int minFitting;     // of the carts, at least
        int minNotFitting;  // at least
    };
    // The minimums are out of the 1500 carts of each currency setting. They keep the comparison
    // from proving nothing: wide carts must land on both sides of the form, while usual carts have
    // no floor for those that miss it.
    constexpr Run kRuns[] = {{"usual", false, 1200, 0}, {"wide", true, 300, 300}};
    for (const Run& run : kRuns) {
        for (const int places : {0, 2, 3, 8}) {
            setCurrencyPlaces(places);
            // Adding the places to the seed gives each currency setting draws of its own, repeated
            // on every run. One generator serves all 1500 rounds, so a failing cart can be had
            // again only by drawing those before it.
            RandomCart random = run.wide ? RandomCart(20270101u + places, RandomCart::Wide{})
                                         : RandomCart(20270101u + places);
            int fitting = 0, notFitting = 0, priced = 0;
            for (int round = 0; round < 1500; ++round) {
                SCOPED_TRACE(std::string(run.name) + ", places " + std::to_string(places) + ", cart " +
                             std::to_string(round));
                // Members in braces are set in order, so the cart is drawn before the discount.
                // The coupon has to follow, as it is drawn from the lines; another order would
                // draw other carts from the same seed.
                Reprice r{.lines = random.cart(), .discount = random.discount()};
                r.coupon = random.coupon(r.lines);
                r.couponAmount = random.givenCouponAmount();
                (r.fitsFixedPoint() ? fitting : notFitting) += 1;
                // The helper reports whether the cart was priced at all. Carts that both reprices
                // refuse agree but count for nothing here, so the floor of 300 below keeps
                // refusals from filling the run.
                priced += expectPricedAsOnDecimals(r) ? 1 : 0;
                if (HasFailure()) return;
            }
            EXPECT_GE(fitting, run.minFitting) << run.name << ", places " << places;
            EXPECT_GE(notFitting, run.minNotFitting) << run.name << ", places " << places;
            EXPECT_GT(priced, 300) << run.name << ", places " << places;
        }
    }
}

TEST_F(FixedPointRepriceTest, RepricedOverEarlierValuesPricesAsOnDecimals) {
    // over the values of the cart before, fitting or not: nothing of them may stay
    std::vector<SkuVoItem> values;
    RandomCart random(20270102u, RandomCart::Wide{});
    for (int round = 0; round < 800; ++round) {
        SCOPED_TRACE("cart " + std::to_string(round));
        Reprice r{.lines = random.cart(), .discount = random.discount()};
        r.coupon = random.coupon(r.lines);
        // Prices into values, which is declared outside the loop: round 0 starts from an empty
        // list and each later round from what the last one left. Clearing it in between would take
        // away what the test checks.
        ASSERT_EQ(compareWithDecimals(r, values).difference, "");
    }
}

TEST_F(FixedPointRepriceTest, ACartRepricedAfterOneLineChangedPricesAsOnDecimals) {
    // the values of the cart a moment before are nearly all the same: what one line changes must
    // not leave a text, figure, child or snapshot of the reprice before in any value
    struct Change {
        const char* name;
        // A plain function pointer, so the changes can capture nothing and get all they need as
        // arguments: the cart, the index of a line in it and the generator for a new line.
        void (*apply)(std::vector<SkuItem>& cart, std::size_t line, RandomCart& random);
    };
    // The first entry is the control: the same cart priced again over its own values. The others
    // change a line's content, the number of lines, their order, or one line's promotion or tax,
    // so different parts of the earlier values go stale.
    const Change kChanges[] = {
        {"nothing", [](std::vector<SkuItem>&, std::size_t, RandomCart&) {}},
        {"a line replaced", [](std::vector<SkuItem>& cart, std::size_t line,
                               RandomCart& random) { cart[line] = random.line(cart[line].skuId); }},
        {"a line removed", [](std::vector<SkuItem>& cart, std::size_t line,
                              RandomCart&) { cart.erase(cart.begin() + static_cast<std::ptrdiff_t>(line)); }},
        {"a line moved to the end",
         [](std::vector<SkuItem>& cart, std::size_t line, RandomCart&) {
             std::rotate(cart.begin() + static_cast<std::ptrdiff_t>(line),
                         cart.begin() + static_cast<std::ptrdiff_t>(line) + 1, cart.end());
         }},
        {"a line's promotion gone",
         [](std::vector<SkuItem>& cart, std::size_t line, RandomCart&) { cart[line].promotion.reset(); }},
        {"a line's last promotion item gone",
         [](std::vector<SkuItem>& cart, std::size_t line, RandomCart&) {
             const auto& promotion = cart[line].promotion;
             // Without items, end() - 1 below would not be a valid position. Such a cart goes on
             // unchanged and so repeats the first entry of the table.
             if (!promotion || promotion->bundledItems.empty()) return;
             std::vector<PromotionBundledItem> items(promotion->bundledItems.begin(),
                                                     promotion->bundledItems.end() - 1);
             // promotion refers to the very slot being assigned, so the items are copied out first
             // and the new promotion is built from the old one before it is replaced.
             cart[line].promotion = promotion->copyWithBundledItems(std::move(items));
         }},
        {"a line's tax selection gone",
         [](std::vector<SkuItem>& cart, std::size_t line, RandomCart&) { cart[line].taxSelection.reset(); }},
        {"its promotion items' tax selections gone",
         [](std::vector<SkuItem>& cart, std::size_t line, RandomCart&) {
             const auto& promotion = cart[line].promotion;
             if (!promotion) return;
             std::vector<PromotionBundledItem> items(promotion->bundledItems.begin(),
                                                     promotion->bundledItems.end());
             // Clears the selections on copies of the items; the line's own selection is left
             // alone, so only the children's tax changes.
             for (PromotionBundledItem& item : items) item.taxSelection.reset();
             cart[line].promotion = promotion->copyWithBundledItems(std::move(items));
         }},
    };
    for (const bool contracts : {false, true}) {
        RandomCart random(20270105u + (contracts ? 1 : 0));
        // Must come before the first cart is drawn, or the run would begin with carts that are not
        // under contracts. The generator is shared by all the changes that follow, so each of them
        // meets other carts.
        if (contracts) random.underContracts();
        for (const Change& change : kChanges) {
            int priced = 0;
            for (int round = 0; round < 300; ++round) {
                SCOPED_TRACE(std::string(change.name) + (contracts ? ", under contracts" : "") + ", cart " +
                             std::to_string(round));
                Reprice r{.lines = random.cart(), .discount = random.discount()};
                r.coupon = random.coupon(r.lines);
                std::vector<SkuVoItem> values;
                // Fills values with the figures of the cart as it was. A left result is a cart
                // that could not be priced: it gives no values to reprice over, so the round is
                // skipped and does not count as priced.
                if (FinanceUtils::calculateSkuVoListInto(values, r.lines, r.discount, r.couponGiven())
                        .isLeft())
                    continue;
                // The coupon was drawn before the change and is not drawn again, so after a
                // removal it meets a cart one line shorter. The bound given to below must be
                // positive, so the cart needs at least one line.
                change.apply(r.lines,
                             static_cast<std::size_t>(random.below(static_cast<int>(r.lines.size()))),
                             random);
                const auto compared = compareWithDecimals(r, values);
                ASSERT_EQ(compared.difference, "");
                priced += compared.priced ? 1 : 0;
            }
            EXPECT_GT(priced, 100) << change.name << (contracts ? ", under contracts" : "");
        }
    }
}

TEST_F(FixedPointRepriceTest, CartsAtTheEdgesOfTheFormPriceAsOnDecimalsAndFallBackPastThem) {
    struct Case {
        const char* name;
        Reprice reprice;
        // What fitsFixedPoint must say of the cart without a coupon. The same answer is expected
        // at each of the three currency settings, so the places must not affect it.
        bool fits;
    };
    // One figure out of range is enough to send the whole cart to decimals: in "a price of 10
    // places" the first line is plain. The bundle with 1 / 2^19 has a value of 1 + 524287 =
    // 524288, which is 2^19, and 1 over it takes 19 places to end. The two edge quantities, in
    // ten-thousandths, are 9007199254740991 = 2^53 - 1 and 9007199254740992 = 2^53.
    const std::vector<Case> cases = {
        {"prices of 0 to 9 places",
         {{cartLine(1, "7", "1"), cartLine(2, "0.1", "2", "5"), cartLine(3, "0.12", "3"),
           cartLine(4, "1.123", "1"), cartLine(5, "2.1234", "1.5"), cartLine(6, "3.12345", "1"),
           cartLine(7, "4.123456", "2.25", "7.5"), cartLine(8, "5.1234567", "1"),
           cartLine(9, "6.12345678", "1"), cartLine(10, "7.123456789", "3")},
          "1.23"},
         true},
        {"a price of 10 places", {{cartLine(1, "7", "1"), cartLine(2, "0.1234567891", "1")}, "0"}, false},
        {"the largest price of the form and one past it",
         {{cartLine(1, "999999999.999999999", "1")}, "0"},
         true},
        {"a price of 10^9", {{cartLine(1, "1000000000", "1")}, "0"}, false},
        {"the largest negative price, a discount and a rate of the form, and a price of ten digits "
         "with a leading zero",
         {{cartLine(1, "-999999999.999999999", "1", "999999999.999999999"),
           cartLine(2, "0999999999.999999999", "1", "0.000000001")},
          "-999999999.999999999"},
         true},
        {"a price of -10^9", {{cartLine(1, "-1000000000", "1")}, "0"}, false},
        {"a discount of 10 places", {{cartLine(1, "7", "1")}, "0.0000000001"}, false},
        {"a rate of 10^9", {{cartLine(1, "7", "1", "1000000000")}, "0"}, false},
        {"a price of 25 digits and one of 20 places",
         {{cartLine(1, "1234567890123456789012345", "1"), cartLine(2, "0.12345678901234567890", "1")}, "0"},
         false},
        {"a quantity just below 2^53 at 4 places and one at it",
         {{cartLine(1, "0.01", "900719925474.0991")}, "0"},
         true},
        {"a quantity at 2^53 at 4 places", {{cartLine(1, "0.01", "900719925474.0992")}, "0"}, false},
        {"negative, zero and fractional quantities",
         {{cartLine(1, "10", "-2"), cartLine(2, "4.99", "0"), cartLine(3, "3.5", "-0.5"),
           cartLine(4, "1", "0.0001")},
          "2"},
         true},
        {"negative prices and discount",
         {{cartLine(1, "-10", "1"), cartLine(2, "4.99", "3", "0")}, "-5.5"},
         true},
        {"a quotient that ends 19 places in (1 / 2^19)",
         {{promoted<PromotionBundle>(cartLine(1, "1", "1", "0"), {promotionItem(10, "524287", 1, "0")},
                                     [](PromotionBundle& p) { p.bundledPrice = "3"; })},
          "0"},
         false},
        {"products past 128 bits",
         {{promoted<PromotionBundle>(cartLine(1, "999999999", "900719925474.0991"),
                                     {promotionItem(10, "999999999", 1000000000000)},
                                     [](PromotionBundle& p) { p.bundledPrice = "999999999"; })},
          "0"},
         false},
        {"every promotion kind with items of several counts",
         {{promoted<PromotionAddOn>(
               cartLine(1, "12.5", "2"),
               {promotionItem(10, "3.3", 3), promotionItem(11, "0", 2), promotionItem(12, "1.25", -1)},
               [](PromotionAddOn& p) { p.addPrice = "7"; }),
           promoted<PromotionAddOn>(cartLine(2, "3", "1"),
                                    {promotionItem(20, "0", 1), promotionItem(21, "0.00", 2)},
                                    [](PromotionAddOn& p) { p.addPrice = "1.5"; }),
           promoted<PromotionBundle>(cartLine(3, "20", "3"),
                                     {promotionItem(30, "7.25", 1), promotionItem(31, "3.1", 2)},
                                     [](PromotionBundle& p) { p.bundledPrice = "25.99"; }),
           promoted<PromotionGift>(cartLine(4, "9.9", "2"), {promotionItem(40, "5", 1)},
                                   [](PromotionGift&) {}),
           promoted<PromotionPriceDrop>(cartLine(5, "9.87654321", "3", "18"), {},
                                        [](PromotionPriceDrop& p) { p.activePrice = "3.333333333"; }),
           promoted<PromotionPresale>(cartLine(6, "8", "2"), {},
                                      [](PromotionPresale& p) {
                                          p.depositAmount = "1";
                                          p.deductibleAmount = "3.5";
                                      })},
          "3.45"},
         true},
        {"a rate of 9 places and one of 10",
         {{cartLine(1, "10", "1", "13.123456789"), cartLine(2, "10", "1", "13.1234567891")}, "1"},
         false},
    };
    for (const int places : {0, 2, 3}) {
        setCurrencyPlaces(places);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", places " + std::to_string(places));
            EXPECT_EQ(c.reprice.fitsFixedPoint(), c.fits);
            expectPricedAsOnDecimals(c.reprice);
            // The case is shared by all currency settings, so the coupon goes on a copy and the
            // next setting starts without one.
            Reprice withCoupon = c.reprice;
            withCoupon.coupon.emplace();
            withCoupon.coupon->couponType = 2;
            withCoupon.coupon->deductionAmount = "10";
            for (const auto& line : withCoupon.lines)
                withCoupon.coupon->applicableSkuIds.push_back(line.skuId);
            // 31 is an item of the bundle in the cart of every promotion kind, so there the coupon
            // also names a child; in the other carts it matches nothing and must change nothing.
            withCoupon.coupon->applicableSkuIds.push_back(31);
            expectPricedAsOnDecimals(withCoupon);
            withCoupon.couponAmount = "0.37";
            expectPricedAsOnDecimals(withCoupon);
        }
    }
}

}  // namespace
}  // namespace data_module

namespace data_module {
namespace {

TEST_F(FixedPointRepriceTest, TaxSnapshotsOfRandomContractCartsSplitAsOnDecimals) {
    // lines and items under single rates and tax groups of up to four rates, with discount shares,
    // coupons and (wide) returns, at every currency's places the split takes
    for (const bool wide : {false, true}) {
        for (int places = 0; places <= 8; ++places) {
            setCurrencyPlaces(places);
            RandomCart random =
                wide ? RandomCart(20270104u + places, RandomCart::Wide{}) : RandomCart(20270104u + places);
            random.underContracts();
            int contracts = 0, inFixedPoint = 0, priced = 0;
            for (int round = 0; round < 400; ++round) {
                SCOPED_TRACE(std::string(wide ? "wide" : "usual") + ", places " + std::to_string(places) +
                             ", cart " + std::to_string(round));
                Reprice r{.lines = random.cart(), .discount = random.discount()};
                r.coupon = random.coupon(r.lines);
                // Empty when the cart does not fit the pass; such a cart adds to neither count but
                // is still compared below. contracts counts the values under a complete contract,
                // and inFixedPoint those of them the pass split itself.
                if (const auto splits = fixedPointSplitsOf(r)) {
                    contracts += splits->contracts;
                    inFixedPoint += splits->inFixedPoint;
                }
                priced += expectPricedAsOnDecimals(r) ? 1 : 0;
                if (HasFailure()) return;
            }
            // a discount share past its line, a return and a wide rate leave some to the decimal split
            EXPECT_GT(inFixedPoint, contracts / 2) << "places " << places;
            EXPECT_GT(priced, 100) << "places " << places;
        }
    }
}

TEST_F(FixedPointRepriceTest, TaxSplitsPastTheFormAreLeftToTheDecimalSplit) {
    // one line (or its item) under a contract: split by the pass, or left whole to the decimal split,
    // which may refuse it; priced as on decimals either way
    struct Case {
        const char* name;
        SkuItem line;
        std::string discount;
        int places;
        // Whether the pass splits the case's one contract itself; false does not mean that the
        // cart fails or leaves the pass.
        bool inFixedPoint;
    };
    // Two of the limits in numbers: 9999999 x 1000 is about 10^10, and 18 + 11 = 29 more places
    // make it about 10^39, past 2^128 at about 3.4 x 10^38. A rate of 7.3741824% gives a divisor
    // of 1.073741824, and 0.01 over it is 5^7 / 2^23, which takes 23 places to end.
    const std::vector<Case> cases = {
        {"a single rate", contractLine("10.99", "3", {"7.5"}), "1.5", 2, true},
        {"a group of three rates of many places",
         contractLine("3.33", "1.25", {"9", "12.125", "13.123456789"}), "0.01", 3, true},
        {"no discount share", contractLine("19.99", "2", {"9", "9"}), "0", 2, true},
        {"the currency at 0 places", contractLine("19.99", "2", {"16"}), "0.5", 0, true},
        {"the currency at 8 places", contractLine("19.99", "2", {"16"}), "0.5", 8, true},
        {"the currency at 9 places", contractLine("19.99", "2", {"16"}), "0.5", 9, false},
        {"the currency at -1 places", contractLine("19.99", "2", {"16"}), "0.5", -1, false},
        {"a returned line", contractLine("19.99", "-1", {"16"}), "0", 2, false},
        {"a discount share past the line", contractLine("10", "1", {"16"}), "25", 2, false},
        {"a negative discount share", contractLine("10", "1", {"16"}), "-1", 2, false},
        {"a tax base that ends 23 places in (1 + rate = 2^30 / 10^9)",
         contractLine("0.01", "1", {"7.3741824"}), "0", 2, false},
        {"a tax base past 128 bits at 18 places and the divisor's 11",
         contractLine("9999999", "1000", {"13.123456789"}), "0", 0, false},
        {"a rate of 20 places", contractLine("10", "1", {"1.00000000000000000001"}), "0", 2, false},
        {"a gift's item",
         promoted<PromotionGift>(cartLine(1, "9.9", "2"), {contractItem(promotionItem(10, "5", 1), {"16"})},
                                 [](PromotionGift&) {}),
         "0.3", 2, true},
        {"a bundle's item, per bundle",
         promoted<PromotionBundle>(
             cartLine(1, "20", "3"),
             {contractItem(promotionItem(10, "7.25", 2), {"9", "9"}), promotionItem(11, "3.1", 1)},
             [](PromotionBundle& p) { p.bundledPrice = "25.99"; }),
         "2", 2, true},
        {"an add-on item returned from its set",
         promoted<PromotionAddOn>(
             cartLine(1, "12.5", "1"),
             {promotionItem(10, "3.3", 2), contractItem(promotionItem(11, "1.25", -1), {"16"})},
             [](PromotionAddOn& p) { p.addPrice = "7"; }),
         "0", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCurrencyPlaces(c.places);
        // The second line has no contract, so the count of contracts stays at 1, but it takes its
        // part of the discount: 25 over goods of 10 and 4.5 gives the first line about 17.24, more
        // than its own 10.
        const Reprice r{.lines = {c.line, cartLine(2, "4.5", "1")}, .discount = c.discount};
        const auto splits = fixedPointSplitsOf(r);
        // Each cart must fit the pass, even one whose split does not: a rate of 20 places in a
        // contract holds back that split and not the whole cart. The check also guards the
        // dereferences below.
        ASSERT_TRUE(splits.has_value());
        EXPECT_EQ(splits->contracts, 1);
        EXPECT_EQ(splits->inFixedPoint, c.inFixedPoint ? 1 : 0);
        expectPricedAsOnDecimals(r);
    }
}

}  // namespace
}  // namespace data_module
