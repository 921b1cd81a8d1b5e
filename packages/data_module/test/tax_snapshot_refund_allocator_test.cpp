// The refund's tax snapshot derived from the one frozen at sale time: full and partial refunds,
// the refusals in their order, the refund lines and children that take it, and the refund order
// lines that carry its selection.

#include "data_module/src/domain/policy/tax_snapshot_refund_allocator.h"
#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/domain/policy/refund_finance_utils.h"
#include "data_module/src/domain/policy/tax_line_snapshot_mapper.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/vo/pos_info_vo.h"
#include "data_module/test/pricing_test_fixture.h"
#include "zq_logger_kit/src/app_logger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data_module {
namespace {

using Allocator = TaxSnapshotRefundAllocator;
using core_module::QuantityElement;

// Checks how a refund gets its tax amounts by scaling the snapshot stored with the sale. The
// allocator validates the quantities and the snapshot, then derives a new snapshot for the
// refunded share. RefundFinanceUtils applies it to a refund line and its children, and
// TaxLineSnapshotMapper copies the resulting selection and components onto the refund order line.
// That order matters, since the mapper reads the snapshot the earlier step left on the refund
// line. Sale lines without tax data pass through these steps unchanged, while partial or
// contradictory tax data is refused.
constexpr const char* kQuantitiesRefused =
    "Refund quantities must satisfy original > 0, refund > 0 and previous >= 0.";
constexpr const char* kExceedsRefused = "Refund quantity exceeds the original sale quantity.";
// Seen when the allocator is called directly. The same incomplete snapshot reached through
// applyRefundTaxToLine gives kLineRefused, and through a promotion child kChildRefused, so the
// text tells which level refused.
constexpr const char* kIncompleteRefused = "Refund requires a complete original tax snapshot.";
constexpr const char* kLineRefused = "Refund requires the complete original sale tax snapshot.";
constexpr const char* kChildrenMismatchRefused =
    "Promotion refund lines do not match the original child snapshots.";
constexpr const char* kChildRefused = "Promotion refund requires the complete original child snapshot.";
constexpr const char* kOrderLineRefused =
    "Refund requires a complete allocated snapshot from the original sale line.";
constexpr const char* kOrderChildRefused =
    "Promotion refund requires the complete original child-line tax snapshot.";

// The id doubles as the sort number, which is why a later test expects sort number 12 on the
// second component.
TaxSnapshotItem refundTaxItem(int64_t id, const char* name, const char* rate, const char* taxable,
                              const char* tax) {
    TaxSnapshotItem item;
    item.taxItemId = id;
    item.taxName = name;
    item.rate = rate;
    item.sortNo = id;
    item.taxableAmount = taxable;
    item.taxAmount = tax;
    return item;
}

// Gross 100, discount 10, taxes 9 and 4.5 of a two-component group, at 2 places.
TaxSnapshot saleGroupSnapshot() {
    TaxSnapshot s;
    s.selectionType = TaxSelectionType::taxGroup;
    s.selectionId = 20;
    s.selectionName = "GST";
    s.aggregateRate = "15";
    s.grossAmount = "100.00";
    s.discountAmount = "10";
    // The amounts balance: 100 less 10 is 90, and 76.5 plus 13.5 is 90 as well. Changing a single
    // total, as the refusal tests do with the tax amount, makes the snapshot incomplete.
    s.taxableAmount = "76.5";
    s.taxAmount = "13.5";
    s.currencyPrecision = 2;
    s.items = {refundTaxItem(11, "CGST", "10", "76.5", "9"), refundTaxItem(12, "SGST", "5", "76.5", "4.5")};
    return s;
}

TaxSnapshot saleSingleSnapshot(const char* gross, const char* taxable, const char* tax,
                               int64_t precision = 2) {
    TaxSnapshot s;
    s.selectionType = TaxSelectionType::singleRate;
    s.selectionId = 5;
    s.selectionName = "VAT";
    s.aggregateRate = "16";
    s.grossAmount = gross;
    s.taxableAmount = taxable;
    s.taxAmount = tax;
    s.currencyPrecision = precision;
    s.items = {refundTaxItem(5, "VAT", "16", taxable, tax)};
    return s;
}

TaxSnapshot allocatedOrFail(const TaxSnapshot& sale, const char* sold, const char* refund,
                            const Allocator::RefundedBefore& before = {}) {
    auto result = Allocator::allocate(sale, sold, refund, before);
    if (result.isLeft()) {
        // A fatal ASSERT cannot be used in a function that returns a value. The failure is
        // recorded here and an empty snapshot returned, so the calling test continues but is
        // already marked as failed.
        ADD_FAILURE() << result.left().toString();
        return {};
    }
    return result.right();
}

// Renders both sides of the balance at the snapshot's own precision. For one of three units sold,
// 33.33 less 3.33 stands left of the equals sign and 25.5 plus 4.5 right of it, both 30.
std::string balanceOf(const TaxSnapshot& s) {
    const int p = static_cast<int>(s.currencyPrecision);
    return core_module::CalculatorCore(s.grossAmount.text(), p).subtract(s.discountAmount.text()).raw() +
           " = " + core_module::CalculatorCore(s.taxableAmount.text(), p).add(s.taxAmount.text()).raw();
}

// Serves sale lines and promotion children alike, as both have these three fields. It copies type
// and id from the snapshot so that they match it; a mismatch is a reason for refusal. The snapshot
// must have a selection type, which is dereferenced unchecked.
template <class Line>
void giveSnapshot(Line& line, const TaxSnapshot& snapshot) {
    line.taxSelectionType = std::string(wireValue(*snapshot.selectionType));
    line.taxSelectionId = snapshot.selectionId;
    line.taxSnapshot = snapshot;
}

// Adds nothing to the shared pricing fixture; deriving from it gives these tests a suite name of
// their own.
class RefundTaxTest : public testing::PricingTest {};

TEST_F(RefundTaxTest, AFullRefundGivesBackTheSaleAmountsAtTheirPrecision) {
    const TaxSnapshot refund = allocatedOrFail(saleGroupSnapshot(), "3", "3");
    EXPECT_EQ(refund.grossAmount, "100");  // 100.00 normalised
    EXPECT_EQ(refund.discountAmount, "10");
    EXPECT_EQ(refund.taxAmount, "13.5");
    EXPECT_EQ(refund.taxableAmount, "76.5");
    ASSERT_EQ(refund.items.size(), 2u);
    EXPECT_EQ(refund.items[0].taxAmount, "9");
    EXPECT_EQ(refund.items[1].taxAmount, "4.5");
    EXPECT_EQ(refund.selectionType, TaxSelectionType::taxGroup);
    EXPECT_EQ(refund.selectionId, 20);
    EXPECT_EQ(refund.selectionName, "GST");
    EXPECT_EQ(refund.aggregateRate, "15");
    EXPECT_EQ(refund.currencyPrecision, 2);
    // The refund snapshot has to pass the same completeness test as the sale snapshot it came
    // from.
    EXPECT_TRUE(refund.isComplete());
}

TEST_F(RefundTaxTest, APartialRefundScalesEachAmountAndDerivesTheTaxableAmount) {
    const TaxSnapshot refund = allocatedOrFail(saleGroupSnapshot(), "3", "1");
    EXPECT_EQ(refund.grossAmount, "33.33");
    EXPECT_EQ(refund.discountAmount, "3.33");
    ASSERT_EQ(refund.items.size(), 2u);
    // A third of the stored 9. The tax is scaled, not worked out again from the rate: 10 percent
    // of the taxable 25.5 would be 2.55.
    EXPECT_EQ(refund.items[0].taxAmount, "3");
    EXPECT_EQ(refund.items[1].taxAmount, "1.5");
    EXPECT_EQ(refund.taxAmount, "4.5");
    // What remains of the refund's own rounded amounts: 33.33 - 3.33 - 4.5 = 25.5. Both components
    // below carry this same taxable amount, since they tax one base.
    EXPECT_EQ(refund.taxableAmount, "25.5");
    EXPECT_EQ(refund.items[0].taxableAmount, "25.5");
    EXPECT_EQ(refund.items[1].taxableAmount, "25.5");
    EXPECT_EQ(refund.items[1].externalTaxCode, std::nullopt);
    EXPECT_EQ(refund.items[1].sortNo, 12);
    EXPECT_TRUE(refund.isComplete());
}

TEST_F(RefundTaxTest, EveryRefundSnapshotBalancesGrossLessDiscountWithTaxableAndTax) {
    struct Case {
        const char* sold;
        const char* refund;
        int64_t precision;
    };
    // The 3 of 7 case at two places shows why the taxable amount is derived. Gross 42.86 less
    // discount 4.29 is 38.57, and the taxes 3.86 and 1.93 make 5.79, leaving 32.78. Scaling 76.5
    // directly would round to 32.79 and miss the balance by 0.01.
    const Case cases[] = {{"3", "1", 2}, {"3", "2", 2},     {"7", "3", 2},
                          {"7", "3", 0}, {"2.5", "0.7", 3}, {"9", "9", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.refund) + " of " + c.sold + " at " + std::to_string(c.precision));
        TaxSnapshot sale = saleGroupSnapshot();
        sale.currencyPrecision = c.precision;
        sale.grossAmount = "100";
        const TaxSnapshot refund = allocatedOrFail(sale, c.sold, c.refund);
        const std::string balance = balanceOf(refund);
        // Splits the text at its separator, which is three characters long, and compares the two
        // halves.
        EXPECT_EQ(balance.substr(0, balance.find(" = ")), balance.substr(balance.find(" = ") + 3));
        EXPECT_TRUE(refund.isComplete());
    }
}

TEST_F(RefundTaxTest, SuccessiveRefundsAreScaledAlonePassedEarlierRefundsCompleteTheLine) {
    const TaxSnapshot sale = saleGroupSnapshot();
    // Without the earlier refunds each call stands alone, so three refunds of one unit return
    // 99.99 and leave 0.01 of the gross amount behind.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(allocatedOrFail(sale, "3", "1").grossAmount, "33.33");

    Allocator::RefundedBefore before;
    // Two units returned before plus one now reach the three sold, so the call hands back what is
    // left instead of a third: 100 - 66.66 = 33.34 gross and 10 - 6.66 = 3.34 discount.
    before.quantity = "2";
    before.totals = {.grossAmount = "66.66", .discountAmount = "6.66", .taxableAmount = "51"};
    // Keyed by tax item id, so each component subtracts its own earlier tax: 9 - 6 = 3 and 4.5 - 3
    // = 1.5.
    before.components = {{11, {.taxAmount = "6"}}, {12, {.taxAmount = "3"}}};
    const TaxSnapshot last = allocatedOrFail(sale, "3", "1", before);
    EXPECT_EQ(last.grossAmount, "33.34");
    EXPECT_EQ(last.discountAmount, "3.34");
    EXPECT_EQ(last.items[0].taxAmount, "3");
    EXPECT_EQ(last.items[1].taxAmount, "1.5");
    EXPECT_EQ(last.taxableAmount, "25.5");

    // 2.5 returned earlier plus 1 now is 3.5 of 3 sold. The limit applies to the running total,
    // although this refund would fit by itself.
    before.quantity = "2.5";
    const auto over = Allocator::allocate(sale, "3", "1", before);
    ASSERT_TRUE(over.isLeft());
    EXPECT_EQ(over.left().kind(), PricingFailure::Kind::rangeError);
}

TEST_F(RefundTaxTest, TheAmountRulesRoundTwiceAndKeepZero) {
    EXPECT_EQ(Allocator::proportionalAmount("0.001", "0.333333333", 2), "0");
    // The tie at the third place goes up to 0.02, where cutting off would give 0.01.
    EXPECT_EQ(Allocator::proportionalAmount("0.015", "1", 2), "0.02");
    // Text that is not a number counts as zero here and raises no failure.
    EXPECT_EQ(Allocator::proportionalAmount("abc", "0.5", 2), "0");
    EXPECT_EQ(Allocator::remainingAmount("10.50", "0", 2), "10.5");
    // The exact difference is 7.25, which becomes 7.3 at one place. Rounding 3.25 up to 3.3 before
    // subtracting would give 7.2.
    EXPECT_EQ(Allocator::remainingAmount("10.50", "3.25", 1), "7.3");

    // A third of 0.001 rounds away at two places. The component must stay in the list with a tax
    // of 0, and the refund still succeeds.
    const TaxSnapshot refund = allocatedOrFail(saleSingleSnapshot("10", "9.999", "0.001"), "3", "1");
    EXPECT_EQ(refund.items[0].taxAmount, "0");
    EXPECT_EQ(refund.taxAmount, "0");
}

TEST_F(RefundTaxTest, RefusalsComeWithTheirKindAndMessageQuantitiesFirst) {
    TaxSnapshot incomplete = saleGroupSnapshot();
    // The components still add up to 13.5, so the total of 14 contradicts them and the snapshot no
    // longer counts as complete.
    incomplete.taxAmount = "14";
    struct Case {
        const char* name;
        TaxSnapshot sale;
        const char* sold;
        const char* refund;
        const char* previous;
        PricingFailure::Kind kind;
        const char* message;
    };
    // Cases that combine a bad quantity with the incomplete snapshot settle the order of the
    // checks: unreadable text and 4 of 3 are reported as quantity failures, and the snapshot is
    // judged once the quantities pass.
    const Case cases[] = {
        {"refund 0", saleGroupSnapshot(), "3", "0", "0", PricingFailure::Kind::invalidArgument,
         kQuantitiesRefused},
        {"sold 0", saleGroupSnapshot(), "0", "1", "0", PricingFailure::Kind::invalidArgument,
         kQuantitiesRefused},
        {"unreadable refund", incomplete, "3", "null", "0", PricingFailure::Kind::invalidArgument,
         kQuantitiesRefused},
        {"negative earlier refund", saleGroupSnapshot(), "3", "1", "-1",
         PricingFailure::Kind::invalidArgument, kQuantitiesRefused},
        {"4 of 3, before the snapshot test", incomplete, "3", "4", "0", PricingFailure::Kind::rangeError,
         kExceedsRefused},
        {"incomplete snapshot", incomplete, "3", "1", "0", PricingFailure::Kind::taxContractSyncRequired,
         kIncompleteRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto checked = Allocator::validateRefund(c.sale, c.sold, c.refund, c.previous);
        ASSERT_TRUE(checked.isLeft());
        EXPECT_EQ(checked.left().kind(), c.kind);
        EXPECT_EQ(checked.left().message(), c.message);
        Allocator::RefundedBefore before;
        before.quantity = c.previous;
        const auto allocated = Allocator::allocate(c.sale, c.sold, c.refund, before);
        ASSERT_TRUE(allocated.isLeft());
        // allocate must give the very failure validateRefund gives, so a caller that validates
        // first sees no different answer later.
        EXPECT_EQ(allocated.left(), checked.left());
    }
    EXPECT_EQ(Allocator::validateRefund(saleGroupSnapshot(), "3", "4").left().toString(),
              std::string("RangeError: ") + kExceedsRefused);
    EXPECT_EQ(Allocator::validateRefund(saleGroupSnapshot(), "3", "0").left().toString(),
              std::string("Invalid argument(s): ") + kQuantitiesRefused);
}

// nums is the quantity sold and returnNums the quantity going back now. The tests compare the
// result with an allocation for exactly these two numbers.
OrderDetailInfoList taxedSaleLine(const char* sold, const char* refunded) {
    OrderDetailInfoList line;
    line.id = 1;
    line.nums = QuantityElement::from(sold);
    line.returnNums = QuantityElement::from(refunded);
    giveSnapshot(line, saleGroupSnapshot());
    return line;
}

TEST_F(RefundTaxTest, ARefundLineTakesTheAllocatedSnapshotAndItsSevenFields) {
    SkuVoItem value;
    // A leftover value that the allocation must replace; the test later expects 25.5 here.
    value.taxableAmount = "1";
    ASSERT_TRUE(RefundFinanceUtils::applyRefundTaxToLine(value, taxedSaleLine("3", "1")).isRight());
    ASSERT_TRUE(value.taxSnapshot);
    EXPECT_EQ(*value.taxSnapshot, allocatedOrFail(saleGroupSnapshot(), "3", "1"));
    EXPECT_EQ(value.rate, "15");
    EXPECT_EQ(value.taxableAmount, "25.5");
    EXPECT_EQ(value.taxAmount, "4.5");
    // Total is taxable plus tax, 25.5 + 4.5 = 30, so the discount is already off. priceTaxIncluded
    // below is the gross 33.33 before the discount.
    EXPECT_EQ(value.totalAmount, "30");
    EXPECT_EQ(value.priceTaxIncluded, "33.33");
    ASSERT_EQ(value.taxComponents.size(), 2u);
    EXPECT_EQ(value.taxComponents[1].taxItemId, 12);
    EXPECT_EQ(value.taxComponents[1].taxAmount, "1.5");
    EXPECT_EQ(value.taxComponents[1].taxableAmount, "25.5");

    SkuVoItem untouched;
    untouched.taxAmount = "7";
    // Has valid quantities but no tax data, so the missing contract is the one reason for leaving
    // the refund line alone, including its preset tax amount of 7.
    OrderDetailInfoList plain;
    plain.nums = QuantityElement::from("3");
    plain.returnNums = QuantityElement::from("1");
    ASSERT_TRUE(RefundFinanceUtils::applyRefundTaxToLine(untouched, plain).isRight());
    EXPECT_EQ(untouched, [] {
        SkuVoItem v;
        v.taxAmount = "7";
        return v;
    }());
}

TEST_F(RefundTaxTest, ASaleLineWhoseSnapshotDoesNotMatchItsSelectionIsRefused) {
    // Starts from a line that would be accepted and applies one change, so each refusal can be
    // traced to that change.
    const auto mismatch = [](auto change) {
        OrderDetailInfoList line = taxedSaleLine("3", "1");
        change(line);
        return line;
    };
    const std::pair<const char*, OrderDetailInfoList> cases[] = {
        {"selection type differs", mismatch([](auto& l) { l.taxSelectionType = "SINGLE_RATE"; })},
        {"selection id differs", mismatch([](auto& l) { l.taxSelectionId = 21; })},
        {"snapshot missing", mismatch([](auto& l) { l.taxSnapshot.reset(); })},
        {"snapshot incomplete", mismatch([](auto& l) { l.taxSnapshot->taxAmount = "1"; })},
        {"only the snapshot set", mismatch([](auto& l) {
             // With the selection gone, the snapshot alone still marks the line as taxed. It is
             // refused and not treated as a line sold without tax.
             l.taxSelectionType.reset();
             l.taxSelectionId.reset();
         })},
    };
    for (const auto& [name, line] : cases) {
        SCOPED_TRACE(name);
        SkuVoItem value;
        const auto result = RefundFinanceUtils::applyRefundTaxToLine(value, line);
        ASSERT_TRUE(result.isLeft());
        EXPECT_EQ(result.left().kind(), PricingFailure::Kind::taxContractSyncRequired);
        EXPECT_EQ(result.left().message(), kLineRefused);
    }
}

PromotionBundledItem taxedChild(int64_t qty, const TaxSnapshot& snapshot) {
    PromotionBundledItem child;
    child.qty = qty;
    giveSnapshot(child, snapshot);
    return child;
}

TEST_F(RefundTaxTest, BundleChildrenFollowTheRefundedBundlesAddOnChildrenGoBackWhole) {
    OrderDetailInfoList bundleLine = taxedSaleLine("3", "1");
    bundleLine.promotionBundledSale = PromotionItem{};
    bundleLine.promotionBundledSale->bundledItems = {taxedChild(2, saleSingleSnapshot("60", "51.72", "8.28")),
                                                     PromotionBundledItem{}};
    SkuVoItem bundle;
    // Refund children are paired with sale children by position, so there must be as many entries
    // here as in bundledItems.
    bundle.sub.resize(2);
    ASSERT_TRUE(RefundFinanceUtils::applyRefundTaxToChildren(bundle, bundleLine).isRight());
    ASSERT_TRUE(bundle.sub[0].taxSnapshot);
    // A child's qty counts units per bundle: 3 bundles of 2 make 6 sold, and returning 1 bundle
    // returns 2. The child's gross is then 60 * 2 / 6 = 20.
    EXPECT_EQ(*bundle.sub[0].taxSnapshot,
              allocatedOrFail(saleSingleSnapshot("60", "51.72", "8.28"), "6", "2"));
    EXPECT_EQ(bundle.sub[0].priceTaxIncluded, "20");
    EXPECT_FALSE(bundle.sub[1].taxSnapshot);  // sold without a contract

    OrderDetailInfoList addOnLine = taxedSaleLine("3", "1");
    addOnLine.promotionAddPurchase = PromotionItem{};
    addOnLine.promotionAddPurchase->bundledItems = {taxedChild(2, saleSingleSnapshot("60", "51.72", "8.28"))};
    SkuVoItem addOn;
    addOn.sub.resize(1);
    ASSERT_TRUE(RefundFinanceUtils::applyRefundTaxToChildren(addOn, addOnLine).isRight());
    ASSERT_TRUE(addOn.sub[0].taxSnapshot);
    // The parent line returns 1 of 3, yet the child keeps its full 60 and 8.28, because add-on
    // children are not scaled by the parent's quantity.
    EXPECT_EQ(addOn.sub[0].taxSnapshot->grossAmount, "60");
    EXPECT_EQ(addOn.sub[0].taxAmount, "8.28");
    EXPECT_EQ(addOn.sub[0].totalAmount, "60");
}

TEST_F(RefundTaxTest, ChildrenThatDoNotMatchTheRefundLineAreRefusedOnlyWhenTheyCarryTaxData) {
    OrderDetailInfoList line = taxedSaleLine("3", "1");
    line.promotionGiftPurchase = PromotionItem{};
    PromotionBundledItem plainChild;
    plainChild.qty = 1;
    line.promotionGiftPurchase->bundledItems = {plainChild, plainChild};

    SkuVoItem longer;
    longer.sub.resize(3);
    // Three refund children against two sale children is tolerated as long as no sale child has
    // tax data, since there is nothing to allocate.
    EXPECT_TRUE(RefundFinanceUtils::applyRefundTaxToChildren(longer, line).isRight());

    // A contract version alone is enough to count as tax data, so the same difference in number is
    // now refused.
    line.promotionGiftPurchase->bundledItems->back().taxContractVersion = 1;
    const auto refused = RefundFinanceUtils::applyRefundTaxToChildren(longer, line);
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().message(), kChildrenMismatchRefused);

    TaxSnapshot broken = saleSingleSnapshot("60", "51.72", "8.28");
    // The totals stay balanced but no component backs them. The child lists now match in length,
    // so the refusal is about the child's snapshot.
    broken.items.clear();
    line.promotionGiftPurchase->bundledItems = {plainChild, taxedChild(1, broken)};
    SkuVoItem matching;
    matching.sub.resize(2);
    const auto incomplete = RefundFinanceUtils::applyRefundTaxToChildren(matching, line);
    ASSERT_TRUE(incomplete.isLeft());
    EXPECT_EQ(incomplete.left().kind(), PricingFailure::Kind::taxContractSyncRequired);
    EXPECT_EQ(incomplete.left().message(), kChildRefused);
}

TEST_F(RefundTaxTest, RefundOrderLinesCarryTheAllocatedSelectionOrNothing) {
    const OrderDetailInfoList sale = taxedSaleLine("3", "1");
    SkuVoItem refunded;
    ASSERT_TRUE(RefundFinanceUtils::applyRefundTaxToLine(refunded, sale).isRight());
    PosInfoVo orderLine;
    ASSERT_TRUE(TaxLineSnapshotMapper::applyRefundToLine(refunded, sale, orderLine).isRight());
    // The sale line fixture sets no contract version; the mapper writes 1 for an allocated
    // selection.
    EXPECT_EQ(orderLine.taxContractVersion, 1);
    EXPECT_EQ(orderLine.taxSelectionType, "TAX_GROUP");
    EXPECT_EQ(orderLine.taxSelectionId, 20);
    EXPECT_EQ(orderLine.taxSelectionName, "GST");
    EXPECT_EQ(orderLine.taxAggregateRate, "15");
    ASSERT_TRUE(orderLine.taxComponents);
    EXPECT_EQ(*orderLine.taxComponents, refunded.taxComponents);

    // The sale line decides: although the refund line carries a full snapshot, a sale without tax
    // data leaves the order line at its defaults.
    PosInfoVo plainLine;
    ASSERT_TRUE(
        TaxLineSnapshotMapper::applyRefundToLine(refunded, OrderDetailInfoList{}, plainLine).isRight());
    EXPECT_EQ(plainLine, PosInfoVo{});

    SkuVoItem otherSelection = refunded;
    // The sale line says 20, so a snapshot allocated for another selection is refused just like
    // notAllocated, which has no snapshot at all.
    otherSelection.taxSnapshot->selectionId = 21;
    SkuVoItem notAllocated;
    for (const SkuVoItem* value : {&otherSelection, &notAllocated}) {
        PosInfoVo refusedLine;
        const auto refused = TaxLineSnapshotMapper::applyRefundToLine(*value, sale, refusedLine);
        ASSERT_TRUE(refused.isLeft());
        EXPECT_EQ(refused.left().message(), kOrderLineRefused);
        EXPECT_EQ(refusedLine, PosInfoVo{});
    }
}

TEST_F(RefundTaxTest, RefundOrderChildrenCarryTheAllocatedSelection) {
    const TaxSnapshot childSale = saleSingleSnapshot("60", "51.72", "8.28");
    PromotionBundledItem saleChild = taxedChild(2, childSale);
    SkuVoItem refundedChild;
    // The refund child gets a snapshot and no component list, so the components expected on the
    // order child have to come from the snapshot's items.
    refundedChild.taxSnapshot = allocatedOrFail(childSale, "6", "2");

    PromotionBundledItem orderChild = saleChild;
    ASSERT_TRUE(
        TaxLineSnapshotMapper::applyRefundToPromotionChild(refundedChild, saleChild, orderChild).isRight());
    EXPECT_EQ(orderChild.taxContractVersion, 1);
    EXPECT_EQ(orderChild.taxSelectionType, "SINGLE_RATE");
    EXPECT_EQ(orderChild.taxSelectionId, 5);
    EXPECT_EQ(orderChild.taxSelectionName, "VAT");
    EXPECT_EQ(orderChild.taxAggregateRate, "16");
    ASSERT_TRUE(orderChild.taxComponents);
    ASSERT_EQ(orderChild.taxComponents->size(), 1u);
    // With a single component, its tax equals the snapshot's total tax.
    EXPECT_EQ(orderChild.taxComponents->front().taxAmount, refundedChild.taxSnapshot->taxAmount);

    // The allocated snapshot still has id 5. The selection is compared with the sale child again
    // at this step, even though allocation has already succeeded.
    saleChild.taxSelectionId = 6;
    const auto refused =
        TaxLineSnapshotMapper::applyRefundToPromotionChild(refundedChild, saleChild, orderChild);
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().message(), kOrderChildRefused);
}

}  // namespace
}  // namespace data_module
