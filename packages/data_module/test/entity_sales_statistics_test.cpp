/*
 * Covers the sales statistics records, where the same kind of figure is held in different ways.
 * Amounts are kept as decimal text and written as JSON numbers, stock counts are fixed-point
 * quantities written as text, and the counts of the summary and period records are whole numbers.
 * The tests feed small maps through fromJson and compare both the held value and the written one,
 * because an error on one side could otherwise cancel out on the other. The last ones cover the
 * nested periods and the product tag.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/sale_statistics_entity.h"

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

// Two tests share this list, so an empty record and one nested in the statistics are held to the
// same keys in the same order.
constexpr const char* kSalesStatisticsInfoKeys =
    "productActualAmt,productCnt,orderCnt,returnProductActualAmt,returnProductCnt,returnOrderCnt,"
    "netProductActualAmt,avgProductActualAmt,netProductCnt,trdCusCnt,trdNewCusCnt";

class SalesStatisticsTest : public JsonTest {};

TEST_F(SalesStatisticsTest, NewRecordsWriteTheirKeysInOrder) {
    expectEmptyWrite<SaleStatisticsEntity>("current,previous");
    expectEmptyWrite<SaleStatisticsInfo>(kSalesStatisticsInfoKeys);
    expectEmptyWrite<SalesPeriodEntity>(
        "period,productActualAmt,productCnt,orderCnt,avgProductActualAmt,returnProductActualAmt,"
        "returnProductCnt,"
        "returnOrderCnt,netProductActualAmt,netProductCnt,trdCusCnt,trdNewCusCnt");
    expectEmptyWrite<SalesCustomerEntity>("userId,userName,productActualAmt");
    // The four quantities of a product start as a present zero, written as the text "0", while its
    // amounts start as null.
    expectEmptyWrite<SalesProductEntity>(
        "spuId,spuCode,spuName,spuType,skuId,skuCode,skuName,skuAttributeValue,categoryName,mainImg,unitName,"
        "productTag,retailPrice,stockCnt,productActualAmt,productCnt,returnProductActualAmt,returnProductCnt,"
        "netProductActualAmt,netProductCnt",
        R"({"stockCnt":"0","productCnt":"0","returnProductCnt":"0","netProductCnt":"0"})");
}

TEST_F(SalesStatisticsTest, StockCountsAreQuantities) {
    struct Case {
        const char* stockCnt;
        int64_t value;
        bool unreadable;
        const char* written;
    };
    // Four decimals are kept and the rest is rounded: 1.23456 is 12345.6 ten-thousandths, held as
    // 12346 and written as "1.2346". A text that is no number, or a boolean, gives 0 with the
    // unreadable mark.
    const Case cases[] = {
        {"12.5", 125000, false, "12.5"}, {"\"12.5\"", 125000, false, "12.5"},
        {"\" 3 \"", 30000, false, "3"},  {"1.23456", 12346, false, "1.2346"},
        {"null", 0, false, "0"},  // stays the present zero
        {"\"many\"", 0, true, "0"},      {"true", 0, true, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stockCnt);
        // The case is pasted into the map as raw JSON, which is why the texts in the table carry
        // their own escaped quotes.
        const auto product =
            SalesProductEntity::fromJson(Json::parse(std::string(R"({"stockCnt":)") + c.stockCnt + "}"));
        // The mark is what separates null from "many": both hold 0 and both are written as "0", so
        // the difference is gone once the record has been written.
        EXPECT_EQ(product.stockCnt, (QuantityElement{c.value, c.unreadable}));
        EXPECT_EQ(product.toJson()["stockCnt"], c.written);
    }
    // Unreadable counts are part of the table, so this also states that they leave no log line.
    EXPECT_TRUE(lines().empty()) << allLines();
}

TEST_F(SalesStatisticsTest, ACountIsWholeExceptWhereItIsAQuantity) {
    // One map with 2.5 goes to three records that share the key. Two cut it to 2, while the
    // product keeps the fraction, so the key name alone does not tell how a count is held.
    const Json map = parse(R"({"productCnt":2.5})");
    EXPECT_EQ(SaleStatisticsInfo::fromJson(map).productCnt, 2);
    EXPECT_EQ(SalesPeriodEntity::fromJson(map).productCnt, 2);
    EXPECT_EQ(SalesProductEntity::fromJson(map).productCnt.toJson(), "2.5");
}

TEST_F(SalesStatisticsTest, AmountsKeepEveryDecimalBothWays) {
    struct Case {
        const char* amount;
        std::optional<std::string> held;
        const char* written;
    };
    // The held text is the shortest plain form: 1.0 becomes "1", "1e3" becomes "1000" and
    // surrounding spaces go. A comma makes the text unreadable, so "12,50" gives none instead of
    // 12 or 1250.
    const Case cases[] = {
        {"48210.55", "48210.55", "48210.55"}, {"\"615.50\"", "615.5", "615.5"},
        {"45002", "45002", "45002"},          {"1.0", "1", "1"},
        {"\" 0.1 \"", "0.1", "0.1"},          {"\"-3.70\"", "-3.7", "-3.7"},
        {"\"1e3\"", "1000", "1000"},          {"\"12,50\"", std::nullopt, "null"},
        {"\"n/a\"", std::nullopt, "null"},    {"true", std::nullopt, "null"},
        {"[1]", std::nullopt, "null"},        {"null", std::nullopt, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const Json map = Json::parse(std::string(R"({"productActualAmt":)") + c.amount + "}");
        const auto customer = SalesCustomerEntity::fromJson(map);
        EXPECT_EQ(customer.productActualAmt, c.held);
        // The value is copied out because the map returned by toJson is a temporary; a reference
        // into it taken from the index would dangle after this line.
        const Json written = customer.toJson()["productActualAmt"];
        EXPECT_EQ(written.dump(), c.written);
        EXPECT_TRUE(written.is_number() || written.is_null());
        // The other records use the same key, so the same map shows that they follow the rule of
        // the customer record.
        EXPECT_EQ(SaleStatisticsInfo::fromJson(map).productActualAmt, c.held);
        EXPECT_EQ(SalesPeriodEntity::fromJson(map).productActualAmt, c.held);
        EXPECT_EQ(SalesProductEntity::fromJson(map).productActualAmt, c.held);
    }
    // the other amounts of the records follow the same rule
    const auto product =
        SalesProductEntity::fromJson(parse(R"({"retailPrice":"249.99","netProductActualAmt":8.1})"));
    EXPECT_EQ(product.retailPrice, "249.99");
    EXPECT_EQ(product.toJson()["netProductActualAmt"].dump(), "8.1");
}

TEST_F(SalesStatisticsTest, FiguresOfBothPeriodsAreNested) {
    const auto stat = SaleStatisticsEntity::fromJson(
        parse(R"({"current":{"orderCnt":"31","avgProductActualAmt":160.17}})"));
    ASSERT_TRUE(stat.current);
    EXPECT_EQ(stat.current->orderCnt, 31);
    EXPECT_EQ(stat.current->avgProductActualAmt, "160.17");
    EXPECT_FALSE(stat.previous);
    const Json written = stat.toJson();
    EXPECT_TRUE(written["previous"].is_null());
    EXPECT_EQ(written["current"]["avgProductActualAmt"].dump(), "160.17");
    // The input named two figures, yet the nested record writes its full set of keys.
    EXPECT_EQ(keysOf(written["current"]), kSalesStatisticsInfoKeys);
    EXPECT_EQ(SaleStatisticsEntity::fromJson(written), stat);

    // A list where a period belongs leaves that period empty, and the statistics as a whole still
    // read.
    EXPECT_FALSE(SaleStatisticsEntity::fromJson(parse(R"({"current":[1]})")).current);
}

TEST_F(SalesStatisticsTest, TheProductTagCarriesTwoFlags) {
    struct Case {
        const char* tag;
        bool lowStock;
        bool inactive;
    };
    // The flags add up: 1 is low stock, 2 is inactive, and 3 is both. The value 4 contains neither
    // and must not be taken for one of them, and null behaves like 0.
    const Case cases[] = {{"1", true, false},  {"2", false, true},  {"3", true, true},
                          {"0", false, false}, {"4", false, false}, {"null", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto product =
            SalesProductEntity::fromJson(Json::parse(std::string(R"({"productTag":)") + c.tag + "}"));
        EXPECT_EQ(product.isLowStock(), c.lowStock);
        EXPECT_EQ(product.isInactive(), c.inactive);
    }
}

}  // namespace
}  // namespace data_module::testing
