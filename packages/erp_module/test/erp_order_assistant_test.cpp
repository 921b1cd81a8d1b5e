/*
 * Checks the order assistant's records on three levels: how each is read from JSON and written
 * back, how a goods record becomes an order line, and how the class registry resolves names to
 * types. The record tests parse JSON, pass it through fromJson, and then either write it out with
 * toJson or hand the entity to one of the orderAssistant functions. The rule tests start from one
 * sample goods record and replace top-level keys in it, so a case differs from the sample only in
 * the keys its patch holds. The registry tests convert nothing and read the collection directly.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/rariz_uzive_entity.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/json/erp_type_order.h"
#include "erp_module/src/order_assistant/api/order_assistant_api.h"
#include "erp_module/src/order_assistant/vo/order_assistant_reading.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace erp_module::test {
namespace {

// Returns the keys in iteration order, so a record that writes a field in another place fails the
// comparison even when its set of keys is right.
std::vector<std::string> orderAssistantKeys(const Json& map) {
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it.key());
    return keys;
}

class OrderAssistantRecordsTest : public ErpJsonTest {};

// An absent input key has to come out as a present key holding null. Leaving nulls out, adding a
// field or moving one breaks the expected list of its record.
TEST_F(OrderAssistantRecordsTest, EmptyObjectsWriteEveryKeyWithNullInOrder) {
    struct Case {
        const char* name;
        // Computed while the table is being built, so an exception from fromJson ends the test
        // before a trace has named the case.
        Json written;
        std::vector<std::string> keys;
    } cases[] = {
        {"price",
         RarizUzivePriceData::fromJson(Json::object()).toJson(),
         {"skuId", "skuCode", "goodUnitId", "goodUnitData", "cost", "buyPrice", "sellPrice", "levePriceData",
          "retailPrice", "barcode"}},
        {"multi unit",
         RarizUziveMultiUnitData::fromJson(Json::object()).toJson(),
         {"nums", "name", "goodUnitId", "disabled"}},
        {"unit", RarizUziveGoodUnitData::fromJson(Json::object()).toJson(), {"id", "name", "state", "data"}},
        {"sku",
         RarizUziveSkuData::fromJson(Json::object()).toJson(),
         {"skuId", "skuCode", "attributeList", "attributeValue"}},
        {"category",
         RarizUziveCategoryData::fromJson(Json::object()).toJson(),
         {"id", "pid", "name", "code", "sort", "data", "state", "pname", "pcode"}},
        {"brand",
         RarizUziveBrandData::fromJson(Json::object()).toJson(),
         {"id", "name", "code", "brandCategoryId", "state", "data", "gmtCreate", "gmtCreateStr",
          "gmtModified", "gmtModifiedStr"}},
        {"order",
         RarizUziveTotalEntity::fromJson(Json::object()).toJson(),
         {"customerName", "customerId", "priceGradeId", "peopleId", "salesmanName", "goodVOs"}},
        {"goods",
         RarizUziveEntity::fromJson(Json::object()).toJson(),
         {"goodSpecificsInfoId",
          "id",
          "name",
          "number",
          "brandId",
          "brandData",
          "categoryId",
          "categoryData",
          "buyPrice",
          "sellPrice",
          "code",
          "data",
          "attributeType",
          "mdl",
          "skuData",
          "baseUnitId",
          "goodUnitData",
          "unitType",
          "multiUnitData",
          "field",
          "warningDays",
          "inventoryWarning",
          "batch",
          "serial",
          "serialGoodStatus",
          "validityStatus",
          "expirationDate",
          "purchaseTaxRate",
          "saleTaxRate",
          "attributePrice",
          "levelPrice",
          "priceData",
          "specData",
          "nums",
          "warehouseId",
          "warehouseName",
          "mainImg",
          "originalMainImg",
          "purchaseTaxTypeData",
          "saleTaxTypeData"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing whole lists covers missing keys, extra keys and their order in one step.
        EXPECT_EQ(orderAssistantKeys(c.written), c.keys);
        EXPECT_TRUE(allNull(c.written));
    }
}

// Separates the fields that convert their input from those that hold the JSON value as it came,
// and shows what becomes of null, empty lists and unknown keys.
TEST_F(OrderAssistantRecordsTest, RawValuesAndAttributeListsComeBackVerbatim) {
    const Json price = parseJson(
        R"({"skuId": "9", "goodUnitData": {"id": 3, "x": [1]}, "sellPrice": null, "levePriceData": [], "extra": 1})");
    const Json priceOut = RarizUzivePriceData::fromJson(price).toJson();
    // The id arrives as the text "9" and leaves as the number 9, so ids do change their JSON type
    // on a round trip, unlike goodUnitData on the next line.
    EXPECT_EQ(priceOut["skuId"], 9);
    EXPECT_EQ(priceOut["goodUnitData"], price["goodUnitData"]);
    EXPECT_TRUE(priceOut["sellPrice"].is_null());
    // An empty list has to stay a list; null is what an absent one writes.
    EXPECT_EQ(priceOut["levePriceData"], Json::array());
    // The output is built from the record's own fields, so a key the record does not know is lost
    // and not passed through.
    EXPECT_FALSE(priceOut.contains("extra"));
    // A number, a text of digits and a boolean. A raw field may not turn "7" into 7, which is just
    // what skuId above does with its text.
    for (const char* raw : {"7", "\"7\"", "true"}) {
        SCOPED_TRACE(raw);
        const Json value = parseJson(raw);
        EXPECT_EQ(RarizUzivePriceData::fromJson(Json{{"goodUnitData", value}}).toJson()["goodUnitData"],
                  value);
        EXPECT_EQ(
            RarizUziveCategoryData::fromJson(Json{{"pname", value}, {"pcode", value}}).toJson()["pcode"],
            value);
        EXPECT_EQ(RarizUziveBrandData::fromJson(Json{{"gmtCreateStr", value}}).toJson()["gmtCreateStr"],
                  value);
        const Json goods =
            RarizUziveEntity::fromJson(Json{{"buyPrice", value}, {"specData", value}}).toJson();
        EXPECT_EQ(goods["buyPrice"], value);
        EXPECT_EQ(goods["specData"], value);
    }
    // The elements differ in kind, a number, a text and an object, so the list cannot be read as a
    // list of one element type without losing something.
    const Json sku =
        parseJson(R"({"attributeList": [5, "Red", {"id": 1, "name": "Red"}], "attributeValue": "Red"})");
    EXPECT_EQ(RarizUziveSkuData::fromJson(sku).toJson()["attributeList"], sku["attributeList"]);

    const Json withPrices = parseJson(R"({"levePriceData": [{"name": "Trade", "id": 4, "price": 185.5}]})");
    EXPECT_EQ(RarizUzivePriceData::fromJson(withPrices).toJson()["levePriceData"],
              withPrices["levePriceData"]);
}

// Quantities keep at most four decimals and drop trailing zeros: 2.50 becomes 2.5, and 1.23456 is
// rounded up at the fifth decimal to 1.2346.
TEST_F(OrderAssistantRecordsTest, QuantitiesFromNumbersAndTextsEncodeAsText) {
    struct Case {
        // JSON source, not the value itself: 3 stands for a number and the quoted form for a text,
        // and both must end up as the same quantity.
        const char* nums;
        const char* encoded;
    } cases[] = {{"3", "\"3\""}, {"\"3\"", "\"3\""}, {"\"2.50\"", "\"2.5\""}, {"1.23456", "\"1.2346\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nums);
        const auto goods = RarizUziveEntity::fromJson(Json{{"nums", parseJson(c.nums)}});
        ASSERT_TRUE(goods.nums.has_value());
        // The encoded form includes the quotes, which shows that a quantity read from a number is
        // still written as a JSON text.
        EXPECT_EQ(erpJsonEncode(goods.toJson()["nums"]), c.encoded);
    }
    const auto letters = RarizUziveEntity::fromJson(parseJson(R"({"nums": "abc"})"));
    ASSERT_TRUE(letters.nums.has_value());  // a quantity marked absent, not an absent field
    EXPECT_TRUE(letters.nums->isNull);
}

TEST_F(OrderAssistantRecordsTest, TaxSelectionReadFromAnObjectOnlyAndNeverWritten) {
    const auto single = RarizUziveEntity::fromJson(parseJson(
        R"({"saleTaxSelectionData": {"contractVersion": 1, "selectionType": "SINGLE_RATE", "selectionId": 12,
            "selectionName": "VAT", "aggregateRate": "16"}})"));
    ASSERT_TRUE(single.saleTaxSelectionData.has_value());
    EXPECT_EQ(single.saleTaxSelectionData->selectionId(), 12);
    // The key is missing altogether and not null, which is why the key list of the goods case in
    // the first test does not hold it.
    EXPECT_FALSE(single.toJson().contains("saleTaxSelectionData"));

    // A value that is not an object counts as no selection and leaves the rest of the record
    // readable, so the id 5 beside it still arrives.
    for (const char* other : {"\"SINGLE_RATE\"", "3", "[1]", "null"}) {
        SCOPED_TRACE(other);
        const auto goods =
            RarizUziveEntity::fromJson(Json{{"saleTaxSelectionData", parseJson(other)}, {"id", 5}});
        EXPECT_FALSE(goods.saleTaxSelectionData.has_value());
        EXPECT_EQ(goods.id, 5);
    }

    // Here the value is an object, so its content is read, and a selection type without the data
    // to go with it throws instead of being ignored.
    const Json unknown = parseJson(R"({"saleTaxSelectionData": {"selectionType": "PER_ITEM"}})");
    EXPECT_THROW(RarizUziveEntity::fromJson(unknown), JsonConvertError);
    // in an order the failing goods record fails the list, so the order converts to nothing
    DebugLines lines;
    // convert turns the exception seen above into an empty result. The debug line names the order,
    // the type that was asked for, and not the goods record in which the failure began.
    EXPECT_FALSE(jsonConvert().convert<RarizUziveTotalEntity>(Json{{"goodVOs", Json::array({unknown})}}));
    EXPECT_TRUE(lines.anyStartsWith("asT<RarizUziveTotalEntity>"));
}

// Converts a whole list through its list type, the form in which the answer with the orders
// arrives.
TEST_F(OrderAssistantRecordsTest, OrdersConvertAsAListThroughTheRegistry) {
    const auto orders = fromJsonAsT<List<RarizUziveTotalEntity>>(parseJson(
        R"([{"customerName": "Duka", "customerId": 30418, "goodVOs": [{"goodSpecificsInfoId": 9001, "nums": 2}, {}]},
            {"goodVOs": []}])"));
    // A Right may still hold no value, so both are checked before the list is dereferenced.
    ASSERT_TRUE(orders.isRight() && orders.right());
    ASSERT_EQ(orders.right()->size(), 2u);
    const auto& first = (*orders.right())[0];
    EXPECT_EQ(first.customerId, 30418);
    ASSERT_TRUE(first.goodVOs.has_value());
    // The empty object counts as a goods record with its fields absent; it is not skipped, so the
    // size is 2.
    EXPECT_EQ(first.goodVOs->size(), 2u);
    // An empty list and an absent one stay distinct: [] is written as [], while the default-built
    // order on the next line writes null.
    EXPECT_EQ((*orders.right())[1].toJson()["goodVOs"], Json::array());
    EXPECT_TRUE(RarizUziveTotalEntity{}.toJson()["goodVOs"].is_null());
}

// The goods of the reading-rule tests: SKU 9001 in unit 30 with two price rows and two SKUs.
Json orderAssistantGoodsJson() {
    // The order of the rows matters to the tests. Unit 31 comes before unit 30, so matching by SKU
    // alone would find 2400 instead of 200. SKU 9000 comes before 9001, so taking the first entry
    // would give 1kg. Two levels share id 4, and the first, 185.5, has to win over 1.
    return parseJson(R"({
        "goodSpecificsInfoId": 9001, "id": 501, "name": "Maize Flour", "baseUnitId": 30,
        "goodUnitData": {"id": 30, "name": "Packet"}, "nums": "2.5", "mainImg": "m.png", "saleTaxRate": "16.00",
        "saleTaxTypeData": {"id": "7", "taxName": "VAT", "taxRate": "16"}, "batch": true, "serial": false,
        "expirationDate": 180, "warehouseId": 101, "warehouseName": "Main",
        "skuData": [{"skuId": 9000, "attributeValue": "1kg"}, {"skuId": 9001, "attributeValue": "2kg"}],
        "priceData": [
            {"skuId": 9001, "goodUnitId": 31, "sellPrice": "2400"},
            {"skuId": 9001, "goodUnitId": 30, "sellPrice": "200.00",
             "levePriceData": [{"name": "Trade", "id": 4, "price": 185.5}, {"name": "Other", "id": 4, "price": 1}]}]})");
}

// The price row must match both goodSpecificsInfoId and baseUnitId. Without a grade the row's
// sellPrice is taken, and with one the level whose id equals the grade. There is no falling back
// from grade to sell price: grade 9 gives "0" although the row sells at 200.
TEST_F(OrderAssistantRecordsTest, OrderLineValuesByPriceRowAndGrade) {
    const Json base = orderAssistantGoodsJson();
    struct Case {
        const char* name;
        Json patch;  // merged into the goods
        // The id looked for among the row's levels; nullopt asks for the plain sell price.
        std::optional<int64_t> grade;
        std::string price;
        std::string specification;
        // The number of levels handed on with the line. It follows the matched row and not the
        // grade, so grade 9 still gives 2.
        size_t levels;
    } cases[] = {
        {"sell price without a grade", Json::object(), std::nullopt, "200", "2kg", 2},
        {"level price of the grade", Json::object(), 4, "185.5", "2kg", 2},
        {"grade without its level entry", Json::object(), 9, "0", "2kg", 2},
        {"no row of that unit", Json{{"baseUnitId", 32}}, std::nullopt, "0", "2kg", 0},
        {"no row of that SKU", Json{{"goodSpecificsInfoId", 9002}}, std::nullopt, "0", "", 0},
        {"a row without levels", Json{{"baseUnitId", 31}}, 4, "0", "2kg", 0},
        {"a row without price", Json{{"priceData", parseJson(R"([{"skuId": 9001, "goodUnitId": 30}])")}},
         std::nullopt, "0", "2kg", 0},
        {"no price rows", Json{{"priceData", nullptr}}, 4, "0", "2kg", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json goodsJson = base;
        // update replaces whole top-level values and does not merge inside them, so a priceData
        // patch removes both sample rows.
        goodsJson.update(c.patch);
        const auto line = orderAssistantLine(RarizUziveEntity::fromJson(goodsJson), c.grade);
        EXPECT_EQ(line.price, c.price);
        EXPECT_EQ(line.specification, c.specification);
        EXPECT_EQ(line.levePriceData.size(), c.levels);
    }

    // The unpatched sample, for the fields the table does not vary. skuId comes from
    // goodSpecificsInfoId and goodsId from id, two numbers that are easily swapped.
    const auto line = orderAssistantLine(RarizUziveEntity::fromJson(base), std::nullopt);
    EXPECT_EQ(line.skuId, 9001);
    EXPECT_EQ(line.goodsId, 501);
    EXPECT_EQ(line.name, "Maize Flour");
    EXPECT_EQ(line.unitId, 30);
    EXPECT_EQ(line.unitName, "Packet");
    EXPECT_EQ(line.quantity, QuantityElement::from("2.5"));
    EXPECT_EQ(line.image, "m.png");
    // Rates are normalised like prices: 16.00 reads as "16", as 200.00 reads as "200".
    EXPECT_EQ(line.taxRate, "16");
    ASSERT_TRUE(line.taxType.has_value());
    EXPECT_EQ(line.taxType->taxName, "VAT");
    EXPECT_TRUE(line.batch);
    EXPECT_FALSE(line.serial);
    // The sample has no validityStatus, so an absent flag reads as false.
    EXPECT_FALSE(line.validityStatus);
    EXPECT_EQ(line.expirationDate, 180);

    // An almost empty record still gives a complete line: ids 0, names empty, quantity, price and
    // rate 0. orderAssistantLine does not reject the rate "abc"; refusing it is the task of
    // orderAssistantLineFault, tested next.
    const auto bare =
        orderAssistantLine(RarizUziveEntity::fromJson(parseJson(R"({"saleTaxRate": "abc"})")), 4);
    EXPECT_EQ(bare.skuId, 0);
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(bare.unitName, "");
    EXPECT_EQ(bare.quantity, QuantityElement::from(0));
    EXPECT_EQ(bare.taxRate, "0");
    EXPECT_EQ(bare.price, "0");
    EXPECT_FALSE(bare.taxType.has_value());
}

// Shows the limits a line has to keep. Prices, levels included, run from 0 to below 10^15 and tax
// rates from 0 to 100. A quantity must be above 0, with 999999999 accepted and 1000000000 refused.
// An empty rate and a missing quantity are no faults.
TEST_F(OrderAssistantRecordsTest, ALineWhoseFiguresBreakThePriceRulesIsNotTakenWithItsReason) {
    using Fault = OrderAssistantLineFault;
    // 1 << 20 is 1048576 digits, far more than a number type holds, so the text has to end in a
    // price fault and not in an overflow.
    const std::string megabyteOfDigits(1 << 20, '7');
    // Builds a patch with one price row for SKU 9001 in unit 30, the pair the sample asks for, so
    // the given price is the one that is judged.
    const auto sellPrice = [](const Json& price) {
        return Json{
            {"priceData", Json::array({Json{{"skuId", 9001}, {"goodUnitId", 30}, {"sellPrice", price}}})}};
    };
    struct Case {
        const char* name;
        Json patch;  // merged into the goods
        std::optional<Fault> fault;
    } cases[] = {
        {"the sample", Json::object(), std::nullopt},
        {"price -5", sellPrice("-5"), Fault::price},
        {"price 1e400", sellPrice("1e400"), Fault::price},
        {"price of 1 MB of digits", sellPrice(megabyteOfDigits), Fault::price},
        {"price NaN", sellPrice("NaN"), Fault::price},
        {"price 10^15", sellPrice("1000000000000000"), Fault::price},
        {"price just below 10^15", sellPrice("999999999999999.99"), std::nullopt},
        {"price 0", sellPrice("0"), std::nullopt},
        {"a level at -5", Json{{"priceData", parseJson(R"([{"skuId": 9001, "goodUnitId": 30, "sellPrice": "2",
                                           "levePriceData": [{"id": 4, "price": -5}]}])")}},
         Fault::price},
        {"tax rate -16", Json{{"saleTaxRate", "-16"}}, Fault::taxRate},
        {"tax rate 101", Json{{"saleTaxRate", "101"}}, Fault::taxRate},
        {"tax rate abc", Json{{"saleTaxRate", "abc"}}, Fault::taxRate},
        {"tax rate 100", Json{{"saleTaxRate", "100"}}, std::nullopt},
        {"tax rate empty", Json{{"saleTaxRate", ""}}, std::nullopt},
        {"quantity -5", Json{{"nums", -5}}, Fault::quantity},
        {"quantity 0", Json{{"nums", "0"}}, Fault::quantity},
        {"quantity 1e20", Json{{"nums", 1e20}}, Fault::quantity},
        {"quantity 1e15", Json{{"nums", "1e15"}}, Fault::quantity},
        {"quantity abc", Json{{"nums", "abc"}}, Fault::quantity},
        {"quantity 999999999", Json{{"nums", 999999999}}, std::nullopt},
        {"quantity 1000000000", Json{{"nums", 1000000000}}, Fault::quantity},
        {"no quantity", Json{{"nums", nullptr}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json goodsJson = orderAssistantGoodsJson();
        goodsJson.update(c.patch);
        const auto goods = RarizUziveEntity::fromJson(goodsJson);
        EXPECT_EQ(orderAssistantLineFault(goods), c.fault);

        RarizUziveTotalEntity order;
        // The second record is the unchanged sample, so a fault may cost only its own line and the
        // order must keep the other.
        order.goodVOs = List<RarizUziveEntity>{goods, RarizUziveEntity::fromJson(orderAssistantGoodsJson())};
        const auto counts = orderAssistantGoodsCounts(order);
        const auto kept = orderAssistantKeepIdentified(order);
        if (c.fault) {
            EXPECT_EQ(counts.identified, 1);
            // A refused line is reported by its goods name together with the reason, so the user
            // can be told which one was left out.
            EXPECT_EQ(counts.refused, (std::vector<OrderAssistantRefusedLine>{{"Maize Flour", *c.fault}}));
            EXPECT_EQ(kept.goodVOs->size(), 1u);
        } else {
            EXPECT_EQ(counts.identified, 2);
            EXPECT_TRUE(counts.refused.empty());
            EXPECT_EQ(kept.goodVOs->size(), 2u);
        }
        // other counts goods without an identity. Both records name a SKU, so a refused line must
        // not be counted there.
        EXPECT_EQ(counts.other, 0);
    }
}

// Shows that the answer is cut to kOrderAssistantOrdersRead before it is converted, so what
// follows the cut costs nothing and cannot fail it.
TEST_F(OrderAssistantRecordsTest, OfAnAnswerOfManyOrdersOnlyTheFirstFewAreRead) {
    Json answer = Json::array();
    for (std::size_t i = 0; i < kOrderAssistantOrdersRead; ++i)
        answer.push_back(Json{{"customerId", 30418 + i}, {"goodVOs", Json::array()}});
    // the rest would not even convert: reading them would refuse the whole answer
    for (int i = 0; i < 100000; ++i) answer.push_back(Json{{"goodVOs", "not a list"}});
    // Makes sure that one of the trailing elements fails by itself; otherwise the success below
    // would not prove that they were left unread.
    ASSERT_FALSE(orderAssistantOrders(Json::array({answer.back()})).has_value());
    const auto orders = orderAssistantOrders(answer);
    ASSERT_TRUE(orders.has_value());
    ASSERT_EQ(orders->size(), kOrderAssistantOrdersRead);
    EXPECT_EQ(orders->front().customerId, 30418);
    // A null answer gives no list at all, which differs from an empty list.
    EXPECT_FALSE(orderAssistantOrders(Json(nullptr)).has_value());
}

// Follows one order through the helpers, first with its unidentified goods and then without them,
// and ends with an order that has no goods list.
TEST_F(OrderAssistantRecordsTest, FirstOrderCountsIdentifiedGoodsAndWarehouse) {
    const auto orders = fromJsonAsT<List<RarizUziveTotalEntity>>(parseJson(R"([
        {"customerId": 30418, "priceGradeId": 4, "goodVOs": [
            {"name": "unknown", "warehouseId": 102, "warehouseName": "Side"},
            {"goodSpecificsInfoId": 9001, "name": "a", "warehouseId": 101},
            {"goodSpecificsInfoId": 9004, "name": "b"}]},
        {"customerId": 1, "goodVOs": []}])"));
    ASSERT_TRUE(orders.isRight() && orders.right());
    const auto first = orderAssistantFirstOrder(*orders.right());
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(orderAssistantCustomerIdentified(*first));
    // Three goods in all, two with a goodSpecificsInfoId and one without.
    EXPECT_EQ(orderAssistantGoodsCounts(*first), (OrderAssistantGoodsCounts{3, 2, 1}));
    // The first goods record that names a warehouse decides, identified or not. That is 102 here;
    // once the unknown record is gone it is 101, whose missing name reads as an empty text.
    EXPECT_EQ(orderAssistantWarehouse(*first), (OrderAssistantWarehouse{102, "Side"}));

    const auto kept = orderAssistantKeepIdentified(*first);
    ASSERT_EQ(kept.goodVOs->size(), 2u);
    EXPECT_EQ((*kept.goodVOs)[0].name, "a");
    EXPECT_EQ((*kept.goodVOs)[1].name, "b");
    EXPECT_EQ(orderAssistantWarehouse(kept), (OrderAssistantWarehouse{101, ""}));

    EXPECT_FALSE(orderAssistantFirstOrder({}).has_value());
    // An order without goodVOs counts as zero goods, and keeping the identified ones leaves the
    // list absent instead of creating an empty one.
    const RarizUziveTotalEntity none;
    EXPECT_FALSE(orderAssistantCustomerIdentified(none));
    EXPECT_EQ(orderAssistantGoodsCounts(none), (OrderAssistantGoodsCounts{0, 0, 0}));
    EXPECT_FALSE(orderAssistantWarehouse(none).has_value());
    EXPECT_FALSE(orderAssistantKeepIdentified(none).goodVOs.has_value());
}

TEST(OrderAssistantRegistryTest, TheOrderAssistantClassesTakeTheirPlaces) {
    JsonConvertClassCollection collection;
    for (const char* name :
         {"RarizUziveTotalEntity", "RarizUziveEntity", "RarizUziveBrandData", "RarizUziveCategoryData",
          "RarizUziveSkuData", "RarizUziveGoodUnitData", "RarizUziveMultiUnitData", "RarizUzivePriceData"}) {
        SCOPED_TRACE(name);
        const auto* entry = collection[name];
        // An entry may be known by name while its type is still null, so both pointers are checked
        // before the type's name is read.
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->type, nullptr);
        // type_info::name may be mangled, so the class name is searched for inside it and not
        // compared whole.
        EXPECT_NE(std::string(entry->type->name()).find(name), std::string::npos);
    }
    EXPECT_EQ(*collection["RarizUziveEntity"]->type, typeid(RarizUziveEntity));
    // Places 17 to 24 are eight entries, as many as the names above, so fixing both ends shows a
    // shift of the block.
    EXPECT_EQ(collection.entries()[17].name, "RarizUziveTotalEntity");
    EXPECT_EQ(collection.entries()[24].name, "RarizUzivePriceData");
}

// Every name of the registry resolves to a class of its own in this module, once every record is
// built; until then the test names what is missing and is skipped.
TEST(OrderAssistantRegistryTest, EveryNameResolvesToItsOwnModuleClass) {
    JsonConvertClassCollection collection;
    // Fatal on purpose of the loop below, which uses the same index for the collection and for
    // kErpTypeOrder.
    ASSERT_EQ(collection.size(), 162u);
    std::set<std::string_view> names;
    std::set<const std::type_info*> types;
    std::string missing;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        const auto& entry = collection.entries()[i];
        EXPECT_EQ(entry.name, kErpTypeOrder[i]);
        names.insert(entry.name);
        // An unresolved name is gathered and the loop goes on, so the skip message lists them
        // together.
        if (entry.type == nullptr) {
            missing += " " + std::string(entry.name);
            continue;
        }
        // The insert fails when the type has been seen before, which means that two names share
        // one class.
        EXPECT_TRUE(types.insert(entry.type).second) << entry.name;
        const std::string mangled = entry.type->name();
        // In Itanium mangling a namespace is written after its length, and erp_module has 10
        // characters. With the length in front, a longer namespace that merely ends the same way
        // does not match.
        EXPECT_NE(mangled.find("10erp_module"), std::string::npos) << entry.name;
        EXPECT_NE(mangled.find(std::string(entry.name)), std::string::npos) << entry.name;
    }
    // The set drops repeats, so a size of 162 means that no name occurs twice.
    EXPECT_EQ(names.size(), 162u);
    EXPECT_FALSE(collection.contains("QuantityElement"));
    for (const auto& name : names) EXPECT_EQ(name.find("List<"), std::string_view::npos);
    // Skipping comes last, so the names that do resolve have been checked by then.
    if (!missing.empty()) GTEST_SKIP() << "records not yet built:" << missing;
}

}  // namespace
}  // namespace erp_module::test
