/*
 * Checks how the goods answer turns from loose JSON into a typed entity and what that entity then
 * computes. The tests climb in layers: single values read with fallback keys, whole records built
 * from empty or misshapen input, prices, units and stock derived from a sample goods, and finally
 * answers fetched from the test server. The operation tests depend on a JSON converter and a
 * number format installed for the whole process, which their fixture sets up before each test. The
 * tables also pin which input passes on to the next key and which input decides.
 */
#include "config_module/src/config.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/entity/goods_info_v3_readers.h"
#include "erp_module/src/http/erp_goods_info_v3_api.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/test/erp_api_fixture.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using pavu_test::await;

// Text that is not valid JSON throws here and fails the test, so a typing error in a table cannot
// pass as an input that yields defaults.
Json goodsV3Parse(const char* text) {
    return Json::parse(text);
}

// A value that gives no number passes on to the next key, and 0 is the result when the keys run
// out. Numbers lose their fraction towards zero, so 12.9 gives 12 and -3.7 gives -3, whereas a
// text must be a whole number apart from a sign and surrounding spaces.
TEST(GoodsInfoV3ReadersTest, IntegersFromNumbersAndTextsWithFallback) {
    struct Case {
        const char* object;
        int64_t expected;
    } cases[] = {
        {R"({"a": 12})", 12},
        {R"({"a": "12"})", 12},
        {R"({"a": " -12 "})", -12},
        {R"({"a": "+7"})", 7},
        {R"({"a": 12.9})", 12},
        {R"({"a": -3.7})", -3},
        {R"({"a": "12.9"})", 0},  // a text with a fraction gives no number
        {R"({"a": "abc"})", 0},
        {R"({"a": true})", 0},
        {R"({"a": null})", 0},
        {R"({})", 0},
        {R"({"a": "abc", "b": "7"})", 7},
        {R"({"a": "12.9", "b": 5})", 5},
        {R"({"a": 0, "b": 5})", 0},  // a number decides, even 0
        {R"([1, 2])", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        // The keys are tried in the order given. With "abc" under a and "7" under b the first
        // yields nothing and the second gives 7; with 0 under a the search stops there and b is
        // ignored.
        EXPECT_EQ(goods_v3::jsonInt(goodsV3Parse(c.object), {"a", "b"}), c.expected);
    }
}

// Any number other than zero is true, including -1 and 0.5. Texts are trimmed and compared without
// regard to case, and one that is not recognised, such as "yes", counts as no answer: it passes on
// to the next key and ends as false if there is none.
TEST(GoodsInfoV3ReadersTest, FlagsFromBooleansNumbersAndTexts) {
    struct Case {
        const char* object;
        bool expected;
    } cases[] = {
        {R"({"a": true})", true},
        {R"({"a": 1})", true},
        {R"({"a": 2})", true},
        {R"({"a": -1})", true},
        {R"({"a": 0.5})", true},
        {R"({"a": "TRUE"})", true},
        {R"({"a": "True"})", true},
        {R"({"a": " 1 "})", true},
        {R"({"a": false})", false},
        {R"({"a": 0})", false},
        {R"({"a": "0"})", false},
        {R"({"a": "false"})", false},
        {R"({"a": "yes"})", false},
        {R"({"a": null})", false},
        {R"({})", false},
        {R"({"a": "yes", "b": "true"})", true},
        {R"({"a": "false", "b": "true"})", false},  // a recognised text decides
        {R"({"a": null, "b": 1})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        EXPECT_EQ(goods_v3::jsonBool(goodsV3Parse(c.object), {"a", "b"}), c.expected);
    }
}

// Blank texts and the word "null" are treated like a missing value and let the next key answer.
// Numbers and booleans are accepted and turned into text.
TEST(GoodsInfoV3ReadersTest, TextsTrimmedWithNullAndEmptyPassingOn) {
    struct Case {
        const char* object;
        std::string expected;
    } cases[] = {
        {R"({"a": "  Flour "})", "Flour"},
        {R"({"a": 12})", "12"},
        {R"({"a": 12.5})", "12.5"},
        {R"({"a": true})", "true"},
        {R"({"a": "null", "b": "x"})", "x"},
        {R"({"a": "", "b": "x"})", "x"},
        {R"({"a": "   ", "b": "x"})", "x"},
        {R"({"a": null, "b": " y "})", "y"},
        {R"({"a": "null"})", ""},
        {R"({})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        EXPECT_EQ(goods_v3::jsonText(goodsV3Parse(c.object), {"a", "b"}), c.expected);
    }
}

// The counterpart of the trimmed reader: here an empty text is an answer and stops the search,
// spaces stay, and "null" is an ordinary word. Only a real null or a missing key passes on. A
// number keeps its written fraction, so 10.0 does not become 10.
TEST(GoodsInfoV3ReadersTest, RawTextsKeepTheirFormAndTakeEmptyTexts) {
    struct Case {
        const char* object;
        std::string expected;
    } cases[] = {
        {R"({"a": 10.0})", "10.0"},
        {R"({"a": 10})", "10"},
        {R"({"a": " 7 "})", " 7 "},
        {R"({"a": null, "b": "x"})", "x"},
        {R"({"a": "", "b": "x"})", ""},
        {R"({"a": "null", "b": "x"})", "null"},
        {R"({})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        EXPECT_EQ(goods_v3::jsonRawText(goodsV3Parse(c.object), {"a", "b"}), c.expected);
    }
}

// The value remembers whether it was whole or had a fraction, and the text form hides the
// difference: 12.0 stays a floating-point number but is written "12". Unreadable input gives the
// whole number 0.
TEST(GoodsInfoV3ReadersTest, NumbersKeepTheirKindAndNumToTextDropsWholeFractions) {
    struct Case {
        const char* object;
        GoodsInfoV3Number expected;
        std::string text;
    } cases[] = {
        {R"({"a": 12})", int64_t{12}, "12"}, {R"({"a": 2.5})", 2.5, "2.5"},
        {R"({"a": 12.0})", 12.0, "12"},      {R"({"a": " 6 "})", int64_t{6}, "6"},
        {R"({"a": "0.25"})", 0.25, "0.25"},  {R"({"a": "abc"})", int64_t{0}, "0"},
        {R"({"a": null})", int64_t{0}, "0"}, {R"({})", int64_t{0}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        // This reader takes a single key, so there is no fallback to another one.
        const auto number = goods_v3::jsonNum(goodsV3Parse(c.object), "a");
        EXPECT_EQ(number, c.expected);
        EXPECT_EQ(numToText(number), c.text);
    }
}

// Input of the wrong kind must give something empty instead of throwing, because the entity is
// built from answers whose fields may have any shape.
TEST(GoodsInfoV3ReadersTest, ObjectsAndListsOfTheWrongKindAreEmpty) {
    EXPECT_EQ(goods_v3::jsonObject(goodsV3Parse(R"({"k": 1})")), goodsV3Parse(R"({"k": 1})"));
    for (const char* other : {"[1]", "\"x\"", "3", "null"}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(goods_v3::jsonObject(goodsV3Parse(other)).empty());
    }
    for (const char* other : {"{\"a\": 1}", "\"x\"", "3", "null"}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(goods_v3::jsonList<GoodsInfoV3SkuData>(goodsV3Parse(other), &GoodsInfoV3SkuData::fromJson)
                        .empty());
    }
    // The list keeps its length: the 5 is not dropped but becomes a record with default values, so
    // positions still match those of the answer.
    const auto skus = goods_v3::jsonList<GoodsInfoV3SkuData>(goodsV3Parse(R"([5, {"skuId": "9"}])"),
                                                             &GoodsInfoV3SkuData::fromJson);
    ASSERT_EQ(skus.size(), 2u);  // an element that is no object is a record of defaults
    EXPECT_EQ(skus[0].skuId, 0);
    EXPECT_EQ(skus[1].skuId, 9);
}

// Empty and null entries leave the image list before the main images are chosen. Both main images
// fall back to the first remaining entry, independently of each other: with "m.png" as the main
// image and no original, the original becomes "a.png" from the list and not "m.png". A text in
// place of the list gives no images.
TEST(GoodsInfoV3ParseTest, FormImagesAndMainImages) {
    struct Case {
        const char* form;
        std::vector<std::string> img;
        std::string mainImg;
        std::string originalMainImg;
    } cases[] = {
        {R"({"img": ["", "a.png", "b.png"]})", {"a.png", "b.png"}, "a.png", "a.png"},
        {R"({"img": [null, "a.png"], "mainImg": "m.png"})", {"a.png"}, "m.png", "a.png"},
        {R"({"img": ["a.png"], "mainImg": " ", "originalMainImg": "o.png"})", {"a.png"}, "a.png", "o.png"},
        {R"({"img": "a.png", "mainImg": "null"})", {}, "", ""},
        {R"({"img": [7]})", {"7"}, "7", "7"},
        {R"({})", {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const auto form = GoodsInfoV3FormData::fromJson(goodsV3Parse(c.form));
        EXPECT_EQ(form.img, c.img);
        EXPECT_EQ(form.mainImg, c.mainImg);
        EXPECT_EQ(form.originalMainImg, c.originalMainImg);
    }
}

// Parsing must not fail on answers that lack everything or carry the wrong kinds. Optional records
// stay unset rather than being filled with defaults, so callers can tell a missing tax type from
// an empty one.
TEST(GoodsInfoV3ParseTest, EmptyAndMisshapenAnswersGiveDefaults) {
    const auto empty = GoodsInfoV3Entity::fromJson(Json::object());
    EXPECT_EQ(empty.form.name, "");
    EXPECT_EQ(empty.form.goodUnitId, 0);
    EXPECT_FALSE(empty.form.batch);
    EXPECT_FALSE(empty.form.saleTaxTypeData.has_value());
    EXPECT_FALSE(empty.form.saleTaxSelectionData.has_value());
    EXPECT_TRUE(empty.form.img.empty());
    EXPECT_TRUE(empty.form.multiUnitData.empty());
    EXPECT_TRUE(empty.form.rawJson.json().empty());
    EXPECT_TRUE(empty.skuData.empty() && empty.priceData.empty() && empty.barcodeData.empty());
    EXPECT_TRUE(empty.stockData.empty());
    EXPECT_TRUE(empty.stockAlertConfig.json().empty());
    EXPECT_TRUE(empty.customFields.json().empty());
    EXPECT_TRUE(empty.rawJson.json().empty());

    // Containers of the wrong kind become empty, but wrong elements inside a proper list count as
    // default records: two odd price entries still give two rows, and so do the stock entries.
    const auto odd = GoodsInfoV3Entity::fromJson(goodsV3Parse(
        R"({"form": [], "skuData": {"skuId": 1}, "priceData": [7, "x"], "stockData": [{"stock": "abc"}, 3],
            "stockAlertConfig": [1], "customFields": "x"})"));
    EXPECT_TRUE(odd.skuData.empty());
    ASSERT_EQ(odd.priceData.size(), 2u);
    EXPECT_EQ(odd.priceData[0].skuId, 0);
    EXPECT_EQ(odd.priceData[0].sellPrice, "");
    ASSERT_EQ(odd.stockData.size(), 2u);
    EXPECT_TRUE(odd.customFields.json().empty());
    EXPECT_TRUE(odd.stockAlertConfig.json().empty());

    // a selection of an unknown type and a tax type of the wrong kind leave the fields unset
    const auto form = GoodsInfoV3FormData::fromJson(goodsV3Parse(
        R"({"saleTaxSelectionData": {"selectionType": "PER_ITEM"}, "saleTaxTypeData": "VAT",
            "purchaseTaxTypeData": {"id": 3, "taxName": "Zero"}})"));
    EXPECT_FALSE(form.saleTaxSelectionData.has_value());
    EXPECT_FALSE(form.saleTaxTypeData.has_value());
    ASSERT_TRUE(form.purchaseTaxTypeData.has_value());
    // The id arrives as the number 3 and is kept as text.
    EXPECT_EQ(form.purchaseTaxTypeData->id, "3");
}

// The place of the setting is decided by content, not by presence: an empty top-level object gives
// way to the one in the form, and a non-empty one wins over it. A top-level value that is no
// object counts as empty.
TEST(GoodsInfoV3ParseTest, StockAlertConfigPrefersANonEmptyTopLevelObject) {
    struct Case {
        const char* answer;
        const char* expected;
    } cases[] = {
        {R"({"stockAlertConfig": {}, "form": {"stockAlertConfig": {"f": 1}}})", R"({"f": 1})"},
        {R"({"stockAlertConfig": {"t": 1}, "form": {"stockAlertConfig": {"f": 1}}})", R"({"t": 1})"},
        {R"({"form": {"stockAlertConfig": {"f": 1}}})", R"({"f": 1})"},
        {R"({"stockAlertConfig": "x"})", R"({})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(GoodsInfoV3Entity::fromJson(goodsV3Parse(c.answer)).stockAlertConfig.json(),
                  goodsV3Parse(c.expected));
    }
}

// The goods of the operation tests: prices in two units, stock in two warehouses.
GoodsInfoV3Entity goodsV3Sample() {
    // The gaps are deliberate. SKU 1 is priced in units 30 and 31 and SKU 2 in unit 30 only. One
    // purchase price is letters, two retail prices are blank, and grade 4 occurs twice in the
    // first row so that the order matters. Warehouse 101 appears twice, SKU 2 has no attribute
    // value, and SKU 4 repeats "Red" under another group name.
    return GoodsInfoV3Entity::fromJson(goodsV3Parse(R"({
        "form": {"goodUnitId": 30, "goodUnitName": "Packet"},
        "skuData": [{"skuId": 1, "attributeValue": "Red", "attributeList": [
                        {"attributeGroupName": "Colour"}, {"attributeGroupName": ""}, {"attributeGroupName": "Size"}]},
                    {"skuId": 2, "attributeValue": ""}, {"skuId": 3, "attributeValue": "Blue"},
                    {"skuId": 4, "attributeValue": "Red", "attributeList": [{"attributeGroupName": "Other"}]}],
        "priceData": [
            {"skuId": 1, "goodUnitId": 30, "goodUnitName": "Packet", "sellPrice": "10", "buyPrice": "7", "retailPrice": "",
             "levePriceData": [{"id": 4, "price": 9.5}, {"id": 4, "price": 1}]},
            {"skuId": 2, "goodUnitId": 30, "sellPrice": "8.5", "buyPrice": "7.00", "retailPrice": " ",
             "levePriceData": [{"id": 5, "price": 3}]},
            {"skuId": 1, "goodUnitId": 31, "goodUnitName": "Bale", "sellPrice": "1200", "buyPrice": "abc", "retailPrice": "1250",
             "levePriceData": [{"id": 4, "price": 1100}]}],
        "barcodeData": [{"skuId": 1, "goodUnitId": 30, "barcode": "A"}, {"skuId": 1, "goodUnitId": 31, "barcode": "B"},
                        {"skuId": 2, "goodUnitId": 31, "barcode": "C"}],
        "stockData": [{"warehouseId": 101, "stock": "1.5"}, {"warehouseId": 102, "stock": 2},
                      {"warehouseId": 101, "stock": "0.25"}]})"));
}

// Sets up the process-wide state the operations read and resets the symbol afterwards, so the
// tests here do not depend on what ran before them.
class GoodsInfoV3OperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        initErpJsonConvert();  // the stock quantities read through the installed converter
        // A point groups the thousands and a comma marks the decimals, the reverse of the JSON
        // input. An expected text such as "1.234,5" therefore proves that the price went through
        // the configured format.
        config_module::Config::setSymbol(
            config_module::SymbolConfig::from({.decimalDigits = 2, .format = "#.###,##"}));
    }
    // The symbol is shared by the whole process; left in place it would change the price texts of
    // tests that run later.
    void TearDown() override { config_module::Config::setSymbol({}); }
};

// The result is the smallest and the largest readable price joined by a hyphen, or a single price
// when both are equal. For "7", "n/a" and "9.25" the letters are skipped, which leaves "7-9,25";
// counting them as 0 would wrongly start the range at 0. Equality goes by value, so "10" and
// "10.00" give just "10".
TEST_F(GoodsInfoV3OperationsTest, PriceRangesOverTexts) {
    struct Case {
        std::vector<std::string> texts;
        std::string expected;
    } cases[] = {
        {{"10", "8.5", "12"}, "8,5-12"},
        {{"10", "10.00"}, "10"},
        {{"", "  "}, "0"},
        {{}, "0"},
        {{"10", "abc"}, "10"},  // letters are no price, never a 0
        {{"7", "n/a", "9.25"}, "7-9,25"},
        {{"abc", " x "}, "0"},  // nothing readable: as no entry at all
        {{"0.1", "0.10000000000000000001"}, "0,1-0,10000000000000000001"},  // exact, not doubles
        {{"1e3", "+2"}, "2-1.000"},
        {{" 1234.5 ", "1234.50"}, "1.234,5"},
        {{"0.1", "-2"}, "-2-0,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.texts));
        EXPECT_EQ(priceRangeText(c.texts), c.expected);
    }
}

// Follows the sample goods through the unit filter: the same four texts are computed for no unit,
// for each of its two units, and for a unit it does not have.
TEST_F(GoodsInfoV3OperationsTest, StockAndPricesByUnit) {
    const auto goods = goodsV3Sample();
    // The stock rows add up as 1.5 + 2 + 0.25 = 3.75. The three rows name two different
    // warehouses, hence a count of 2.
    EXPECT_EQ(goods.totalStockQuantity(), QuantityElement::from("3.75"));
    EXPECT_EQ(goods.warehouseCount(), 2);
    EXPECT_EQ(GoodsInfoV3Entity{}.totalStockQuantity(), QuantityElement::from(0));
    EXPECT_EQ(GoodsInfoV3Entity{}.warehouseCount(), 0);

    // For unit 30 the selling prices 10 and 8.5 give "8,5-10", and the purchase prices 7 and 7.00
    // collapse to "7". Both retail prices are blank, so that range is "0". For unit 31 the only
    // purchase price is letters, which also gives "0". Unit 99 matches no row and therefore gets
    // the result of asking without a unit.
    struct Case {
        std::optional<int64_t> unit;
        std::vector<int64_t> skus;
        std::string sell, buy, retail, level4;
    } cases[] = {
        {std::nullopt, {1, 2, 1}, "8,5-1.200", "7", "1.250", "9,5-1.100"},
        {30, {1, 2}, "8,5-10", "7", "0", "9,5"},
        {31, {1}, "1.200", "0", "1.250", "1.100"},
        {99, {1, 2, 1}, "8,5-1.200", "7", "1.250", "9,5-1.100"},  // no entry of that unit: all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit.value_or(-1));
        std::vector<int64_t> skus;
        // The SKU ids stand in for the rows, so the comparison checks both which rows were picked
        // and that they keep the order of the answer.
        for (const auto& entry : goods.priceDataForUnit(c.unit)) skus.push_back(entry.skuId);
        EXPECT_EQ(skus, c.skus);
        EXPECT_EQ(goods.sellPriceText(c.unit), c.sell);
        EXPECT_EQ(goods.buyPriceText(c.unit), c.buy);
        EXPECT_EQ(goods.retailPriceText(c.unit), c.retail);
        EXPECT_EQ(goods.levelPriceRangeText(4, c.unit), c.level4);
    }
    // Grade 4 stands twice in this row, with 9.5 and then 1, and the first one counts.
    EXPECT_EQ(goods.priceData[0].levelPriceText(4), "9.5");  // the first entry of the grade
    // The price of one row comes as plain text, with a decimal point and without the configured
    // format: the 3 of the answer reads "3.0". A grade the row lacks gives no value, unlike the
    // range over the goods, which gives "0".
    EXPECT_EQ(goods.priceData[1].levelPriceText(5), "3.0");
    EXPECT_EQ(goods.priceData[1].levelPriceText(4), std::nullopt);
    EXPECT_EQ(goods.levelPriceRangeText(7), "0");  // no entry of the grade anywhere
}

TEST_F(GoodsInfoV3OperationsTest, SpecificationsUnitsAndBarcodes) {
    const auto goods = goodsV3Sample();
    // Values come once each, in the order they first appear, and blank ones are left out: "Red" of
    // SKU 4 adds nothing.
    EXPECT_EQ(goods.attributeValues(), (std::vector<std::string>{"Red", "Blue"}));
    // The names come from SKU 1, without its blank one. The group "Other" of SKU 4 does not join
    // them.
    EXPECT_EQ(goods.attributeGroupNames(), "Colour/Size");
    EXPECT_EQ(GoodsInfoV3Entity{}.attributeGroupNames(), "");
    EXPECT_TRUE(goods.skuData[0].hasAttributeValue());
    EXPECT_FALSE(goods.skuData[1].hasAttributeValue());

    // The factor is written without a pointless fraction, so the whole number 12 and the
    // floating-point 24.0 look alike, while 2.5 keeps its decimal. The right-hand unit is the
    // goods' own base unit.
    struct UnitCase {
        GoodsInfoV3UnitData unit;
        std::string entry;
    } units[] = {
        {{int64_t{12}, "Bale", 31}, "1Bale=12Packet"},
        {{24.0, "Carton", 32}, "1Carton=24Packet"},
        {{2.5, "Tray", 33}, "1Tray=2.5Packet"},
    };
    for (const auto& c : units) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(goods.unitConversionEntry(c.unit), c.entry);
    }

    // A filter that is not given matches anything, and the first fitting row wins: SKU 2 without a
    // unit finds "C". SKU 2 with unit 30 finds nothing, since a barcode lookup does not fall back
    // to other rows the way the price lookup does.
    struct BarcodeCase {
        std::optional<int64_t> sku, unit;
        const char* barcode;  // null: no match
    } barcodes[] = {
        {std::nullopt, std::nullopt, "A"},
        {1, std::nullopt, "A"},
        {std::nullopt, 31, "B"},
        {1, 31, "B"},
        {2, std::nullopt, "C"},
        {2, 30, nullptr},
        {9, std::nullopt, nullptr},
    };
    for (const auto& c : barcodes) {
        SCOPED_TRACE(std::to_string(c.sku.value_or(-1)) + "/" + std::to_string(c.unit.value_or(-1)));
        const auto* match = goods.barcodeMatch(c.sku, c.unit);
        if (c.barcode == nullptr) {
            EXPECT_EQ(match, nullptr);
        } else {
            ASSERT_NE(match, nullptr);
            EXPECT_EQ(match->barcode, c.barcode);
        }
    }
}

// Units come from the form's base unit, the multi-unit list and the price rows, in that order. The
// goods counts as having specifications only if its attribute type is not 0 and some SKU has a
// value; the second and third cases each lack one of the two.
TEST_F(GoodsInfoV3OperationsTest, UnitOptionsSpecificationsAndTheConversionText) {
    struct Case {
        const char* answer;
        std::vector<std::pair<int64_t, std::string>> units;  // id, name
        std::string conversion;
        bool specifications;
        std::string groups;
        int64_t values;
    } cases[] = {
        // the base unit first; a further entry of its id replaces it in its place; price rows add theirs
        {R"({"form": {"goodUnitId": 30, "goodUnitName": "Packet", "attributeType": 1,
                      "multiUnitData": [{"goodUnitId": 31, "name": "Bale", "nums": 12.0}, {"goodUnitId": 0, "name": "Nil"},
                                        {"goodUnitId": 30, "name": "Pack", "nums": 1}]},
             "skuData": [{"attributeValue": "Red", "attributeList": [{"attributeGroupName": "Colour"}]}, {"attributeValue": "Red"}],
             "priceData": [{"goodUnitId": 32}, {"goodUnitId": 31, "goodUnitName": "Other"}, {"goodUnitId": 0}]})",
         {{30, "Pack"}, {31, "Bale"}, {32, "Packet"}},
         "(1Bale=12Packet, 1Packet=1Packet)",
         true,
         "Colour",
         1},
        // no base unit; a type without values is no goods with specifications
        {R"({"form": {"attributeType": 2}, "skuData": [{"attributeValue": ""}],
             "priceData": [{"goodUnitId": 7, "goodUnitName": "Tray"}]})",
         {{7, "Tray"}},
         "",
         false,
         "",
         0},
        {R"({"form": {"goodUnitId": 5, "goodUnitName": "Pcs", "attributeType": 0}, "skuData": [{"attributeValue": "Red"}]})",
         {{5, "Pcs"}},
         "",
         false,
         "",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto goods = GoodsInfoV3Entity::fromJson(goodsV3Parse(c.answer));
        std::vector<std::pair<int64_t, std::string>> units;
        // In the first case the list starts with unit 30 as "Packet", gains 31 "Bale", skips id 0
        // and renames 30 to "Pack" in its place. The price rows then add 32, which has no name and
        // takes the base unit's "Packet"; 31 is already known and keeps "Bale".
        for (const auto& unit : goods.unitOptions()) units.emplace_back(unit.goodUnitId, unit.name);
        EXPECT_EQ(units, c.units);
        // The base unit itself is left out of the text. Unit 32, known from a price row alone,
        // counts as one base unit, which explains "1Packet=1Packet" in the first case.
        EXPECT_EQ(goods.unitConversionText(), c.conversion);
        EXPECT_EQ(goods.hasSkuAttributes(), c.specifications);
        EXPECT_EQ(goods.specificationSummary().groupNames, c.groups);
        // Counts different values, so two SKUs with "Red" give 1.
        EXPECT_EQ(goods.specificationSummary().valueCount, c.values);
    }
}

// The row chosen is the first of those the unit filter leaves: 1200 for unit 31, and 10 for unit
// 30. Without a unit, or with the unknown unit 99, the rows are not narrowed and the first one of
// the goods is taken, again with 10.
TEST_F(GoodsInfoV3OperationsTest, CurrentPriceDataOfTheChosenUnit) {
    const std::optional<GoodsInfoV3Entity> goods = goodsV3Sample();
    struct Case {
        std::optional<int64_t> unit;
        std::optional<std::string> sellPrice;
    } cases[] = {{31, "1200"}, {30, "10"}, {std::nullopt, "10"}, {99, "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit.value_or(-1));
        const auto current = goodsDetailCurrentPriceData(goods, c.unit);
        ASSERT_TRUE(current.has_value());
        EXPECT_EQ(current->sellPrice, c.sellPrice);
    }
    // There is no row to give when the goods is missing or has no prices, and the result is then
    // unset rather than a row of defaults.
    EXPECT_FALSE(goodsDetailCurrentPriceData(std::nullopt, 30).has_value());
    EXPECT_FALSE(goodsDetailCurrentPriceData(GoodsInfoV3Entity{}, std::nullopt).has_value());
}

// Adds nothing to the shared fixture but a suite name of its own.
class GoodsInfoV3ApiTest : public ErpApiTest {};

// Reads one rich seeded goods over HTTP, so the request, the answer's envelope and the field
// fallbacks are tested together. A change to goods 501 in the seed data must be repeated here.
TEST_F(GoodsInfoV3ApiTest, SeedAnswerParsesIntoTheWholeEntity) {
    const auto result = await(crmAppGoodsInfoV3(*api, 501));
    const auto request = onlyRequest();
    EXPECT_EQ(request.query, (std::map<std::string, std::string>{{"goodsId", "501"}}));
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/api/base/goods/crmAppGoodsInfoV3");
    // The result has two layers: first success or failure, then an optional entity. Both are
    // asserted before the entity is used, since reading a missing one is not allowed.
    ASSERT_TRUE(result.isRight());
    ASSERT_TRUE(result.right().has_value());
    // Refers into the result, which must stay alive as long as this name is used.
    const GoodsInfoV3Entity& goods = *result.right();

    const auto& form = goods.form;
    EXPECT_EQ(form.name, "Maize Flour");
    EXPECT_EQ(form.categoryId, 12);
    EXPECT_EQ(form.goodUnitName, "Packet");
    EXPECT_TRUE(form.attributePrice);
    EXPECT_TRUE(form.levelPrice);
    EXPECT_FALSE(form.serialGoodStatus);
    EXPECT_TRUE(form.validityStatus);
    EXPECT_EQ(form.warningDays, 14);
    EXPECT_EQ(form.inventoryWarning, 20);
    EXPECT_EQ(form.saleTaxRate, "16");
    EXPECT_EQ(form.purchaseTaxRate, "");
    ASSERT_TRUE(form.saleTaxTypeData.has_value());
    EXPECT_EQ(form.saleTaxTypeData->taxName, "VAT");
    EXPECT_FALSE(form.purchaseTaxTypeData.has_value());  // an empty object
    ASSERT_TRUE(form.saleTaxSelectionData.has_value());
    EXPECT_EQ(form.saleTaxSelectionData->selectionId(), 12);
    EXPECT_EQ(form.note, "Keep dry");  // "data" is empty, so "note"
    EXPECT_EQ(form.img, (std::vector<std::string>{"http://127.0.0.1/goods/501.png",
                                                  "http://127.0.0.1/goods/501-side.png"}));
    EXPECT_EQ(form.mainImg, "http://127.0.0.1/goods/501.png");
    EXPECT_EQ(form.originalMainImg, "http://127.0.0.1/goods/501-original.png");
    EXPECT_TRUE(form.relateDocument);
    ASSERT_EQ(form.multiUnitData.size(), 3u);
    EXPECT_EQ(form.multiUnitData[1].name, "Bale");
    EXPECT_EQ(form.multiUnitData[1].goodUnitId, 31);  // letters under "goodUnitId", then "id"
    EXPECT_EQ(form.multiUnitData[1].nums, GoodsInfoV3Number{int64_t{12}});
    // Read from the kept raw form, which preserves the answer's own keys next to the typed fields.
    EXPECT_EQ(form.rawJson.json().at("etimsItemCode"), "KE1NTXU0000001");

    ASSERT_EQ(goods.skuData.size(), 3u);
    EXPECT_EQ(goods.skuData[1].skuId, 9004);
    EXPECT_TRUE(goods.skuData[1].attributeList.empty());
    ASSERT_EQ(goods.skuData[0].attributeList.size(), 2u);
    EXPECT_EQ(goods.skuData[0].attributeList[0].id, 701);
    ASSERT_EQ(goods.priceData.size(), 3u);
    EXPECT_EQ(goods.priceData[0].buyPrice, "150");
    EXPECT_EQ(goods.priceData[0].sellPrice, "200.00");       // from "channelPrice"
    EXPECT_EQ(goods.priceData[0].wholesalePrice, "200.00");  // neither own key nor "sellPrice"
    EXPECT_EQ(goods.priceData[1].wholesalePrice, "450");
    EXPECT_EQ(goods.priceData[2].wholesalePrice, "2400");
    ASSERT_EQ(goods.priceData[0].levePriceData.size(), 1u);
    EXPECT_EQ(goods.priceData[0].levePriceData[0].price, 185.5);
    EXPECT_TRUE(goods.priceData[2].levePriceData.empty());
    EXPECT_EQ(goods.barcodeData.size(), 3u);
    ASSERT_EQ(goods.stockData.size(), 3u);
    EXPECT_EQ(goods.stockData[0].stock, QuantityElement::from("148.5"));
    EXPECT_EQ(goods.stockAlertConfig.json(), goodsV3Parse(R"({"enabled": true})"));
    EXPECT_EQ(goods.customFields.json(), goodsV3Parse(R"({"shelf": "A3"})"));
    EXPECT_TRUE(goods.rawJson.json().contains("barcodeData"));
}

// Goods ids choose the shape of the served answer. The payloads that fail come back as a left
// result, while 502 and 505 still carry an entity.
TEST_F(GoodsInfoV3ApiTest, OnlyAPayloadThatIsNoObjectFails) {
    struct Case {
        int64_t goodsId;
        bool fails;
    } cases[] = {{502, false}, {503, true}, {504, true}, {505, false}, {506, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goodsId);
        const auto result = await(crmAppGoodsInfoV3(*api, c.goodsId));
        EXPECT_EQ(result.isLeft(), c.fails);
        // Checks the latest request after each read, so a case cannot pass on the answer meant for
        // another id.
        EXPECT_EQ(server.requests().back().query.at("goodsId"), std::to_string(c.goodsId));
        // The right side exists only for a successful read, so it is not touched for the failing
        // ids.
        if (!c.fails) {
            EXPECT_TRUE(result.right().has_value());
        }
    }
}

}  // namespace
}  // namespace erp_module::test
