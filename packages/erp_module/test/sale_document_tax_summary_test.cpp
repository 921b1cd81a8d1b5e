// The tax summary of ERP sales documents from saved and freshly computed lines, and the exchange
// rate a document shows.

#include "erp_module/src/pricing/resolve_exchange_rate.h"
#include "erp_module/src/pricing/sale_document_tax_summary_builder.h"
#include "erp_module/test/erp_tax_group_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace erp_module {
namespace {

using data_module::PricingFailure;

// Both items share one taxable amount, since a group's taxes are each worked out on the same base.
// State comes first in the list but has sortNo 2, so a test that expects City first proves that
// rows follow sortNo and not list order. City's rate is written "5.0" and State's "5", which lets
// the tests see that rates come out in one plain form.
SaleLineTaxSnapshot groupSnapshot(const char* taxable, const char* stateTax, const char* cityTax) {
    return {.selectionType = SaleTaxSelectionType::taxGroup,
            .selectionId = 70,
            .selectionName = "VAT group",
            .aggregateRate = "10",
            .items = {{.taxItemId = 8,
                       .taxName = "State",
                       .taxRate = "5",
                       .sortNo = 2,
                       .taxableAmount = taxable,
                       .taxAmount = stateTax},
                      {.taxItemId = 9,
                       .taxName = "City",
                       .taxRate = "5.0",
                       .sortNo = 1,
                       .taxableAmount = taxable,
                       .taxAmount = cityTax}}};
}

// Each fact carries either a new snapshot or the older legacy fields, and both kinds end in the
// same rows. A tax with an id is gathered under that id across facts, whichever form it came in.
TEST(SaleDocumentTaxSummaryTest, SavedFactsMergeIntoRowsWithTwoDecimalAmounts) {
    const std::vector<SaleDocumentSavedTaxFact> facts = {
        {.snapshot = groupSnapshot("86.95", "4.35", "4.35")},
        {.snapshot = groupSnapshot("10", "0.5", "0.5")},
        {.legacyTaxType = TaxTypeEntity{.id = "8", .taxName = "state", .taxRate = "5.00"},
         .legacyTaxAmount = "1.25",
         .legacyTaxableAmount = "25"},
        {.legacyTaxType = TaxTypeEntity{.id = "", .taxName = "Levy", .taxRate = "2"},
         .legacyTaxAmount = "10.5",
         .legacyTaxableAmount = "525"},
        // a tax without rate is shown on its line and adds no row
        {.legacyTaxType = TaxTypeEntity{.id = "4", .taxName = "Exempt", .taxRate = "0", .emptyRateFlag = 1},
         .legacyTaxAmount = "0",
         .legacyTaxableAmount = "99"},
        {.legacyTaxAmount = "3", .legacyTaxableAmount = "30"},  // no tax data at all
    };
    const auto built = SaleDocumentTaxSummaryBuilder::build(facts);
    ASSERT_TRUE(built.isRight()) << built.left().toString();
    const auto& rows = built.right();
    // Six facts give three rows: the two snapshots and the first legacy fact share City and State,
    // Levy stands alone, and the last two facts add nothing.
    ASSERT_EQ(rows.size(), 3u);
    // by sortNo, then the legacy tax without id
    EXPECT_EQ(rows[0].first, (TaxTypeEntity{.id = "9", .taxName = "City", .taxRate = "5"}));
    // 4.35 + 0.5 from the two snapshots.
    EXPECT_EQ(rows[0].second, "4.85");
    // The legacy fact joins this row by id 8 although it spells the name "state" and the rate
    // "5.00". Neither difference counts as a contradiction, and the row shows "State" and "5".
    EXPECT_EQ(rows[1].first, (TaxTypeEntity{.id = "8", .taxName = "State", .taxRate = "5"}));
    // 4.35 + 0.5 + 1.25 = 6.1, padded to two decimals. The legacy amount is the last part of the
    // sum, so a missed merge would show 4.85 here.
    EXPECT_EQ(rows[1].second, "6.10");
    EXPECT_EQ(rows[2].first, (TaxTypeEntity{.id = "", .taxName = "Levy", .taxRate = "2"}));
    EXPECT_EQ(rows[2].second, "10.50");

    // Unlike the rows of build, the items of summarize also carry sortNo and the taxable amount.
    // City is first again through its sortNo, with its rate "5.0" written as "5".
    const auto summary = SaleDocumentTaxSummaryBuilder::summarize(
        {SaleDocumentTaxLine::fromSnapshot(groupSnapshot("86.95", "4.35", "4.35"))});
    ASSERT_TRUE(summary.isRight());
    EXPECT_EQ(summary.right()[0], (SaleTaxAmountItem{.taxItemId = 9,
                                                     .taxName = "City",
                                                     .taxRate = "5",
                                                     .sortNo = 1,
                                                     .taxableAmount = "86.95",
                                                     .taxAmount = "4.35"}));
}

// The two entry points guard different things: build refuses any incomplete saved snapshot, while
// summarize refuses only an incomplete group. The messages differ too, so the texts are compared
// in full.
TEST(SaleDocumentTaxSummaryTest, IncompleteSnapshotsRefuseWithTheirMessages) {
    SaleLineTaxSnapshot singleWithoutItems{
        .selectionType = SaleTaxSelectionType::singleRate, .selectionId = 3, .selectionName = "VAT"};
    SaleLineTaxSnapshot groupOfOne = groupSnapshot("1", "0.05", "0.05");
    // Removes City and leaves State alone. A tax group needs at least two items to be complete.
    groupOfOne.items.pop_back();

    const auto saved = SaleDocumentTaxSummaryBuilder::build({{.snapshot = singleWithoutItems}});
    ASSERT_TRUE(saved.isLeft());
    EXPECT_EQ(saved.left().kind(), PricingFailure::Kind::taxSelectionSyncRequired);
    EXPECT_EQ(saved.left().toString(), "TaxSelectionSyncRequired: Saved tax snapshot is incomplete");

    const auto group =
        SaleDocumentTaxSummaryBuilder::summarize({SaleDocumentTaxLine::fromSnapshot(groupOfOne)});
    ASSERT_TRUE(group.isLeft());
    EXPECT_EQ(group.left().toString(), "TaxSelectionSyncRequired: Saved Tax Group snapshot is incomplete");
    // summarize itself only checks saved tax groups
    EXPECT_TRUE(
        SaleDocumentTaxSummaryBuilder::summarize({SaleDocumentTaxLine::fromSnapshot(singleWithoutItems)})
            .isRight());
}

// Only State differs between the two lines, at 5 and at 8, while City agrees. One contradiction is
// enough to refuse the whole summary, so no partial rows come back.
TEST(SaleDocumentTaxSummaryTest, LinesThatDisagreeAboutOneTaxFailTheSummary) {
    SaleLineTaxSnapshot other = groupSnapshot("10", "1", "1");
    // items[0] is State, tax item 8. Its id stays the same, which is what makes the new rate a
    // contradiction and not another tax.
    other.items[0].taxRate = "8";
    const auto result = SaleDocumentTaxSummaryBuilder::summarize(
        {SaleDocumentTaxLine::fromSnapshot(groupSnapshot("10", "0.5", "0.5")),
         SaleDocumentTaxLine::fromSnapshot(other)});
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().kind(), PricingFailure::Kind::taxContractSyncRequired);
}

TEST(SaleDocumentTaxSummaryTest, TheRowsOfADocumentBeingEditedComeFromItsComputedLines) {
    // The line comes to 30 x 3 = 90, so City at 5 percent gives the 4.50 expected below.
    SkuItem group{.skuId = 1,
                  .unitId = 1,
                  .price = {.price = "30"},
                  .quantity = core_module::QuantityElement::from(3),
                  .saleTaxSelection = stateAndCityTaxGroup()};
    // The line comes to 52.5 x 2 = 105, and 10 percent of that is 10.50. It names tax item 8 like
    // the group does, but at rate 10.
    SkuItem legacy{.skuId = 2,
                   .unitId = 1,
                   .price = {.price = "52.5"},
                   .quantity = core_module::QuantityElement::from(2),
                   .taxRate = "10",
                   .taxType = TaxTypeEntity{.id = "8", .taxName = "State", .taxRate = "10"}};
    // Carries no tax of either kind, so it must leave the rows as the group alone would give them.
    SkuItem untaxed{
        .skuId = 3, .unitId = 1, .price = {.price = "7"}, .quantity = core_module::QuantityElement::from(1)};
    const auto rows = SaleDocumentTaxSummaryBuilder::taxRateRows(false, {group, untaxed});
    ASSERT_TRUE(rows.isRight()) << rows.left().toString();
    ASSERT_EQ(rows.right().size(), 2u);
    EXPECT_EQ(rows.right()[0], (TaxRateObjectValue{.rate = "5",
                                                   .taxType = {.id = "9", .taxName = "City", .taxRate = "5"},
                                                   .taxAmount = "4.50"}));
    EXPECT_EQ(rows.right()[1].taxType.id, "8");

    // a legacy line claiming the group's item at another rate contradicts it
    const auto clash = SaleDocumentTaxSummaryBuilder::taxRateRows(false, {group, legacy});
    ASSERT_TRUE(clash.isLeft());
    EXPECT_EQ(clash.left().kind(), PricingFailure::Kind::taxContractSyncRequired);

    // Without an id the line no longer claims to be tax item 8. It can then form a row of its own
    // from its name and rate.
    legacy.taxType->id = "";
    const auto legacyRows = SaleDocumentTaxSummaryBuilder::taxRateRows(false, {legacy, legacy});
    ASSERT_TRUE(legacyRows.isRight());
    // Two lines whose tax has no id but the same name and rate fall into one row: 10.50 + 10.50 =
    // 21.00.
    ASSERT_EQ(legacyRows.right().size(), 1u);
    EXPECT_EQ(
        legacyRows.right()[0],
        (TaxRateObjectValue{
            .rate = "10", .taxType = {.id = "", .taxName = "State", .taxRate = "10"}, .taxAmount = "21.00"}));
}

TEST(SaleDocumentTaxSummaryTest, TheExchangeRateOfADocument) {
    struct Case {
        const char* name;
        ExChangeRateOperation operation;
        const char* rate;
    };
    // A typed rate keeps its text, trailing zero included, and its magnification of 100 is not
    // applied. A latest rate is divided by magnifyNum, as in 725 / 100 = 7.25, and 1 / 3 is cut to
    // a finite number of digits. A magnifyNum of 0 gives "0" instead of a division by zero, and an
    // operation without a rate gives the neutral "1".
    const Case cases[] = {
        {"a typed rate as typed", ExChangeRateCustomOperation{.rate = "7.250", .magnification = 100},
         "7.250"},
        {"the latest rate per unit",
         ExChangeRateLatestOperation{
             ExchangeRateEntity{.rate = "725", .effectiveDate = "2024-01-01", .magnifyNum = 100}},
         "7.25"},
        {"a latest rate that does not terminate",
         ExChangeRateLatestOperation{ExchangeRateEntity{.rate = "1", .magnifyNum = 3}},
         "0.333333333333333333"},
        {"a latest rate without magnification",
         ExChangeRateLatestOperation{ExchangeRateEntity{.rate = "5", .magnifyNum = 0}}, "0"},
        {"no rate known", ExChangeRateLatestOperation{}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resolveExchangeRate(c.operation), c.rate);
    }
    // A type that exists only in this test can be passed, so the function works on whatever
    // document has a rateOperation member and resolves that.
    struct Document {
        ExChangeRateOperation rateOperation = ExChangeRateLatestOperation{};
    };
    EXPECT_EQ(resolveExchangeRate(Document{}), "1");
}

}  // namespace
}  // namespace erp_module
