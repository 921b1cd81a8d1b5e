// The delivery order's figures, expense amount and totals rows, computed from its state.

#include "erp_module/src/delivery/bloc/delivery_orders_creation_totals.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_state.h"
#include "erp_module/test/erp_document_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <variant>

namespace erp_module {
namespace {

// The company-side labels these tests expect are "KSh" and "KES", so a document in this currency
// shares the company's symbol. That match is what keeps the company rows out of the list in the
// last test.
const CurrencyEntity kDeliveryShilling{.id = 1, .currencySymbol = "KSh", .currencyCode = "KES"};
const CurrencyEntity kDeliveryDollar{.id = 2, .currencySymbol = "$", .currencyCode = "USD"};
// The empty symbol is deliberate: it makes the total's label fall back to the code "EUR".
const CurrencyEntity kDeliveryEuro{.id = 3, .currencySymbol = "", .currencyCode = "EUR"};
// The expected tax rows compare against this whole value, so its fields have to equal the tax type
// that vatLine puts on a line.
const TaxTypeEntity kDeliveryVat{.id = "8", .taxName = "VAT", .taxRate = "10"};

// Every test fills a DeliveryOrderCreationState, runs it through totalsOf and compares the
// returned figures, expense amount and rows. Row lists are mostly compared as whole vectors, so a
// row out of order fails as surely as a wrong amount.
class DeliveryOrderTotalsTest : public ErpDocumentTest {
protected:
    static DeliveryOrderTotals totalsOf(const DeliveryOrderCreationState& state,
                                        const DeliveryOrderFigures& figures = {}) {
        auto computed = deliveryOrderTotals(state, figures);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. A failed computation therefore records the failure here and hands back
        // empty totals, so right() is not read from a left result and the caller's checks still
        // run.
        EXPECT_TRUE(computed.isRight());
        return computed.isRight() ? computed.right() : DeliveryOrderTotals{};
    }
};

// Including tax, the tax is taken out of the price: 110 at 10% holds 10, and the total is 110 - 10
// adjustment = 100. Excluding tax, it is added on top: 100 x 2 + 50 x 1.5 = 275, tax 27.5, total
// 302.5.
TEST_F(DeliveryOrderTotalsTest, FiguresAndRowsFollowThePriceMode) {
    struct Case {
        const char* name;
        bool goodPriceInTax;
        std::vector<SkuItem> lines;
        // Subtracted from the total, so a positive value lowers it: with no lines, 0 - 5 gives
        // "-5".
        const char* adjustment;
        DeliveryOrderFigures figures;  // expected, with the adjustment
        // The total with the adjustment added back, as in 100 + 10 = 110 for the tax-inclusive
        // case.
        const char* beforeAdjustment;
        const char* excludingTax;
        std::vector<SalesOrdersStaticObject> rows;
    };
    // Two lines under the same tax share one tax row. That row's amount keeps two decimals
    // ("27.50"), while the figure drops trailing zeros ("27.5").
    const Case cases[] = {
        {"no lines: no rows, figures still recomputed",
         true,
         {},
         "5",
         {.subTotalAmount = "0", .totalTax = "0", .totalAmount = "-5", .adjustment = "5"},
         "0",
         "0",
         {}},
        {"prices including tax",
         true,
         {vatLine(1, "110", "1")},
         "10",
         {.subTotalAmount = "110", .totalTax = "10", .totalAmount = "100", .adjustment = "10"},
         "110",
         "100",
         {SalesOrdersStaticTitleValue{.amount = "1", .title = "Quantity"},
          SalesOrdersTaxSubTotal{.amount = "110", .taxInclusive = true},
          SalesOrdersStaticTax{.amount = "10.00", .rate = "10", .taxType = kDeliveryVat, .label = "VAT(10%)"},
          SalesOrdersAdjustment{"10"}, SalesOrdersExpenses{"0"},
          SalesOrdersStaticTotal{.amount = "100", .label = "KSh"}}},
        {"prices excluding tax",
         false,
         {vatLine(1, "100", "2"), vatLine(2, "50", "1.5")},
         "0",
         {.subTotalAmount = "275", .totalTax = "27.5", .totalAmount = "302.5", .adjustment = "0"},
         "302.5",
         "275",
         {SalesOrdersStaticTitleValue{.amount = "3.5", .title = "Quantity"},
          SalesOrdersTaxSubTotal{.amount = "275", .taxInclusive = false},
          SalesOrdersStaticTax{.amount = "27.50", .rate = "10", .taxType = kDeliveryVat, .label = "VAT(10%)"},
          SalesOrdersAdjustment{"0"}, SalesOrdersExpenses{"0"},
          SalesOrdersStaticTotal{.amount = "302.5", .label = "KSh"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveryOrderCreationState state;
        state.currency = kDeliveryShilling;
        state.goodPriceInTax = c.goodPriceInTax;
        state.skuList = c.lines;
        // stale figures: every one is computed afresh
        const DeliveryOrderFigures stale{
            .subTotalAmount = "99", .totalTax = "9", .totalAmount = "1", .adjustment = c.adjustment};
        // Of the stale amounts only the adjustment is a real input; it has to come back unchanged
        // and be applied to the new total.
        const auto totals = totalsOf(state, stale);
        EXPECT_EQ(totals.figures, c.figures);
        EXPECT_EQ(totals.expenseAmount, "0");
        EXPECT_EQ(totals.rows, c.rows);
        // Both helpers work from the computed figures, not the state, so they must be given the
        // same price mode the figures were computed with.
        EXPECT_EQ(deliveryOrderTotalBeforeAdjustment(c.goodPriceInTax, totals.figures), c.beforeAdjustment);
        EXPECT_EQ(deliveryOrderAmountExcludingTax(c.goodPriceInTax, totals.figures), c.excludingTax);
    }
}

// The show flags drop the tax and adjustment rows but not their effect: the total is still 200 +
// 20 tax = 220.
TEST_F(DeliveryOrderTotalsTest, HiddenRowsChangeTheListOnly) {
    DeliveryOrderCreationState state;
    state.currency = kDeliveryShilling;
    state.goodPriceInTax = false;
    state.skuList = {vatLine(1, "100", "2")};
    const auto shown = totalsOf(state);
    const auto hidden = totalsOf(state, {.showTax = false, .showAdjustment = false});
    EXPECT_EQ(hidden.figures.totalTax, shown.figures.totalTax);
    EXPECT_EQ(hidden.figures.totalAmount, "220");
    EXPECT_EQ(hidden.rows,
              (std::vector<SalesOrdersStaticObject>{
                  SalesOrdersStaticTitleValue{.amount = "2", .title = "Quantity"},
                  SalesOrdersTaxSubTotal{.amount = "200", .taxInclusive = false}, SalesOrdersExpenses{"0"},
                  SalesOrdersStaticTotal{.amount = "220", .label = "KSh"}}));
}

// The label falls back in steps: no currency gives the company's symbol, a currency without a
// symbol gives its own code, and one with neither gives the company's code.
TEST_F(DeliveryOrderTotalsTest, TheTotalNamesTheCompanysCurrencyWhenTheDocumentNamesNone) {
    DeliveryOrderCreationState state;
    state.goodPriceInTax = false;
    state.skuList = {vatLine(1, "100", "2")};
    // The elements of a braced list must share one type, so each currency is wrapped in
    // std::optional explicitly.
    for (const auto& [currency, label] :
         {std::pair{std::optional<CurrencyEntity>(), "KSh"}, std::pair{std::optional(kDeliveryEuro), "EUR"},
          std::pair{std::optional(CurrencyEntity{.id = 4}), "KES"}}) {
        state.currency = currency;
        // Copied into a local because the pointer taken from rows.back() below must not outlive
        // the vector.
        const auto rows = totalsOf(state).rows;
        ASSERT_FALSE(rows.empty());
        const auto* total = std::get_if<SalesOrdersStaticTotal>(&rows.back());
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->label, label);
    }
}

// A cost in another currency is multiplied by its own rate and divided by the document's, here 4:
// 100 x 2 / 4 = 50, and without a rate 100 x 1 / 4 = 25. A cost in the document's currency skips
// the conversion.
TEST_F(DeliveryOrderTotalsTest, CostsCountInTheDocumentCurrency) {
    struct Case {
        const char* name;
        std::optional<CurrencyEntity> document;
        std::vector<CostVO> costs;
        const char* expense;
    };
    // The effective rate is rate / magnifyNum, so 200 / 100 = 2.
    const ExchangeRateEntity rate2{.rate = "200", .magnifyNum = 100};
    const Case cases[] = {
        {"the document's currency at face value",
         kDeliveryDollar,
         {{.money = "100", .currency = kDeliveryDollar}},
         "100"},
        {"rate 2 on a document at rate 4",
         kDeliveryDollar,
         {{.money = "100", .currency = kDeliveryEuro, .exchangeRate = rate2}},
         "50"},
        {"another currency without a rate counts at 1",
         kDeliveryDollar,
         {{.money = "100", .currency = kDeliveryEuro}},
         "25"},
        {"no currency on either side is the same one", std::nullopt, {{.money = "100"}}, "100"},
        {"an empty amount counts as 0",
         kDeliveryDollar,
         {{.money = "", .currency = kDeliveryDollar}, {.money = "1.5", .currency = kDeliveryDollar}},
         "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveryOrderCreationState state;
        state.currency = c.document;
        state.rateOperation = ExChangeRateCustomOperation{.rate = "4"};
        state.costs = c.costs;
        state.skuList = {vatLine(1, "100", "1")};
        const auto totals = totalsOf(state);
        EXPECT_EQ(totals.expenseAmount, c.expense);
        EXPECT_EQ(deliveryOrderExpenseAmount(state), c.expense);
        // Only presence is checked, since the tax and adjustment rows are not this test's concern.
        // The value is wrapped in the variant type so that it compares with the elements.
        EXPECT_NE(std::find(totals.rows.begin(), totals.rows.end(),
                            SalesOrdersStaticObject{SalesOrdersExpenses{c.expense}}),
                  totals.rows.end());
        EXPECT_EQ(totals.figures.subTotalAmount, "100");  // expenses stay out of the figures
    }
}

// The company rows need both a multi-currency company and a document symbol that differs from the
// company's. They follow the total as the converted copy, a divider and the exchange rate.
TEST_F(DeliveryOrderTotalsTest, TheCompanyCurrencyRowsFollowTheCompanyAndTheDocumentCurrency) {
    struct Case {
        const char* name;
        std::optional<int64_t> multiCurrency;
        std::optional<CurrencyEntity> currency;
        const char* price;
        ExChangeRateOperation rate;
        std::vector<SalesOrdersStaticObject> tail;  // from the total on
    };
    // For the latest rate, the rate row takes its date from effectiveDate; for a custom rate it
    // comes from the operation's own date.
    const ExchangeRateEntity latest{.rate = "1", .effectiveDate = "2024-05-01", .magnifyNum = 1};
    // 1.005 is a tie only in decimal arithmetic: the nearest double lies slightly below it and
    // would round to 1.00 instead of 1.01. The document's own total stays unrounded.
    const Case cases[] = {
        {"a single-currency company lists no company rows",
         0,
         kDeliveryDollar,
         "1.005",
         ExChangeRateCustomOperation{.rate = "1", .date = "d"},
         {SalesOrdersStaticTotal{"1.005", "$"}}},
        {"half away from zero in the company's digits",
         1,
         kDeliveryDollar,
         "1.005",
         ExChangeRateCustomOperation{.rate = "1", .date = "d"},
         {SalesOrdersStaticTotal{"1.005", "$"}, SalesOrdersStaticTotalCopy{"1.01", "KSh"},
          kSalesOrdersDivider, SalesOrdersExchangeRate{"1", "USD", "KES", "d"}}},
        {"and below zero",
         1,
         kDeliveryDollar,
         "-1.005",
         ExChangeRateCustomOperation{.rate = "1", .date = "d"},
         {SalesOrdersStaticTotal{"-1.005", "$"}, SalesOrdersStaticTotalCopy{"-1.01", "KSh"},
          kSalesOrdersDivider, SalesOrdersExchangeRate{"1", "USD", "KES", "d"}}},
        {"no document currency: the rate row without a code",
         1,
         std::nullopt,
         "2",
         ExChangeRateLatestOperation{latest},
         {SalesOrdersStaticTotal{"2", ""}, SalesOrdersStaticTotalCopy{"2", "KSh"}, kSalesOrdersDivider,
          SalesOrdersExchangeRate{"1", "", "KES", "2024-05-01"}}},
        {"the company's symbol lists no company rows",
         1,
         kDeliveryShilling,
         "2",
         ExChangeRateLatestOperation{},
         {SalesOrdersStaticTotal{"2", "KSh"}}},
        {"a currency without a symbol is labelled by its code",
         0,
         kDeliveryEuro,
         "2",
         ExChangeRateLatestOperation{},
         {SalesOrdersStaticTotal{"2", "EUR"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The company setting is not an argument of deliveryOrderTotals, so it is set before the
        // computation, and for every case because the loop runs on one fixture object.
        setMultiCurrency(c.multiCurrency);
        DeliveryOrderCreationState state;
        state.currency = c.currency;
        state.rateOperation = c.rate;
        state.goodPriceInTax = true;
        SkuItem line = vatLine(1, c.price, "1");
        // With no tax on the line and quantity 1, the subtotal and total both equal c.price, which
        // lets the expected rows reuse the case's text.
        line.taxType.reset();
        line.taxRate.clear();
        state.skuList = {line};
        const auto totals = totalsOf(state, {.showTax = false, .showAdjustment = false});
        // These three rows open every case's list; the tail then supplies everything from the
        // total on.
        std::vector<SalesOrdersStaticObject> expected = {
            SalesOrdersStaticTitleValue{.amount = "1", .title = "Quantity"},
            SalesOrdersTaxSubTotal{.amount = c.price, .taxInclusive = true}, SalesOrdersExpenses{"0"}};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(totals.rows, expected);
    }
}

}  // namespace
}  // namespace erp_module
