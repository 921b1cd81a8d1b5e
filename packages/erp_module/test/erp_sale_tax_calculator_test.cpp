// The money of ERP document lines: one-rate lines at 9 places, tax-group lines at 2, the selection
// a line is taxed by, and the line values the calculator reads.

#include "erp_module/src/pricing/erp_sale_tax_calculator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

namespace erp_module {

// readable failures of the table below
void PrintTo(const ErpSaleDocumentLineFinance& f, std::ostream* os) {
    *os << "{" << f.unitPriceExcludingTax << ", " << f.unitPriceIncludingTax << ", " << f.totalExcludingTax
        << ", " << f.taxAmount << ", " << f.totalIncludingTax << ", " << f.discountRate << ", "
        << f.discountAmount << ", " << f.taxRate << ", " << f.taxTypeId.value_or("-") << ", "
        << f.selectionType.value_or("-") << ", " << f.taxItems.size() << " items}";
}

namespace {

using core_module::QuantityElement;
using data_module::PricingFailure;

// Builds a selection that must be complete, so a mistake in a test's JSON is reported with its
// text. EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
// value.
SaleTaxSelection completeSelection(const char* text) {
    auto read = SaleTaxSelection::fromJson(nlohmann::ordered_json::parse(text));
    EXPECT_TRUE(read.isRight());
    EXPECT_TRUE(read.right().isComplete()) << text;
    return read.right();
}

// Two components of 5 add up to the aggregate rate of 10. State comes first although its sortNo is
// higher, which lets a test tell the selection's order from sorting by sortNo. City has no
// external code.
SaleTaxSelection vatGroup() {
    return completeSelection(R"({"contractVersion": 1, "selectionType": "TAX_GROUP", "selectionId": 70,
        "selectionName": "VAT group", "aggregateRate": "10", "components": [
        {"taxItemId": 8, "taxName": "State", "rate": "5", "sortNo": 2, "externalTaxCode": "S"},
        {"taxItemId": 9, "taxName": "City", "rate": "5", "sortNo": 1}]})");
}

// Makes a line with no tax type, selection or snapshot, so the calculator falls back to
// legacyRate. Tests add those parts afterwards. The fixed ids give the line id 1001_7.
SkuItem lineOf(const char* price, const char* discount, const char* quantity, const char* legacyRate) {
    return {.skuId = 1001,
            .unitId = 7,
            .price = {.price = price, .discount = {.rate = discount}},
            .quantity = QuantityElement::from(quantity),
            .taxRate = legacyRate};
}

// The streamed left() is evaluated only when the check fails, so a successful result is never
// asked for its error. After a failure an empty finance is returned, and the test goes on to
// report its own mismatches.
ErpSaleDocumentLineFinance financeOf(bool includeTax, const SkuItem& line) {
    auto result = ErpSaleTaxCalculator::calculateLine(includeTax, line);
    EXPECT_TRUE(result.isRight()) << result.left().toString();
    return result.isRight() ? result.right() : ErpSaleDocumentLineFinance{};
}

// Prices that include tax are first reduced to the tax-exclusive price, and discount, tax and
// totals are then worked out from it. Unit prices stay undiscounted.
TEST(ErpSaleTaxCalculatorTest, OneRateLinesAreComputedOnTheTaxExclusivePriceAtNinePlaces) {
    struct Case {
        const char* name;
        bool includeTax;
        const char* price;
        const char* discount;
        const char* quantity;
        const char* rate;
        ErpSaleDocumentLineFinance expected;
    };
    // First row: 10 x 3 = 30, less 10 % = 27, tax 27 x 0.16 = 4.32, total 31.32. Third row: 10 /
    // 1.03 is cut to 9.708737864, whose 3 % rounds to 0.291262136, and the two add up to exactly
    // 10. In the last row the unreadable texts are echoed in the input fields, while the computed
    // ones are 0.
    const Case cases[] = {
        {"prices excluding tax with a discount",
         false,
         "10",
         "10",
         "3",
         "16",
         {.unitPriceExcludingTax = "10",
          .unitPriceIncludingTax = "11.6",
          .totalExcludingTax = "27",
          .taxAmount = "4.32",
          .totalIncludingTax = "31.32",
          .discountRate = "10",
          .discountAmount = "3",
          .taxRate = "16"}},
        {"prices including tax",
         true,
         "11.6",
         "0",
         "1",
         "16",
         {.unitPriceExcludingTax = "10",
          .unitPriceIncludingTax = "11.6",
          .totalExcludingTax = "10",
          .taxAmount = "1.6",
          .totalIncludingTax = "11.6",
          .discountRate = "0",
          .discountAmount = "0",
          .taxRate = "16"}},
        {"a tax-exclusive price that does not terminate",
         true,
         "10",
         "0",
         "1",
         "3",
         {.unitPriceExcludingTax = "9.708737864",
          .unitPriceIncludingTax = "10",
          .totalExcludingTax = "9.708737864",
          .taxAmount = "0.291262136",
          .totalIncludingTax = "10",
          .discountRate = "0",
          .discountAmount = "0",
          .taxRate = "3"}},
        {"a discount above 100 % gives negative totals",
         false,
         "10",
         "150",
         "1",
         "10",
         {.unitPriceExcludingTax = "10",
          .unitPriceIncludingTax = "11",
          .totalExcludingTax = "-5",
          .taxAmount = "-0.5",
          .totalIncludingTax = "-5.5",
          .discountRate = "150",
          .discountAmount = "15",
          .taxRate = "10"}},
        {"unreadable price, quantity and rate count as zero",
         false,
         "abc",
         "x",
         "many",
         "zz",
         {.unitPriceExcludingTax = "abc",
          .unitPriceIncludingTax = "0",
          .totalExcludingTax = "0",
          .taxAmount = "0",
          .totalIncludingTax = "0",
          .discountRate = "x",
          .discountAmount = "0",
          .taxRate = "zz"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ErpSaleDocumentLineFinance finance =
            financeOf(c.includeTax, lineOf(c.price, c.discount, c.quantity, c.rate));
        // an unnamed legacy tax still shows when it is not zero
        EXPECT_EQ(finance.taxItems.size(), c.expected.taxAmount == "0" ? 0u : 1u);
        // The expected rows hold no tax items, so the items are counted first and then removed
        // before whole values are compared.
        finance.taxItems.clear();
        EXPECT_EQ(finance, c.expected);
    }
}

// Results are texts without trailing zeros, so the comparisons pin the format as well as the
// value.
TEST(ErpSaleTaxCalculatorTest, TheHelpersRoundToNinePlaces) {
    EXPECT_EQ(ErpSaleTaxCalculator::addTax("10", "16"), "11.6");
    // 1 / 1.07 = 0.93457943925..., rounded to nine places.
    EXPECT_EQ(ErpSaleTaxCalculator::removeTax("1", "7"), "0.934579439");
    EXPECT_EQ(ErpSaleTaxCalculator::removeTax("10", "-100"), "0");  // no factor to remove
    // 12.5 x 3 x 0.333333333 / 100 = 0.124999999875, which rounds at nine places to 0.125.
    EXPECT_EQ(ErpSaleTaxCalculator::lineDiscountAmount("12.5", "3", "0.333333333"), "0.125");
    // The same figures as the first row of the table above, here through the string form. The
    // labels and line breaks are part of what is compared.
    const FinanceData data = ErpSaleTaxCalculator::lineFinanceData("10", false, "10", "3", "16");
    EXPECT_EQ(
        data.toString(),
        "FinanceData{\n  含税单价: 11.6,\n  非含税单价: 10,\n  折扣率: 10,\n  税额: 4.32,\n  价税合计: 31.32"
        "\n  价不含税总和: 27\n}");
}

// A tax item is left out only when the tax is zero and has no name. A name keeps a zero item, and
// a non-zero tax keeps an unnamed one.
TEST(ErpSaleTaxCalculatorTest, ALegacyLineGivesATaxItemUnlessItsTaxIsZeroAndUnnamed) {
    SkuItem unnamed = lineOf("10", "0", "1", "0");
    // A name of one space counts as no name. The empty id still comes out as empty text, whereas a
    // line without any tax type has no taxTypeId at all.
    unnamed.taxType = TaxTypeEntity{.id = "", .taxName = " ", .taxRate = ""};
    const auto none = financeOf(false, unnamed);
    EXPECT_TRUE(none.taxItems.empty());
    EXPECT_EQ(none.taxTypeId, "");
    EXPECT_FALSE(none.selectionType);
    EXPECT_FALSE(none.selectionId);
    EXPECT_FALSE(financeOf(false, lineOf("10", "0", "1", "0")).taxTypeId);  // no tax type at all

    // A named tax at rate 0 is still listed, with the whole line of 10 x 2 = 20 as its taxable
    // amount and a tax of 0.
    SkuItem vat = lineOf("10", "0", "2", "0");
    vat.taxType = TaxTypeEntity{.id = "5", .taxName = "VAT", .taxRate = "0"};
    const auto zero = financeOf(false, vat);
    EXPECT_EQ(zero.taxTypeId, "5");
    ASSERT_EQ(zero.taxItems.size(), 1u);
    EXPECT_EQ(
        zero.taxItems[0],
        (SaleTaxAmountItem{
            .taxItemId = 5, .taxName = "VAT", .taxRate = "0", .taxableAmount = "20", .taxAmount = "0"}));

    // The tax type has no rate here, so the 1.6 comes from the line's own rate of 16.
    SkuItem taxedUnnamed = lineOf("10", "0", "1", "16");
    taxedUnnamed.taxType = TaxTypeEntity{.id = "abc"};
    const auto taxed = financeOf(false, taxedUnnamed);
    ASSERT_EQ(taxed.taxItems.size(), 1u);
    EXPECT_EQ(taxed.taxItems[0].taxItemId, 0);  // an id that is no integer
    EXPECT_EQ(taxed.taxItems[0].taxAmount, "1.6");
}

// The line says 3 % and names tax type 4, but the selection says 16 %. All results must follow the
// selection, so the tax is 1.6 and not 0.3.
TEST(ErpSaleTaxCalculatorTest, ASingleRateSelectionGivesItsIdAndNameAndIgnoresTheLegacyTaxType) {
    SkuItem line = lineOf("10", "0", "1", "3");
    line.taxType = TaxTypeEntity{.id = "4", .taxName = "Old", .taxRate = "3"};
    line.saleTaxSelection = completeSelection(R"({"contractVersion": 1, "selectionType": "SINGLE_RATE",
        "selectionId": 12, "selectionName": "VAT 16", "aggregateRate": "16", "components": [
        {"taxItemId": 12, "taxName": "VAT", "rate": "16", "sortNo": 3, "externalTaxCode": "B1"}]})");
    const auto finance = financeOf(false, line);
    EXPECT_EQ(finance.taxRate, "16");
    EXPECT_EQ(finance.taxAmount, "1.6");
    EXPECT_EQ(finance.taxTypeId, "12");
    EXPECT_EQ(finance.selectionId, 12);
    EXPECT_EQ(finance.selectionType, "SINGLE_RATE");
    ASSERT_EQ(finance.taxItems.size(), 1u);
    // The item mixes two sources: its name is the selection's, VAT 16, and not the component's,
    // VAT, while sortNo and the external code come from the component.
    EXPECT_EQ(finance.taxItems[0], (SaleTaxAmountItem{.taxItemId = 12,
                                                      .taxName = "VAT 16",
                                                      .taxRate = "16",
                                                      .sortNo = 3,
                                                      .externalTaxCode = "B1",
                                                      .taxableAmount = "10",
                                                      .taxAmount = "1.6"}));
}

// The gross total is kept fixed and the tax is taken out of it. Each component is rounded by
// itself: 95.65 / 1.1 x 0.05 = 4.3477..., so 4.35 twice gives 8.7, and 95.65 - 8.7 leaves 86.95.
TEST(ErpSaleTaxCalculatorTest, ATaxGroupLineOnTheGrossBasisAtTwoPlaces) {
    SkuItem line = lineOf("95.65", "0", "1", "3");
    line.saleTaxSelection = vatGroup();
    const auto plain = financeOf(true, line);
    EXPECT_EQ(plain.totalExcludingTax, "86.95");
    EXPECT_EQ(plain.taxAmount, "8.7");
    EXPECT_EQ(plain.totalIncludingTax, "95.65");
    EXPECT_EQ(plain.unitPriceIncludingTax, "95.65");
    // Unit prices are not rounded to 2 places like the totals: 95.65 / 1.1 keeps nine.
    EXPECT_EQ(plain.unitPriceExcludingTax, "86.954545455");
    EXPECT_EQ(plain.taxRate, "10");
    // A group is not a single tax type, so taxTypeId stays empty, and the group is identified by
    // selectionType and selectionId.
    EXPECT_FALSE(plain.taxTypeId);
    EXPECT_EQ(plain.selectionType, "TAX_GROUP");
    EXPECT_EQ(plain.selectionId, 70);
    ASSERT_EQ(plain.taxItems.size(), 2u);  // in the selection's order
    EXPECT_EQ(plain.taxItems[0], (SaleTaxAmountItem{.taxItemId = 8,
                                                    .taxName = "State",
                                                    .taxRate = "5",
                                                    .sortNo = 2,
                                                    .externalTaxCode = "S",
                                                    .taxableAmount = "86.95",
                                                    .taxAmount = "4.35"}));
    EXPECT_EQ(plain.taxItems[1].taxItemId, 9);

    // The gross becomes 86.085, rounded to 86.09. Each component is 86.09 / 1.1 x 0.05 = 3.91, so
    // the tax is 7.82 and the rest is 78.27. Dividing 86.09 by 1.1 would round to 78.26, and the
    // parts would no longer add up to the gross.
    line.price.discount.rate = "10";
    const auto discounted = financeOf(true, line);
    EXPECT_EQ(discounted.totalIncludingTax, "86.09");  // 95.65 - 9.565, at 2 places
    EXPECT_EQ(discounted.taxAmount, "7.82");
    EXPECT_EQ(discounted.totalExcludingTax, "78.27");
    // the stored discount is computed again on the tax-exclusive price
    EXPECT_EQ(discounted.discountAmount, "8.695454546");
}

// Prices exclude tax here, so the tax is added on top: 30 x 3 = 90, with 4.50 for each of the two
// components.
TEST(ErpSaleTaxCalculatorTest, ATaxGroupLineOnTheTaxableBasisHasTwoDecimals) {
    SkuItem line = lineOf("30", "0", "3", "0");
    line.saleTaxSelection = vatGroup();
    const auto finance = financeOf(false, line);
    // The amounts are texts and keep both decimals on this basis, so 90 or 9.0 would fail. The
    // unit prices and the discount amount carry no padding.
    EXPECT_EQ(finance.totalExcludingTax, "90.00");
    EXPECT_EQ(finance.taxAmount, "9.00");
    EXPECT_EQ(finance.totalIncludingTax, "99.00");
    EXPECT_EQ(finance.unitPriceExcludingTax, "30");
    EXPECT_EQ(finance.unitPriceIncludingTax, "33");
    EXPECT_EQ(finance.discountAmount, "0");
    ASSERT_EQ(finance.taxItems.size(), 2u);
    EXPECT_EQ(finance.taxItems[1].taxableAmount, "90.00");
    EXPECT_EQ(finance.taxItems[1].taxAmount, "4.50");

    // The preview needs no line, only the values themselves. 90 less 10 % is 81.00, and its tax at
    // 10 % is 8.10.
    const auto preview = ErpSaleTaxCalculator::previewLine("10", false, "30", "3", vatGroup());
    ASSERT_TRUE(preview.isRight());
    EXPECT_EQ(preview.right().totalExcludingTax, "81.00");
    EXPECT_EQ(preview.right().taxAmount, "8.10");
    EXPECT_EQ(preview.right().discountRate, "10");
}

// A one-rate line may have negative totals, as the 150 % discount above shows, but a tax group
// refuses them. Callers must be ready for a left result and look before reading right().
TEST(ErpSaleTaxCalculatorTest, ATaxGroupLineWithANegativeAmountFailsWithTheSplitsError) {
    SkuItem line = lineOf("-5", "0", "1", "0");
    line.saleTaxSelection = vatGroup();
    const auto result = ErpSaleTaxCalculator::calculateLine(true, line);
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().kind(), PricingFailure::Kind::invalidArgument);
}

// The tax source is chosen in order: the saved snapshot, then the goods' selection, then the
// line's legacy rate. An incomplete source stops the calculation and does not fall through to the
// next one.
TEST(ErpSaleTaxCalculatorTest, ASavedSnapshotWinsOverTheGoodsSelectionAndAnIncompleteOneRefuses) {
    SkuItem line = lineOf("10", "0", "1", "0");
    line.saleTaxSelection = vatGroup();
    // The snapshot has 16 % and the group 10 %, so a tax of 1.6 on a price of 10 proves which of
    // them was used.
    line.taxSnapshot = SaleLineTaxSnapshot{.selectionType = SaleTaxSelectionType::singleRate,
                                           .selectionId = 12,
                                           .selectionName = "VAT",
                                           .aggregateRate = "16",
                                           .items = {{.taxItemId = 12, .taxName = "VAT", .taxRate = "16"}}};
    const auto saved = financeOf(false, line);
    EXPECT_EQ(saved.selectionType, "SINGLE_RATE");
    EXPECT_EQ(saved.taxAmount, "1.6");

    // The complete group is still on the line, so a refusal here shows that it is not used in
    // place of a broken snapshot.
    line.taxSnapshot->items.clear();
    const auto refused = ErpSaleTaxCalculator::calculateLine(false, line);
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().toString(), "TaxSelectionSyncRequired: Saved tax snapshot is incomplete");

    // This selection has an id, a name, a rate and a component. What sets it apart from the
    // complete ones above is contractVersion 2.
    SkuItem stale = lineOf("10", "0", "1", "0");
    stale.saleTaxSelection =
        SaleTaxSelection({.contractVersion = 2,
                          .selectionType = SaleTaxSelectionType::singleRate,
                          .selectionId = 1,
                          .selectionName = "S",
                          .aggregateRate = "1",
                          .components = {{.taxItemId = 1, .taxName = "A", .rate = "1"}}});
    const auto incomplete = ErpSaleTaxCalculator::calculateLine(false, stale);
    ASSERT_TRUE(incomplete.isLeft());
    EXPECT_EQ(incomplete.left().toString(), "TaxSelectionSyncRequired: Tax selection is incomplete");
    // A default selection means no tax, which is a valid choice and not an unfinished one.
    const auto preview = ErpSaleTaxCalculator::previewLine("0", true, "1", "1", SaleTaxSelection());
    EXPECT_TRUE(preview.isRight());  // none is complete
    // A group with an id but no components or rate is refused, and previewLine applies this check
    // just as calculateLine does.
    const auto groupOfOne = ErpSaleTaxCalculator::previewLine(
        "0", true, "1", "1",
        SaleTaxSelection(
            {.contractVersion = 1, .selectionType = SaleTaxSelectionType::taxGroup, .selectionId = 3}));
    ASSERT_TRUE(groupOfOne.isLeft());
    // message() gives the bare text, without the kind that toString() puts in front of it.
    EXPECT_EQ(groupOfOne.left().message(), "Tax selection is incomplete");
}

// The third argument overrides the line's 5 for this calculation: 10 x 2 = 20, plus 10 % is 22.
// With the line's own quantity the totals would be 50 and 55.
TEST(ErpSaleTaxCalculatorTest, AGivenQuantityReplacesTheLinesQuantity) {
    const SkuItem line = lineOf("10", "0", "5", "10");
    const auto result = ErpSaleTaxCalculator::calculateLine(false, line, QuantityElement::from(2));
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right().totalExcludingTax, "20");
    EXPECT_EQ(result.right().totalIncludingTax, "22");
}

// The id joins skuId and unitId with an underscore. The discounted price is 19.99 x 0.875 =
// 17.49125.
TEST(SkuItemTest, IdDiscountedPriceCopyAndEquality) {
    SkuItem line = lineOf("19.99", "12.5", "2", "16.0");
    EXPECT_EQ(line.id(), "1001_7");
    EXPECT_EQ(line.discountedPrice(), "17.49125");
    // As a fraction the rate is cut to 0.333333333, which leaves 0.666666667. Times 19.99 that is
    // 13.32666667333, hence the 73 at the end, where an uncut rate would give 13.326666667.
    line.price.discount.rate = "33.3333333333";
    EXPECT_EQ(line.discountedPrice(), "13.326666673");  // the rate is cut to 9 places first
    EXPECT_EQ(lineOf("abc", "x", "1", "0").discountedPrice(), "0");

    // copyWith changes only the fields that are named, and the line itself is const to the copy's
    // changes: its note and quantity are compared with the copy's below.
    const SkuItem copy =
        line.copyWith({.modifyPrice = "", .note = "gift", .quantity = QuantityElement::from(9)});
    EXPECT_EQ(copy.note, "gift");
    EXPECT_EQ(copy.quantity, QuantityElement::from(9));
    EXPECT_EQ(copy.modifyPrice, line.modifyPrice);  // an empty modifyPrice keeps the old one
    EXPECT_EQ(copy.price, line.price);
    EXPECT_EQ(line.copyWith({.modifyPrice = "8"}).modifyPrice, "8");

    // quantity, stock, sellerPrice and price grades do not take part; rates compare as decimals
    EXPECT_EQ(copy.copyWith({.note = line.note}), line);
    // The rate 16 equals the line's 16.0, because rates are compared by value and not as text.
    EXPECT_EQ(line.copyWith({.sellerPrice = "1", .stock = QuantityElement::from(4), .taxRate = "16"}), line);
    // Price and discount rate also compare by value, so the extra trailing zeros in both make no
    // difference.
    EXPECT_EQ(line.copyWith({.price = SkuPrice{.price = "19.990", .discount = {.rate = "33.33333333330"}}}),
              line);
    // price is replaced as a whole. This one has the same amount but no discount, so the line's
    // 33.33 % is lost and the two differ.
    EXPECT_NE(line.copyWith({.price = SkuPrice{.price = "19.99"}}), line);
    EXPECT_NE(line.copyWith({.warehouseId = 3}), line);
    // The selection takes part in equality, so two lines of the same goods taxed in different ways
    // are not equal.
    EXPECT_NE(line.copyWith({.saleTaxSelection = vatGroup()}), line);
}

}  // namespace
}  // namespace erp_module
