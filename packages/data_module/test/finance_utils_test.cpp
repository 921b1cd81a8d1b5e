// Line allocation of the point-of-sale cart: promotion prices, the order discount, an order
// coupon and the tax snapshots of contract lines, digit for digit.

#include "data_module/src/domain/policy/finance_utils.h"
#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/test/pricing_test_fixture.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace data_module {
namespace {

using core_module::QuantityElement;

// Prices, quantities and rates go in as text, as the tests compare decimal digits and a binary
// floating-point value would blur them. Without a rate the line is untaxed, so its net and gross
// prices are equal.
SkuItem cartLine(int64_t skuId, const char* price, const char* quantity, const char* rate = "0") {
    SkuItem line;
    line.skuId = skuId;
    line.name = "goods " + std::to_string(skuId);
    line.originPrice = price;
    line.quantity = QuantityElement::from(quantity);
    line.saleTaxRate = rate;
    return line;
}

PromotionBundledItem promotionItem(int64_t skuId, const char* retailPrice, int64_t qty,
                                   const char* rate = "0") {
    PromotionBundledItem item;
    item.skuId = skuId;
    item.retailPrice = retailPrice;
    item.qty = qty;
    item.saleTaxRate = rate;
    item.name = "item " + std::to_string(skuId);
    return item;
}

// Fills only what the promotion kinds share. The caller sets the fields of its own kind, such as
// activePrice or depositAmount, on the returned pointer.
template <class Kind>
std::shared_ptr<Kind> promotion(const char* retailPrice, std::vector<PromotionBundledItem> items = {}) {
    auto p = std::make_shared<Kind>();
    p->retailPrice = retailPrice;
    p->bundledItems = std::move(items);
    return p;
}

// The origin price serves as the line price and as the promotion's retail price, and so as the
// main item's weight when bundlePrice is split. With origin 60, one item of 40 and a bundle price
// of 80, the main line gets 80 x 60 / 100 = 48 and the item 32.
SkuItem bundleLine(int64_t skuId, const char* origin, const char* quantity, const char* rate,
                   const char* bundlePrice, std::vector<PromotionBundledItem> items) {
    SkuItem line = cartLine(skuId, origin, quantity, rate);
    auto p = promotion<PromotionBundle>(origin, std::move(items));
    p->bundledPrice = bundlePrice;
    line.promotion = p;
    return line;
}

SkuItem addOnLine(int64_t skuId, const char* origin, const char* quantity, const char* addPrice,
                  std::vector<PromotionBundledItem> items) {
    SkuItem line = cartLine(skuId, origin, quantity);
    auto p = promotion<PromotionAddOn>(origin, std::move(items));
    p->addPrice = addPrice;
    line.promotion = p;
    return line;
}

// The id is used for the selection and for its only component, so a test can find the same number
// again in taxComponents.
TaxSelection singleRateSelection(int64_t id, const char* rate) {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::singleRate,
         .selectionId = id,
         .selectionName = "VAT",
         .aggregateRate = rate,
         .components = {TaxComponent{.taxItemId = id, .taxName = "VAT", .rate = rate, .sortNo = 1}}});
}

// The aggregate rate has to equal the sum of the components, here 9 + 9 = 18.
TaxSelection gstGroup() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::taxGroup,
         .selectionId = 20,
         .selectionName = "GST 18",
         .aggregateRate = "18",
         .components = {TaxComponent{.taxItemId = 11, .taxName = "CGST", .rate = "9", .sortNo = 1},
                        TaxComponent{.taxItemId = 12, .taxName = "SGST", .rate = "9", .sortNo = 2}}});
}

// Copies the selection's type and id onto the line, since a contract counts as complete only while
// both places agree. The selection must have a type, because the optional is dereferenced.
// saleTaxRate is left alone, so a test can give the line one rate and its contract another.
SkuItem withContract(SkuItem line, const TaxSelection& selection) {
    line.taxContractVersion = 1;
    line.saleTaxSelectionType = std::string(wireValue(*selection.selectionType()));
    line.saleTaxGroupId = selection.selectionId();
    line.taxSelection = selection;
    return line;
}

PromotionBundledItem withContract(PromotionBundledItem item, const TaxSelection& selection) {
    item.taxContractVersion = 1;
    item.taxSelectionType = std::string(wireValue(*selection.selectionType()));
    item.taxSelectionId = selection.selectionId();
    item.taxAggregateRate = selection.aggregateRate();
    item.taxSelection = selection;
    return item;
}

TaxTypeEntity taxType(int64_t id, const char* name, const char* rate, int64_t emptyRateFlag = 0) {
    TaxTypeEntity type;
    type.id = id;
    type.taxName = name;
    type.taxRate = rate;
    type.emptyRateFlag = emptyRateFlag;
    return type;
}

class FinanceUtilsTest : public testing::PricingTest {
protected:
    // A failed calculation is recorded as a test failure and gives an empty list, so check the
    // size or use at() before relying on an element. Tests that expect a failure call
    // calculateSkuVoList themselves.
    static std::vector<SkuVoItem> priced(const std::vector<SkuItem>& lines, const char* discount = "0",
                                         const OrderCoupon* coupon = nullptr,
                                         std::optional<std::string_view> couponAmount = std::nullopt) {
        auto result = FinanceUtils::calculateSkuVoList(lines, discount, coupon, couponAmount);
        if (result.isLeft()) ADD_FAILURE() << result.left().toString();
        return result.isRight() ? result.right() : std::vector<SkuVoItem>{};
    }
};

struct Price {
    const char* priceIncludingTax;
    const char* taxExclusivePrice;
};

// Expected figures of one line with no order discount. taxInclusivePrice is the price before a
// price drop or presale deduction and main holds the prices after it, so they differ for those two
// kinds: 116 against 92.8. A promotionType of -1 stands for a line without a promotion.
struct PromotionCase {
    const char* name;
    SkuItem line;
    int64_t promotionType;
    const char* taxInclusivePrice;
    Price main;
    const char* goodsDiscountRate;
    std::vector<Price> children;
};

TEST_F(FinanceUtilsTest, EachPromotionKindSpreadsItsPriceOverTheLineAndItsChildren) {
    // The drop from 116 to 92.8 is 23.2, or 20 percent, which is the expected goodsDiscountRate.
    // Net of 16 percent tax, 92.8 / 1.16 = 80.
    auto priceDrop = [] {
        SkuItem line = cartLine(1, "116", "1", "16");
        auto p = promotion<PromotionPriceDrop>("116");
        p->activePrice = "92.8";
        line.promotion = p;
        return line;
    };
    // The deposit of 10 counts as 30, so the price falls by the difference of 20, from 100 to 80.
    auto presale = [] {
        SkuItem line = cartLine(1, "100", "1");
        auto p = promotion<PromotionPresale>("100");
        p->depositAmount = "10";
        p->deductibleAmount = "30";
        line.promotion = p;
        return line;
    };
    // The main line keeps its full price of 50, and the gift appears as a child priced 0 whatever
    // its retail price.
    auto gift = [] {
        SkuItem line = cartLine(1, "50", "2", "16");
        line.promotion = promotion<PromotionGift>("50", {promotionItem(2, "30", 1, "16")});
        return line;
    };
    // The three-part bundle weighs each item by price times quantity: 50 + 30 + 2 x 20 = 120, so
    // the main line gets 100 x 50 / 120 = 41.666666667 and one unit of the last item 16.666666667.
    // When all add-on items are free, 30 is split over 1 + 2 units, 10 each; a single priced item
    // takes everything instead. An unreadable price does not count as free, so the split stays by
    // value and gives zeros.
    const PromotionCase cases[] = {
        {"no promotion", cartLine(1, "100", "2", "16"), -1, "100", {"100", "86.206896552"}, "0", {}},
        {"changed price",
         [] {
             auto l = cartLine(1, "100", "1", "16");
             // The changed price replaces the origin price of 100 as the tax-inclusive price, so
             // the net price is 58 / 1.16 = 50. It is not reported as a goods discount.
             l.changedPrice = "58";
             return l;
         }(),
         -1,
         "58",
         {"58", "50"},
         "0",
         {}},
        {"price drop 116 to 92.8", priceDrop(), 3, "116", {"92.8", "80"}, "20", {}},
        {"presale, deposit 10 deducting 30", presale(), 4, "100", {"80", "80"}, "20", {}},
        {"gift", gift(), 2, "50", {"50", "43.103448276"}, "0", {{"0", "0"}}},
        {"bundle 80 of 60 and 40",
         bundleLine(1, "60", "1", "0", "80", {promotionItem(2, "40", 1)}),
         1,
         "48",
         {"48", "48"},
         "0",
         {{"32", "32"}}},
        {"bundle 100 of 50, 30 x 1 and 20 x 2",
         bundleLine(1, "50", "1", "16", "100", {promotionItem(2, "30", 1, "16"), promotionItem(3, "20", 2)}),
         1,
         "41.666666667",
         {"41.666666667", "35.91954023"},
         "0",
         {{"25", "21.551724138"}, {"16.666666667", "16.666666667"}}},
        {"add-on 30 by retail value",
         addOnLine(1, "10", "1", "30", {promotionItem(2, "10", 1), promotionItem(3, "20", 1)}),
         0,
         "10",
         {"10", "10"},
         "0",
         {{"10", "10"}, {"20", "20"}}},
        {"add-on 30, all items free: evenly per unit",
         addOnLine(1, "10", "1", "30", {promotionItem(2, "0", 1), promotionItem(3, "0", 2)}),
         0,
         "10",
         {"10", "10"},
         "0",
         {{"10", "10"}, {"10", "10"}}},
        {"add-on 30, one free item gets nothing",
         addOnLine(1, "10", "1", "30", {promotionItem(2, "10", 1), promotionItem(3, "0", 2)}),
         0,
         "10",
         {"10", "10"},
         "0",
         {{"30", "30"}, {"0", "0"}}},
        {"add-on 10 by retail value",
         addOnLine(1, "10", "1", "10", {promotionItem(2, "10", 1), promotionItem(3, "20", 1)}),
         0,
         "10",
         {"10", "10"},
         "0",
         {{"3.333333333", "3.333333333"}, {"6.666666667", "6.666666667"}}},
        {"add-on with an unreadable item price is spread by value",
         addOnLine(1, "10", "1", "30", {promotionItem(2, "abc", 1), promotionItem(3, "0", 1)}),
         0,
         "10",
         {"10", "10"},
         "0",
         {{"0", "0"}, {"0", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto values = priced({c.line});
        ASSERT_EQ(values.size(), 1u);
        const SkuVoItem& v = values[0];
        EXPECT_EQ(v.promotionType, c.promotionType);
        EXPECT_EQ(v.taxInclusivePrice, c.taxInclusivePrice);
        EXPECT_EQ(v.priceIncludingTax, c.main.priceIncludingTax);
        EXPECT_EQ(v.taxExclusivePrice, c.main.taxExclusivePrice);
        EXPECT_EQ(v.goodsDiscountRate, c.goodsDiscountRate);
        // This has to be an ASSERT, because the loop below indexes sub by the expected count.
        ASSERT_EQ(v.sub.size(), c.children.size());
        for (std::size_t k = 0; k < c.children.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(v.sub[k].priceIncludingTax, c.children[k].priceIncludingTax);
            EXPECT_EQ(v.sub[k].taxInclusivePrice, c.children[k].priceIncludingTax);
            EXPECT_EQ(v.sub[k].taxExclusivePrice, c.children[k].taxExclusivePrice);
        }
    }
}

// A child keeps two quantities apart: quantity is the item's count in one bundle, 2, and
// orderQuantity is how many bundles the line holds, 3. Amounts for the whole line need both, 2 x 3
// = 6 units.
TEST_F(FinanceUtilsTest, ChildrenCarryTheirItemsDataAndTheMainLinesQuantity) {
    auto item = promotionItem(7, "30", 2, "16");
    item.attributeValue = "red";
    item.goodsTaxType = taxType(3, "VAT", "16");
    SkuItem line = bundleLine(1, "50", "3", "16", "100", {item});
    line.specificationAttribute = "large";
    const auto v = priced({line}).at(0);
    EXPECT_EQ(v.specificationName, "large");
    EXPECT_EQ(v.originPriceIncludingTax, "50");
    const SkuVoItem& child = v.sub.at(0);
    EXPECT_EQ(child.skuId, 7);
    EXPECT_EQ(child.name, "item 7");
    EXPECT_EQ(child.specificationName, "red");
    EXPECT_EQ(child.retailPrice, "30");
    EXPECT_EQ(child.originPriceIncludingTax, "30");
    EXPECT_EQ(child.rate, "16");
    EXPECT_EQ(child.goodsTaxType, item.goodsTaxType);
    EXPECT_EQ(child.quantity, QuantityElement::from(2));
    EXPECT_EQ(child.orderQuantity, QuantityElement::from(3));
    EXPECT_EQ(child.promotionType, 1);
}

// Each figure is computed from the already rounded one before it. 100 / 1.16 becomes 86.206896552,
// twice that is 172.413793104, and 16 percent of it is 27.586206897. The sum is therefore
// 200.000000001 and not 200; rounding only at the end would change these digits.
TEST_F(FinanceUtilsTest, LineFiguresStayAtNinePlaces) {
    const auto v = priced({cartLine(1, "100", "2", "16")}).at(0);
    EXPECT_EQ(v.taxExclusivePrice, "86.206896552");
    EXPECT_EQ(v.taxableAmount, "172.413793104");
    EXPECT_EQ(v.taxAmount, "27.586206897");
    EXPECT_EQ(v.totalAmount, "200.000000001");
    EXPECT_EQ(v.finalPriceIncludingTax, "100");
    EXPECT_EQ(v.includeTaxDiscount, "0");
    EXPECT_EQ(v.noIncludeTaxDiscount, "0");
    // Without a coupon the share stays unset, which differs from the 0 a line gets when a coupon
    // exists but does not apply to it.
    EXPECT_FALSE(v.couponAmount);
    EXPECT_FALSE(v.taxSnapshot);
}

struct ShareCase {
    const char* finalPrice;
    const char* includeTaxDiscount;
    const char* noIncludeTaxDiscount;
    const char* taxableAmount;
    const char* taxAmount;
    const char* totalAmount;
};

// Works for a main line and for a child alike. finalPrice is per unit, while the discounts and
// amounts cover the whole quantity: 50 x 2 at a tenth off gives 45 and 10.
void expectShare(const SkuVoItem& v, const ShareCase& c) {
    EXPECT_EQ(v.finalPriceIncludingTax, c.finalPrice);
    EXPECT_EQ(v.includeTaxDiscount, c.includeTaxDiscount);
    EXPECT_EQ(v.noIncludeTaxDiscount, c.noIncludeTaxDiscount);
    EXPECT_EQ(v.taxableAmount, c.taxableAmount);
    EXPECT_EQ(v.taxAmount, c.taxAmount);
    EXPECT_EQ(v.totalAmount, c.totalAmount);
}

TEST_F(FinanceUtilsTest, OrderDiscountIsSharedByOneRateAndItsNetPartByOneFactor) {
    const auto values = priced({cartLine(1, "100", "1", "16"), cartLine(2, "50", "2")}, "20");
    ASSERT_EQ(values.size(), 2u);
    // rate 20 / 200 = 0.1; factor 1 - 18.620689655 / 186.206896552 = 0.9 at 11 places
    expectShare(values[0], {"90", "10", "8.620689655", "77.586206897", "12.413793104", "90.000000001"});
    // The untaxed line has equal gross and net discounts. Together with the first line's
    // 8.620689655 its 10 makes up the net discount of 18.620689655 behind the factor.
    expectShare(values[1], {"45", "10", "10", "90", "0", "90"});
}

// Each line rounds its own share and nothing corrects the last one, so the three shares add up to
// 99.999999999. Coupon shares behave differently and put the remainder on the last eligible value.
TEST_F(FinanceUtilsTest, SharesAreNotForcedToAddUpToTheEnteredDiscount) {
    const auto values =
        priced({cartLine(1, "100", "1"), cartLine(2, "100", "1"), cartLine(3, "100", "1")}, "100");
    for (const auto& v : values) {
        // rate 0.33333333333
        EXPECT_EQ(v.includeTaxDiscount, "33.333333333");
        EXPECT_EQ(v.finalPriceIncludingTax, "66.666666667");
    }
}

// The bundle counts as 80 x 2 = 160, so a discount of 16 gives a rate of 0.1 and the child's share
// is 3.2 x 1 x 2 = 6.4. The add-on counts its main line twice but its items once, 10 x 2 + 30 =
// 50, so a discount of 5 gives the same rate and the first item's share is 1, not 2.
TEST_F(FinanceUtilsTest, BundleChildrenShareTheDiscountPerBundleAndAddOnChildrenOnce) {
    const auto bundle =
        priced({bundleLine(1, "60", "2", "0", "80", {promotionItem(2, "40", 1)})}, "16").at(0);
    expectShare(bundle, {"43.2", "9.6", "9.6", "86.4", "0", "86.4"});
    expectShare(bundle.sub.at(0), {"28.8", "6.4", "6.4", "57.6", "0", "57.6"});

    const auto addOn =
        priced({addOnLine(1, "10", "2", "30", {promotionItem(2, "10", 1), promotionItem(3, "20", 1)})}, "5")
            .at(0);
    expectShare(addOn, {"9", "2", "2", "18", "0", "18"});
    expectShare(addOn.sub.at(0), {"9", "1", "1", "9", "0", "9"});
    expectShare(addOn.sub.at(1), {"18", "2", "2", "18", "0", "18"});
}

TEST_F(FinanceUtilsTest, GiftChildrenAreFreeAndOutsideTheTotals) {
    SkuItem gift = cartLine(1, "100", "1", "16");
    gift.promotion = promotion<PromotionGift>("100", {promotionItem(2, "30", 2, "16")});
    const auto values = priced({gift, cartLine(3, "50", "2")}, "20");
    // the same figures as the two plain lines of 100 at 16 and 2 x 50
    expectShare(values[0], {"90", "10", "8.620689655", "77.586206897", "12.413793104", "90.000000001"});
    // A gift child would shift the rate for the other lines if its retail value counted. Only its
    // origin price still shows what it is worth.
    expectShare(values[0].sub.at(0), {"0", "0", "0", "0", "0", "0"});
    EXPECT_EQ(values[0].sub[0].originPriceIncludingTax, "30");
}

TEST_F(FinanceUtilsTest, DiscountHelpersComputeFromTheLineAlone) {
    SkuVoItem v;
    v.priceIncludingTax = "33.33";
    v.quantity = QuantityElement::from("1.5");
    const auto [discount, price] =
        FinanceUtils::getSkuFinalDiscountAndPriceIncludingTax(v, "0.12345678901", QuantityElement::from(2));
    EXPECT_EQ(price, "29.215185222");     // 33.33 - 4.114814778
    EXPECT_EQ(discount, "12.344444334");  // 4.114814778 x 1.5 x 2

    // Promotion type 1, the bundle, multiplies by orderQuantity as well: 10 x 0.9 x 1.5 x 3 =
    // 40.5. Type 0, the add-on, leaves the 3 out and gives 13.5.
    v.taxExclusivePrice = "10";
    v.promotionType = 1;
    v.orderQuantity = QuantityElement::from(3);
    EXPECT_EQ(FinanceUtils::getSkuTaxableAmount(v, "0.9"), "40.5");
    v.promotionType = 0;
    EXPECT_EQ(FinanceUtils::getSkuTaxableAmount(v, "0.9"), "13.5");
    // The helpers read the figures already on the line, so the taxable amount has to be set before
    // the tax is asked for, and the tax before the total: 13.5 x 0.075 = 1.0125, then 13.5 +
    // 1.0125.
    v.taxableAmount = "13.5";
    v.rate = "7.5";
    EXPECT_EQ(FinanceUtils::getSkuTaxAmount(v), "1.0125");
    v.taxAmount = "1.0125";
    EXPECT_EQ(FinanceUtils::getSkuTotalAmount(v), "14.5125");
}

OrderCoupon coupon(int64_t type, const char* amount, std::vector<int64_t> skus) {
    OrderCoupon c;
    c.couponType = type;
    c.deductionAmount = amount;
    c.applicableSkuIds = std::move(skus);
    return c;
}

// The type 2 coupon takes its amount as a percentage: 10 percent of the eligible 250 is 25, split
// 10 to 15. The type 4 coupon takes 10 in all; two shares are rounded to 3.333333333, and the last
// gets 10 minus both, so the shares add up exactly.
TEST_F(FinanceUtilsTest, CouponSharesFollowTheTotalsWithTheRemainderOnTheLastEligibleValue) {
    const auto c = coupon(2, "10", {1, 2});
    const auto values =
        priced({cartLine(1, "100", "1"), cartLine(2, "150", "1"), cartLine(3, "70", "1")}, "0", &c);
    EXPECT_EQ(values[0].couponAmount, "10");
    EXPECT_EQ(values[1].couponAmount, "15");
    EXPECT_EQ(values[2].couponAmount, "0");  // not listed

    const auto thirds = coupon(4, "10", {1, 2, 3});
    const auto even =
        priced({cartLine(1, "100", "1"), cartLine(2, "100", "1"), cartLine(3, "100", "1")}, "0", &thirds);
    EXPECT_EQ(even[0].couponAmount, "3.333333333");
    EXPECT_EQ(even[1].couponAmount, "3.333333333");
    EXPECT_EQ(even[2].couponAmount, "3.333333334");
}

// SKU 5 is in both promotions, but the gift child's total is 0 and takes no share. The whole 16
// lands on the bundle child, which is matched by its own SKU and not by that of the main line.
TEST_F(FinanceUtilsTest, CouponSkipsZeroTotalsAndReachesBundleChildren) {
    SkuItem gift = cartLine(1, "40", "1");
    gift.promotion = promotion<PromotionGift>("40", {promotionItem(5, "30", 1)});
    SkuItem bundle = bundleLine(2, "60", "1", "0", "80", {promotionItem(5, "40", 1)});
    const auto c = coupon(4, "16", {5});
    const auto values = priced({gift, bundle}, "0", &c);
    EXPECT_EQ(values[0].couponAmount, "0");
    EXPECT_EQ(values[0].sub[0].couponAmount, "0");  // the free gift child is never eligible
    EXPECT_EQ(values[1].couponAmount, "0");         // the bundle's main SKU is not listed
    EXPECT_EQ(values[1].sub[0].couponAmount, "16");
}

TEST_F(FinanceUtilsTest, CouponWithoutEligibleValuesOrWithAGivenAmount) {
    // An empty SKU list means that nothing is eligible, not that everything is. The shares are
    // then 0 and not unset.
    const auto none = coupon(4, "10", {});
    for (const auto& v : priced({cartLine(1, "100", "1"), cartLine(2, "0", "1")}, "0", &none))
        EXPECT_EQ(v.couponAmount, "0");

    // a given amount is spread as given, even above the cap of the coupon
    const auto c = coupon(4, "10", {1, 2});
    // The totals are 100 and 300, so 420 is split one to three, even though it exceeds the goods
    // total of 400.
    const auto values = priced({cartLine(1, "100", "1"), cartLine(2, "100", "3")}, "0", &c, "420");
    EXPECT_EQ(values[0].couponAmount, "105");
    EXPECT_EQ(values[1].couponAmount, "315");
}

TEST_F(FinanceUtilsTest, AllocationWritesItsDebugLinesToTheAppLogger) {
    auto sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    // The logger is looked up through DI, so the old registration is removed before the one with
    // the test's sink goes in. The test keeps its own pointer to the sink to read the records
    // afterwards.
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
        std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
    const auto c = coupon(4, "5", {1});
    priced({cartLine(1, "100", "1")}, "20", &c);
    std::vector<QString> lines;
    for (const auto& r : sink->records) lines.push_back(r.message);
    // The lines come in calculation order: the entered discount, the rate, the line's share, then
    // the coupon and its totals. The coupon's base is 80, the line after the discount of 20, which
    // shows that the discount is applied first.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], QString::fromUtf8("用户输入的税后折扣金额: 20"));
    EXPECT_EQ(lines[1], QString::fromUtf8("税后折扣金额:20 税后商品总额:100 税后整单折扣率:0.2"));
    EXPECT_EQ(lines[2], QString::fromUtf8("分摊折扣额：20 含税单价:80"));
    EXPECT_TRUE(lines[3].startsWith(QString::fromUtf8("使用优惠券[{")));
    EXPECT_EQ(lines[4], QString::fromUtf8("优惠券优惠总计: 优惠券优惠金额[5], 参与优惠券商品总额[80]"));
}

TEST_F(FinanceUtilsTest, NoDebugLinesWhenNoSinkKeepsThem) {
    // a sink that says it drops debug records, yet would show any that reach it
    struct InfoSink : zq_logger_kit::RecordingLogger {
        bool keepsDebug() const override { return false; }
    };
    auto sink = std::make_shared<InfoSink>();
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
        std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
    const auto c = coupon(4, "5", {1});
    const auto values = priced({cartLine(1, "100", "1"), cartLine(2, "50", "2")}, "20", &c);
    // The allocation itself must not depend on logging: SKU 1 still gets the full 5 when no debug
    // line is written.
    EXPECT_EQ(values[0].couponAmount, "5");
    EXPECT_TRUE(sink->records.empty());
}

TEST_F(FinanceUtilsTest, ContractLinesTakeTheSnapshotFiguresAfterTheCouponShares) {
    // The line's own rate of 5 differs from the contract's 16 on purpose, so the checks show which
    // of them a figure comes from.
    SkuItem contract = withContract(cartLine(1, "10.99", "1", "5"), singleRateSelection(7, "16"));
    const auto c = coupon(4, "5", {1, 2});
    const auto values = priced({contract, cartLine(2, "9.01", "1")}, "2", &c);
    const SkuVoItem& v = values[0];
    ASSERT_TRUE(v.taxSnapshot);
    EXPECT_EQ(v.rate, "16");
    // The rate is 2 / 20 = 0.1, and the line keeps its unrounded share of 1.099. The snapshot
    // rounds it to 1.1, leaving 10.99 - 1.1 = 9.89 to be split into 8.53 net and 1.36 tax at 16
    // percent.
    EXPECT_EQ(v.includeTaxDiscount, "1.099");
    EXPECT_EQ(v.taxSnapshot->grossAmount, "10.99");
    EXPECT_EQ(v.taxSnapshot->discountAmount, "1.1");
    EXPECT_EQ(v.taxableAmount, "8.53");
    EXPECT_EQ(v.taxAmount, "1.36");
    EXPECT_EQ(v.totalAmount, "9.89");
    EXPECT_EQ(v.noIncludeTaxDiscount, "0.94");  // 9.47 without the discount
    ASSERT_EQ(v.taxComponents.size(), 1u);
    EXPECT_EQ(v.taxComponents[0].taxItemId, 7);
    EXPECT_EQ(v.taxComponents[0].taxAmount, "1.36");
    // the coupon was spread over the rate-based totals 9.891 and 8.109
    EXPECT_EQ(v.couponAmount, "2.7475");
    EXPECT_EQ(values[1].couponAmount, "2.2525");
    EXPECT_EQ(values[1].totalAmount, "8.109");  // no contract: rate-based figures stay
    EXPECT_FALSE(values[1].taxSnapshot);
}

// The tax is rounded per component and then added: 9 percent of 54.237288 is 4.88, twice that is
// 9.76, and 64 - 9.76 leaves 54.24. Net and tax thus add up to the gross amount.
TEST_F(FinanceUtilsTest, ContractChildrenOfABundleAreTaxedPerBundleTimesTheLineQuantity) {
    auto item = withContract(promotionItem(2, "40", 1, "18"), gstGroup());
    const auto v = priced({bundleLine(1, "60", "2", "0", "80", {item})}).at(0);
    const SkuVoItem& child = v.sub.at(0);
    ASSERT_TRUE(child.taxSnapshot);
    EXPECT_EQ(child.taxSnapshot->grossAmount, "64");  // 32 x 1 x 2
    EXPECT_EQ(child.rate, "18");
    EXPECT_EQ(child.taxAmount, "9.76");  // 4.88 per component of 54.237288...
    EXPECT_EQ(child.taxableAmount, "54.24");
    EXPECT_EQ(child.totalAmount, "64");
    EXPECT_EQ(child.taxComponents.size(), 2u);
    EXPECT_FALSE(v.taxSnapshot);  // the main line has no contract
}

// Each of the three contracts breaks one rule: the version differs from the selection's, the type
// names a group for a single rate, and the aggregate rate is written differently. None of them is
// an error; the line is priced from its plain rate, so 116 at 16 percent still totals 116.
TEST_F(FinanceUtilsTest, IncompleteContractsKeepTheirRateBasedFigures) {
    SkuItem stale = withContract(cartLine(1, "116", "1", "16"), singleRateSelection(7, "16"));
    stale.taxContractVersion = 2;
    SkuItem mismatchedType = withContract(cartLine(2, "116", "1", "16"), singleRateSelection(7, "16"));
    mismatchedType.saleTaxSelectionType = "TAX_GROUP";
    auto staleItem = withContract(promotionItem(3, "40", 1), gstGroup());
    staleItem.taxAggregateRate = "18.0";
    const auto values = priced({stale, mismatchedType, bundleLine(4, "60", "1", "0", "80", {staleItem})});
    for (const auto* v : {&values[0], &values[1], &values[2].sub[0]}) {
        EXPECT_FALSE(v->taxSnapshot);
        EXPECT_TRUE(v->taxComponents.empty());
    }
    EXPECT_EQ(values[0].totalAmount, "116");
    EXPECT_FALSE(stale.hasCompleteTaxSelection());
    EXPECT_FALSE(mismatchedType.hasCompleteTaxSelection());
    EXPECT_FALSE(hasCompleteTaxSelection(staleItem));
}

// A price drop creates no children, so an item with tax data has nothing to attach to and the
// calculation fails. One such line fails the whole cart, including the plain line before it.
TEST_F(FinanceUtilsTest, PromotionItemsWithTaxDataMustMatchTheChildren) {
    SkuItem drop = cartLine(1, "116", "1", "16");
    auto p = promotion<PromotionPriceDrop>(
        "116", {withContract(promotionItem(2, "10", 1), singleRateSelection(7, "16"))});
    p->activePrice = "100";
    drop.promotion = p;
    const auto failed = FinanceUtils::calculateSkuVoList({cartLine(5, "1", "1"), drop}, "0");
    ASSERT_TRUE(failed.isLeft());
    EXPECT_EQ(failed.left().kind(), PricingFailure::Kind::taxContractSyncRequired);
    EXPECT_EQ(failed.left().toString(),
              "TaxContractSyncRequired: Promotion tax lines do not match the calculated promotion items.");

    // items without tax data on a line that gets no children are ignored
    auto presale = promotion<PromotionPresale>("116", {promotionItem(2, "10", 1)});
    drop.promotion = presale;
    EXPECT_TRUE(FinanceUtils::calculateSkuVoList({drop}, "0").isRight());
}

// The contract line is refused because its discount of 15 exceeds its gross of 10. A plain line
// has no such check and goes negative, 10 - 15 = -5, so callers that need a limit have to apply it
// before pricing.
TEST_F(FinanceUtilsTest, ADiscountAboveTheGoodsFailsOnContractLinesOnly) {
    const SkuItem contract = withContract(cartLine(1, "10", "1", "16"), singleRateSelection(7, "16"));
    const auto failed = FinanceUtils::calculateSkuVoList({contract}, "15");
    ASSERT_TRUE(failed.isLeft());
    EXPECT_EQ(failed.left().kind(), PricingFailure::Kind::invalidArgument);
    EXPECT_EQ(failed.left().message(), "Gross and discount amounts must satisfy 0 <= discount <= gross");

    const auto plain = priced({cartLine(1, "10", "1")}, "15");
    EXPECT_EQ(plain.at(0).finalPriceIncludingTax, "-5");
}

TEST_F(FinanceUtilsTest, BadInputGivesZeroFiguresInTheCartsOrder) {
    EXPECT_TRUE(priced({}, "10").empty());

    SkuItem unreadable = cartLine(3, "abc", "1", "xyz");
    SkuItem zeroBundle = bundleLine(4, "0", "0", "16", "0", {promotionItem(5, "0", 0)});
    // The goods total of this cart is 0, so the discount of 10 has nothing to be divided by, and
    // the shares must come out as 0. Unreadable text counts as 0, and the bundle's split has a
    // zero sum too.
    const auto values =
        priced({cartLine(1, "100", "0", "16"), cartLine(2, "0", "3"), unreadable, zeroBundle}, "10");
    ASSERT_EQ(values.size(), 4u);
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(values[i].skuId, static_cast<int64_t>(i + 1));
        EXPECT_EQ(values[i].includeTaxDiscount, "0");
        EXPECT_EQ(values[i].taxableAmount, "0");
        EXPECT_EQ(values[i].taxAmount, "0");
        EXPECT_EQ(values[i].totalAmount, "0");
    }
    // A quantity of 0 clears the amounts but not the unit price, which is still 100 / 1.16.
    EXPECT_EQ(values[0].taxExclusivePrice, "86.206896552");
    EXPECT_EQ(values[3].sub.at(0).priceIncludingTax, "0");
}

// Lines with the same tax are merged, so 116 and 58 at 16 percent give one row of 16 + 8 = 24. The
// group contributes a row per component, 9 each from 118, and these come first although that line
// is third in the cart. The exempt type, flagged as having no rate, gets no row, while the line
// without a tax type does.
TEST_F(FinanceUtilsTest, TaxSummaryHasOneRowPerTaxAndDropsTaxesWithoutRate) {
    SkuItem vat = cartLine(1, "116", "1", "16");
    vat.saleTaxType = taxType(3, "VAT", "16");
    SkuItem vatAgain = cartLine(2, "58", "1", "16");
    vatAgain.saleTaxType = taxType(3, "VAT", "16");
    SkuItem exempt = cartLine(3, "50", "1", "0");
    exempt.saleTaxType = taxType(4, "Exempt", "0", 1);
    SkuItem gst = withContract(cartLine(5, "118", "1", "18"), gstGroup());
    const auto rows =
        FinanceUtils::getTaxSummaryItems({vat, exempt, gst, vatAgain, cartLine(6, "10", "1")}, "0");
    // The streamed message is evaluated only when the assertion fails, so left() is not called on
    // a successful result.
    ASSERT_TRUE(rows.isRight()) << rows.left().toString();
    struct Row {
        std::optional<int64_t> id;
        const char* name;
        const char* rate;
        const char* tax;
    };
    const Row expected[] = {
        {11, "CGST", "9", "9"}, {12, "SGST", "9", "9"}, {3, "VAT", "16", "24"}, {{}, "", "0", "0"}};
    ASSERT_EQ(rows.right().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const SkuVoItem& row = rows.right()[i];
        EXPECT_EQ(row.rate, expected[i].rate);
        EXPECT_EQ(row.taxAmount, expected[i].tax);
        // An empty id marks the row of lines without a tax type. The loop has to move on here, as
        // the checks below dereference both optionals.
        if (!expected[i].id) {
            EXPECT_FALSE(row.goodsTaxType);
            continue;
        }
        ASSERT_TRUE(row.goodsTaxType);
        EXPECT_EQ(row.goodsTaxType->id, *expected[i].id);
        EXPECT_EQ(row.goodsTaxType->taxName, expected[i].name);
        EXPECT_EQ(row.goodsTaxType->taxRate, expected[i].rate);
    }
}

}  // namespace
}  // namespace data_module
