// The invoice being edited: where it differs from the sales order, its removal by line value,
// its re-pricing from seller prices and its due date.

#include "erp_module/src/invoice/vo/invoice_aggregate.h"
#include "erp_module/src/invoice/vo/end_of_month.h"
#include "erp_module/test/erp_document_fixture.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace erp_module {
namespace {

using data_module::PricingFailure;

// The id decides whether an invoice is in the company's own currency: 1 is the company's here, and
// 2 leads to a conversion for a multi-currency company.
const CurrencyEntity kInvoiceShilling{.id = 1, .currencySymbol = "KSh", .currencyCode = "KES"};
const CurrencyEntity kInvoiceDollar{.id = 2, .currencySymbol = "$", .currencyCode = "USD"};
// The tax row expected for the standard line: 10% of 100 x 2 = 200, written with two decimals,
// unlike the other figures of the block.
const SalesOrdersStaticTax kInvoiceVat20{.amount = "20.00",
                                         .rate = "10",
                                         .taxType = {.id = "8", .taxName = "VAT", .taxRate = "10"},
                                         .label = "VAT(10%)"};

class InvoiceAggregateTest : public ErpDocumentTest {
protected:
    // The result is 200 before tax, 20 tax and 220 in total, which the tests below build on.
    InvoiceAggregate invoiceOfOneLine(std::optional<CurrencyEntity> currency = kInvoiceShilling) {
        InvoiceAggregate invoice;
        // The currency is set before the lines because setSkuItems builds the block, and the total
        // row carries the currency code.
        invoice.currency = std::move(currency);
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(invoice.setSkuItems({vatLine(1, "100", "2")}).isRight());
        return invoice;
    }
};

TEST_F(InvoiceAggregateTest, ANewInvoiceHoldsItsInitialValues) {
    InvoiceAggregate invoice;
    EXPECT_EQ(invoice.invoiceNo, "");
    EXPECT_EQ(invoice.note, "");
    // Amounts are strings and start as "0", not as empty text, although no calculation has run
    // yet.
    EXPECT_EQ(invoice.subTotalAmount(), "0");
    EXPECT_EQ(invoice.totalAmount(), "0");
    EXPECT_EQ(invoice.adjustment(), "0");
    EXPECT_EQ(invoice.totalTax(), "0");
    EXPECT_EQ(invoice.rateOperation, ExChangeRateOperation(ExChangeRateLatestOperation{}));
    EXPECT_FALSE(invoice.includeTaxGoods());
    EXPECT_TRUE(invoice.showTax);
    // The block stays empty until the first recalculation; it does not start with rows of zeros.
    EXPECT_TRUE(invoice.staticList().empty());
    EXPECT_FALSE(invoice.dueDate());
}

TEST_F(InvoiceAggregateTest, TheBlockListsTheAdjustmentAlwaysAndConvertsOnlyForMultiCurrency) {
    const ExchangeRateEntity rate130{.rate = "130", .effectiveDate = "2024-05-01", .magnifyNum = 1};
    struct Case {
        const char* name;
        // No value stands for having no company at all, which is a different case from a company
        // with the setting switched off.
        std::optional<int64_t> multiCurrency;
        std::optional<CurrencyEntity> currency;
        std::vector<SalesOrdersStaticObject> tail;  // after the subtotal, tax and adjustment rows
    };
    // The converted total is 220 x 130 = 28600. The copy, the divider and the rate row appear
    // together or not at all, and having no currency counts as differing from the company's.
    const Case cases[] = {
        {"own currency", 1, kInvoiceShilling, {SalesOrdersStaticTotal{"220", "KES"}}},
        {"another currency, single-currency company",
         0,
         kInvoiceDollar,
         {SalesOrdersStaticTotal{"220", "USD"}}},
        {"another currency, no company",
         std::nullopt,
         kInvoiceDollar,
         {SalesOrdersStaticTotal{"220", "USD"}}},
        {"another currency, multi-currency company",
         1,
         kInvoiceDollar,
         {SalesOrdersStaticTotal{"220", "USD"}, SalesOrdersStaticTotalCopy{"28600", "KSh"},
          kSalesOrdersDivider, SalesOrdersExchangeRate{"130", "USD", "KES", "2024-05-01"}}},
        {"no currency, multi-currency company",
         1,
         std::nullopt,
         {SalesOrdersStaticTotal{"220", ""}, SalesOrdersStaticTotalCopy{"28600", "KSh"}, kSalesOrdersDivider,
          SalesOrdersExchangeRate{"130", "", "KES", "2024-05-01"}}},
        // the symbol plays no part for an invoice
        {"the company's currency id under another symbol",
         1,
         CurrencyEntity{.id = 1, .currencySymbol = "Sh", .currencyCode = "KES"},
         {SalesOrdersStaticTotal{"220", "KES"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMultiCurrency(c.multiCurrency);
        // The setting is applied first and the company then removed, so the case without a company
        // does not depend on what the previous case left behind.
        if (!c.multiCurrency) companies->company.reset();
        InvoiceAggregate invoice;
        invoice.currency = c.currency;
        // Currency and rate have to be in place before setSkuItems, which is the call that builds
        // the block.
        invoice.rateOperation = ExChangeRateLatestOperation{rate130};
        ASSERT_TRUE(invoice.setSkuItems({vatLine(1, "100", "2")}).isRight());
        // These three rows lead the block in each case, the adjustment even when it is 0; the
        // cases differ only in what follows.
        std::vector<SalesOrdersStaticObject> expected = {SalesOrdersStaticSubTotal{"200"}, kInvoiceVat20,
                                                         SalesOrdersAdjustment{"0"}};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(invoice.staticList(), expected);
    }
}

TEST_F(InvoiceAggregateTest, FiguresFollowIncludeTaxAndTheCappedAdjustment) {
    InvoiceAggregate invoice = invoiceOfOneLine();
    // The adjustment is a deduction and is capped at the total before it: 200 + 20 = 220. Asking
    // for 300 succeeds with 220, so the total ends at 0 and not below.
    ASSERT_TRUE(invoice.modifyAdjustment("300").isRight());
    EXPECT_EQ(invoice.adjustment(), "220");
    EXPECT_EQ(invoice.totalAmount(), "0");

    ASSERT_TRUE(invoice.modifyAdjustment("20").isRight());
    // With tax included the 200 already contains it: 200 x 10 / 110 = 18.18. The total is then 200
    // - 20 = 180, and the cap falls from 220 to 200 because no tax is added on top.
    ASSERT_TRUE(invoice.modifyIncludeTax(true).isRight());
    EXPECT_TRUE(invoice.includeTaxGoods());
    EXPECT_EQ(invoice.subTotalAmount(), "200");
    EXPECT_EQ(invoice.totalTax(), "18.18");
    EXPECT_EQ(invoice.totalAmount(), "180");
    EXPECT_EQ(invoice.maxAdjustment(), "200");

    // Assigning showTax rebuilds nothing by itself; the block changes with the next recalculation.
    invoice.showTax = false;
    // Index 3 does not exist in a list of one line. The call still reports success but changes
    // nothing, so the old four rows with the tax row remain.
    ASSERT_TRUE(invoice.modifySkuItem(3, vatLine(2, "1", "1")).isRight());
    EXPECT_EQ(invoice.staticList().size(), 4u);  // not recalculated
    // A valid index replaces the line and recalculates: 110 less the kept adjustment of 20 gives
    // 90, and the tax row is now gone.
    ASSERT_TRUE(invoice.modifySkuItem(0, vatLine(2, "110", "1")).isRight());
    EXPECT_EQ(invoice.staticList(), (std::vector<SalesOrdersStaticObject>{
                                        SalesOrdersStaticSubTotal{"110"}, SalesOrdersAdjustment{"20"},
                                        SalesOrdersStaticTotal{"90", "KES"}}));
    EXPECT_EQ(invoice.totalQuantity(), core_module::QuantityElement::from(1));
}

TEST_F(InvoiceAggregateTest, RemovingALineThatIsNotThereStillRebuildsTheBlock) {
    InvoiceAggregate invoice = invoiceOfOneLine();
    ASSERT_TRUE(invoice.setSkuItems({vatLine(1, "100", "2"), vatLine(2, "5", "1"), vatLine(1, "100", "2")})
                    .isRight());
    // Hiding the tax makes a rebuild visible: a block that was not rebuilt would still have four
    // rows.
    invoice.showTax = false;
    ASSERT_TRUE(invoice.removeSkuItem(vatLine(3, "1", "1")).isRight());
    EXPECT_EQ(invoice.skuList().size(), 3u);
    EXPECT_EQ(invoice.staticList().size(), 3u);  // rebuilt without the tax row

    // only the first equal line goes; quantity plays no part in equality
    ASSERT_TRUE(invoice.removeSkuItem(vatLine(1, "100", "7")).isRight());
    ASSERT_EQ(invoice.skuList().size(), 2u);
    EXPECT_EQ(invoice.skuList()[0].skuId, 2);
    EXPECT_EQ(invoice.subTotalAmount(), "205");
}

TEST_F(InvoiceAggregateTest, RefreshPriceUsesTheSellerPriceWhateverTheLevels) {
    // The seller price 95 and the level price 90.5 differ, so the result tells which of them was
    // used.
    SkuItem line = vatLine(1, "100", "1", "10");
    line.sellerPrice = "95";
    line.priceLevelData = {{.name = "Trade", .id = 3, .price = 90.5}};
    InvoiceAggregate invoice;
    invoice.rateOperation = ExChangeRateCustomOperation{.rate = "2"};
    ASSERT_TRUE(invoice.setSkuItems({line}).isRight());
    // The seller price is divided by the rate: 95 / 2 = 47.5. The level would have given 45.25.
    // The discount rate is 0 afterwards.
    ASSERT_TRUE(invoice.refreshPrice(false).isRight());
    EXPECT_EQ(invoice.skuList()[0].price, (SkuPrice{.price = "47.5", .discount = {.rate = "0"}}));
    EXPECT_EQ(invoice.subTotalAmount(), "47.5");

    // With true the price of the line stays at 47.5 and is not converted a second time.
    ASSERT_TRUE(invoice.refreshPrice(true).isRight());
    EXPECT_EQ(invoice.skuList()[0].modifyPrice, "95");
    EXPECT_EQ(invoice.skuList()[0].price.price, "47.5");
}

TEST_F(InvoiceAggregateTest, ARateNotAboveZeroLeavesEveryPrice) {
    SkuItem line = vatLine(1, "100", "1", "10");
    line.sellerPrice = "95";
    line.modifyPrice = "99";
    // Two ways to have no usable rate: a custom rate of 0, and a rate of 130 whose magnifyNum is
    // 0. As prices are divided by the rate, neither can be applied.
    for (const ExChangeRateOperation& rate : {ExChangeRateOperation(ExChangeRateCustomOperation{.rate = "0"}),
                                              ExChangeRateOperation(ExChangeRateLatestOperation{
                                                  ExchangeRateEntity{.rate = "130", .magnifyNum = 0}})}) {
        for (const bool keepPrices : {false, true}) {
            SCOPED_TRACE(keepPrices);
            InvoiceAggregate invoice;
            ASSERT_TRUE(invoice.setSkuItems({line}).isRight());
            // The rate is set after the lines, so refreshPrice is the first call that has to deal
            // with it.
            invoice.rateOperation = rate;
            // Three rows instead of four show that the block was rebuilt although no price
            // changed.
            invoice.showTax = false;
            ASSERT_TRUE(invoice.refreshPrice(keepPrices).isRight());
            EXPECT_EQ(invoice.skuList()[0], line);
            EXPECT_EQ(invoice.staticList().size(), 3u);  // recalculated all the same
        }
    }
}

TEST_F(InvoiceAggregateTest, ARefusedRecalculationKeepsEveryTotal) {
    InvoiceAggregate invoice = invoiceOfOneLine();
    // An adjustment other than 0 is set so that its survival shows too: 200 + 20 - 5 = 215.
    ASSERT_TRUE(invoice.modifyAdjustment("5").isRight());
    const auto block = invoice.staticList();
    // The first line alone would raise the subtotal to 300. The second makes the calculation fail,
    // and none of the new figures may show, not even those of the valid line.
    const auto refused = invoice.setSkuItems({vatLine(1, "100", "3"), staleLine()});
    ASSERT_TRUE(refused.isLeft());
    // The refusal comes back as a typed failure in the left side, so a caller can tell from its
    // kind that the tax selection has to be synced.
    EXPECT_EQ(refused.left().kind(), PricingFailure::Kind::taxSelectionSyncRequired);
    EXPECT_EQ(invoice.subTotalAmount(), "200");
    EXPECT_EQ(invoice.totalTax(), "20");
    EXPECT_EQ(invoice.totalAmount(), "215");
    EXPECT_EQ(invoice.maxAdjustment(), "220");
    EXPECT_EQ(invoice.staticList(), block);
    // The same change succeeds on an invoice with valid lines. It is refused here because the
    // refused lines are still held by the invoice; the last good totals remain once more.
    EXPECT_TRUE(invoice.modifyIncludeTax(true).isLeft());
    EXPECT_EQ(invoice.totalAmount(), "215");
}

TEST_F(InvoiceAggregateTest, WritesNoLogLines) {
    // Another currency and a multi-currency company take the calculation through the conversion
    // branch as well, not just the plain one.
    setMultiCurrency(1);
    InvoiceAggregate invoice = invoiceOfOneLine(kInvoiceDollar);
    ASSERT_TRUE(invoice.modifyAdjustment("1").isRight());
    ASSERT_TRUE(invoice.refreshPrice(false).isRight());
    EXPECT_TRUE(loggedLines().empty());
}

TEST_F(InvoiceAggregateTest, TheDueDateFollowsThePaymentTermsType) {
    // Dates without a stated time are midnight in local time.
    const auto at = [](int y, int m, int d, int h = 0, int min = 0, int s = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, min, s));
    };
    struct Case {
        const char* name;
        QDateTime invoiceDate;
        // The type selects the rule: 0 adds the days, 1 is the invoice date itself, 2 the end of
        // its month, 3 the end of the next month. Any other value, or none, gives no due date even
        // if days are set.
        std::optional<int64_t> type;
        std::optional<int64_t> days;
        std::optional<QDateTime> due;
    };
    // Traced: 30 January 2024 plus 30 days is 29 February, as the year is a leap year. From 31
    // January the end of the next month is also 29 February, so the day number must not spill over
    // into March. Missing days count as 0.
    const Case cases[] = {
        {"days", at(2024, 1, 30), 0, 30, at(2024, 2, 29)},
        {"days across the year", at(2024, 12, 20), 0, 15, at(2025, 1, 4)},
        {"no days", at(2024, 3, 5), 0, std::nullopt, at(2024, 3, 5)},
        {"on the invoice date", at(2024, 3, 5), 1, 10, at(2024, 3, 5)},
        {"end of the month from its last day", at(2024, 1, 31), 2, std::nullopt, at(2024, 1, 31, 23, 59, 59)},
        {"end of a leap February", at(2024, 2, 10), 2, std::nullopt, at(2024, 2, 29, 23, 59, 59)},
        {"end of a common February", at(2023, 2, 10), 2, std::nullopt, at(2023, 2, 28, 23, 59, 59)},
        {"end of the next month from January 31", at(2024, 1, 31), 3, std::nullopt,
         at(2024, 2, 29, 23, 59, 59)},
        {"end of the next month from December", at(2024, 12, 15), 3, std::nullopt,
         at(2025, 1, 31, 23, 59, 59)},
        {"end of the next month from a 31st", at(2024, 3, 31), 3, std::nullopt, at(2024, 4, 30, 23, 59, 59)},
        {"an unknown type", at(2024, 3, 5), 4, 10, std::nullopt},
        {"no type", at(2024, 3, 5), std::nullopt, 10, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceAggregate invoice;
        // The time of 9:00:17 added here must not reappear in the due date: types 0 and 1 give
        // midnight, and types 2 and 3 the last second of a day.
        invoice.setInvoiceDate(c.invoiceDate.addSecs(3600 * 9 + 17));  // the start of the day is kept
        invoice.paymentTerms =
            PaybackPeriodEntity{.id = 1, .name = "terms", .daysNumber = c.days, .type = c.type};
        EXPECT_EQ(invoice.dueDate(), c.due);
    }
    // Terms without an invoice date, and below a date without terms: both are needed for a due
    // date.
    InvoiceAggregate undated;
    undated.paymentTerms = PaybackPeriodEntity{.type = 1};
    EXPECT_FALSE(undated.dueDate());
    InvoiceAggregate withoutTerms;
    withoutTerms.setInvoiceDate(at(2024, 3, 5));
    EXPECT_FALSE(withoutTerms.dueDate());
}

TEST_F(InvoiceAggregateTest, ATermInDaysCountsCalendarDaysAcrossAClockChange) {
    const QTimeZone berlin("Europe/Berlin");
    // The zone comes from the system's time zone data; where that is missing the test is skipped
    // and does not fail.
    if (!berlin.isValid()) GTEST_SKIP() << "no time zone data";
    InvoiceAggregate invoice;
    // the clocks go back on 27 October 2024 inside the 14 days
    invoice.setInvoiceDate(QDateTime(QDate(2024, 10, 20), QTime(10, 0), berlin));
    // From midnight on 20 October, 14 times 24 hours would end at 23:00 on 2 November, because one
    // day in between has 25 hours. Counting calendar days gives midnight on 3 November.
    invoice.paymentTerms = PaybackPeriodEntity{.id = 1, .name = "14 days", .daysNumber = 14, .type = 0};
    const auto due = invoice.dueDate();
    ASSERT_TRUE(due);
    // The result is converted to the zone before date and time are read, so the check does not
    // depend on the zone of the machine.
    EXPECT_EQ(due->toTimeZone(berlin).date(), QDate(2024, 11, 3));
    EXPECT_EQ(due->toTimeZone(berlin).time(), QTime(0, 0));
}

TEST(EndOfMonthTest, TheLastSecondOfTheMonthInTheDatesOwnZone) {
    EXPECT_EQ(endOfMonth(QDateTime(QDate(2024, 4, 2), QTime(8, 0))),
              QDateTime(QDate(2024, 4, 30), QTime(23, 59, 59)));
    // The input already lies in the last second of the month, with 500 milliseconds on top. The
    // result drops them and does not move on to the next month.
    const QDateTime utc = endOfMonth(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 500), Qt::UTC));
    // Checked separately because QDateTime compares moments: an equal moment given in local time
    // would pass the comparison below.
    EXPECT_EQ(utc.timeSpec(), Qt::UTC);
    EXPECT_EQ(utc, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::UTC));
}

}  // namespace
}  // namespace erp_module
