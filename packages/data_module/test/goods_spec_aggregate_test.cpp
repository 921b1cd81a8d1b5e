// The point-of-sale specification picker: the default SKU, resolving a choice, promotion flags,
// stock per SKU, serial lines and the confirmed cart line.

#include "data_module/src/domain/aggregate/goods_spec_aggregate.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/entity/stock_entity.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace data_module {
namespace {

using core_module::QuantityElement;
using Json = nlohmann::ordered_json;

// Colour (group 20: red 201, blue 202) and size (group 10: S 101, M 102); units piece 1 (base)
// and box 2. SKU 4 is the cheapest but unpublished; SKUs 2 and 3 share the lowest published price.
constexpr const char* kGoodsSpecGoods = R"({
  "spuData": {"goodsId": 7, "goodUnitId": 1, "name": "Shirt", "mainImg": "m.png", "originalMainImg": "o.png",
    "unitType": 1, "attributeType": 1, "saleTaxRate": "16",
    "multiUnitData": [{"goodUnitId": 1, "name": "piece", "nums": 1}, {"name": "no id"},
                      {"goodUnitId": 2, "name": "box", "nums": 12}],
    "attributeData": [
      {"attributeGroupId": 20, "attributeGroupName": "Colour",
       "attributeList": [{"id": 201, "name": "red"}, {"id": 202, "name": "blue"}, {"name": "no id"}]},
      {"attributeGroupId": 10, "attributeGroupName": "Size",
       "attributeList": [{"id": 101, "name": "S"}, {"id": 102, "name": "M"}]}]},
  "skuData": [
    {"id": 1001, "skuId": 1, "goodUnitId": 1, "retailPrice": "12.5", "publishStatus": 1, "isBundle": true,
     "attributeList": [{"id": 201, "name": "red", "attributeGroupId": 20}, {"id": 101, "name": "S", "attributeGroupId": 10}]},
    {"id": 1002, "skuId": 2, "goodUnitId": 1, "retailPrice": "10.00", "publishStatus": 1,
     "isPriceDrop": true, "isPresale": true, "priceDropDiscountRate": 15, "productionMethod": "MADE_TO_ORDER",
     "attributeList": [{"id": 202, "name": "blue", "attributeGroupId": 20}, {"id": 101, "name": "S", "attributeGroupId": 10}]},
    {"id": 1003, "skuId": 3, "goodUnitId": 1, "retailPrice": "10", "publishStatus": 1,
     "attributeList": [{"id": 102, "name": "M", "attributeGroupId": 10}, {"id": 201, "name": "red", "attributeGroupId": 20}]},
    {"id": 1004, "skuId": 4, "goodUnitId": 1, "retailPrice": "1", "publishStatus": 0,
     "attributeList": [{"id": 202, "name": "blue", "attributeGroupId": 20}, {"id": 102, "name": "M", "attributeGroupId": 10}]},
    {"id": 1005, "skuId": 5, "goodUnitId": 2, "retailPrice": "100", "publishStatus": 1, "isAddOn": true, "isBundle": true,
     "attributeList": [{"id": 201, "name": "red", "attributeGroupId": 20}, {"id": 101, "name": "S", "attributeGroupId": 10}]}]
})";

// Without an argument this gives the shared shirt; tests that need a broken or smaller goods
// record pass their own text.
GoodsEntity goodsSpecGoods(const char* text = kGoodsSpecGoods) {
    return GoodsEntity::fromJson(Json::parse(text));
}

// Group and attribute id are enough for selectAttribute() to find its target, so the name stays
// unset.
GoodsAttribute goodsSpecAttribute(int64_t group, int64_t id) {
    return {.groupId = group, .id = id};
}

// Ids come out in the order the aggregate holds its groups, for the shared goods colour and then
// size: blue and S read {202, 101}.
std::vector<int64_t> selectedAttributeIds(const GoodsSpecAggregate& aggregate) {
    std::vector<int64_t> ids;
    for (const auto& group : aggregate.groupAttributes())
        for (const auto& attribute : group.attributes)
            if (attribute.selected) ids.push_back(attribute.id);
    return ids;
}

// Either part can be left out: without a SKU id the row belongs to no SKU, without a count it
// names a SKU but no amount.
StockEntity goodsSpecStock(std::optional<int64_t> skuId, std::optional<const char*> count) {
    StockEntity stock;
    stock.goodSpecificsInfoId = skuId;
    if (count) stock.availableStockCount = QuantityElement::from(*count);
    return stock;
}

TEST(GoodsSpecAggregateTest, LoadSelectsTheFirstCheapestPublishedSkuWithItsUnitAndAttributes) {
    GoodsSpecAggregate aggregate;
    aggregate.loadData(goodsSpecGoods());

    ASSERT_TRUE(aggregate.selectedSku());
    // Prices are compared as numbers. As text, "10" sorts before "10.00" and SKU 3 would win; as
    // numbers they tie, and the earlier SKU in the list is kept.
    EXPECT_EQ(aggregate.selectedSku()->skuId, 2);  // 10.00 before the equal 10, never the unpublished 1
    ASSERT_EQ(aggregate.units().size(), 2u);       // the unit without an id is left out
    EXPECT_TRUE(aggregate.units()[0].selected);
    EXPECT_FALSE(aggregate.units()[1].selected);
    ASSERT_EQ(aggregate.groupAttributes().size(), 2u);
    EXPECT_EQ(aggregate.groupAttributes()[0].attributes.size(), 2u);
    EXPECT_EQ(selectedAttributeIds(aggregate), (std::vector<int64_t>{202, 101}));
    // Five SKUs less the unpublished one. A key is the unit id followed by the group:attribute
    // pairs, so unit 1 with M and blue would read 1_10:102_20:202.
    EXPECT_EQ(aggregate.skuMap().size(), 4u);
    EXPECT_EQ(aggregate.skuMap().count("1_10:102_20:202"), 0u);  // unpublished

    const GoodsSpecInfo& info = aggregate.specInfo();
    // The whole structure is compared, so the fields not named here, such as isBundle and isAddOn,
    // must still hold their defaults. The price keeps the SKU's own spelling, "10.00".
    EXPECT_EQ(info, (GoodsSpecInfo{.goodsId = 7,
                                   .mainImg = "m.png",
                                   .name = "Shirt",
                                   .retailPrice = "10.00",
                                   .isPriceDrop = true,
                                   .isPresale = true,
                                   .priceDropDiscountRate = 15,
                                   .unitName = "piece"}));
    // Follows from the productionMethod of SKU 2, the default choice.
    EXPECT_TRUE(aggregate.isMadeToOrder());
    EXPECT_EQ(aggregate.quantity(), QuantityElement::from(1));
}

TEST(GoodsSpecAggregateTest, KeysOrderAttributePairsByGroupIdOnBothSides) {
    GoodsSpecAggregate aggregate;
    aggregate.loadData(goodsSpecGoods());
    // The goods list group 20 before group 10, but the key puts 10 first. Both the map and the
    // lookup have to sort this way; if only one did, a valid combination would not be found.
    EXPECT_EQ(aggregate.skuMap().count("1_10:102_20:201"), 1u);  // SKU 3 lists size first, SKU 1 colour

    // Loading left blue and S selected. Choosing red replaces blue within group 20 and leaves the
    // size alone, which leads to SKU 1.
    const auto red = aggregate.selectAttribute(goodsSpecAttribute(20, 201));  // red + S
    ASSERT_TRUE(red.isRight());
    EXPECT_EQ(red.right().skuId, 1);
    const auto medium = aggregate.selectAttribute(goodsSpecAttribute(10, 102));  // red + M
    ASSERT_TRUE(medium.isRight());
    EXPECT_EQ(medium.right().skuId, 3);
    EXPECT_EQ(selectedAttributeIds(aggregate), (std::vector<int64_t>{201, 102}));
    // choosing the selected attribute again keeps it
    EXPECT_TRUE(aggregate.selectAttribute(goodsSpecAttribute(10, 102)).isRight());
    EXPECT_EQ(selectedAttributeIds(aggregate), (std::vector<int64_t>{201, 102}));
    // A SKU without attributes still has a key: the unit id and the underscore, with nothing after
    // it.
    EXPECT_EQ(GoodsSpecAggregate::skuKeyOf(GoodsSkuData::fromJson(Json::parse(R"({"goodUnitId":3})"))), "3_");
}

TEST(GoodsSpecAggregateTest, AnUnpublishedCombinationClearsTheSelectionAndKeepsTheGoodsHeader) {
    GoodsSpecAggregate aggregate;
    aggregate.loadData(goodsSpecGoods());
    aggregate.selectAttribute(goodsSpecAttribute(10, 102));  // blue + M is only the unpublished SKU 4

    // Blue has been selected since loading, so this call leaves the combination as it was; the
    // lookup runs again and misses again.
    const auto answer = aggregate.selectAttribute(goodsSpecAttribute(20, 202));
    EXPECT_TRUE(answer.isLeft());
    EXPECT_FALSE(aggregate.selectedSku());
    // What belongs to the goods stays, and so does the unit name, since the piece is still
    // selected. Price, flags and discount rate came from the SKU and fall back to their defaults.
    EXPECT_EQ(aggregate.specInfo(),
              (GoodsSpecInfo{.goodsId = 7, .mainImg = "m.png", .name = "Shirt", .unitName = "piece"}));
    EXPECT_FALSE(aggregate.isMadeToOrder());
    EXPECT_EQ(aggregate.confirm().left(), DomainException{CartItemNotFound{}});
}

TEST(GoodsSpecAggregateTest, PromotionFlagsShowOnlyForTheBaseUnit) {
    GoodsSpecAggregate aggregate;
    aggregate.loadData(goodsSpecGoods());
    aggregate.selectAttribute(goodsSpecAttribute(20, 201));
    EXPECT_TRUE(aggregate.specInfo().isBundle);  // SKU 1, base unit

    // Changing the unit keeps the attributes, so the key becomes 2_10:101_20:201. SKU 5 carries
    // both flags in its data; they read false below because unit 2 is not the goods' base unit 1.
    const auto box = aggregate.selectUnit(2);  // SKU 5: red + S in boxes, bundle and add-on
    ASSERT_TRUE(box.isRight());
    EXPECT_EQ(box.right().skuId, 5);
    EXPECT_EQ(aggregate.specInfo().retailPrice, "100");
    EXPECT_EQ(aggregate.specInfo().unitName, "box");
    EXPECT_FALSE(aggregate.specInfo().isBundle);
    EXPECT_FALSE(aggregate.specInfo().isAddOn);
    EXPECT_FALSE(aggregate.units()[0].selected);

    EXPECT_TRUE(aggregate.selectUnit(99).isLeft());  // no unit selected: no match
    // An unknown unit id does not leave the box selected: the old unit is dropped, and its name
    // goes with it.
    EXPECT_FALSE(aggregate.specInfo().unitName);
}

TEST(GoodsSpecAggregateTest, GoodsWithoutPublishedSkuSelectNothingAndNeverConfirm) {
    GoodsSpecAggregate aggregate;
    // Status 2 counts as unpublished just as 0 does in the shared goods, so the only SKU never
    // becomes a candidate.
    aggregate.loadData(goodsSpecGoods(R"({"spuData":{"goodsId":3,"goodUnitId":1,
        "multiUnitData":[{"goodUnitId":1,"name":"piece"}]},
        "skuData":[{"id":1,"skuId":1,"goodUnitId":1,"retailPrice":"2","publishStatus":2}]})"));
    EXPECT_FALSE(aggregate.selectedSku());
    // The unit is listed but not preselected, because the initial selection is taken from the
    // default SKU and there is none.
    EXPECT_FALSE(aggregate.units()[0].selected);
    EXPECT_FALSE(aggregate.specInfo().unitName);
    // Picking the listed unit by hand does not help either, as the unpublished SKU has no entry to
    // be found.
    EXPECT_TRUE(aggregate.selectUnit(1).isLeft());
    EXPECT_EQ(aggregate.confirm().left(), DomainException{CartItemNotFound{}});

    // Loading into the same aggregate again must replace the earlier goods, so the unit from the
    // first load may not linger.
    aggregate.loadData(GoodsEntity{});  // no goods data at all
    EXPECT_TRUE(aggregate.units().empty());
    EXPECT_EQ(aggregate.confirm().left(), DomainException{CartItemNotFound{}});
}

TEST(GoodsSpecAggregateTest, StockIsPerSkuWithMissingOnesAtZero) {
    GoodsSpecAggregate aggregate;
    aggregate.loadData(goodsSpecGoods());
    // No value here means that stock is unknown, which is kept apart from a known stock of zero.
    EXPECT_FALSE(aggregate.stockQuantity());  // nothing loaded yet

    // SKU 2 is the default choice, so its two rows decide the quantity: 3 and then 4.5 give 4.5,
    // not the sum 7.5. The row without a SKU id adds nothing.
    aggregate.loadStock({goodsSpecStock(2, "3"), goodsSpecStock(2, "4.5"), goodsSpecStock(std::nullopt, "9"),
                         goodsSpecStock(3, std::nullopt), goodsSpecStock(1, "2")});
    EXPECT_EQ(aggregate.stockQuantity(), QuantityElement::from("4.5"));  // the later entry wins
    // SKU 3 has a row without a count and SKU 5 has no row at all; both end at zero, so published
    // SKUs have an entry either way.
    EXPECT_EQ(aggregate.stockMap().at(3), QuantityElement::from(0));
    EXPECT_EQ(aggregate.stockMap().at(5), QuantityElement::from(0));
    EXPECT_EQ(aggregate.stockMap().count(4), 0u);  // unpublished

    // M and then blue ends on the unpublished combination. Stock is loaded by now, so the missing
    // value comes from the missing selection alone.
    aggregate.selectAttribute(goodsSpecAttribute(10, 102));
    aggregate.selectAttribute(goodsSpecAttribute(20, 202));
    EXPECT_FALSE(aggregate.stockQuantity());  // nothing selected
}

std::string goodsSpecSerialGoodsText() {
    std::string text = kGoodsSpecGoods;
    // Replacing zero characters inserts the flag in front of the key, inside spuData. If the key
    // were gone from the shared text, find() would return npos and replace() would throw, so a
    // changed seed cannot pass unnoticed.
    text.replace(text.find("\"unitType\""), 0, "\"serial\": true, ");
    return text;
}

// The quantity is set to the number of serials, the same balance that deleteSerial() is expected
// to keep.
SkuItem goodsSpecSerialLine(int64_t skuId, std::vector<std::string> serials) {
    SkuItem line;
    line.skuId = skuId;
    line.isSerial = true;
    line.serials = serials;
    line.quantity = QuantityElement::from(static_cast<int64_t>(serials.size()));
    return line;
}

TEST(GoodsSpecAggregateTest, SerialGoodsSumTheirStockAndConfirmTheirSerialLines) {
    GoodsSpecAggregate aggregate;
    aggregate.loadData(goodsSpecGoods(goodsSpecSerialGoodsText().c_str()));
    ASSERT_TRUE(aggregate.isSerial());
    // For serial goods the rows are added up whatever SKU is selected: 2 + 3.5 + 1 = 6.5. SKU 9
    // counts too, although the goods have no such SKU.
    aggregate.loadStock({goodsSpecStock(1, "2"), goodsSpecStock(2, "3.5"), goodsSpecStock(9, "1")});
    EXPECT_EQ(aggregate.stockQuantity(), QuantityElement::from("6.5"));

    // The serials of all lines are read as one list, in line order and then in order within the
    // line.
    aggregate.setSerialItems({goodsSpecSerialLine(1, {"A", "B"}), goodsSpecSerialLine(2, {"C"})});
    EXPECT_EQ(aggregate.serialNumbers(), (std::vector<std::string>{"A", "B", "C"}));
    aggregate.deleteSerial("A");
    ASSERT_EQ(aggregate.serialItems().size(), 2u);
    EXPECT_EQ(aggregate.serialItems()[0].serials, (std::vector<std::string>{"B"}));
    EXPECT_EQ(aggregate.serialItems()[0].quantity, QuantityElement::from(1));  // serial copy counts serials
    aggregate.deleteSerial("C");  // the last serial of its line drops the line
    EXPECT_EQ(aggregate.serialNumbers(), (std::vector<std::string>{"B"}));

    // For serial goods the confirmed lines are the serial lines themselves, so the selected SKU
    // and the chosen quantity do not shape the result.
    const auto confirmed = aggregate.confirm();
    ASSERT_TRUE(confirmed.isRight());
    EXPECT_EQ(confirmed.right(), aggregate.serialItems());
    // With the last serial gone there are no lines left. The default SKU is still selected, so the
    // answer is the quantity failure and not CartItemNotFound.
    aggregate.deleteSerial("B");
    EXPECT_TRUE(aggregate.serialItems().empty());
    EXPECT_EQ(aggregate.confirm().left(), DomainException{QuantityException{}});
}

TEST(GoodsSpecAggregateTest, ConfirmBuildsOneLineWithTheChosenQuantity) {
    GoodsSpecAggregate aggregate;
    aggregate.loadData(goodsSpecGoods());
    aggregate.selectAttribute(goodsSpecAttribute(20, 201));  // SKU 1
    aggregate.setQuantity(QuantityElement::from(3));

    const auto confirmed = aggregate.confirm();
    ASSERT_TRUE(confirmed.isRight());
    ASSERT_EQ(confirmed.right().size(), 1u);
    const SkuItem& line = confirmed.right()[0];
    EXPECT_EQ(line.quantity, QuantityElement::from(3));
    // skuId and id are separate values of the same SKU record, 1 and 1001 here; mixing them up
    // would show in these two checks.
    EXPECT_EQ(line.skuId, 1);
    EXPECT_EQ(line.id, 1001);
    EXPECT_EQ(line.goodsId, 7);
    EXPECT_EQ(line.originPrice, "12.5");
    // The names are joined with a slash, colour first as SKU 1 lists them, unlike its key, which
    // puts the size group first.
    EXPECT_EQ(line.specificationAttribute, "red/S");
    EXPECT_EQ(line.unitName, "piece");
    // Only presence is checked, since no expected value is known in advance.
    EXPECT_FALSE(line.uuid.empty());

    // SKU 1 stays selected throughout, so the quantity alone causes the refusal; zero is refused
    // as well as a negative number.
    for (const char* quantity : {"0", "-1"}) {
        SCOPED_TRACE(quantity);
        aggregate.setQuantity(QuantityElement::from(quantity));
        EXPECT_EQ(aggregate.confirm().left(), DomainException{QuantityException{}});
    }
}

TEST(GoodsSpecAggregateTest, ConfirmPassesOnTheLineBuildersFailure) {
    // the box unit of SKU 5 is not among the goods' units
    GoodsSpecAggregate aggregate;
    aggregate.loadData(goodsSpecGoods(R"({"spuData":{"goodsId":3,"goodUnitId":1,
        "multiUnitData":[{"goodUnitId":2}]},
        "skuData":[{"id":5,"skuId":5,"goodUnitId":1,"retailPrice":"2","publishStatus":1}]})"));
    // The default SKU is chosen by price and status, without regard to its unit: this one has unit
    // 1 while the goods list only unit 2. With a SKU selected and the quantity at 1, confirm()
    // gets as far as building the line, and that step's failure is what it returns.
    ASSERT_TRUE(aggregate.selectedSku());
    EXPECT_EQ(aggregate.confirm().left(), DomainException{GoodsException{}});
}

TEST(GoodsItemEitherTest, FromSkuDataRefusesMissingIdsAndUnits) {
    struct Case {
        const char* name;
        const char* goods;
    };
    // Each entry lacks one thing. The one without a goods id does list unit 1, so its refusal
    // cannot be blamed on the unit.
    constexpr Case kCases[] = {
        {"no goods data", R"({"skuData":[]})"},
        {"no goods id", R"({"spuData":{"multiUnitData":[{"goodUnitId":1}]}})"},
        {"no unit of the SKU", R"({"spuData":{"goodsId":1,"multiUnitData":[{"goodUnitId":2}]}})"},
    };
    // This SKU is complete apart from its price, so the refusals in the loop come from the goods.
    const GoodsSkuData sku = GoodsSkuData::fromJson(Json::parse(R"({"id":9,"skuId":8,"goodUnitId":1})"));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(GoodsItemEither::fromSkuData(GoodsEntity::fromJson(Json::parse(c.goods)), sku).isLeft());
    }
    const GoodsEntity goods =
        GoodsEntity::fromJson(Json::parse(R"({"spuData":{"goodsId":1,"multiUnitData":[{"goodUnitId":1}]}})"));
    // Now the goods are complete and the SKU is at fault: in turn it lacks its id, its skuId and
    // its unit.
    for (const char* bad :
         {R"({"skuId":8,"goodUnitId":1})", R"({"id":9,"goodUnitId":1})", R"({"id":9,"skuId":8})"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(GoodsItemEither::fromSkuData(goods, GoodsSkuData::fromJson(Json::parse(bad))).isLeft());
    }
    // The complete goods and the complete SKU together succeed, which shows that the refusals
    // above came from the parts left out.
    const auto line = GoodsItemEither::fromSkuData(goods, sku);
    ASSERT_TRUE(line.isRight());
    // The SKU has no retailPrice, and that is no reason to refuse it: the price becomes "0". The
    // quantity of a new line starts at 1.
    EXPECT_EQ(line.right().originPrice, "0");
    EXPECT_EQ(line.right().quantity, QuantityElement::from(1));
}

}  // namespace
}  // namespace data_module
