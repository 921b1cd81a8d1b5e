/*
 * Checks the texts under which taxes appear, from a single tax up to a whole block of totals. Rows
 * and line cards format the same tax differently, so the first test compares finished labels in
 * one table. The other two pass several taxes at once, because a label can depend on its
 * neighbours: when two rows would read alike, the tax id is added to both. For a totals block that
 * takes two steps, labelling all rows together and then reading each row's label.
 */
#include "erp_module/src/pricing/tax_label.h"

#include <gtest/gtest.h>

namespace erp_module {
namespace {

// The flag is 1 just for the tax without a rate, which then shows its name alone, with no
// percentage.
TaxTypeEntity taxType(const char* id, const char* name, const char* rate, int64_t emptyRateFlag = 0) {
    TaxTypeEntity type;
    type.id = id;
    type.taxName = name;
    type.taxRate = rate;
    type.emptyRateFlag = emptyRateFlag;
    return type;
}

TEST(TaxLabel, ARowAndALineReadTheirTaxEachInItsOwnForm) {
    struct Case {
        const char* name;
        QString shown;
        QString expected;
    };
    const SaleTaxSelection group(SaleTaxSelection::Params{.contractVersion = 1,
                                                          .selectionType = SaleTaxSelectionType::taxGroup,
                                                          .selectionId = 30,
                                                          .selectionName = "VAT and excise",
                                                          .aggregateRate = "36.000"});
    // The labels are already built when the array is filled; the loop below merely compares them.
    // A typed tax keeps its rate as sent, so 8.00 stays 8.00% and 16 stays 16%. A rate without id
    // and name counts as a bare rate and gets two places, so 16 reads 16.00%. The group's 36.000
    // loses its zeros on a line.
    const Case cases[] = {
        // a row of the totals, the detail and the print: the name and the rate as sent
        {"a row, a rate with its zeros", taxLabel(taxType("8", "Tax 8", "8.00")), "Tax 8(8.00%)"},
        {"a row, a rate as sent", taxLabel(taxType("7", "VAT", "16")), "VAT(16%)"},
        {"a row, a tax without rate", taxLabel(taxType("22", "Exempt", "", 1)), "Exempt"},
        {"a row of a typed tax without a name", taxLabel(taxType("9", " ", "8")), "Tax(8%)"},
        {"a row of a bare rate", taxLabel(taxType("", "", "16")), "Tax(16.00%)"},
        {"a bare rate with a fraction", bareRateTaxLabel("7.5"), "Tax(7.50%)"},
        {"a bare rate past two places", bareRateTaxLabel("16.000"), "Tax(16.00%)"},
        // a line's card: the selection with a blank, the type with a colon, the bare rate named
        {"a line's group", lineTaxLabel(group), "VAT and excise (36%)"},
        {"a line's selection without a name",
         lineTaxLabel(SaleTaxSelection(SaleTaxSelection::Params{.aggregateRate = "8"})), ""},
        {"a line's tax type", lineTaxLabel(taxType("7", "VAT", "16")), "VAT: 16%"},
        {"a line's tax type without rate", lineTaxLabel(taxType("22", "Exempt", "", 1)), "Exempt"},
        {"a line's bare rate", lineTaxRateLabel("16"), "Tax Rate: 16.00%"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.name;
    // Text that is not a number is shown as a zero rate.
    EXPECT_EQ(rateWithTwoPlaces("abc"), "0.00");
}

TEST(TaxLabel, RowsOfTwoTaxesNeverReadAlike) {
    // an order with a Tax 8 line, a VAT-and-excise group line and a VAT line
    const std::vector<TaxTypeEntity> rows = {taxType("8", "Tax 8", "8.00"), taxType("12", "VAT", "16"),
                                             taxType("14", "Excise", "20"), taxType("7", "VAT", "16")};
    // Taxes 12 and 7 would both read VAT(16%), so each gets its id, the first one included. Tax 8
    // and Excise are unique and stay plain, and the order of the rows is kept.
    EXPECT_EQ(taxRowLabels(rows),
              (std::vector<QString>{"Tax 8(8.00%)", "VAT(16%) #12", "Excise(20%)", "VAT(16%) #7"}));
    // one tax alone keeps its plain label
    EXPECT_EQ(taxRowLabels({taxType("7", "VAT", "16")}), std::vector<QString>{"VAT(16%)"});
    EXPECT_TRUE(taxRowLabels({}).empty());
}

TEST(TaxLabel, ATotalsBlockLabelsItsTaxRowsTogether) {
    // The subtotal among the rows has no tax label and must not disturb the labelling. The last
    // row has a rate of 2 and an empty tax type, so it reads as a bare rate, Tax(2.00%).
    std::vector<SalesOrdersStaticObject> rows = {
        SalesOrdersStaticSubTotal{"100"},
        SalesOrdersStaticTax{.amount = "16", .rate = "16", .taxType = taxType("12", "VAT", "16")},
        SalesOrdersStaticTax{.amount = "1.38", .rate = "16", .taxType = taxType("7", "VAT", "16")},
        SalesOrdersStaticTax{.amount = "2", .rate = "2", .taxType = {}},
    };
    // This has to run before the labels are read: a single row cannot know that another one has
    // the same name and rate.
    labelTaxRows(rows);
    std::vector<QString> labels;
    for (const auto& row : rows)
        if (const auto* tax = std::get_if<SalesOrdersStaticTax>(&row)) labels.push_back(taxRowLabel(*tax));
    EXPECT_EQ(labels, (std::vector<QString>{"VAT(16%) #12", "VAT(16%) #7", "Tax(2.00%)"}));
    // a row never labelled over its block reads as its own
    EXPECT_EQ(taxRowLabel(SalesOrdersStaticTax{.amount = "1", .rate = "8", .taxType = {}}), "Tax(8.00%)");
}

}  // namespace
}  // namespace erp_module
