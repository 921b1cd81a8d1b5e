// The sales order being edited: its figures, its totals block, its line editing and re-pricing,
// and its validation.

#include "erp_module/src/sales_order/vo/sales_orders_aggregate.h"
#include "erp_module/src/pricing/resolve_exchange_rate.h"
#include "erp_module/test/erp_document_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace erp_module {
namespace {

using core_module::QuantityElement;
using data_module::PricingFailure;

// The company's own currency in these cases. The totals block compares an order's currency with it
// by id and by symbol, so changing either here moves rows in the expected blocks.
const CurrencyEntity kShilling{.id = 1, .currencySymbol = "KSh", .currencyCode = "KES"};
const CurrencyEntity kDollar{.id = 2, .currencySymbol = "$", .currencyCode = "USD"};
// The tax row of one line of 200 at 10 %. Rows are compared whole, so the amount has to be text
// with two decimals, "20.00", while totalTax() gives the same figure as "20".
const SalesOrdersStaticTax kVat20{.amount = "20.00",
                                  .rate = "10",
                                  .taxType = {.id = "8", .taxName = "VAT", .taxRate = "10"},
                                  .label = "VAT(10%)"};

// Gives the tests an order whose figures are easy to follow: subtotal 200, tax 20, total 220 and a
// four-row totals block, built on the lines and the company that the base fixture provides.
class SalesOrdersAggregateTest : public ErpDocumentTest {
protected:
    // An order of one line (200 + 20 tax) in the company's own currency.
    SalesOrdersAggregate orderOfOneLine() {
        // The currency is set before the lines because updateSkuList recalculates and builds the
        // totals block at once. Set afterwards, "KSh" would not reach the total row until another
        // recalculation.
        SalesOrdersAggregate order;
        order.currency = kShilling;
        EXPECT_TRUE(order.updateSkuList({vatLine(1, "100", "2")}).isRight());
        return order;
    }
};

// Amounts are decimal text starting at "0", not empty, and the rate operation starts as the latest
// rate with no rate entity in it. With no lines there are no rows either, although both show flags
// are on.
TEST_F(SalesOrdersAggregateTest, ANewOrderHoldsItsInitialValues) {
    SalesOrdersAggregate order;
    EXPECT_EQ(order.orderNumber, "");
    EXPECT_EQ(order.subTotalAmount(), "0");
    EXPECT_EQ(order.totalAmount(), "0");
    EXPECT_EQ(order.adjustment(), "0");
    EXPECT_EQ(order.totalTax(), "0");
    EXPECT_EQ(order.rateOperation(), ExChangeRateOperation(ExChangeRateLatestOperation{}));
    EXPECT_FALSE(order.includeTax);
    EXPECT_TRUE(order.showTax);
    EXPECT_TRUE(order.showAdjustment);
    EXPECT_TRUE(order.skuList().empty());
    EXPECT_TRUE(order.staticList().empty());
}

// With tax on top the tax is 245 * 10 % = 24.5 and the total 269.5. With tax in the prices it is
// taken out of the same 245, 245 * 10 / 110 = 22.27, and the total stays 245. The adjustment then
// comes off the total only, 269.5 - 9.5 = 260, and leaves subtotal and tax alone.
TEST_F(SalesOrdersAggregateTest, RecalculatesWithAndWithoutTaxInThePrices) {
    struct Case {
        const char* name;
        bool includeTax;
        const char* adjustment;
        const char* subTotal;
        const char* totalTax;
        const char* total;
        const char* taxRow;
    };
    // 200 + 45 (50 less 10 %) at 10 %
    const Case cases[] = {
        {"tax on top", false, "0", "245", "24.5", "269.5", "24.50"},
        {"tax on top less an adjustment", false, "9.5", "245", "24.5", "260", "24.50"},
        {"tax in the prices", true, "0", "245", "22.27", "245", "22.27"},
        {"tax in the prices less an adjustment", true, "45", "245", "22.27", "200", "22.27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SalesOrdersAggregate order;
        order.currency = kShilling;
        order.includeTax = c.includeTax;
        ASSERT_TRUE(order.updateSkuList({vatLine(1, "100", "2"), vatLine(2, "50", "1", "10")}).isRight());
        // Typed after the lines, because the adjustment is capped at the total that their
        // recalculation gives. Here 9.5 and 45 lie below 269.5 and 245, so they are stored as
        // typed.
        ASSERT_TRUE(order.updateAdjustment(c.adjustment).isRight());
        EXPECT_EQ(order.subTotalAmount(), c.subTotal);
        EXPECT_EQ(order.totalTax(), c.totalTax);
        EXPECT_EQ(order.totalAmount(), c.total);
        EXPECT_EQ(order.adjustment(), c.adjustment);
        // Comparing the whole list fixes the order of the rows as well as their text: subtotal,
        // tax, adjustment, total.
        const std::vector<SalesOrdersStaticObject> expected = {
            SalesOrdersStaticSubTotal{c.subTotal},
            SalesOrdersStaticTax{
                .amount = c.taxRow, .rate = "10", .taxType = kVat20.taxType, .label = "VAT(10%)"},
            SalesOrdersAdjustment{c.adjustment}, SalesOrdersStaticTotal{.amount = c.total, .label = "KSh"}};
        EXPECT_EQ(order.staticList(), expected);
    }
}

TEST_F(SalesOrdersAggregateTest, TheTotalsBlockFollowsItsFlagsCurrencyAndRate) {
    // The rate is stored multiplied by magnifyNum, so 13000 / 100 is the 130 shown in the rate
    // row.
    const ExchangeRateEntity rate130{.rate = "13000", .effectiveDate = "2024-05-01", .magnifyNum = 100};
    struct Case {
        const char* name;
        bool showTax;
        bool showAdjustment;
        std::optional<int64_t> multiCurrency;
        std::optional<CurrencyEntity> currency;
        ExChangeRateOperation rate;
        std::vector<SalesOrdersStaticObject> tail;  // after the subtotal, tax and adjustment rows
    };
    // Two separate rules decide the extra rows. The converted total needs the multi-currency
    // setting at 1 and a currency id other than the company's: 220 * 130 = 28600, 220 * 0.055 =
    // 12.1. The divider and the rate row need only a different symbol, whatever that setting is.
    // The last two cases change id and symbol one at a time to keep the rules apart. A latest
    // operation without a rate counts as 1, with an empty date.
    const Case cases[] = {
        {"own currency",
         true,
         true,
         1,
         kShilling,
         ExChangeRateLatestOperation{},
         {SalesOrdersStaticTotal{"220", "KSh"}}},
        {"another currency in a multi-currency company, latest rate",
         true,
         true,
         1,
         kDollar,
         ExChangeRateLatestOperation{rate130},
         {SalesOrdersStaticTotal{"220", "$"}, SalesOrdersStaticTotalCopy{"28600", "KSh"}, kSalesOrdersDivider,
          SalesOrdersExchangeRate{"130", "USD", "KES", "2024-05-01"}}},
        {"another currency in a single-currency company, typed rate",
         true,
         true,
         0,
         kDollar,
         ExChangeRateCustomOperation{.rate = "129.5", .date = "2024-05-02"},
         {SalesOrdersStaticTotal{"220", "$"}, kSalesOrdersDivider,
          SalesOrdersExchangeRate{"129.5", "USD", "KES", "2024-05-02"}}},
        {"no company at all",
         true,
         true,
         std::nullopt,
         kDollar,
         ExChangeRateCustomOperation{.rate = "129.5", .date = "2024-05-02"},
         {SalesOrdersStaticTotal{"220", "$"}, kSalesOrdersDivider,
          SalesOrdersExchangeRate{"129.5", "USD", "KES", "2024-05-02"}}},
        {"no currency counts as another",
         true,
         true,
         1,
         std::nullopt,
         ExChangeRateLatestOperation{},
         {SalesOrdersStaticTotal{"220", ""}, SalesOrdersStaticTotalCopy{"220", "KSh"}, kSalesOrdersDivider,
          SalesOrdersExchangeRate{"1", "", "KES", ""}}},
        {"the company's currency id under another symbol",
         true,
         true,
         1,
         CurrencyEntity{.id = 1, .currencySymbol = "Sh", .currencyCode = "KES"},
         ExChangeRateLatestOperation{ExchangeRateEntity{.rate = "1", .magnifyNum = 1}},
         {SalesOrdersStaticTotal{"220", "Sh"}, kSalesOrdersDivider,
          SalesOrdersExchangeRate{"1", "KES", "KES", ""}}},
        {"another currency id under the company's symbol",
         true,
         true,
         1,
         CurrencyEntity{.id = 7, .currencySymbol = "KSh", .currencyCode = "TSH"},
         ExChangeRateCustomOperation{.rate = "0.055", .date = "d"},
         {SalesOrdersStaticTotal{"220", "KSh"}, SalesOrdersStaticTotalCopy{"12.1", "KSh"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMultiCurrency(c.multiCurrency);
        // An absent setting stands for having no company at all. The cases after this one need a
        // company again, so they depend on setMultiCurrency at the top of the loop to put one
        // back.
        if (!c.multiCurrency) companies->company.reset();
        SalesOrdersAggregate order;
        order.currency = c.currency;
        order.showTax = c.showTax;
        order.showAdjustment = c.showAdjustment;
        // Currency, flags and rate all come before updateSkuList, the call that builds the rows
        // from them.
        order.setRateOperation(c.rate);
        ASSERT_TRUE(order.updateSkuList({vatLine(1, "100", "2")}).isRight());
        std::vector<SalesOrdersStaticObject> expected = {SalesOrdersStaticSubTotal{"200"}, kVat20,
                                                         SalesOrdersAdjustment{"0"}};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(order.staticList(), expected);
    }

    // Changing a flag does not touch the block by itself; recalculate() has to run. The flags hide
    // rows but not amounts: the total is still 220, with the 20 of tax in it.
    SalesOrdersAggregate bare = orderOfOneLine();
    bare.showTax = false;
    bare.showAdjustment = false;
    ASSERT_TRUE(bare.recalculate().isRight());
    EXPECT_EQ(bare.staticList(),
              (std::vector<SalesOrdersStaticObject>{SalesOrdersStaticSubTotal{"200"},
                                                    SalesOrdersStaticTotal{"220", "KSh"}}));
}

// The adjustment of 20 is within the cap of 220 when it is typed, and removing the last line does
// not cap it again. The total therefore becomes 0 - 20 = -20 while the block is emptied.
TEST_F(SalesOrdersAggregateTest, WithoutLinesThereIsNoBlockButTheTotalStillTakesTheAdjustment) {
    SalesOrdersAggregate order = orderOfOneLine();
    ASSERT_TRUE(order.updateAdjustment("20").isRight());
    ASSERT_TRUE(order.removeIndexItem(0).isRight());
    EXPECT_TRUE(order.staticList().empty());
    EXPECT_EQ(order.subTotalAmount(), "0");
    EXPECT_EQ(order.totalAmount(), "-20");
}

// Only values above the maximum are replaced by it: 220.01 becomes 220, while 219.9999 is neither
// rounded nor changed. Negative numbers and text that is no number are stored as typed, and the
// call still succeeds.
TEST_F(SalesOrdersAggregateTest, TheAdjustmentIsCappedAtTheTotalBeforeIt) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {{"220.01", "220"}, {"220", "220"}, {"219.9999", "219.9999"},
                          {"0", "0"},        {"-5", "-5"},   {"abc", "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SalesOrdersAggregate order = orderOfOneLine();
        EXPECT_EQ(order.maxAdjustment(), "220");
        ASSERT_TRUE(order.updateAdjustment(c.typed).isRight());
        EXPECT_EQ(order.adjustment(), c.stored);
    }
    // The cap follows the way tax is counted. With tax in the prices the 200 already contains it,
    // so the largest adjustment drops from 220 to 200 once the order is recalculated.
    SalesOrdersAggregate inclusive = orderOfOneLine();
    inclusive.includeTax = true;
    ASSERT_TRUE(inclusive.recalculate().isRight());
    EXPECT_EQ(inclusive.maxAdjustment(), "200");
}

TEST_F(SalesOrdersAggregateTest, EqualLinesMergeWhenAddedAndWhenTheWarehouseChanges) {
    SalesOrdersAggregate order = orderOfOneLine();
    ASSERT_TRUE(order.addSkuList({vatLine(1, "100", "3"), vatLine(2, "50", "1")}).isRight());
    ASSERT_EQ(order.skuList().size(), 2u);
    EXPECT_EQ(order.skuList()[0].quantity, QuantityElement::from(5));
    EXPECT_EQ(order.subTotalAmount(), "550");

    // These two lines differ only in warehouse and quantity, and another line stands between them.
    // Once both have the same warehouse they are equal and merge at the place of the first, 1.5 +
    // 2 = 3.5.
    SkuItem main = vatLine(3, "10", "1.5");
    main.warehouseId = 1;
    main.warehouse = "Main";
    SkuItem back = main;
    back.warehouseId = 2;
    back.warehouse = "Back";
    back.quantity = QuantityElement::from(2);
    ASSERT_TRUE(order.updateSkuList({main, vatLine(1, "100", "1"), back}).isRight());
    const auto blockBefore = order.staticList();
    const auto totalBefore = order.totalAmount();

    // Choosing a warehouse writes its id and name into the lines first and merges afterwards;
    // merging first would still see two different warehouses. The total quantity is 3.5 + 1 = 4.5
    // and follows the lines at once.
    order.selectWarehouse({.id = 3, .name = "North"});
    EXPECT_EQ(order.warehouse(), (WarehouseEntity{.id = 3, .name = "North"}));
    ASSERT_EQ(order.skuList().size(), 2u);
    EXPECT_EQ(order.skuList()[0].skuId, 3);
    EXPECT_EQ(order.skuList()[0].quantity, QuantityElement::from("3.5"));
    for (const auto& line : order.skuList()) {
        EXPECT_EQ(line.warehouseId, 3);
        EXPECT_EQ(line.warehouse, "North");
    }
    EXPECT_EQ(order.totalQuantity(), QuantityElement::from("4.5"));
    // the block is rebuilt only by the next recalculating operation
    EXPECT_EQ(order.staticList(), blockBefore);
    EXPECT_EQ(order.totalAmount(), totalBefore);
}

TEST_F(SalesOrdersAggregateTest, IndexesPastTheEndChangeNothing) {
    SalesOrdersAggregate order = orderOfOneLine();
    order.showTax = false;  // a recalculation would drop the tax row
    // With one line, index 1 is the first position past the end. Such an index is not a failure:
    // the call answers success and leaves the lines alone.
    ASSERT_TRUE(order.updateIndexItem(1, vatLine(2, "1", "1")).isRight());
    ASSERT_TRUE(order.removeIndexItem(5).isRight());
    EXPECT_EQ(order.skuList().size(), 1u);
    // Four rows are subtotal, tax, adjustment and total, so the two calls above did not
    // recalculate. The valid edit below does, and the hidden tax row brings the count to three.
    EXPECT_EQ(order.staticList().size(), 4u);
    ASSERT_TRUE(order.updateIndexItem(0, vatLine(2, "1", "1")).isRight());
    EXPECT_EQ(order.subTotalAmount(), "1");
    EXPECT_EQ(order.staticList().size(), 3u);
}

// A customer without a salesperson leaves the employee empty; one with peopleId and salesmanName
// sets it from those two fields.
TEST_F(SalesOrdersAggregateTest, SalespersonFollowsTheCustomerAndTheSameChoiceClearsIt) {
    SalesOrdersAggregate order;
    order.selectCustomer({.id = 4, .name = "Shop"});
    EXPECT_FALSE(order.employee());
    order.selectCustomer({.id = 5, .name = "Kiosk", .peopleId = 9, .salesmanName = "Amina"});
    EXPECT_EQ(order.customer()->id, 5);
    EXPECT_EQ(order.employee(), (EmployeeEntity{.id = 9, .name = "Amina"}));

    // The current employee 9 came from the customer and has no number, yet choosing id 9 with
    // number "E9" counts as the same choice and clears it. The next call finds nobody chosen and
    // so sets the employee, number included. A different id replaces the current one directly.
    order.selectEmployee({.id = 9, .name = "Amina", .number = "E9"});
    EXPECT_FALSE(order.employee());
    order.selectEmployee({.id = 9, .name = "Amina", .number = "E9"});
    EXPECT_EQ(order.employee()->number, "E9");
    order.selectEmployee({.id = 10, .name = "Baraka"});
    EXPECT_EQ(order.employee()->id, 10);
}

TEST_F(SalesOrdersAggregateTest, SkuEntitiesFillThePriceLevelsAndTheSellerPriceRule) {
    const std::vector<SkuDataLevePriceData> atLinePrice = {{.name = "Retail", .id = 3, .price = 100}};
    const std::vector<SkuDataLevePriceData> belowIt = {{.name = "Retail", .id = 3, .price = 100},
                                                       {.name = "Trade", .id = 4, .price = 95.5}};
    struct Case {
        const char* name;
        std::optional<std::string> wholesale;
        std::vector<SkuDataLevePriceData> levels;
        const char* modifyPrice;
        const char* sellerPrice;
    };
    // The wholesale price, when there is one, becomes modifyPrice as it is written; without one
    // the old value stays. The seller price changes from 80 to the line's 100 only if the
    // wholesale price differs from the line's price and at least one level does too, such as 95.5.
    // The wholesale comparison is by text, so "100.0" differs from "100". An absent wholesale
    // price also counts as different.
    const Case cases[] = {
        {"another wholesale price and a level at another price", "90", belowIt, "90", "100"},
        {"every level at the line's price", "90", atLinePrice, "90", "80"},
        {"the wholesale price is the line's", "100", belowIt, "100", "80"},
        {"the wholesale price as text of another form", "100.0", belowIt, "100.0", "100"},
        {"no wholesale price", std::nullopt, belowIt, "old", "100"},
        {"no levels", "90", {}, "90", "80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SalesOrdersAggregate order;
        SkuItem line = vatLine(1, "100", "1");
        line.sellerPrice = "80";
        line.modifyPrice = "old";
        SkuItem other = vatLine(2, "7", "1");
        ASSERT_TRUE(order.updateSkuList({line, other}).isRight());
        // An entity fills a line only when its ids, unit included, match. Of two entities for the
        // same line the first one counts, so the second with wholesale price "1" and no levels
        // must not overwrite it.
        order.loadSkuEntities({
            {.goodsId = 501,
             .skuId = 1,
             .goodUnitId = 1,
             .wholesalePrice = c.wholesale.value_or(""),  // absent: the preset empty text
             .levePriceData = c.levels},
            {.goodsId = 501,
             .skuId = 1,
             .goodUnitId = 1,
             .wholesalePrice = "1",
             .levePriceData = {}},                                                 // ignored
            {.goodsId = 502, .skuId = 2, .goodUnitId = 9, .wholesalePrice = "1"},  // another unit
        });
        const SkuItem& loaded = order.skuList()[0];
        EXPECT_EQ(loaded.priceLevelData, c.levels);
        EXPECT_EQ(loaded.modifyPrice, c.modifyPrice);
        EXPECT_EQ(loaded.sellerPrice, c.sellerPrice);
        EXPECT_EQ(loaded.price.price, "100");
        // The entity for this line's sku has goodUnitId 9, so neither its wholesale price nor its
        // levels reach the line.
        EXPECT_EQ(order.skuList()[1].modifyPrice, "");
        EXPECT_TRUE(order.skuList()[1].priceLevelData.empty());
    }
}

// The checks run in a fixed order: customer, warehouse, start date, order number, goods. Each step
// below supplies just the part named last, so the next failure shows which check follows.
TEST_F(SalesOrdersAggregateTest, ValidationNamesTheFirstMissingPart) {
    SalesOrdersAggregate order;
    // Captures the order by reference, so each call validates its current state. The failure is
    // returned by value and outlives the temporary result it is read from; call it only while the
    // order is still invalid.
    const auto failure = [&order] { return order.validate().left(); };
    EXPECT_EQ(failure(), SalesOrdersCreationException(CustomerNoneException{}));
    order.selectCustomer({.id = 4});
    EXPECT_EQ(failure(), SalesOrdersCreationException(WarehouseNoneException{}));
    order.selectWarehouse({.id = 1, .name = "Main"});
    EXPECT_EQ(failure(), SalesOrdersCreationException(StartDateNoneException{}));
    // Only the day is kept: 15:20 is cut to midnight when the date is set.
    order.setStartDate(QDateTime(QDate(2024, 5, 3), QTime(15, 20)));
    EXPECT_EQ(order.startDate(), QDateTime(QDate(2024, 5, 3), QTime(0, 0)));
    EXPECT_EQ(failure(), SalesOrdersCreationException(OrderNoNoneException{}));
    order.orderNumber = "SO-1";
    EXPECT_EQ(failure(), SalesOrdersCreationException(GoodsListEmptyException{}));
    ASSERT_TRUE(order.addSkuList({vatLine(1, "1", "1")}).isRight());
    EXPECT_TRUE(order.validate().isRight());
    // the delivery date is not required
    EXPECT_FALSE(order.endDate());
}

TEST_F(SalesOrdersAggregateTest, RefreshPriceByGradeBySellerPriceOrKeepingPrices) {
    SkuItem graded = vatLine(1, "100", "1", "10");
    graded.sellerPrice = "95";
    // Two levels share id 3; the first one, 90.5, has to win over the later 70.
    graded.priceLevelData = {{.name = "Retail", .id = 2, .price = 80},
                             {.name = "Trade", .id = 3, .price = 90.5},
                             {.name = "Trade again", .id = 3, .price = 70}};
    SkuItem ungraded = vatLine(2, "40", "1", "5");
    ungraded.sellerPrice = "50";
    // It has no seller price, and re-pricing does not fall back to its own price of 30: the result
    // is "0".
    SkuItem noSellerPrice = vatLine(3, "30", "1");

    struct Case {
        const char* name;
        std::optional<PriceGradeEntity> grade;
        bool keepPrices;
        ExChangeRateOperation rate;
        std::vector<SkuPrice> prices;
        std::vector<std::string> modifyPrices;
    };
    // Re-pricing divides by the rate: grade 3 gives 90.5 / 2 = 45.25, and the line without levels
    // uses its seller price, 50 / 2 = 25. Without a grade it is 95 / 3, rounded to nine decimals.
    // Both clear the discount and modifyPrice. Keeping prices leaves price and discount as they
    // are and multiplies into modifyPrice instead, 100 * 1.5 = 150.
    const Case cases[] = {
        {"by price grade, else the seller price",
         PriceGradeEntity{.id = 3},
         false,
         ExChangeRateCustomOperation{.rate = "2"},
         {{"45.25", {"0"}}, {"25", {"0"}}, {"0", {"0"}}},
         {"", "", ""}},
        {"without a grade by the seller price",
         std::nullopt,
         false,
         ExChangeRateLatestOperation{ExchangeRateEntity{.rate = "3", .magnifyNum = 1}},
         {{"31.666666667", {"0"}}, {"16.666666667", {"0"}}, {"0", {"0"}}},
         {"", "", ""}},
        {"keeping prices",
         PriceGradeEntity{.id = 3},
         true,
         ExChangeRateCustomOperation{.rate = "1.5"},
         {{"100", {"10"}}, {"40", {"5"}}, {"30", {"0"}}},
         {"150", "60", "45"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SalesOrdersAggregate order;
        order.priceGrade = c.grade;
        order.setRateOperation(c.rate);
        ASSERT_TRUE(order.updateSkuList({graded, ungraded, noSellerPrice}).isRight());
        ASSERT_TRUE(order.refreshPrice(c.keepPrices).isRight());
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(order.skuList()[i].price.price, c.prices[i].price);
            EXPECT_EQ(order.skuList()[i].price.discount.rate, c.prices[i].discount.rate);
            EXPECT_EQ(order.skuList()[i].modifyPrice, c.modifyPrices[i]);
        }
    }
}

TEST_F(SalesOrdersAggregateTest, ARateNotAboveZeroLeavesEveryPriceAndStillRecalculates) {
    // Each of these resolves to a rate that is not above zero, including text that is no number
    // and a magnifyNum of 0, by which 130 cannot be divided. Both ways of refreshing have to skip
    // the prices then.
    const ExChangeRateOperation rates[] = {
        ExChangeRateCustomOperation{.rate = "0"},
        ExChangeRateCustomOperation{.rate = "-2"},
        ExChangeRateCustomOperation{.rate = "abc"},
        ExChangeRateLatestOperation{ExchangeRateEntity{.rate = "130", .magnifyNum = 0}},
    };
    for (const auto& rate : rates) {
        for (const bool keepPrices : {false, true}) {
            SCOPED_TRACE(resolveExchangeRate(rate) + (keepPrices ? " keeping prices" : " re-pricing"));
            SalesOrdersAggregate order = orderOfOneLine();
            SkuItem line = vatLine(2, "40", "1", "5");
            line.sellerPrice = "50";
            line.modifyPrice = "41";
            ASSERT_TRUE(order.addSkuList({line}).isRight());
            // A copy of the lines, taken before the rate changes, to compare with after the
            // refresh.
            const auto before = order.skuList();
            order.setRateOperation(rate);
            // Hiding the tax row makes the recalculation visible. The subtotal is already 238
            // after addSkuList, 200 + 40 less 5 %, so it would look the same without one; only the
            // adjustment moving up to row 1 shows that refreshPrice recalculated.
            order.showTax = false;
            ASSERT_TRUE(order.refreshPrice(keepPrices).isRight());
            ASSERT_EQ(order.skuList().size(), 2u);
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(order.skuList()[i], before[i]);
                EXPECT_EQ(order.skuList()[i].sellerPrice, before[i].sellerPrice);
            }
            EXPECT_EQ(order.subTotalAmount(), "238");
            EXPECT_EQ(order.staticList()[1], SalesOrdersStaticObject(SalesOrdersAdjustment{"0"}));
        }
    }
}

TEST_F(SalesOrdersAggregateTest, ARefusedRecalculationKeepsEveryTotalAndReachesTheCaller) {
    SalesOrdersAggregate order = orderOfOneLine();
    ASSERT_TRUE(order.updateAdjustment("5").isRight());
    const auto block = order.staticList();

    // staleLine() makes the recalculation fail. The lines are stored before it runs, so the order
    // then holds three lines beside the totals of one: 220 - 5 = 215.
    const auto refused = order.addSkuList({vatLine(2, "50", "2"), staleLine()});
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().kind(), PricingFailure::Kind::taxSelectionSyncRequired);
    EXPECT_EQ(order.skuList().size(), 3u);  // the edit itself is kept
    EXPECT_EQ(order.subTotalAmount(), "200");
    EXPECT_EQ(order.totalTax(), "20");
    EXPECT_EQ(order.totalAmount(), "215");
    EXPECT_EQ(order.maxAdjustment(), "220");
    EXPECT_EQ(order.staticList(), block);

    // The adjustment is stored before the recalculation as well, so it changes to 220 although the
    // call fails and the total still reflects the earlier 5.
    EXPECT_TRUE(order.updateAdjustment("500").isLeft());
    EXPECT_EQ(order.adjustment(), "220");  // capped by the figures of the last good recalculation
    EXPECT_EQ(order.totalAmount(), "215");

    // Index 2 is the line that blocked the recalculation. Without it the kept edits take effect
    // together: 200 + 100 = 300, plus 30 tax, less the adjustment of 220, is 110.
    ASSERT_TRUE(order.removeIndexItem(2).isRight());
    EXPECT_EQ(order.subTotalAmount(), "300");
    EXPECT_EQ(order.totalAmount(), "110");
}

// The text and the order of the log lines are both compared. Setting the rate on an order without
// lines writes just its own line; the rest comes from the single recalculation in updateSkuList.
// With an adjustment of 0 both total lines show 220.
TEST_F(SalesOrdersAggregateTest, RecalculationWritesItsDeveloperLines) {
    SalesOrdersAggregate order;
    order.currency = kShilling;
    order.setRateOperation(ExChangeRateCustomOperation{.rate = "7.25"});
    ASSERT_TRUE(order.updateSkuList({vatLine(1, "100", "2")}).isRight());
    EXPECT_EQ(loggedLines(), (std::vector<std::string>{
                                 "info update rate operation : 7.25",
                                 "debug _subTotalAmount:200",
                                 "debug totalRate:20.00",
                                 "debug 1_totalAmount:220 _adjustment:0  _subTotalAmount:200  totalTax:20",
                                 "debug 2_totalAmount:220 _adjustment:0  _subTotalAmount:200  totalTax:20",
                                 "info _rateOperationCopy:null",
                             }));
}

}  // namespace
}  // namespace erp_module
