#include "erp_module/src/pricing/tax_label.h"

#include <gtest/gtest.h>

namespace erp_module {
namespace {

TaxTypeEntity taxType(const char* id, const char* name, const char* rate, int64_t emptyRateFlag = 0) {
    TaxTypeEntity type;
    type.id = id;
    type.taxName = name;
    type.taxRate = rate;
    type.emptyRateFlag = emptyRateFlag;
    return type;
}

TEST(TaxLabel, EveryTaxReadsInOneForm) {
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
    const Case cases[] = {
        {"a rate with its zeros", taxLabel(taxType("8", "Tax 8", "8.00")), "Tax 8(8%)"},
        {"a rate as sent", taxLabel(taxType("7", "VAT", "16")), "VAT(16%)"},
        {"a fraction", taxLabel(taxType("25", "Fuel levy", "7.50")), "Fuel levy(7.5%)"},
        {"a tax without rate", taxLabel(taxType("22", "Exempt", "", 1)), "Exempt"},
        {"no name", taxLabel(std::string(), "16.00"), "Tax(16%)"},
        {"a blank name", taxLabel(" ", "8"), "Tax(8%)"},
        {"a group", taxLabel(group), "VAT and excise(36%)"},
        {"a selection without a name",
         taxLabel(SaleTaxSelection(SaleTaxSelection::Params{.aggregateRate = "8"})), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.name;
}

TEST(TaxLabel, RowsOfTwoTaxesNeverReadAlike) {
    // an order with a Tax 8 line, a VAT-and-excise group line and a VAT line
    const std::vector<TaxTypeEntity> rows = {taxType("8", "Tax 8", "8.00"), taxType("12", "VAT", "16"),
                                             taxType("14", "Excise", "20"), taxType("7", "VAT", "16.00")};
    EXPECT_EQ(taxRowLabels(rows),
              (std::vector<QString>{"Tax 8(8%)", "VAT(16%) #12", "Excise(20%)", "VAT(16%) #7"}));
    // one tax alone keeps its plain label
    EXPECT_EQ(taxRowLabels({taxType("7", "VAT", "16")}), std::vector<QString>{"VAT(16%)"});
    EXPECT_TRUE(taxRowLabels({}).empty());
}

TEST(TaxLabel, ATotalsBlockLabelsItsTaxRowsTogether) {
    std::vector<SalesOrdersStaticObject> rows = {
        SalesOrdersStaticSubTotal{"100"},
        SalesOrdersStaticTax{.amount = "16", .rate = "16", .taxType = taxType("12", "VAT", "16")},
        SalesOrdersStaticTax{.amount = "1.38", .rate = "16", .taxType = taxType("7", "VAT", "16.00")},
        SalesOrdersStaticTax{.amount = "2", .rate = "2", .taxType = {}},
    };
    labelTaxRows(rows);
    std::vector<QString> labels;
    for (const auto& row : rows)
        if (const auto* tax = std::get_if<SalesOrdersStaticTax>(&row)) labels.push_back(taxRowLabel(*tax));
    EXPECT_EQ(labels, (std::vector<QString>{"VAT(16%) #12", "VAT(16%) #7", "Tax(2%)"}));
    // a row never labelled over its block reads as its own
    EXPECT_EQ(taxRowLabel(SalesOrdersStaticTax{.amount = "1", .rate = "8", .taxType = {}}), "Tax(8%)");
}

}  // namespace
}  // namespace erp_module
