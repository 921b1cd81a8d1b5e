// The ERP specification page: construction with and without a line being edited, the single and
// the multi panel with their header stock, quantities and prices per SKU, unit and all lines, the
// warehouse switch, and goods that cannot make a page.

#include "erp_json_support.h"

#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/goods_picking/vo/goods_spec_aggregate.h"

#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;

// Tea in bags (base unit) and boxes of 10, in two flavours; skuIds are shared by the units.
constexpr const char* kErpSpecGoods = R"({
  "spuData": {"goodsId": 5, "name": "Tea", "goodUnitId": 1, "brandName": "Leaf", "mainImg": "tea.png",
    "attributeName": "Flavour", "attributeType": 1,
    "multiUnitData": [{"goodUnitId": 1, "nums": 1, "name": "bag"}, {"goodUnitId": 2, "nums": 10, "name": "box"}],
    "saleTaxTypeData": {"id": "3", "taxName": "VAT", "taxRate": "16.00", "emptyRateFlag": 0}},
  "skuData": [
    {"skuId": 11, "goodUnitId": 1, "goodUnitName": "bag", "sellPrice": "10", "wholesalePrice": "8", "attributeValue": "Mint"},
    {"skuId": 12, "goodUnitId": 1, "goodUnitName": "bag", "sellPrice": "12", "attributeValue": "Lemon"},
    {"skuId": 11, "goodUnitId": 2, "goodUnitName": "box", "sellPrice": "95", "attributeValue": "Mint"},
    {"skuId": 12, "goodUnitId": 2, "goodUnitName": "box", "sellPrice": "115", "attributeValue": "Lemon"}],
  "stockData": [
    {"skuId": 11, "stock": 30, "warehouseId": 1, "warehouseName": "Front"},
    {"skuId": 12, "stock": 20, "warehouseId": 1, "warehouseName": "Front"},
    {"skuId": 11, "stock": 5, "warehouseId": 2, "warehouseName": "Back"},
    {"skuId": 11, "stock": 7, "warehouseId": 2, "warehouseName": "Back"},
    {"skuId": 12, "stock": 1, "warehouseId": 2, "warehouseName": "Back"}]
})";

// The helpers are static and build fresh values for each call, so a test may change its page
// without touching another test's data. A page opens in warehouse 1 at exchange rate 2, so the
// expected prices are half the sell prices in the JSON above.
class ErpGoodsSpecAggregateTest : public ErpJsonTest {
protected:
    static GoodsInfoEntity goods(const std::string& text = kErpSpecGoods) {
        return GoodsInfoEntity::fromJson(parseJson(text));
    }
    // The text searched for must match the JSON above to the space. If it were missing, find would
    // give npos and replace would throw std::out_of_range. Both SKUs stay in the data, so the page
    // still holds four lines and differs from goods() in the attribute type alone.
    static GoodsInfoEntity singleSpecificationGoods() {
        std::string text = kErpSpecGoods;
        const std::string multi = "\"attributeType\": 1";
        text.replace(text.find(multi), multi.size(), "\"attributeType\": 0");
        return goods(text);
    }
    // Unwraps the Either for tests that expect a page. A refusal is thrown, which fails the test
    // there instead of letting it read a right side that does not exist. Without an edited line
    // the page is built as for adding.
    static GoodsSpecAggregate page(const GoodsInfoEntity& info,
                                   const std::optional<SkuItem>& edited = std::nullopt) {
        auto built = GoodsSpecAggregate::fromGoodsInfo(info, "2", edited, 1, "Front");
        if (built.isLeft()) throw built.left();
        return std::move(built).right();
    }
    // The box is the second entry of multiUnitData, hence index 1. The reference points into the
    // aggregate's own unit list and must not outlive the aggregate.
    static const GoodsUnitData& box(const GoodsSpecAggregate& aggregate) { return aggregate.units()[1]; }
    // Returns a copy, which does not follow later changes: look the line up again after each
    // update. A missing line records a failure and gives an empty item, so the test runs on.
    static SkuItem lineOf(const GoodsSpecAggregate& aggregate, int64_t skuId, int64_t unitId) {
        for (const auto& line : aggregate.skuList())
            if (line.skuId == skuId && line.unitId == unitId) return line;
        ADD_FAILURE() << "no line " << skuId << "_" << unitId;
        return {};
    }
};

TEST_F(ErpGoodsSpecAggregateTest, ANewPageShowsTheBaseUnitsLinesInTheMultiPanel) {
    const GoodsSpecAggregate aggregate = page(goods());

    EXPECT_EQ(aggregate.unit().goodUnitId, 1);
    ASSERT_EQ(aggregate.skuList().size(), 4u);
    const SkuItem& first = aggregate.skuList()[0];
    EXPECT_EQ(first.price, (SkuPrice{.price = "5", .discount = {"0"}}));  // 10 at rate 2
    // Index 2 is Mint in boxes: 95 / 2 = 47.5, so the division keeps its fraction.
    EXPECT_EQ(aggregate.skuList()[2].price.price, "47.5");
    // The wholesale price is taken as it is. The exchange rate divides the sell price but not this
    // one.
    EXPECT_EQ(first.sellerPrice, "8");
    EXPECT_EQ(first.quantity, QuantityElement::from(0));
    EXPECT_EQ(first.stock, QuantityElement::from(30));
    EXPECT_EQ(first.warehouse, "Front");
    // The rate is normalised on the way in: "16.00" in the JSON becomes "16".
    EXPECT_EQ(first.taxRate, "16");
    ASSERT_TRUE(first.taxType);
    EXPECT_EQ(first.taxType->taxName, "VAT");
    EXPECT_EQ(first.goodsName, "Tea");

    const auto* multi = std::get_if<GoodsMulSpecificationPanel>(&aggregate.panel());
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->attributeName, "Flavour");
    // The page holds four lines, but the panel lists those of the selected unit, here the two bag
    // lines. The size is asserted because the next check indexes the list.
    ASSERT_EQ(multi->lines.size(), 2u);
    EXPECT_EQ(multi->lines[1].skuId, 12);
    // the multi panel's header shows the warehouse's stock of every SKU, in base units
    EXPECT_EQ(aggregate.infoData(), (GoodsSpecInfoData{.mainImg = "tea.png",
                                                       .name = "Tea",
                                                       .brandName = "Leaf",
                                                       .stock = QuantityElement::from(50),
                                                       .unitName = "bag"}));
    // The lines have prices but every quantity is still 0, so the total is 0 and no line counts as
    // chosen.
    EXPECT_EQ(aggregate.totalPrice(), "0");
    EXPECT_EQ(aggregate.skuItemLength(), 0u);
    EXPECT_EQ(aggregate.warehouseName(), "Front");
}

TEST_F(ErpGoodsSpecAggregateTest, TheSinglePanelShowsItsLinesStockInTheSelectedUnit) {
    GoodsSpecAggregate aggregate = page(singleSpecificationGoods());
    const auto* single = std::get_if<GoodsSingleSpecificationPanel>(&aggregate.panel());
    ASSERT_NE(single, nullptr);
    // A line's id is its skuId and unitId joined by an underscore. The panel takes the first line
    // of the selected unit.
    EXPECT_EQ(single->line.id(), "11_1");
    // This is the stock of the line shown, 30 bags of Mint, not the 50 that the multi panel would
    // show for both SKUs.
    EXPECT_EQ(aggregate.infoData().stock, QuantityElement::from(30));

    aggregate.selectUnit(box(aggregate));
    // Selecting a unit replaces the panel, so the pointer taken before must be fetched again.
    single = std::get_if<GoodsSingleSpecificationPanel>(&aggregate.panel());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->line.id(), "11_2");
    EXPECT_EQ(aggregate.infoData().stock, QuantityElement::from(3));  // 30 bags are 3 boxes
    EXPECT_EQ(aggregate.infoData().unitName, "box");
}

TEST_F(ErpGoodsSpecAggregateTest, QuantitiesOfAnotherUnitCountOnlyOnceItIsSelected) {
    GoodsSpecAggregate aggregate = page(goods());
    aggregate.updateSkuQuantity(lineOf(aggregate, 11, 1), QuantityElement::from(2));
    EXPECT_EQ(lineOf(aggregate, 11, 2).quantity, QuantityElement::from(2));  // every unit of the SKU
    // The quantity sits on the bag line and the box line, yet the sum is 2 and not 4, because the
    // totals count the selected unit's lines.
    EXPECT_EQ(aggregate.skuQuantity(), QuantityElement::from(2));
    EXPECT_EQ(aggregate.totalPrice(), "10");
    EXPECT_EQ(aggregate.skuItemLength(), 1u);

    aggregate.selectUnit(box(aggregate));
    // The same 2 now stands for boxes: 2 x 47.5 = 95. Nothing is converted between units.
    EXPECT_EQ(aggregate.totalPrice(), "95");

    aggregate.updateAllQuantity(QuantityElement::from(1));
    EXPECT_EQ(lineOf(aggregate, 12, 1).quantity, QuantityElement::from(1));  // the bags too
    EXPECT_EQ(std::get<GoodsMulSpecificationPanel>(aggregate.panel()).quantity, QuantityElement::from(1));
    EXPECT_EQ(aggregate.totalPrice(), "105");  // 47.5 + 57.5

    aggregate.updateAllPrice({.price = "50", .discount = {"10"}});
    // 50 less 10% is 45, and each of the two box lines has quantity 1, so the total is 90.
    EXPECT_EQ(aggregate.totalPrice(), "90");
    EXPECT_EQ(lineOf(aggregate, 11, 1).price.price, "5");  // only the selected unit's lines

    aggregate.selectUnit(aggregate.units()[0]);
    // Back on bags the prices are untouched by the box update: 5 + 6 = 11.
    EXPECT_EQ(aggregate.totalPrice(), "11");
    // Lemon in bags goes from 6 to 7, so the total becomes 5 + 7 = 12.
    aggregate.updateSkuPriceAndDiscount(lineOf(aggregate, 12, 1), {.price = "7"});
    EXPECT_EQ(aggregate.totalPrice(), "12");
    SkuItem unknown = lineOf(aggregate, 12, 1);
    // SKU 12 exists but has no unit 9. A price needs both ids to match, unlike a quantity, which
    // goes by SKU, so the total stays at 12.
    unknown.unitId = 9;
    aggregate.updateSkuPriceAndDiscount(unknown, {.price = "1"});
    EXPECT_EQ(aggregate.totalPrice(), "12");
    EXPECT_EQ(aggregate.skuQuantity(), QuantityElement::from(2));
}

TEST_F(ErpGoodsSpecAggregateTest, AnEditedLineIsMatchedBySkuAndUnitAndShownAlone) {
    // The line is a copy from a page built for adding, where its price is 115 / 2 = 57.5. The
    // values set below differ from that, so the checks can tell the edited line from a freshly
    // built one.
    SkuItem edited = page(goods()).skuList()[3];  // Lemon in boxes
    edited.quantity = QuantityElement::from(3);
    edited.price = {.price = "100", .discount = {"5"}};
    edited.attributeValue = "Lemon";

    const GoodsSpecAggregate aggregate = page(goods(), edited);
    ASSERT_EQ(aggregate.skuList().size(), 2u);  // only the edited SKU
    // The page opens in the edited line's unit, although the goods' base unit is 1.
    EXPECT_EQ(aggregate.unit().goodUnitId, 2);
    EXPECT_EQ(aggregate.skuList()[1], edited);
    EXPECT_EQ(aggregate.skuList()[1].quantity, QuantityElement::from(3));
    const auto* single = std::get_if<GoodsSingleSpecificationPanel>(&aggregate.panel());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->line, edited);
    EXPECT_EQ(aggregate.infoData().attributeValue, "Lemon");
    EXPECT_EQ(aggregate.infoData().stock, QuantityElement::from(2));  // 20 bags, boxes of 10
    EXPECT_EQ(aggregate.totalPrice(), "285");                         // 3 x 95
    EXPECT_EQ(aggregate.skuItemLength(), 1u);
}

TEST_F(ErpGoodsSpecAggregateTest, AnEditedLineWhoseSkuIsGoneIsMatchedByUnitAlone) {
    // Lemon in bags, at 12 / 2 = 6. No entry has SKU 99, so the match falls back to the unit,
    // which is 1.
    SkuItem edited = page(goods()).skuList()[1];
    edited.skuId = 99;
    edited.quantity = QuantityElement::from(4);

    const GoodsSpecAggregate aggregate = page(goods(), edited);
    // With no SKU to narrow by, the lines of both SKUs stay.
    ASSERT_EQ(aggregate.skuList().size(), 4u);
    EXPECT_EQ(aggregate.skuList()[0].skuId, 11);  // the first bag line carries the edited line
    EXPECT_EQ(aggregate.skuList()[0].quantity, QuantityElement::from(4));
    // 6 is the edited line's price. Mint in bags would cost 5 by itself.
    EXPECT_EQ(aggregate.skuList()[0].price.price, "6");
    // The second bag line has the same unit but is left alone: the first match takes the edited
    // values.
    EXPECT_EQ(aggregate.skuList()[1].quantity, QuantityElement::from(0));
    // Editing shows one line even for goods whose attribute type gives the multi panel when
    // adding.
    EXPECT_TRUE(std::holds_alternative<GoodsSingleSpecificationPanel>(aggregate.panel()));
}

TEST_F(ErpGoodsSpecAggregateTest, ChoosingAnotherWarehouseRestocksEveryLine) {
    GoodsSpecAggregate aggregate = page(goods());
    // The warehouse is compared by id, so a new name for id 1 is not taken over.
    aggregate.selectWarehouse(1, "Renamed");  // the one shown: nothing changes
    EXPECT_EQ(aggregate.warehouseName(), "Front");
    EXPECT_EQ(aggregate.skuList()[0].warehouse, "Front");

    aggregate.selectWarehouse(2, "Back");
    EXPECT_EQ(aggregate.warehouseName(), "Back");
    EXPECT_EQ(aggregate.warehouseId(), 2);
    // 5 + 7 = 12 bags. A line keeps its stock in base units even when it is a box line; the
    // conversion belongs to the single panel's header.
    EXPECT_EQ(lineOf(aggregate, 11, 2).stock, QuantityElement::from(12));  // both entries of the SKU
    EXPECT_EQ(lineOf(aggregate, 12, 1).stock, QuantityElement::from(1));
    EXPECT_EQ(lineOf(aggregate, 12, 1).warehouseId, 2);
    // The multi panel's header follows the new warehouse: 12 of Mint and 1 of Lemon.
    EXPECT_EQ(aggregate.infoData().stock, QuantityElement::from(13));
}

TEST_F(ErpGoodsSpecAggregateTest, GoodsWithoutUnitsOrSkuEntriesAreRefused) {
    struct Case {
        const char* name;
        const char* goods;
        const char* message;
    };
    // Each case leaves out one part that a page needs, so each message is tied to one cause.
    constexpr Case kCases[] = {
        {"no goods data", R"({"skuData": [{"skuId": 1}]})", "The goods information has no goods data"},
        {"no units", R"({"spuData": {"goodsId": 1}, "skuData": [{"skuId": 1}]})", "The goods has no units"},
        {"no SKU entries", R"({"spuData": {"goodsId": 1, "multiUnitData": [{"goodUnitId": 1, "nums": 1}]}})",
         "The goods has no SKU entries"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto built = GoodsSpecAggregate::fromGoodsInfo(goods(c.goods), "1", std::nullopt, 1, "Front");
        // Asserted, because the checks below read the left side.
        ASSERT_TRUE(built.isLeft());
        EXPECT_EQ(built.left().kind(), data_module::PricingFailure::Kind::invalidArgument);
        EXPECT_EQ(built.left().message(), c.message);
    }
}

}  // namespace
}  // namespace erp_module::test
