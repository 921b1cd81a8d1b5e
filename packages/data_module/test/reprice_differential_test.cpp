// The reprice on numbers against the reprice that read its text fields back between the steps:
// the same values, field for field, on thousands of random carts.

#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/test/pricing_test_fixture.h"
#include "data_module/test/random_cart.h"
#include "data_module/test/reprice_reference.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace data_module {
namespace {

using core_module::QuantityElement;
using testing::cartLine;
using testing::firstDifference;
using testing::promoted;
using testing::promotionItem;
using testing::RandomCart;

class RepriceDifferentialTest : public testing::PricingTest {};

// Both ways get identical input and must agree on the outcome first, then on the error text or on
// the priced lines. The currency places vary because the tax contract amounts are rounded to them.
TEST_F(RepriceDifferentialTest, RandomCartsPriceAsTheyDidThroughTexts) {
    int failures = 0, priced = 0;
    for (const int places : {0, 2, 3}) {
        // The reference reads its places from the configuration at the start of a calculation, so
        // they have to be set before either way is called.
        setCurrencyPlaces(places);
        // The fixed seed, shifted by the places, repeats the same carts on each run. The carts
        // share one generator, so the cart named in a trace is reached by drawing the ones before
        // it in the same order.
        RandomCart random(20261220u + static_cast<uint32_t>(places));
        for (int round = 0; round < 1500; ++round) {
            SCOPED_TRACE("places " + std::to_string(places) + ", cart " + std::to_string(round));
            const auto cart = random.cart();
            const std::string discount = random.discount();
            const auto coupon = random.coupon(cart);
            // A given coupon amount replaces the one worked out from the coupon; without it the
            // calculation finds the amount itself.
            const auto given = random.givenCouponAmount();
            // The pointer, like the string view below, refers to a local of this round, so coupon
            // and given have to live until both calculations are done.
            const OrderCoupon* c = coupon ? &*coupon : nullptr;
            const std::optional<std::string_view> amount =
                given ? std::optional<std::string_view>(*given) : std::nullopt;
            const auto expected = reprice_reference::calculateSkuVoList(cart, discount, c, amount);
            const auto actual = FinanceUtils::calculateSkuVoList(cart, discount, c, amount);
            // The test stops here on a mismatch, because the code below reads the same side of
            // both results.
            ASSERT_EQ(actual.isRight(), expected.isRight());
            if (expected.isLeft()) {
                // A cart that cannot be priced is a valid outcome as long as both ways fail with
                // the same text. It is counted, so that the check at the end can tell failures
                // from priced carts.
                ++failures;
                EXPECT_EQ(actual.left().toString(), expected.left().toString());
                continue;
            }
            ++priced;
            const auto& want = expected.right();
            const auto& got = actual.right();
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i)
                ASSERT_TRUE(got[i] == want[i]) << "line " << i << ", " << firstDifference(got[i], want[i]);
        }
    }
    // the carts reach both outcomes
    EXPECT_GT(failures, 100);
    EXPECT_GT(priced, 3000);
}

// What a refund or an earlier step may have set on values that are then repriced over.
void markAsUsedElsewhere(std::vector<SkuVoItem>& values) {
    // The numbers are arbitrary but differ from field to field, so one that survives a reprice
    // shows up in the comparison and points to the field it came from.
    for (SkuVoItem& value : values) {
        value.taxableAmountBeforeDiscount = "1";
        value.priceTaxIncluded = "2";
        value.taxAmountBeforeDiscount = "3";
        value.refundQuantity = QuantityElement::from(std::string("1"));
        value.orderDiscount = "4";
        value.couponAmount = core_module::DecimalFigure("5");
        value.goodsDiscountRate = "6";
        value.retailPrice = "8";
        value.orderQuantity = QuantityElement::from(std::string("9"));
        // The snapshot is created anew and gets just a rate. A line without a tax contract has no
        // snapshot after a reprice, so one left standing there makes the comparison fail.
        value.taxSnapshot.emplace().aggregateRate = "7";
        // The component is added behind those already there, so a reprice that overwrites the
        // first entries without shortening the list would leave it visible.
        value.taxComponents.emplace_back().taxName = "a component no selection has";
        // Children are reused along with their parent, so they are marked at each depth as well.
        markAsUsedElsewhere(value.sub);
    }
}

TEST_F(RepriceDifferentialTest, RandomCartsRepricedOverTheLastCartsValuesPriceAsIntoNewOnes) {
    // each cart over the values of the one before, longer or shorter, with other promotions and
    // contracts: nothing of them may stay
    std::vector<SkuVoItem> values;
    // Counts the rounds that start with values left from an earlier cart. The list lives outside
    // both loops, so the first cart at 2 places also goes over values priced at 0 places.
    int reused = 0;
    for (const int places : {0, 2}) {
        setCurrencyPlaces(places);
        RandomCart random(20261231u + static_cast<uint32_t>(places));
        for (int round = 0; round < 600; ++round) {
            SCOPED_TRACE("places " + std::to_string(places) + ", cart " + std::to_string(round));
            const auto cart = random.cart();
            const std::string discount = random.discount();
            const auto coupon = random.coupon(cart);
            const OrderCoupon* c = coupon ? &*coupon : nullptr;
            // Marking one round in ten leaves the others to run over plain results of the cart
            // before. In the first round of all the list is empty and there is nothing to mark.
            if (round % 10 == 0) markAsUsedElsewhere(values);
            reused += values.empty() ? 0 : 1;
            // The expected values come from the same calculation writing into a new list, not from
            // the reference, so a difference can be blamed on what was reused.
            const auto fresh = FinanceUtils::calculateSkuVoList(cart, discount, c);
            const auto done = FinanceUtils::calculateSkuVoListInto(values, cart, discount, c);
            // Reuse must not change whether a cart can be priced, nor the text of its failure.
            ASSERT_EQ(done.isRight(), fresh.isRight());
            if (fresh.isLeft()) {
                EXPECT_EQ(done.left().toString(), fresh.left().toString());
                EXPECT_TRUE(values.empty());  // nothing half written stays
                continue;
            }
            // The size is checked before the lines, since a shorter cart priced over a longer one
            // has to drop the surplus values.
            ASSERT_EQ(values.size(), fresh.right().size());
            for (std::size_t i = 0; i < values.size(); ++i)
                ASSERT_TRUE(values[i] == fresh.right()[i])
                    << "line " << i << ", " << firstDifference(values[i], fresh.right()[i]);
        }
    }
    // There are 1200 rounds, and a failed cart empties the list for the next one. The bound makes
    // sure that more than half of them really began with old values.
    EXPECT_GT(reused, 600);
}

// The given cart priced both ways, line for line (or failing alike).
void expectPricedAsThroughTexts(const std::vector<SkuItem>& cart, const std::string& discount,
                                const OrderCoupon* coupon = nullptr) {
    const auto expected = reprice_reference::calculateSkuVoList(cart, discount, coupon);
    const auto actual = FinanceUtils::calculateSkuVoList(cart, discount, coupon);
    // A failed assertion leaves just this helper, not the calling test, which goes on with its
    // next cart. The trace set by the caller names the cart.
    ASSERT_EQ(actual.isRight(), expected.isRight());
    if (expected.isLeft()) {
        EXPECT_EQ(actual.left().toString(), expected.left().toString());
        return;
    }
    ASSERT_EQ(actual.right().size(), expected.right().size());
    // Differing lines are reported one by one without stopping at the first, which shows whether a
    // whole cart or a single line is off.
    for (std::size_t i = 0; i < expected.right().size(); ++i)
        EXPECT_TRUE(actual.right()[i] == expected.right()[i])
            << "line " << i << ", " << firstDifference(actual.right()[i], expected.right()[i]);
}

TEST_F(RepriceDifferentialTest, AwkwardCartsPriceAsTheyDidThroughTexts) {
    struct Case {
        const char* name;
        std::vector<SkuItem> cart;
        std::string discount;
    };
    // The numbers are picked for their arithmetic. In the bundle with the long quotient the full
    // value is 1 + 524287 = 524288, or 2^19, and 1 / 2^19 ends exactly at the 19th decimal place,
    // where a shorter quotient would cut it. The quantity 9007199254740993 is 2^53 + 1, which a
    // double cannot hold. A negative order discount gives a negative rate and so raises the final
    // prices.
    const std::vector<Case> cases = {
        {"add-on items priced 0 in several forms",
         {promoted<PromotionAddOn>(
              cartLine(1, "12.5", "2"),
              {promotionItem(10, "0", 1), promotionItem(11, "0.00", 2), promotionItem(12, "-0", 1),
               promotionItem(13, "0e2", 3), promotionItem(14, ".0", 1)},
              [](PromotionAddOn& p) { p.addPrice = "7"; }),
          promoted<PromotionAddOn>(cartLine(2, "3", "1"),
                                   {promotionItem(20, "0", 1), promotionItem(21, "", 2)},
                                   [](PromotionAddOn& p) { p.addPrice = "1.5"; })},
         "1.25"},
        {"long fractions",
         {cartLine(1, "0.333333333", "2.375", "12.125"), cartLine(2, "1.999999999", "0.001", "7.5"),
          promoted<PromotionPriceDrop>(cartLine(3, "9.87654321", "3", "18"), {},
                                       [](PromotionPriceDrop& p) { p.activePrice = "3.333333333"; })},
         "0.777777777"},
        {"a quotient that ends 19 places in (1 / 2^19)",
         {promoted<PromotionBundle>(cartLine(1, "1", "1", "0"), {promotionItem(10, "524287", 1, "0")},
                                    [](PromotionBundle& p) { p.bundledPrice = "3"; })},
         "0"},
        {"huge quantities and prices",
         {cartLine(1, "999999999999999.999", "9007199254740993"), cartLine(2, "0.01", "900719925474.0993"),
          promoted<PromotionBundle>(cartLine(3, "123456789.123456789", "4503599627370497"),
                                    {promotionItem(30, "987654321.987654321", 1000000)},
                                    [](PromotionBundle& p) { p.bundledPrice = "1"; })},
         "12345.6789"},
        {"a negative order discount", {cartLine(1, "10", "1"), cartLine(2, "4.99", "3", "0")}, "-5.5"},
        {"an order discount above the goods",
         {cartLine(1, "10", "1"), promoted<PromotionPresale>(cartLine(2, "8", "2"), {},
                                                             [](PromotionPresale& p) {
                                                                 // The two amounts make a reduction of 3.5 - 1 = 2.5
                                                                 // per unit. The order discount of 1000 then far
                                                                 // exceeds the goods, so the discounted amounts turn
                                                                 // negative instead of stopping at 0.
                                                                 p.depositAmount = "1";
                                                                 p.deductibleAmount = "3.5";
                                                             })},
         "1000"},
    };
    for (const int places : {0, 2, 3}) {
        setCurrencyPlaces(places);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", places " + std::to_string(places));
            expectPricedAsThroughTexts(c.cart, c.discount);
        }
    }
}

// A tax group of `rates.size()` components, ids from 31.
TaxSelection groupOfRates(const std::vector<std::string>& rates, const std::string& aggregateRate) {
    // The caller passes the aggregate rate itself, and it has to be the sum of the component
    // rates: 9 and 9 go with 18.
    TaxSelection::Params params{.contractVersion = 1,
                                .selectionType = TaxSelectionType::taxGroup,
                                .selectionId = 30,
                                .selectionName = "GROUP",
                                .aggregateRate = aggregateRate};
    // Component ids count on from 31, so they stay apart from the group's own id of 30, and sortNo
    // repeats the order of the list.
    for (std::size_t i = 0; i < rates.size(); ++i)
        params.components.push_back({.taxItemId = 31 + static_cast<int64_t>(i),
                                     .taxName = "TAX " + std::to_string(i),
                                     .rate = rates[i],
                                     .sortNo = static_cast<int64_t>(i)});
    return TaxSelection(std::move(params));
}

// The contract fields of the line are written together with the selection object, so that the two
// agree. The selection type is dereferenced and must be set, as it is in a selection from
// groupOfRates.
void sellUnder(SkuItem& line, const TaxSelection& selection) {
    line.taxContractVersion = 1;
    line.saleTaxSelectionType = std::string(wireValue(*selection.selectionType()));
    line.saleTaxGroupId = selection.selectionId();
    line.taxSelection = selection;
}

// A promotion item also stores the aggregate rate as text, which the line version does not set.
void sellUnder(PromotionBundledItem& item, const TaxSelection& selection) {
    item.taxContractVersion = 1;
    item.taxSelectionType = std::string(wireValue(*selection.selectionType()));
    item.taxSelectionId = selection.selectionId();
    item.taxAggregateRate = selection.aggregateRate();
    item.taxSelection = selection;
}

// The selections have 6, 2 and 5 components, so a swap between rounds both shortens and lengthens
// the list a line is split by.
TEST_F(RepriceDifferentialTest, SelectionsChangedBetweenRepricesPriceAsTheyDidThroughTexts) {
    // a selection keeps its rates as it read them: one replaced by another of more or fewer
    // components (past the few kept in place) must split with the new rates only
    const TaxSelection many = groupOfRates({"1", "2.5", "3", "0.125", "4", "1.375"}, "12");
    const TaxSelection two = groupOfRates({"9", "9"}, "18");
    const TaxSelection five = groupOfRates({"5", "5", "5", "5", "0.5"}, "20.5");
    // An incomplete selection would make both ways skip or refuse the contract alike, and the
    // comparison would pass without splitting any tax.
    ASSERT_TRUE(many.isComplete() && two.isComplete() && five.isComplete());
    std::vector<SkuItem> cart = {
        cartLine(1, "19.99", "3"),
        promoted<PromotionBundle>(cartLine(2, "12.5", "2"),
                                  {promotionItem(20, "7.25", 1), promotionItem(21, "3.1", 2)},
                                  [](PromotionBundle& p) { p.bundledPrice = "20"; }),
        cartLine(3, "0.07", "1")};
    // Type 2 takes a percentage, here 1.5 percent of the eligible totals. The ids pick a main line
    // and the second item of the bundle, so the coupon is shared between a line and a child.
    OrderCoupon coupon;
    coupon.couponType = 2;
    coupon.deductionAmount = "1.5";
    coupon.applicableSkuIds = {1, 21};
    // Puts the first line under one selection, and the third line and one bundle item under the
    // other. The first bundle item keeps no contract, so a cart mixes both kinds of value.
    const auto sellAllUnder = [&cart](const TaxSelection& line, const TaxSelection& item) {
        sellUnder(cart[0], line);
        sellUnder(cart[2], item);
        // The promotion is copied, changed and put back rather than edited in place, so whoever
        // else shares the old one does not see the change. The cast relies on the second line
        // being a bundle.
        auto bundle =
            std::make_shared<PromotionBundle>(static_cast<const PromotionBundle&>(*cart[1].promotion));
        sellUnder(bundle->bundledItems[1], item);
        cart[1].promotion = bundle;
    };
    for (const int places : {0, 2, 3}) {
        setCurrencyPlaces(places);
        for (const auto& [line, item, name] :
             {std::tuple{&many, &two, "many, two"}, std::tuple{&two, &many, "two, many"},
              std::tuple{&five, &five, "five, five"}, std::tuple{&many, &many, "many, many"}}) {
            SCOPED_TRACE(std::string(name) + ", places " + std::to_string(places));
            sellAllUnder(*line, *item);
            // The result is dropped on purpose: this run lets the selections read their rates, and
            // the comparison after it prices the same cart again with the rates they kept.
            ASSERT_TRUE(FinanceUtils::calculateSkuVoList(cart, "2.5", &coupon).isRight());
            expectPricedAsThroughTexts(cart, "2.5", &coupon);
        }
    }
}

TEST_F(RepriceDifferentialTest, ALongCartPricesAsItDidThroughTexts) {
    // every promotion kind, contracts on lines and items, a coupon on half the lines; no contract
    // where a drop or a presale may take the price below 0, so the whole cart prices
    RandomCart random(7);
    std::vector<SkuItem> cart;
    // The line ids run from 1 to 60, which the coupon below relies on when it picks its lines.
    for (int i = 0; i < 60; ++i) cart.push_back(random.line(i + 1));
    for (auto& line : cart) {
        // A price drop or presale can take more off than the full price. The split of a tax
        // contract refuses a negative gross amount, and that would fail the whole cart.
        const bool reduced = line.promotion && (line.promotion->kind() == PromotionKind::priceDrop ||
                                                line.promotion->kind() == PromotionKind::presale);
        // Lines that carry a contract are put on version 1; lines without one stay as they are.
        if (line.taxContractVersion) line.taxContractVersion = 1;
        if (!reduced) continue;
        // The four fields are cleared together, since a line left with some of them would still
        // look like one under a contract.
        line.taxContractVersion.reset();
        line.saleTaxSelectionType.reset();
        line.saleTaxGroupId.reset();
        line.taxSelection.reset();
    }
    OrderCoupon coupon;
    // With type 2 the 10 means 10 percent of the eligible totals.
    coupon.couponType = 2;
    coupon.deductionAmount = "10";
    // The step of 2 picks the odd ids 1, 3 and so on up to 59, which makes 30 of the 60 lines.
    for (int i = 0; i < 60; i += 2) coupon.applicableSkuIds.push_back(i + 1);
    for (const int places : {0, 2, 3}) {
        SCOPED_TRACE(places);
        setCurrencyPlaces(places);
        const auto expected = reprice_reference::calculateSkuVoList(cart, "3.45", &coupon);
        const auto actual = FinanceUtils::calculateSkuVoList(cart, "3.45", &coupon);
        // Success is required of both ways here. The helper above would also accept two equal
        // failures, and then no long cart would have been compared.
        ASSERT_TRUE(expected.isRight()) << expected.left().toString();
        ASSERT_TRUE(actual.isRight()) << actual.left().toString();
        ASSERT_EQ(actual.right().size(), expected.right().size());
        for (std::size_t i = 0; i < expected.right().size(); ++i)
            EXPECT_TRUE(actual.right()[i] == expected.right()[i])
                << "line " << i << ", " << firstDifference(actual.right()[i], expected.right()[i]);
    }
}

}  // namespace
}  // namespace data_module
