/*
 * Checks the values that sale, order and visit records compute from their stored fields: address
 * line, unit name and size, saved tax facts, tax summaries, feedback text and modified copies.
 * Small builders at the top make units, goods, lines and a tax snapshot, and each test sets only
 * the fields it depends on. Line-level tax facts are tested first, then the two summaries a sale
 * detail forms from its lines, one by tax type and one by bare rate. No state is shared between
 * the tests, so they can run in any order.
 */
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/sale_document_saved_tax_fact.h"
#include "erp_module/src/entity/sale_goods_info_entity.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "erp_module/src/entity/visit_log_record_entity.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace erp_module {
namespace {

using core_module::QuantityElement;

// nums is the unit's size, the number that unitNums() and unitMultiple() hand back.
GoodsUnitData derivedUnit(int64_t id, const char* name, int64_t nums) {
    GoodsUnitData unit;
    unit.goodUnitId = id;
    unit.name = name;
    unit.nums = nums;
    return unit;
}

SaleGoodsInfoGoodsData derivedGoods(std::vector<GoodsUnitData> units) {
    SaleGoodsInfoGoodsData goods;
    goods.id = 501;
    goods.multiUnitData = std::move(units);
    return goods;
}

// No tax type, snapshot or total is set. Without a tax type the line counts in taxRateSummary, so
// tests that need a typed line add the type themselves.
SaleGoodsInfoEntity derivedSaleLine(double rate, double taxAmount) {
    SaleGoodsInfoEntity line;
    line.goodSpecificsInfoId = 6011;
    line.goodTaxRate = rate;
    line.goodTaxAmount = taxAmount;
    return line;
}

// The snapshot agrees with itself: its single item repeats the selection's id, name and rate, and
// 16 percent of 100 is the stored tax of 16. Amounts and rates are text, not numbers.
SaleLineTaxSnapshot derivedVatSnapshot() {
    return SaleLineTaxSnapshot{.selectionType = SaleTaxSelectionType::singleRate,
                               .selectionId = 12,
                               .selectionName = "VAT",
                               .aggregateRate = "16",
                               .items = {{.taxItemId = 12,
                                          .taxName = "VAT",
                                          .taxRate = "16",
                                          .sortNo = 1,
                                          .taxableAmount = "100",
                                          .taxAmount = "16"}}};
}

TEST(ErpSaleDocumentDerivedTest, TheAddressLineJoinsThePresentPartsStreetFirst) {
    struct Case {
        const char* detail;
        const char* city;
        const char* province;
        const char* country;
        const char* line;
    };
    // An empty part disappears together with its separator, so there is no doubled or trailing
    // comma: without the city the line runs straight from street to province.
    const Case cases[] = {
        {"Moi Avenue 4", "Nairobi", "Nairobi County", "Kenya",
         "Moi Avenue 4, Nairobi, Nairobi County, Kenya"},
        {"Moi Avenue 4", "", "Nairobi County", "Kenya", "Moi Avenue 4, Nairobi County, Kenya"},
        {"", "", "", "Kenya", "Kenya"},
        {"", "Nairobi", "", "", "Nairobi"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SaleShippingAddressEntity address;
        address.detailAddress = c.detail;
        address.cityName = c.city;
        address.provinceName = c.province;
        address.countryName = c.country;
        // The region is filled in for every case, so a line that included it would fail even where
        // all other parts are empty.
        address.regionName = "never shown";
        EXPECT_EQ(address.fullAddress(), c.line);
    }
    EXPECT_EQ(SaleShippingAddressEntity{}.fullAddress(), "");  // nothing ever set
}

// Order lines and sale lines name the size differently, unitNums() and unitMultiple(), but must
// follow the same lookup, so each case runs against both.
TEST(ErpSaleDocumentDerivedTest, UnitsAreFoundByTheLinesUnitIdFirstMatchWinning) {
    struct Case {
        const char* name;
        std::optional<SaleGoodsInfoGoodsData> goods;
        int64_t unitId;
        std::optional<std::string> unitName;
        int64_t size;
    };
    // Id 7 occurs twice on purpose: box with 12 has to win over crate with 24 because it stands
    // first.
    const std::vector<GoodsUnitData> units = {derivedUnit(8, "piece", 1), derivedUnit(7, "box", 12),
                                              derivedUnit(7, "crate", 24)};
    // When no unit is found the name is absent but the size is 1, so multiplying a quantity by it
    // changes nothing. The same holds for an empty unit list and for absent goods data.
    const Case cases[] = {
        {"the first of two with the id", derivedGoods(units), 7, "box", 12},
        {"a single match", derivedGoods(units), 8, "piece", 1},
        {"no unit with the id", derivedGoods(units), 9, std::nullopt, 1},
        {"an empty unit list", derivedGoods({}), 7, std::nullopt, 1},
        {"no goods data", std::nullopt, 7, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderGoodsInfoEntity order;
        order.goodsData = c.goods;
        order.multiUnitInfoId = c.unitId;
        EXPECT_EQ(order.unitName(), c.unitName);
        EXPECT_EQ(order.unitNums(), c.size);
        SaleGoodsInfoEntity sale;
        sale.goodsData = c.goods;
        sale.multiUnitInfoId = c.unitId;
        EXPECT_EQ(sale.unitName(), c.unitName);
        EXPECT_EQ(sale.unitMultiple(), c.size);
    }
}

TEST(ErpSaleDocumentDerivedTest, SavedTaxFactsCarryTheNumberTextOfTheTaxAndTheTotalUnchanged) {
    struct Case {
        double taxAmount;
        const char* text;
    };
    // Whole amounts keep one decimal, 0.1 + 0.2 shows every digit needed to read the same double
    // back, and very small or very large values switch to an exponent. No rounding to currency
    // digits happens at this stage.
    const Case cases[] = {{13, "13.0"},       {0, "0.0"},
                          {2.75, "2.75"},     {0.1 + 0.2, "0.30000000000000004"},
                          {1.5e-7, "1.5e-7"}, {1e21, "1e+21"}};
    const TaxTypeEntity vat{.id = "12", .taxName = "VAT", .taxRate = "16"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SaleGoodsInfoEntity sale = derivedSaleLine(16, c.taxAmount);
        // The total is already text and becomes the taxable amount as it stands; the trailing zero
        // in 116.50 would be lost if it passed through a number.
        sale.total = "116.50";
        sale.goodTaxTypeData = vat;
        sale.taxSnapshot = derivedVatSnapshot();
        const SaleDocumentSavedTaxFact fact = sale.savedTaxFact();
        EXPECT_EQ(fact.legacyTaxAmount, c.text);
        EXPECT_EQ(fact.legacyTaxableAmount, "116.50");
        EXPECT_EQ(fact.legacyTaxType, vat);
        EXPECT_EQ(fact.snapshot, derivedVatSnapshot());

        // An order line without a tax type or snapshot yields a fact with both left empty, not
        // filled with defaults.
        OrderGoodsInfoEntity order;
        order.goodTaxAmount = c.taxAmount;
        order.total = "7.125";
        const SaleDocumentSavedTaxFact orderFact = order.savedTaxFact();
        EXPECT_EQ(orderFact.legacyTaxAmount, c.text);
        EXPECT_EQ(orderFact.legacyTaxableAmount, "7.125");
        EXPECT_FALSE(orderFact.legacyTaxType);
        EXPECT_FALSE(orderFact.snapshot);
    }
}

TEST(ErpSaleDocumentDerivedTest, TheTaxSummaryIsTheBuildersOfTheLinesSavedFacts) {
    SaleDetailInfoEntity detail;
    // An absent list and an empty list both count as success with no rows, not as a failure.
    ASSERT_TRUE(detail.taxSummary().isRight());
    EXPECT_TRUE(detail.taxSummary().right().empty());  // no lines at all
    detail.info = List<SaleGoodsInfoEntity>{};
    EXPECT_TRUE(detail.taxSummary().right().empty());

    // This line has no tax type of its own, so its type must come from the snapshot, while the
    // next line has only the older fields. Both describe id 12 at 16 percent, so they merge into
    // one row: 16 + 3.2 = 19.20, written with two decimals.
    SaleGoodsInfoEntity snapshotLine = derivedSaleLine(16, 16);
    snapshotLine.taxSnapshot = derivedVatSnapshot();
    SaleGoodsInfoEntity legacyLine = derivedSaleLine(16, 3.2);
    legacyLine.total = "20";
    legacyLine.goodTaxTypeData = TaxTypeEntity{.id = "12", .taxName = "VAT", .taxRate = "16"};
    detail.info = List<SaleGoodsInfoEntity>{snapshotLine, legacyLine};
    const auto rows = detail.taxSummary();
    // The streamed text is evaluated only when the assertion fails, so left() is not called on a
    // successful result.
    ASSERT_TRUE(rows.isRight()) << rows.left().toString();
    ASSERT_EQ(rows.right().size(), 1u);
    EXPECT_EQ(rows.right()[0].first, (TaxTypeEntity{.id = "12", .taxName = "VAT", .taxRate = "16"}));
    EXPECT_EQ(rows.right()[0].second, "19.20");

    // A snapshot whose items are gone makes the whole summary fail, although the two lines before
    // it are still good; no partial rows come back.
    SaleGoodsInfoEntity incomplete = derivedSaleLine(16, 1);
    incomplete.taxSnapshot = derivedVatSnapshot();
    incomplete.taxSnapshot->items.clear();
    detail.info->push_back(incomplete);
    const auto refused = detail.taxSummary();
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().toString(), "TaxSelectionSyncRequired: Saved tax snapshot is incomplete");

    // The list is replaced, so the incomplete line plays no part here. The two remaining lines use
    // tax id 12 with rates 16 and 8, and that contradiction is refused instead of giving two rows.
    SaleGoodsInfoEntity disagreeing = derivedSaleLine(8, 1);
    disagreeing.goodTaxTypeData = TaxTypeEntity{.id = "12", .taxName = "VAT", .taxRate = "8"};
    detail.info = List<SaleGoodsInfoEntity>{legacyLine, disagreeing};
    const auto contradiction = detail.taxSummary();
    ASSERT_TRUE(contradiction.isLeft());
    EXPECT_EQ(contradiction.left().kind(), data_module::PricingFailure::Kind::taxContractSyncRequired);
}

TEST(ErpSaleDocumentDerivedTest, TheRateSummaryAddsUntypedLinesPerRateHighestRateFirst) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The type always says 13 percent, even on the line with rate 20: having a type at all is what
    // excludes a line, not the rate written in it.
    const auto typed = [](double rate, double amount) {
        SaleGoodsInfoEntity line = derivedSaleLine(rate, amount);
        line.goodTaxTypeData = TaxTypeEntity{.id = "3", .taxName = "VAT", .taxRate = "13"};
        return line;
    };
    struct Case {
        const char* name;
        std::vector<SaleGoodsInfoEntity> lines;
        int digits;
        Pairs pairs;
    };
    // In the first case 1.005 + 2.0 is a double just below 3.005, yet 3.01 is expected, so cutting
    // the raw binary value to two digits would fail. In the fourth, 0.004 + 0.001 = 0.005 becomes
    // 0.01, and adding 0.001 gives 0.011, again 0.01. A rate with one line keeps its number text,
    // such as 2.0 or 1.234, while a sum drops trailing zeros, as in 3. Numeric ordering puts 10.5
    // before 9.0, which text ordering would reverse.
    const Case cases[] = {
        {"a shared rate is summed and rounded",
         {derivedSaleLine(13, 1.005), derivedSaleLine(13, 2.0), derivedSaleLine(5, 0.5)},
         2,
         {{"13.0", "3.01"}, {"5.0", "0.5"}}},
        {"a single line keeps its amount unrounded", {derivedSaleLine(13, 1.234)}, 2, {{"13.0", "1.234"}}},
        {"a whole sum loses its zeros",
         {derivedSaleLine(16, 1.5), derivedSaleLine(16, 1.5)},
         2,
         {{"16.0", "3"}}},
        {"rounded after every addition",
         {derivedSaleLine(8, 0.004), derivedSaleLine(8, 0.001), derivedSaleLine(8, 0.001)},
         2,
         {{"8.0", "0.01"}}},
        {"at the currency's digits",
         {derivedSaleLine(8, 0.0004), derivedSaleLine(8, 0.0001)},
         3,
         {{"8.0", "0.001"}}},
        {"typed lines are left out",
         {typed(13, 9), derivedSaleLine(13, 1), typed(20, 4)},
         2,
         {{"13.0", "1.0"}}},
        {"ordered by rate",
         {derivedSaleLine(5, 1), derivedSaleLine(16, 2), derivedSaleLine(8, 3)},
         2,
         {{"16.0", "2.0"}, {"8.0", "3.0"}, {"5.0", "1.0"}}},
        {"rates compare as numbers",
         {derivedSaleLine(9, 1), derivedSaleLine(10.5, 2)},
         2,
         {{"10.5", "2.0"}, {"9.0", "1.0"}}},
        {"no lines", {}, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleDetailInfoEntity detail;
        detail.info = c.lines;
        EXPECT_EQ(detail.taxRateSummary(c.digits), c.pairs);
    }
    // An absent list gives the same empty result as the empty one in the last case.
    EXPECT_EQ(SaleDetailInfoEntity{}.taxRateSummary(2), Pairs{});  // an absent list
}

TEST(ErpSaleDocumentDerivedTest, TheFeedbackTextOfAVisit) {
    struct Case {
        const char* name;
        std::optional<int64_t> type;  // none: no feedback detail
        const char* summary;
        const char* content;
        const char* text;
    };
    // Only detail type 4 produces text. The comma belongs to the content, so content without a
    // summary begins with one, and two empty parts give the same dashes as an absent detail.
    const Case cases[] = {
        {"summary alone", 4, "Ordered", "", "Ordered"},
        {"summary and content", 4, "Ordered", "two boxes", "Ordered,two boxes"},
        {"content alone", 4, "", "two boxes", ",two boxes"},
        {"nothing to say", 4, "", "", "--"},
        {"another kind of detail", 2, "Ordered", "two boxes", "--"},
        {"no detail", std::nullopt, "", "", "--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VisitLogRecordEntity record;
        // For the case without a type the detail is never attached, which tests the absent detail
        // instead of an empty one.
        if (c.type) {
            VisitLogRecordFeedbackDetail detail;
            detail.type = *c.type;
            detail.summarySelectTypeStr = c.summary;
            detail.content = c.content;
            record.feedbackDetail = detail;
        }
        EXPECT_EQ(record.feedbackText(), c.text);
    }
}

// The fields that the copies replace all start with a value of their own, so a replacement that
// did not take effect, or a field lost in copying, shows up in the comparison. The snapshot is set
// so that its removal can be seen.
OrderGoodsInfoEntity derivedTransferLine() {
    OrderGoodsInfoEntity line;
    line.id = 88;
    line.goodsId = 501;
    line.goodsData = derivedGoods({derivedUnit(7, "box", 12)});
    line.goodSpecificsInfoId = 6011;
    line.multiUnitInfoId = 7;
    line.nums = QuantityElement::from("4");
    line.total = "40";
    line.price = 10;
    line.goodTaxAmount = 6.4;
    line.outWarehouseId = 903;
    line.inWarehouseId = 904;
    line.outWarehouseNums = QuantityElement::from("1");
    line.serial = {"SN1"};
    line.batch = "B-1";
    line.receiptNums = QuantityElement::from("0");
    line.productionDate = "2024-01-01 00:00:00";
    line.dueDate = "2024-12-31 00:00:00";
    line.taxSnapshot = derivedVatSnapshot();
    return line;
}

TEST(ErpSaleDocumentDerivedTest, ALineCopyDiffersOnlyInWhatWasReplacedAndHasNoSnapshot) {
    const OrderGoodsInfoEntity source = derivedTransferLine();

    // Fields not named in the braces keep the source's value, and the tax snapshot is dropped
    // whatever is named. Here only the quantity moves, from 1 to 2.5.
    const OrderGoodsInfoEntity shipped = source.copyWith({.outWarehouseNums = QuantityElement::from("2.5")});
    OrderGoodsInfoEntity expected = source;
    expected.outWarehouseNums = QuantityElement::from("2.5");
    expected.taxSnapshot.reset();
    EXPECT_EQ(shipped, expected);
    // The JSON form is compared too, so the copy must also serialise like a line built by hand.
    EXPECT_EQ(shipped.toJson(), expected.toJson());
    EXPECT_FALSE(shipped.taxSnapshot);
    EXPECT_TRUE(source.taxSnapshot);  // the source is untouched
    EXPECT_EQ(source.outWarehouseNums, QuantityElement::from("1"));

    // Designated initialisers have to follow the declaration order of the struct, so a newly added
    // field must be named in its proper place here.
    const OrderGoodsInfoEntity all = source.copyWith({.outWarehouseNums = QuantityElement::from("3"),
                                                      .serial = List<std::string>{"SN7", "SN8"},
                                                      .batch = "B-2",
                                                      .receiptNums = QuantityElement::from("3"),
                                                      .productionDate = "2024-02-01 00:00:00",
                                                      .dueDate = "2025-01-31 00:00:00"});
    expected = source;
    expected.outWarehouseNums = QuantityElement::from("3");
    expected.serial = {"SN7", "SN8"};
    expected.batch = "B-2";
    expected.receiptNums = QuantityElement::from("3");
    expected.productionDate = "2024-02-01 00:00:00";
    expected.dueDate = "2025-01-31 00:00:00";
    expected.taxSnapshot.reset();
    EXPECT_EQ(all, expected);

    // Even with nothing to replace, the copy differs from its source, because the snapshot still
    // goes.
    const OrderGoodsInfoEntity unchanged = source.copyWith({});
    expected = source;
    expected.taxSnapshot.reset();
    EXPECT_EQ(unchanged, expected);
}

TEST(ErpSaleDocumentDerivedTest, SalesOrderCopiesReplaceTheNumberOrTheHeader) {
    SaleRecordEntity header;
    header.id = 7401;
    header.number = "SO20240601004";
    header.total = 116;
    header.warehouseName = "Main";

    const SaleRecordEntity renumbered = header.copyWith("XS2406030001");
    SaleRecordEntity expected = header;
    expected.number = "XS2406030001";
    EXPECT_EQ(renumbered, expected);
    // Without an argument the number is kept, not cleared, and the copy equals its source.
    EXPECT_EQ(header.copyWith(), header);

    SaleDetailInfoEntity detail;
    detail.form = header;
    detail.info = List<SaleGoodsInfoEntity>{derivedSaleLine(16, 1)};
    // The address, the cost list and the lines are filled so that a copy that swaps the header but
    // loses one of them would not compare equal.
    detail.shippingAddress = SaleShippingAddressEntity{};
    detail.shippingAddress->cityName = "Nairobi";
    detail.cost = List<TransferStockOrderDetailCost>{TransferStockOrderDetailCost{}};

    const SaleDetailInfoEntity forDelivery = detail.copyWith(renumbered);
    SaleDetailInfoEntity expectedDetail = detail;
    expectedDetail.form = renumbered;
    EXPECT_EQ(forDelivery, expectedDetail);
    // An omitted header likewise keeps the present one. The check below shows that making the
    // delivery copy left the source's number alone.
    EXPECT_EQ(detail.copyWith(), detail);
    EXPECT_EQ(detail.form->number, "SO20240601004");
}

}  // namespace
}  // namespace erp_module
