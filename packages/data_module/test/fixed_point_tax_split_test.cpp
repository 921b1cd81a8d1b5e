// The tax snapshots the fixed-point reprice splits against those of the decimal reprice: carts made
// to be hard on the split (tax groups of up to six rates of many places, repeating quotients, rates
// past 100%, every promotion kind, returns, discount shares up to and past the gross, every
// currency's places and some outside), repriced alone and over the values of the cart before.

#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/domain/policy/fixed_point_reprice.h"
#include "data_module/test/priced_as_on_decimals.h"
#include "data_module/test/pricing_test_fixture.h"
#include "data_module/test/random_cart.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace data_module {
namespace {

using testing::cartLine;
using testing::contractItem;
using testing::contractLine;
using testing::promoted;
using testing::promotionItem;
using testing::selectionOf;
using testing::underContract;

class FixedPointTaxSplitTest : public testing::PricingTest {};

using Cart = testing::CartToPrice;

// Of the values under a complete contract, how many the fixed-point pass split itself and how
// many it left to the decimal split; nothing when the cart does not fit the pass.
struct Splits {
    int inFixedPoint = 0;
    int onDecimals = 0;
};

std::optional<Splits> splitsOf(const Cart& c) {
    const auto splits = testing::fixedPointSplitsOf(c);
    if (!splits) return std::nullopt;
    return Splits{splits->inFixedPoint, splits->contracts - splits->inFixedPoint};
}

// Carts whose lines and promotion items are nearly all under a contract of rates a split finds hard.
class ContractCarts {
public:
    explicit ContractCarts(uint32_t seed) : random_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return below(100) < percent; }

    // 0 to 9 places, up to the form's 10^9, now and then 0 or a return.
    std::string amount() {
        if (chance(4)) return chance(50) ? "0" : "0.000";
        static const int kWholes[] = {1, 10, 1000, 1000000, 999999999};
        std::string text = std::to_string(below(kWholes[below(std::size(kWholes))]));
        const int places = below(10);
        if (places > 0) {
            text += '.';
            for (int i = 0; i < places; ++i) text += static_cast<char>('0' + below(10));
        }
        if (chance(2)) text.insert(0, 1, '-');
        return text;
    }

    std::string quantity() {
        static const char* const kQuantities[] = {"1",    "2",      "3",   "0",       "0.5",
                                                  "1.25", "2.3333", "7.1", "0.0001",  "12",
                                                  "-1",   "-2.5",   "999", "1234567", "0.0003"};
        return kQuantities[below(std::size(kQuantities))];
    }

    // Repeating quotients (1 + rates of 3, 7, 11, 33.333, 200...), many places up to the pass's 18
    // and past them, zero, and far past 100%.
    std::string rate() {
        static const char* const kRates[] = {"0",
                                             "0.0",
                                             "3",
                                             "7",
                                             "11",
                                             "33.333",
                                             "50",
                                             "100",
                                             "200",
                                             "250.5",
                                             "1000",
                                             "99999.999999999",
                                             "9",
                                             "12.125",
                                             "6.25",
                                             "13.123456789",
                                             "14.285714285714285714",
                                             "0.000000000000000001",
                                             "0.0000000000000000001",
                                             "16.0000000000000000000",
                                             "7.3741824",
                                             "00016",
                                             "0.000000000000000000",
                                             "1000000000000",
                                             "99999999999999999999.999999999999999999",
                                             "340282366920938463463374607431768211456"};
        return kRates[below(std::size(kRates))];
    }

    // A rate-based figure's rate, of the pass's places: the contract's rates take over from it.
    std::string saleRate() {
        static const char* const kRates[] = {"0", "9", "16", "100"};
        return kRates[below(std::size(kRates))];
    }

    // One to six rates: a single rate or a tax group of them.
    TaxSelection selection() {
        std::vector<std::string> rates(static_cast<std::size_t>(1 + below(6)));
        for (std::string& r : rates) r = rate();
        return selectionOf(rates);
    }

    // Under a complete contract mostly; now and then one that does not match the line.
    template <class Priced>
    void contract(Priced& priced) {
        underContract(priced, selection());
        if (chance(2)) priced.taxContractVersion = 2;
    }

    PromotionBundledItem item(int64_t skuId) {
        PromotionBundledItem i = promotionItem(skuId, chance(15) ? "0" : amount(), below(4), saleRate());
        if (chance(3)) i.qty = -1 - below(2);
        if (chance(80)) contract(i);
        return i;
    }

    std::vector<PromotionBundledItem> items(int64_t firstSku) {
        std::vector<PromotionBundledItem> out;
        for (int k = 0, n = 1 + below(3); k < n; ++k) out.push_back(item(firstSku + k));
        return out;
    }

    SkuItem line(int64_t skuId) {
        SkuItem l = cartLine(skuId, amount(), quantity(), saleRate());
        if (chance(10)) l.changedPrice = amount();
        const std::string price = amount();
        switch (below(8)) {
            case 0:
                l = promoted<PromotionGift>(l, items(skuId * 10), [](PromotionGift&) {});
                break;
            case 1:
                l = promoted<PromotionAddOn>(l, items(skuId * 10),
                                             [](PromotionAddOn& p) { p.addPrice = "2.5"; });
                break;
            case 2:
                l = promoted<PromotionBundle>(l, items(skuId * 10),
                                              [](PromotionBundle& p) { p.bundledPrice = "19.99"; });
                break;
            case 3:
                l = promoted<PromotionPriceDrop>(l, {},
                                                 [](PromotionPriceDrop& p) { p.activePrice = "0.99"; });
                break;
            case 4:
                l = promoted<PromotionPresale>(l, {}, [](PromotionPresale& p) {
                    p.depositAmount = "1";
                    p.deductibleAmount = "1.5";
                });
                break;
            default:
                break;
        }
        if (chance(85)) contract(l);
        return l;
    }

    Cart cart() {
        Cart c;
        for (int i = 0, n = 1 + below(6); i < n; ++i) c.lines.push_back(line(i + 1));
        static const char* const kDiscounts[] = {"0", "0", "0.01", "1.5", "3.333333333", "25", "1000000"};
        c.discount = kDiscounts[below(std::size(kDiscounts))];
        if (chance(30)) {
            c.coupon.emplace();
            c.coupon->couponType = 2;
            c.coupon->deductionAmount = std::to_string(below(20));
            for (const SkuItem& l : c.lines)
                if (chance(70)) c.coupon->applicableSkuIds.push_back(l.skuId);
        }
        return c;
    }

private:
    std::mt19937 random_;
};

TEST_F(FixedPointTaxSplitTest, HardContractCartsSplitAsOnDecimalsAtEveryCurrencysPlaces) {
    // outside 0..8 the pass splits nothing and the decimal split fails every contract
    for (int places = -1; places <= 9; ++places) {
        setCurrencyPlaces(places);
        const bool splitPlaces = places >= 0 && places <= 8;
        ContractCarts random(20270110u + static_cast<uint32_t>(places + 1));
        // of the carts priced both ways that fit the pass
        Splits total;
        int priced = 0;
        for (int round = 0; round < 600; ++round) {
            SCOPED_TRACE("places " + std::to_string(places) + ", cart " + std::to_string(round));
            const Cart c = random.cart();
            const auto splits = splitsOf(c);
            const bool pricedBoth = testing::expectPricedAsOnDecimals(c);
            if (HasFailure()) return;
            if (splits && !splitPlaces) {
                EXPECT_EQ(splits->inFixedPoint, 0);
            }
            if (!pricedBoth || !splits) continue;
            ++priced;
            total.inFixedPoint += splits->inFixedPoint;
            total.onDecimals += splits->onDecimals;
        }
        if (!splitPlaces) continue;
        // in the same carts, the pass splits most and leaves many to the decimal split
        EXPECT_GT(priced, 200) << "places " << places;
        EXPECT_GT(total.inFixedPoint, 500) << "places " << places;
        EXPECT_GT(total.onDecimals, 300) << "places " << places;
    }
}

TEST_F(FixedPointTaxSplitTest, HardContractCartsRepricedOverTheLastCartsValuesSplitAsOnDecimals) {
    // each cart over the values of the one before: a snapshot of six items over one of two, a
    // value the pass split over one the decimal split made, and the other way round
    for (const int places : {0, 2, 8}) {
        setCurrencyPlaces(places);
        ContractCarts random(20270111u + static_cast<uint32_t>(places));
        std::vector<SkuVoItem> values;
        Cart before = random.cart();
        for (int round = 0; round < 400; ++round) {
            SCOPED_TRACE("places " + std::to_string(places) + ", cart " + std::to_string(round));
            // the same cart with one line's contract changed, or another cart
            Cart c = before;
            if (random.chance(60)) {
                SkuItem& line =
                    c.lines[static_cast<std::size_t>(random.below(static_cast<int>(c.lines.size())))];
                underContract(line, random.chance(50) ? selectionOf({"0.0000000000000000001", "9"})
                                                      : random.selection());
            } else {
                c = random.cart();
            }
            testing::expectPricedAsOnDecimals(c, &values);
            if (HasFailure()) return;
            before = std::move(c);
        }
    }
}

TEST_F(FixedPointTaxSplitTest, SplitsAtTheEdgesPriceAsOnDecimals) {
    const std::vector<std::string> six = {"0.000000001", "14.285714285", "33.333", "0", "200", "12.125"};
    const std::vector<std::string> sixOf18Places = {
        "0.000000000000000001", "14.285714285714285714", "33.333", "0", "200", "12.125"};
    struct Case {
        const char* name;
        Cart cart;
        int places;
        int inFixedPoint;  // of the cart's splits; -1: the cart fails
    };
    const std::vector<Case> cases = {
        {"a discount share equal to the gross", {{contractLine("10", "1", {"9", "9"})}, "10"}, 2, 1},
        {"a discount share one place past the gross",
         {{contractLine("10", "1", {"16"})}, "10.000000001"},
         2,
         -1},
        {"a tax base that repeats (1 + 200%)", {{contractLine("1", "1", {"200"})}, "0"}, 8, 1},
        {"six rates of up to 9 places", {{contractLine("123.456789012", "2.3333", six)}, "1.5"}, 8, 1},
        {"six rates at 0 places", {{contractLine("123.456789012", "2.3333", six)}, "1.5"}, 0, 1},
        {"six rates of up to 18 places, the tax base past 128 bits",
         {{contractLine("123.456789012", "2.3333", sixOf18Places)}, "1.5"},
         8,
         0},
        // net x 10^(18 + 20 - 0) is 10^38, the widest power of ten the pass scales by, then 2 x 10^38
        {"the widest tax base that fits", {{contractLine("1.4", "1", {"0.000000000000000001"})}, "0"}, 0, 1},
        {"a tax base just past the form", {{contractLine("1.5", "1", {"0.000000000000000001"})}, "0"}, 0, 0},
        {"a rate of 19 places", {{contractLine("10", "1", {"9", "0.0000000000000000001"})}, "1"}, 2, 0},
        {"a rate of 1000% and one of 99999.999999999%",
         {{contractLine("999999999.999999999", "1", {"1000", "99999.999999999"})}, "0.01"},
         8,
         1},
        // a divisor of 2^14 ends past the cut where 10^(3 + 18 - 8) takes only 2^13 of it
        {"a tax divisor of 2^13 at 8 places", {{contractLine("1.00000001", "1", {"719.2"})}, "0"}, 8, 1},
        {"a tax divisor of 2^14 at 8 places", {{contractLine("1.00000001", "1", {"1538.4"})}, "0"}, 8, 0},
        // the tax base's cut takes off enough of this product to round it down
        {"a rate of 1418261% at 8 places", {{contractLine("0.00290764", "1", {"1418261"})}, "0"}, 8, 1},
        // 3% of a net over 1.14 is net / 38: at an exact half it rounds up only where the tax
        // base's cut took nothing (57 divides the net)
        {"a component tax at a half the tax base's cut took from",
         {{contractLine("0.19", "1", {"3", "11"})}, "0"},
         2,
         1},
        {"a component tax at a half the tax base's cut kept",
         {{contractLine("0.57", "1", {"3", "11"})}, "0"},
         2,
         1},
        // the same halves at the largest net whose products stay one word (11 / 114 keeps it
        // below 2^64 / 1254) and past it
        {"halves at the largest net split in one word",
         {{contractLine("147103222.27838509", "1", {"3", "11"}),
           contractLine("147103222.27838547", "1", {"3", "11"})},
          "0"},
         8,
         2},
        {"halves past the largest net split in one word",
         {{contractLine("147103222.27838585", "1", {"3", "11"}),
           contractLine("147103222.27838661", "1", {"3", "11"})},
          "0"},
         8,
         2},
        {"a net at the largest split in one word over 1.18 and one past it",
         {{contractLine("173698155.11967562", "1", {"9", "9"}),
           contractLine("173698155.11967563", "1", {"9", "9"})},
          "0"},
         8,
         2},
        // 9 / 118 of this net: past 2^64 / 118, where the reciprocal's quotient would be one too large
        {"a net whose component tax a reciprocal would make one too large",
         {{contractLine("379562635.26151409", "1", {"9", "9"})}, "0"},
         8,
         1},
        {"a gross of half the last place", {{contractLine("0.005", "1", {"16"})}, "0.001"}, 2, 1},
        {"a gross of half a unit at 0 places", {{contractLine("0.5", "1", {"16"})}, "0"}, 0, 1},
        {"a discount share that rounds to 0",
         {{contractLine("1", "1", {"16"}), cartLine(2, "100", "1")}, "0.0001"},
         2,
         1},
        {"nothing sold", {{contractLine("12.34", "0", {"16"}), cartLine(2, "1", "1")}, "0.5"}, 2, 1},
        {"a zero price", {{contractLine("0", "3", {"16", "5"}), cartLine(2, "1", "1")}, "0"}, 2, 1},
        {"a returned line", {{contractLine("10", "-2", {"16"})}, "0"}, 2, -1},
        {"a price-drop line",
         {{promoted<PromotionPriceDrop>(contractLine("9.87654321", "3", {"9", "9"}), {},
                                        [](PromotionPriceDrop& p) { p.activePrice = "3.333333333"; })},
          "1"},
         3,
         1},
        {"a presale line",
         {{promoted<PromotionPresale>(contractLine("8", "2", {"7"}), {},
                                      [](PromotionPresale& p) {
                                          p.depositAmount = "1";
                                          p.deductibleAmount = "3.5";
                                      })},
          "0.7"},
         2,
         1},
        {"a presale's items under a contract, which it has no children for",
         {{promoted<PromotionPresale>(contractLine("8", "2", {"7"}),
                                      {contractItem(promotionItem(10, "1", 1), {"7"})},
                                      [](PromotionPresale& p) {
                                          p.depositAmount = "1";
                                          p.deductibleAmount = "3.5";
                                      })},
          "0"},
         2,
         -1},
        {"a gift under a group and its item under another",
         {{promoted<PromotionGift>(contractLine("9.9", "2", {"9", "9"}),
                                   {contractItem(promotionItem(10, "5", 3), {"3", "7", "11"})},
                                   [](PromotionGift&) {})},
          "0.3"},
         2,
         2},
        {"add-on items of no retail price, spread evenly",
         {{promoted<PromotionAddOn>(contractLine("12.5", "1.5", {"16"}),
                                    {contractItem(promotionItem(10, "0", 3), {"33.333"}),
                                     contractItem(promotionItem(11, "0", 2), {"7"})},
                                    [](PromotionAddOn& p) { p.addPrice = "10"; })},
          "1"},
         2,
         3},
        {"a bundle item per bundle of a part bundle",
         {{promoted<PromotionBundle>(
              contractLine("20", "2.5", {"9", "9"}),
              {contractItem(promotionItem(10, "7.25", 3), {"3", "7"}), promotionItem(11, "3.1", 1)},
              [](PromotionBundle& p) { p.bundledPrice = "25.99"; })},
          "2"},
         2,
         2},
        {"a bundle's item returned",
         {{promoted<PromotionBundle>(
              cartLine(1, "20", "1"),
              {contractItem(promotionItem(10, "7.25", -1), {"16"}), promotionItem(11, "3.1", 1)},
              [](PromotionBundle& p) { p.bundledPrice = "25.99"; })},
          "0"},
         2,
         -1},
        {"the currency at 9 places", {{contractLine("19.99", "2", {"16"})}, "0.5"}, 9, -1},
        {"the currency at -1 places", {{contractLine("19.99", "2", {"16"})}, "0.5"}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCurrencyPlaces(c.places);
        const auto splits = splitsOf(c.cart);
        ASSERT_TRUE(splits.has_value());
        const bool priced = testing::expectPricedAsOnDecimals(c.cart);
        EXPECT_EQ(priced, c.inFixedPoint >= 0);
        if (c.inFixedPoint >= 0) {
            EXPECT_EQ(splits->inFixedPoint, c.inFixedPoint);
        }
    }
}

}  // namespace
}  // namespace data_module
