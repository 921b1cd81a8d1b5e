// What a refund of part of a finished sale gives back: coupon shares, the goods subtotals, the
// share of the order discount, and one refund value per sale line of every kind.

#include "data_module/src/domain/policy/refund_finance_utils.h"
#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/test/pricing_test_fixture.h"
#include "zq_logger_kit/src/app_logger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace data_module {
namespace {

using core_module::QuantityElement;

// Runs the whole calculation and unwraps it into the refund values and the order discount that
// goes back.
class RefundAmountsTest : public testing::PricingTest {
protected:
    static std::pair<std::vector<SkuVoItem>, std::string> refunded(
        const std::vector<OrderDetailInfoList>& lines, const char* orderDiscount = "0",
        bool isTaxFree = false) {
        auto result = RefundFinanceUtils::calculateRefundSkuVoList(orderDiscount, isTaxFree, lines);
        if (result.isLeft()) {
            // ADD_FAILURE instead of an ASSERT, which returns void and cannot be used in a
            // function with a result. The caller then gets an empty list and an empty discount.
            ADD_FAILURE() << result.left().toString();
            return {};
        }
        return result.right();
    }
};

// A stored sale line: `sold` goes to nums, `refunded` to returnNums. With the default rate "0" the
// prices with and without tax are the same, which keeps the expected figures easy to follow. The
// texts may be unreadable on purpose.
OrderDetailInfoList soldLine(int64_t id, const char* price, const char* sold, const char* refunded,
                             std::optional<std::string> rate = "0") {
    OrderDetailInfoList line;
    line.id = id;
    line.priceIncludingTax = price;
    line.nums = QuantityElement::from(sold);
    line.returnNums = QuantityElement::from(refunded);
    line.goodTaxRate = std::move(rate);
    return line;
}

// The id is 100 more than the sku id, so mixing up the two shows. Tests number children from sku
// 2, next to a line with sku 1.
PromotionBundledItem soldChild(int64_t skuId, const char* retail, int64_t qty,
                               std::optional<std::string> rate = "0") {
    PromotionBundledItem child;
    child.id = 100 + skuId;
    child.skuId = skuId;
    child.name = "child " + std::to_string(skuId);
    child.retailPrice = retail;
    child.priceIncludingTax = retail;
    child.qty = qty;
    child.goodTaxRate = std::move(rate);
    return child;
}

// Leaves the promotion's own prices unset; tests that need addPrice set it afterwards.
PromotionItem promotionOf(std::vector<PromotionBundledItem> children) {
    PromotionItem promotion;
    promotion.bundledItems = std::move(children);
    return promotion;
}

// For a child, `quantity` is its qty within the promotion, while `refundQuantity` is that of the
// parent line. Type -1 stands for no promotion, 0 for an add-on and 1 for a bundle.
SkuVoItem refundValue(const char* taxExclusivePrice, const char* quantity, const char* refundQuantity,
                      int64_t promotionType = -1, std::vector<SkuVoItem> sub = {}) {
    SkuVoItem value;
    value.taxExclusivePrice = taxExclusivePrice;
    value.quantity = QuantityElement::from(quantity);
    value.refundQuantity = QuantityElement::from(refundQuantity);
    value.promotionType = promotionType;
    value.sub = std::move(sub);
    return value;
}

// Each result is a pair: the coupon share that goes back, and the refunded price less that share.
TEST_F(RefundAmountsTest, CouponSharesFollowTheRefundedQuantityAndThePromotionKind) {
    // coupon 2 per unit, sold 3 at 50 (150 for the line)
    const auto line = [] {
        OrderDetailInfoList l;
        l.couponAmount = "2";
        l.nums = QuantityElement::from(3);
        l.finalPriceIncludingTax = "50";
        l.finalPriceTaxIncluded = "150";
        return l;
    };
    // One bundle carries 2 + 0.5 × 2 = 3 of coupon, so one bundle gives 50 - 3 = 47 and three give
    // 150 - 9 = 141.
    PromotionBundledItem bundleItem;
    bundleItem.couponAmount = "0.5";
    bundleItem.qty = 2;
    // An add-on item's coupon counts once, however many units go back: 2 + 1 = 3 for one unit, 3 ×
    // 2 + 1 = 7 for three.
    PromotionBundledItem addOnItem;
    addOnItem.couponAmount = "1";
    addOnItem.qty = 1;
    OrderDetailInfoList bundled = line();
    bundled.promotionBundledSale = promotionOf({bundleItem});
    OrderDetailInfoList addOn = line();
    addOn.promotionAddPurchase = promotionOf({addOnItem});
    OrderDetailInfoList gift = line();
    gift.promotionGiftPurchase = promotionOf({addOnItem});
    // An unreadable coupon leaves the price whole, so one unit gives 50.
    OrderDetailInfoList unreadable = line();
    unreadable.couponAmount = "abc";

    struct Case {
        const char* name;
        OrderDetailInfoList line;
        const char* quantity;
        const char* coupon;
        const char* amount;
    };
    const Case cases[] = {
        {"no promotion, 1 of 3", line(), "1", "2", "48"},
        {"no promotion, the whole line", line(), "3", "6", "144"},
        {"bundle items per refunded bundle", bundled, "1", "3", "47"},
        {"bundle, the whole line", bundled, "3", "9", "141"},
        {"add-on items go back whole", addOn, "1", "3", "47"},
        {"add-on, the whole line", addOn, "3", "7", "143"},
        {"gift items go back whole", gift, "1", "3", "47"},
        {"refund quantity 0", bundled, "0", "0", "0"},
        {"unreadable coupon counts 0", unreadable, "1", "0", "50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [coupon, amount] =
            RefundFinanceUtils::refundCouponShares(c.line, QuantityElement::from(c.quantity));
        EXPECT_EQ(coupon, c.coupon);
        EXPECT_EQ(amount, c.amount);
    }

    // Without a quantity argument the line's own returnNums is used, here the whole line.
    OrderDetailInfoList returning = addOn;
    returning.returnNums = QuantityElement::from(3);
    EXPECT_EQ(RefundFinanceUtils::refundCouponShares(returning),
              std::make_pair(std::string("7"), std::string("143")));
    // A line without figures gives zeros and not an error.
    EXPECT_EQ(RefundFinanceUtils::refundCouponShares(OrderDetailInfoList{}),
              std::make_pair(std::string("0"), std::string("0")));
}

TEST_F(RefundAmountsTest, SubtotalsCountSoldAndRefundedQuantitiesWithTheirChildren) {
    const SkuVoItem bundle = refundValue("10", "3", "1", 1, {refundValue("5", "2", "1", 1)});
    const SkuVoItem addOnPart = refundValue("10", "2", "1", 0, {refundValue("4", "1", "1", 0)});
    const SkuVoItem addOnWhole = refundValue("10", "2", "2", 0, {refundValue("4", "1", "2", 0)});
    const SkuVoItem nothing = refundValue("7", "1", "0");

    // Counts what was sold: bundle 10 × 3 + 5 × 2 × 3 = 60, add-on 10 × 2 + 4 = 24, and 7 for the
    // line that stays. A bundle's child is multiplied by the line's quantity, an add-on's is not.
    EXPECT_EQ(RefundFinanceUtils::goodsSubtotalExcludingTax({bundle, addOnPart, nothing}), "91");
    struct Case {
        const char* name;
        SkuVoItem value;
        const char* subtotal;
        const char* onTopOfOneAndAHalf;
    };
    // Refunded goods: one bundle is 10 + 5 × 2 = 20. The add-on line gives 10 in part, but 20 + 4
    // = 24 when both units go back.
    const Case cases[] = {
        {"bundle items per refunded bundle", bundle, "20", "21.5"},
        {"add-on items stay out while the line goes back in part", addOnPart, "10", "11.5"},
        {"add-on items go back with the whole line", addOnWhole, "24", "25.5"},
        {"a line with nothing refunded", nothing, "0", "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefundFinanceUtils::refundSubtotalExcludingTax("0", c.value), c.subtotal);
        // The first argument is a running sum that the line's amount is added to.
        EXPECT_EQ(RefundFinanceUtils::refundSubtotalExcludingTax("1.5", c.value), c.onTopOfOneAndAHalf);
    }
}

TEST_F(RefundAmountsTest, TaxableAmountsCountRefundedLinesBundlesPerBundleAndAddOnsWhole) {
    struct Case {
        const char* name;
        SkuVoItem value;
        bool isMainLine;
        const char* before;
        const char* after;
    };
    // The bundle child gives 5 × 2 × 2 = 20, its qty times the refunded bundles. The add-on child
    // gives 5 × 2 = 10 although one unit of its line goes back.
    const Case cases[] = {
        {"plain main line", refundValue("10", "3", "2"), true, "20", "18"},
        {"bundle main line", refundValue("10", "3", "2", 1), true, "20", "18"},
        {"bundle child: qty per refunded bundle", refundValue("5", "2", "2", 1), false, "20", "18"},
        {"add-on child: its full qty", refundValue("5", "2", "1", 0), false, "10", "9"},
        {"nothing refunded", refundValue("10", "3", "0"), true, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefundFinanceUtils::getSkuTaxableAmountBeforeDiscount(c.value, c.isMainLine), c.before);
        // "0.9" is the part that remains after the discount, not the part taken off: 20 becomes
        // 18.
        EXPECT_EQ(RefundFinanceUtils::getSkuTaxableAmount(c.value, "0.9", c.isMainLine), c.after);
    }
}

TEST_F(RefundAmountsTest, OrderDiscountSharesGoWithTheRefundedQuantity) {
    // The pair holds the line's share for what was sold, then for what goes back. Goods of 10 × 10
    // carry the whole 10, and half of them are refunded.
    const SkuVoItem plain = refundValue("10", "10", "5");
    EXPECT_EQ(RefundFinanceUtils::lineOrderDiscountShare(plain, "10", "100"),
              std::make_pair(std::string("10"), std::string("5")));
    // A goods subtotal of 0 gives no shares, so there is no division by zero.
    EXPECT_EQ(RefundFinanceUtils::lineOrderDiscountShare(plain, "10", "0"),
              std::make_pair(std::string("0"), std::string("0")));

    const SkuVoItem addOnPart = refundValue("10", "2", "1", 0, {refundValue("4", "1", "1", 0)});
    EXPECT_EQ(RefundFinanceUtils::childOrderDiscountShare(addOnPart, addOnPart.sub[0], "10", "100"),
              std::make_pair(std::string("0"), std::string("0")));
    // The child's 4 out of goods of 100 carries 0.4 of the 10, and it goes back undivided.
    const SkuVoItem addOnWhole = refundValue("10", "2", "2", 0, {refundValue("4", "1", "2", 0)});
    EXPECT_EQ(RefundFinanceUtils::childOrderDiscountShare(addOnWhole, addOnWhole.sub[0], "10", "100"),
              std::make_pair(std::string("0.4"), std::string("0.4")));
    // Child goods of 5 × 2 × 3 = 30 carry 3, and one bundle of three returns 1 of it.
    const SkuVoItem bundle = refundValue("10", "3", "1", 1, {refundValue("5", "2", "1", 1)});
    EXPECT_EQ(RefundFinanceUtils::childOrderDiscountShare(bundle, bundle.sub[0], "10", "100"),
              std::make_pair(std::string("3"), std::string("1")));
    // the bundle line 1 and its child 1; the add-on line 1 and its child nothing
    EXPECT_EQ(RefundFinanceUtils::refundOrderDiscount("10", "100", {bundle, addOnPart}), "3");
}

// One stored line and the value expected from it. childType is compared just for kinds with
// children, so it is 0 elsewhere without meaning anything.
struct KindCase {
    const char* name;
    OrderDetailInfoList line;
    int64_t promotionType;
    const char* taxInclusivePrice;
    const char* taxExclusivePrice;
    const char* goodsDiscountRate;
    std::vector<std::pair<const char*, const char*>> children;  // tax-inclusive, tax-exclusive
    int64_t childType;
};

TEST_F(RefundAmountsTest, EachLineKindIsPricedFromTheStoredSale) {
    // The stored price is the one after the drop: 10 off 90 + 10 is 10 percent. The stored type 4
    // becomes 3 in the refund value.
    OrderDetailInfoList priceDrop = soldLine(1, "90", "2", "1");
    priceDrop.promotionActType = 4;
    priceDrop.dropPrice = "10";
    // Without the 16 percent tax, 92.8 is 80 and the drop of 23.2 is 20, which makes 20 percent
    // off 100.
    OrderDetailInfoList taxedDrop = soldLine(1, "92.8", "1", "1", "16");
    taxedDrop.promotionActType = 4;
    taxedDrop.dropPrice = "23.2";
    // The deductible 30 for a deposit of 10 is a gain of 20, and 20 off 80 + 20 is 20 percent. The
    // stored type 5 becomes 4.
    OrderDetailInfoList presale = soldLine(1, "80", "1", "1");
    presale.promotionActType = 5;
    presale.promotionPresale = PromotionItem{};
    presale.promotionPresale->depositAmount = "10";
    presale.promotionPresale->deductibleAmount = "30";
    OrderDetailInfoList addOn = soldLine(1, "50", "1", "1");
    addOn.promotionActType = 4;  // the add-on is tested first
    addOn.promotionAddPurchase = promotionOf({soldChild(2, "10", 1), soldChild(3, "20", 1)});
    addOn.promotionAddPurchase->addPrice = "30";
    // The child was sold at 30 but is expected at 0, with a refund value of its own all the same.
    OrderDetailInfoList gift = soldLine(1, "50", "1", "1");
    gift.promotionGiftPurchase = promotionOf({soldChild(2, "30", 1)});
    // At a rate of 25 the child's 40 is 32 without tax; the line keeps its own rate of 0.
    OrderDetailInfoList bundle = soldLine(1, "60", "3", "1");
    bundle.promotionBundledSale = promotionOf({soldChild(2, "40", 2, "25")});

    const KindCase cases[] = {
        {"plain", soldLine(1, "116", "3", "1", "16"), -1, "116", "100", "0", {}, 0},
        {"price drop", priceDrop, 3, "90", "90", "10", {}, 0},
        {"price drop with tax", taxedDrop, 3, "92.8", "80", "20", {}, 0},
        {"presale", presale, 4, "80", "80", "20", {}, 0},
        {"add-on", addOn, 0, "50", "50", "0", {{"10", "10"}, {"20", "20"}}, 0},
        {"gift", gift, 2, "50", "50", "0", {{"0", "0"}}, 0},
        {"bundle", bundle, 1, "60", "60", "0", {{"40", "32"}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [values, discount] = refunded({c.line});
        ASSERT_EQ(values.size(), 1u);
        const SkuVoItem& value = values[0];
        EXPECT_EQ(value.promotionType, c.promotionType);
        EXPECT_EQ(value.taxInclusivePrice, c.taxInclusivePrice);
        EXPECT_EQ(value.taxExclusivePrice, c.taxExclusivePrice);
        EXPECT_EQ(value.goodsDiscountRate, c.goodsDiscountRate);
        EXPECT_EQ(value.skuId, 1);
        EXPECT_EQ(value.quantity, c.line.nums);
        EXPECT_EQ(value.refundQuantity, c.line.returnNums);
        EXPECT_EQ(discount, "0");
        ASSERT_EQ(value.sub.size(), c.children.size());
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            SCOPED_TRACE(i);
            const SkuVoItem& child = value.sub[i];
            EXPECT_EQ(child.taxInclusivePrice, c.children[i].first);
            EXPECT_EQ(child.taxExclusivePrice, c.children[i].second);
            EXPECT_EQ(child.promotionType, c.childType);
            // Children repeat the line's refunded and sold quantities; their own qty is kept apart
            // from these.
            EXPECT_EQ(child.refundQuantity, value.refundQuantity);
            EXPECT_EQ(child.orderQuantity, value.quantity);
            // Holds because the cases number their children from sku 2 in order.
            EXPECT_EQ(child.skuId, static_cast<int64_t>(i + 2));
        }
    }
}

TEST_F(RefundAmountsTest, RefundLinesTakeTheirAmountsAndDiscountShares) {
    // One of three units goes back, so the amounts are those of a single unit: 100 and 16 of tax,
    // 116 together.
    const auto [plain, none] = refunded({soldLine(1, "116", "3", "1", "16")});
    EXPECT_EQ(plain[0].taxableAmountBeforeDiscount, "100");
    EXPECT_EQ(plain[0].taxableAmount, "100");
    EXPECT_EQ(plain[0].taxAmountBeforeDiscount, "16");
    EXPECT_EQ(plain[0].taxAmount, "16");
    EXPECT_EQ(plain[0].priceTaxIncluded, "116");
    EXPECT_EQ(plain[0].totalAmount, "116");
    EXPECT_EQ(plain[0].orderDiscount, "0");
    EXPECT_EQ(none, "0");

    // goods 180 + 240 of children; 42 off is a tenth; one bundle of three goes back
    OrderDetailInfoList bundleLine = soldLine(1, "60", "3", "1");
    bundleLine.promotionBundledSale = promotionOf({soldChild(2, "40", 2)});
    // Line and child carry 18 and 24 of the 42, and a third of each goes back: 6 + 8 = 14. That
    // leaves 60 - 6 = 54 and 80 - 8 = 72.
    const auto [bundle, bundleDiscount] = refunded({bundleLine}, "42");
    EXPECT_EQ(bundleDiscount, "14");
    EXPECT_EQ(bundle[0].orderDiscount, "6");
    EXPECT_EQ(bundle[0].taxableAmountBeforeDiscount, "60");
    EXPECT_EQ(bundle[0].taxableAmount, "54");
    EXPECT_EQ(bundle[0].sub[0].orderDiscount, "8");
    EXPECT_EQ(bundle[0].sub[0].taxableAmountBeforeDiscount, "80");
    EXPECT_EQ(bundle[0].sub[0].taxableAmount, "72");
    EXPECT_EQ(bundle[0].sub[0].name, "child 2");
    // soldChild() sets no specification, and the refund value then carries "0".
    EXPECT_EQ(bundle[0].sub[0].specificationName, "0");
}

TEST_F(RefundAmountsTest, ALineWithNothingRefundedCountsInTheGoodsSubtotalOnly) {
    OrderDetailInfoList kept = soldLine(2, "100", "1", "0");
    kept.taxSelectionType = "SINGLE_RATE";  // an unusable contract: never looked at
    const auto [values, discount] = refunded({soldLine(1, "100", "1", "1"), kept}, "10");
    // The kept line still has a value in its own place, so the results line up with the sale's
    // lines.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(discount, "5");  // 10 over goods of 200, half of them go back
    EXPECT_EQ(values[0].orderDiscount, "5");
    EXPECT_EQ(values[0].taxableAmountBeforeDiscount, "100");
    EXPECT_EQ(values[0].taxableAmount, "95");
    EXPECT_EQ(values[1].orderDiscount, "0");
    EXPECT_EQ(values[1].taxableAmount, "0");
    EXPECT_EQ(values[1].totalAmount, "0");
    EXPECT_FALSE(values[1].taxSnapshot);

    // Without an order discount, the amounts before and after it must be the same.
    const auto [undiscounted, zero] = refunded({soldLine(1, "100", "2", "1")});
    EXPECT_EQ(zero, "0");
    EXPECT_EQ(undiscounted[0].taxableAmount, undiscounted[0].taxableAmountBeforeDiscount);
}

TEST_F(RefundAmountsTest, AddOnChildrenTakeSharesOnlyWhenTheirLineGoesBackWhole) {
    const auto addOnLine = [](const char* refundedQuantity) {
        OrderDetailInfoList line = soldLine(1, "50", "2", refundedQuantity);
        line.promotionAddPurchase = promotionOf({soldChild(2, "10", 1), soldChild(3, "20", 1)});
        line.promotionAddPurchase->addPrice = "30";
        return line;
    };
    // goods of 100 + 30; 13 off is a tenth
    const auto [part, partDiscount] = refunded({addOnLine("1")}, "13");
    // The line's goods of 100 carry 10 and half of them go back, so 5 is returned and 50 - 5 = 45
    // remains.
    EXPECT_EQ(partDiscount, "5");
    EXPECT_EQ(part[0].taxableAmount, "45");
    for (const auto& child : part[0].sub) EXPECT_EQ(child.orderDiscount, "0");
    EXPECT_EQ(part[0].sub[0].taxableAmountBeforeDiscount, "10");  // still the full qty
    // The child's amount is still cut by the tenth, 20 to 18, although its discount share is 0.
    EXPECT_EQ(part[0].sub[1].taxableAmount, "18");

    // With both units back the shares 10, 1 and 2 add up to the full 13.
    const auto [whole, wholeDiscount] = refunded({addOnLine("2")}, "13");
    EXPECT_EQ(wholeDiscount, "13");
    EXPECT_EQ(whole[0].orderDiscount, "10");
    EXPECT_EQ(whole[0].sub[0].orderDiscount, "1");
    EXPECT_EQ(whole[0].sub[1].orderDiscount, "2");
    EXPECT_EQ(whole[0].taxableAmount, "90");
    EXPECT_EQ(whole[0].sub[1].taxableAmount, "18");
}

// The snapshot covers all three units sold: 3 × 116 = 348, made up of 300 and 48 of tax. The
// single item repeats the totals, and the figures must stay in step with contractLine().
TaxSnapshot lineVatSnapshot() {
    TaxSnapshot s;
    s.selectionType = TaxSelectionType::singleRate;
    s.selectionId = 5;
    s.selectionName = "VAT";
    s.aggregateRate = "16";
    s.grossAmount = "348";
    s.taxableAmount = "300";
    s.taxAmount = "48";
    TaxSnapshotItem item;
    item.taxItemId = 5;
    item.taxName = "VAT";
    item.rate = "16";
    item.taxableAmount = "300";
    item.taxAmount = "48";
    s.items = {item};
    return s;
}

// The selection type and id repeat the snapshot's, and the refund is refused when the ids differ,
// as the test below shows.
OrderDetailInfoList contractLine(const char* refundedQuantity) {
    OrderDetailInfoList line = soldLine(1, "116", "3", refundedQuantity, "16");
    line.taxSelectionType = "SINGLE_RATE";
    line.taxSelectionId = 5;
    line.taxSnapshot = lineVatSnapshot();
    return line;
}

TEST_F(RefundAmountsTest, ContractLinesTakeTheAllocatedSnapshotUnlessTheOrderIsTaxFree) {
    // One unit of three takes a third of the snapshot: 348, 300 and 48 become 116, 100 and 16.
    const auto [taxed, discount] = refunded({contractLine("1")});
    ASSERT_TRUE(taxed[0].taxSnapshot);
    EXPECT_EQ(taxed[0].taxSnapshot->grossAmount, "116");
    EXPECT_EQ(taxed[0].taxAmount, "16");
    EXPECT_EQ(taxed[0].taxableAmount, "100");
    EXPECT_EQ(taxed[0].priceTaxIncluded, "116");
    ASSERT_EQ(taxed[0].taxComponents.size(), 1u);

    const auto [free, freeDiscount] = refunded({contractLine("1")}, "0", true);
    EXPECT_FALSE(free[0].taxSnapshot);
    EXPECT_TRUE(free[0].taxComponents.empty());
    EXPECT_EQ(free[0].taxAmount, "16");  // the rate-based tax stays on the value

    // Four units of a line of three: asking for more than was sold is a range error, not a capped
    // refund.
    const auto over = RefundFinanceUtils::calculateRefundSkuVoList("0", false, {contractLine("4")});
    ASSERT_TRUE(over.isLeft());
    EXPECT_EQ(over.left().kind(), PricingFailure::Kind::rangeError);
    OrderDetailInfoList stale = contractLine("1");
    // The snapshot still says 5, so the line and its snapshot no longer belong to the same
    // selection.
    stale.taxSelectionId = 6;
    const auto refused = RefundFinanceUtils::calculateRefundSkuVoList("0", false, {stale});
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().kind(), PricingFailure::Kind::taxContractSyncRequired);
}

TEST_F(RefundAmountsTest, UnreadableAmountsAndQuantitiesCountAsZero) {
    // Price, sold quantity and rate are all unreadable while one unit is marked as refunded.
    OrderDetailInfoList junk = soldLine(1, "abc", "x", "1", "y");
    OrderDetailInfoList drop = soldLine(2, "10", "1", "1");
    // With an unreadable drop there is no discount to work out: the rate is 0 and the price stays
    // 10.
    drop.promotionActType = 4;
    drop.dropPrice = "??";
    OrderDetailInfoList presale = soldLine(3, "", "0", "0", std::nullopt);
    presale.promotionActType = 5;  // without its promotion
    OrderDetailInfoList addOn = soldLine(4, "5", "1", "1");
    // The first child has no price and a qty of 0; the second has an unreadable price and no rate.
    addOn.promotionAddPurchase = promotionOf({soldChild(5, "", 0), soldChild(6, "abc", 1, std::nullopt)});
    OrderDetailInfoList emptyBundle = soldLine(7, "5", "1", "1");
    emptyBundle.promotionBundledSale = PromotionItem{};

    // The order discount is unreadable as well. refunded() reports a left side as a failure, so
    // this also checks that none of the lines makes the calculation refuse.
    const auto [values, discount] = refunded({junk, drop, presale, addOn, emptyBundle}, "abc");
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(discount, "0");
    EXPECT_EQ(values[0].taxInclusivePrice, "0");
    EXPECT_EQ(values[0].totalAmount, "0");
    EXPECT_EQ(values[1].goodsDiscountRate, "0");
    EXPECT_EQ(values[1].taxExclusivePrice, "10");
    EXPECT_EQ(values[2].taxExclusivePrice, "0");
    ASSERT_EQ(values[3].sub.size(), 2u);
    EXPECT_EQ(values[3].sub[0].taxInclusivePrice, "0");
    // A missing rate stays an empty text instead of becoming "0", while the tax worked out from it
    // is 0.
    EXPECT_EQ(values[3].sub[1].rate, "");
    EXPECT_EQ(values[3].sub[1].taxAmount, "0");
    EXPECT_TRUE(values[4].sub.empty());
    // A bundle without items is still a bundle: the kind follows from the promotion being there,
    // not from its contents.
    EXPECT_EQ(values[4].promotionType, 1);
}

}  // namespace
}  // namespace data_module
