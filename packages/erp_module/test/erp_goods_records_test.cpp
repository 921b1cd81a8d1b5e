/*
 * Pins how the goods records are read from JSON and written back: which keys appear and in what
 * order, which default fills an absent entry, and which input makes a read fail. Most cases parse
 * a literal, pass it through a record's fromJson and compare fields or the encoded toJson text;
 * others use seed files or the answers of a dev server started in the test. When fromJson throws,
 * fromJsonAsT still gives a right side but with no record in it, so isRight() and the value are
 * checked separately. The sales tax selection is read but not written, so a reread record equals
 * its source only after the selection is copied over.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/entity/goods_batch_entity.h"
#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/entity/goods_stock_entity.h"
#include "erp_module/src/entity/page_entity_json.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/entity/sku_relation_entity.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/request_builder.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace erp_module::test {
namespace {

// The keys of a written map, in order.
// Written, encoded, read back and written again: the same text, key order included.
template <class E>
std::string goodsRoundTripped(const E& record) {
    // The inner encode turns the map into text before it is parsed again, so the second read sees
    // only what survives as text. Comparing two encodings rather than two records leaves out what
    // the writer drops, such as the sales tax selection.
    return erpJsonEncode(E::fromJson(parseJson(erpJsonEncode(record.toJson()))).toJson());
}

// A selection the reader accepts. It is kept as JSON text so that cases can paste it in as the
// value of saleTaxSelectionData.
constexpr const char* kGoodsSingleRate =
    R"({"contractVersion": 1, "selectionType": "SINGLE_RATE", "selectionId": 12, "selectionName": "VAT",)"
    R"( "aggregateRate": "16", "components": [{"taxItemId": 12, "taxName": "VAT", "rate": "16"}]})";

}  // namespace

TEST_F(ErpJsonTest, GoodsRecordsEnterTheRegistryAtTheirPlace) {
    for (const char* name :
         {"GoodsInfoEntity", "SpuData", "GoodsUnitData", "GoodsAttributeGroupData", "GoodsGroupAttributeData",
          "SkuData", "SkuDataAttribute", "SkuDataLevePriceData", "GoodsStockData", "GoodsBatchEntity",
          "GoodsStockEntity", "SkuEntity", "SkuRelationEntity", "SpecDataEntity"}) {
        SCOPED_TRACE(name);
        // The lookup gives a pointer, so the null check has to stop the test before entry->read is
        // touched; the traced name then tells which record is not registered.
        const auto* entry = jsonConvert().classCollection()[name];
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->read, nullptr);
    }
    // Registration is also tried through a list, where the converter has to find the reader of the
    // element type. The "id" of 4 lands in goodUnitId because the unit gives no goodUnitId of its
    // own.
    auto units = fromJsonAsT<List<GoodsUnitData>>(parseJson(R"([{"id": 4, "name": "Box"}])"));
    ASSERT_TRUE(units.isRight() && units.right());
    EXPECT_EQ((*units.right())[0].goodUnitId, 4);
}

TEST_F(ErpJsonTest, SkuFromAnEmptyObjectWrites27KeysWithItsDefaults) {
    const Json written = SkuEntity::fromJson(parseJson("{}")).toJson();
    EXPECT_EQ(written.size(), 27u);
    // The text pins the key order as well as the defaults, so moving a key in toJson fails here
    // although the map holds the same values. Note that count starts at "1" while stock and
    // totalStock start at "0".
    EXPECT_EQ(erpJsonEncode(written),
              R"({"goodsId":0,"skuId":0,"name":"","stock":"0","totalStock":"0","minPrice":"","maxPrice":"",)"
              R"("attributeName":"","unitNum":0,"attributeValue":"","mainImg":"","originalMainImg":"",)"
              R"("goodUnitName":"","unitType":0,"goodUnitId":0,"attributeType":0,"count":"1",)"
              R"("saleTaxRate":"","sellPrice":"","wholesalePrice":"","batch":false,"serial":false,)"
              R"("expirationDate":0,"validityStatus":false,"levePriceData":[],"saleTaxTypeData":null,)"
              R"("purchaseTaxTypeData":null})");
    // the quantities are plain texts in the map itself, not quantity values
    EXPECT_TRUE(written["count"].is_string());
    // Encoding hides this difference, since a quantity value is also encoded as quoted text; only
    // a look at the map before encoding shows it.
    EXPECT_TRUE(written["stock"].is_string());
}

TEST_F(ErpJsonTest, SkuReadsItsEntriesByTheirOwnRules) {
    struct Case {
        const char* name;
        // A std::string and not a pointer, because one case joins its text from kGoodsSingleRate,
        // and a pointer into that temporary would dangle before the loop runs.
        std::string json;
        // A failed ASSERT inside a check leaves only that lambda, so the loop still goes on to the
        // next case.
        std::function<void(const SkuEntity&)> check;
    };
    const Case cases[] = {
        {"a null count keeps the quantity of one", R"({"count": null})",
         [](const SkuEntity& sku) { EXPECT_EQ(sku.count, QuantityElement::from(1)); }},
        {"a missing count keeps the quantity of one", R"({"stock": "3"})",
         [](const SkuEntity& sku) {
             EXPECT_EQ(sku.count, QuantityElement::from(1));
             EXPECT_EQ(sku.stock.toJson(), "3");
         }},
        {"a count that is no number is zero, marked absent, written as 0", R"({"count": "abc"})",
         [](const SkuEntity& sku) {
             // isNull is what tells this zero from a real one; the written "0" carries no trace of
             // it.
             EXPECT_EQ(sku.count.value, 0);
             EXPECT_TRUE(sku.count.isNull);
             EXPECT_EQ(sku.toJson()["count"], "0");
         }},
        {"a selection given as a list is ignored", R"({"name": "Oil", "saleTaxSelectionData": [1]})",
         [](const SkuEntity& sku) {
             // Only a JSON object is tried as a selection. The name read beside it shows that a
             // value of another kind does not spoil the rest of the record, whereas an object of
             // an unknown type throws, as the next test shows.
             EXPECT_FALSE(sku.saleTaxSelectionData);
             EXPECT_EQ(sku.name, "Oil");
         }},
        {"a selection given as text is ignored", R"({"skuId": 4, "saleTaxSelectionData": "SINGLE_RATE"})",
         [](const SkuEntity& sku) {
             EXPECT_FALSE(sku.saleTaxSelectionData);
             EXPECT_EQ(sku.skuId, 4);
         }},
        {"a known selection is read but never written",
         R"({"saleTaxSelectionData": )" + std::string(kGoodsSingleRate) + "}",
         [](const SkuEntity& sku) {
             ASSERT_TRUE(sku.saleTaxSelectionData);
             EXPECT_EQ(sku.saleTaxSelectionData->selectionType(), SaleTaxSelectionType::singleRate);
             EXPECT_EQ(sku.saleTaxSelectionData->selectionId(), 12);
             EXPECT_FALSE(sku.toJson().contains("saleTaxSelectionData"));
         }},
        {"an absent or null level list keeps the empty list", R"({"levePriceData": null})",
         [](const SkuEntity& sku) { EXPECT_TRUE(sku.levePriceData.empty()); }},
        {"level prices are read in order",
         R"({"levePriceData": [{"name": "Trade", "id": 4, "price": 95.5}]})",
         [](const SkuEntity& sku) {
             ASSERT_EQ(sku.levePriceData.size(), 1u);
             EXPECT_EQ(sku.levePriceData[0], (SkuDataLevePriceData{.name = "Trade", .id = 4, .price = 95.5}));
             // Unlike the quantities, a level price is written as a bare number, without quotes.
             EXPECT_EQ(erpJsonEncode(sku.toJson()["levePriceData"]),
                       R"([{"name":"Trade","id":4,"price":95.5}])");
         }},
        {"a tax type's number id reads and writes as text",
         R"({"saleTaxTypeData": {"id": 3, "taxName": "VAT", "taxRate": "16", "emptyRateFlag": 0}})",
         [](const SkuEntity& sku) {
             ASSERT_TRUE(sku.saleTaxTypeData);
             // The number 3 becomes the text "3" on reading and stays text on writing, so the JSON
             // type of the id changes once and then settles.
             EXPECT_EQ(sku.saleTaxTypeData->id, "3");
             EXPECT_EQ(sku.toJson()["saleTaxTypeData"]["id"], "3");
             EXPECT_TRUE(sku.toJson()["purchaseTaxTypeData"].is_null());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(SkuEntity::fromJson(parseJson(c.json)));
    }
}

// One bad entry costs the whole record here: an object with an unknown selectionType, or a level
// list that is an object, holds a null element or is a text. Each input is read twice, first
// directly, where the error is thrown, then through fromJsonAsT, which turns it into an empty
// right side.
TEST_F(ErpJsonTest, SkuFailsAsAWholeOnAnUnknownSelectionOrABadLevelList) {
    for (const char* json :
         {R"({"saleTaxSelectionData": {"selectionType": "XYZ"}})", R"({"levePriceData": {"name": "Retail"}})",
          R"({"levePriceData": [null]})", R"({"levePriceData": "Retail"})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(SkuEntity::fromJson(parseJson(json)), JsonConvertError);
        // through the converter: one debug line and no record
        DebugLines debug;
        // The collector is made anew for each input and before its conversion. One shared by the
        // whole loop would hold two lines after the second input, and the count of 1 would not
        // hold.
        auto converted = fromJsonAsT<SkuEntity>(parseJson(json));
        ASSERT_TRUE(converted.isRight());
        EXPECT_FALSE(converted.right());
        EXPECT_EQ(debug.lines.size(), 1u);
    }
}

TEST_F(ErpJsonTest, APageOfSkusFromTheSeedConvertsAndRoundTrips) {
    const Json seed = seedJson("crm_app_goods_page.json");
    const auto reading = PageEntity<SkuEntity>::read(
        seed, [](const Json& map) { return std::optional<SkuEntity>(SkuEntity::fromJson(map)); });
    // The streamed text is evaluated only when the assertion fails, that is, when there is a
    // failure to print, so the dereference is not made on an empty value.
    ASSERT_FALSE(reading.failure) << *reading.failure;
    const auto skus = reading.page.dataOrEmpty();
    // The checks below index rows 0 to 2, so a page of another size has to stop the test here.
    ASSERT_EQ(skus.size(), 3u);

    EXPECT_EQ(skus[0].stock.toJson(), "148.5");
    EXPECT_EQ(skus[0].totalStock.toJson(), "320");
    EXPECT_EQ(skus[0].levePriceData.size(), 2u);
    EXPECT_EQ(skus[0].saleTaxTypeData->id, "7");
    ASSERT_TRUE(skus[0].saleTaxSelectionData);
    EXPECT_EQ(skus[0].saleTaxSelectionData->label(), "VAT (16%)");
    EXPECT_EQ(skus[1].count.toJson(), "6");
    // This row has a tax type but no selection: the two are filled independently of each other,
    // and a reader of the record cannot conclude one from the other.
    EXPECT_EQ(skus[1].saleTaxTypeData->label(), "Exempt");
    EXPECT_FALSE(skus[1].saleTaxSelectionData);
    EXPECT_TRUE(skus[2].levePriceData.empty());
    EXPECT_EQ(skus[2].count.toJson(), "1");

    for (const auto& sku : skus) {
        SCOPED_TRACE(sku.name);
        // The first writing already has to give the settled form. A tax type id given as a number,
        // for example, has become text by the time it is written, so a second pass changes nothing
        // more.
        const std::string written = erpJsonEncode(sku.toJson());
        EXPECT_EQ(goodsRoundTripped(sku), written);
        // equal but for the selection, which the written form does not carry
        auto back = SkuEntity::fromJson(parseJson(written));
        back.saleTaxSelectionData = sku.saleTaxSelectionData;
        EXPECT_EQ(back, sku);
    }
}

// The fields of these two records are nullable: an absent entry is written as null, where
// SkuEntity writes a zero or an empty text. A skuId given as the text "12" is read as a number and
// written as 12 without quotes.
TEST_F(ErpJsonTest, DocumentLineRelationAndSpecificationRecords) {
    EXPECT_EQ(erpJsonEncode(SkuRelationEntity::fromJson(parseJson("{}")).toJson()),
              R"({"form":null,"id":null,"info":null,"model":null,"type":null,"number":null,"state":null})");
    EXPECT_EQ(
        erpJsonEncode(SpecDataEntity::fromJson(parseJson(R"({"skuId": "12", "skuCode": "A-1"})")).toJson()),
        R"({"skuId":12,"skuCode":"A-1","attributeValue":null})");
}

TEST_F(ErpJsonTest, GoodsInformationFromTheSeedConvertsAndRoundTrips) {
    const auto read = fromJsonAsT<GoodsInfoEntity>(seedJson("crm_app_goods_info.json"));
    ASSERT_TRUE(read.isRight() && read.right());
    // This is a reference into read, so read has to stay alive for as long as goods is used.
    const GoodsInfoEntity& goods = *read.right();

    // spu() gives a result with two sides rather than the field itself, because spuData can be
    // unset; the next test takes the left side.
    const auto spu = goods.spu();
    ASSERT_TRUE(spu.isRight());
    EXPECT_EQ(spu.right().name, "Maize Flour");
    EXPECT_EQ(spu.right().totalStock.toJson(), "320.5");
    EXPECT_EQ(spu.right().img.size(), 2u);
    EXPECT_EQ(spu.right().attributeValue, (List<std::string>{"2kg", "5kg"}));
    ASSERT_EQ(spu.right().multiUnitData.size(), 3u);
    EXPECT_EQ(spu.right().multiUnitData[1].goodUnitId, 31);  // from "id"
    EXPECT_EQ(spu.right().multiUnitData[2].goodUnitId, 34);  // "goodUnitId" wins over "id"
    EXPECT_EQ(spu.right().attributeData[0].attributeList[1].name, "5kg");
    ASSERT_TRUE(spu.right().saleTaxSelectionData);
    EXPECT_FALSE(spu.right().purchaseTaxTypeData);
    ASSERT_EQ(goods.skuData.size(), 2u);
    EXPECT_EQ(goods.skuData[0].attributeList[0].attributeGroupName, "Pack");
    EXPECT_EQ(goods.skuData[0].levePriceData[1].price, 185.5);
    EXPECT_EQ(goods.skuData[1].redeemPointsRequired, 40);
    ASSERT_EQ(goods.stockData.size(), 2u);
    EXPECT_EQ(goods.stockData[0].stock.toJson(), "148.5");

    const Json written = goods.toJson();
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"spuData", "skuData", "stockData"}));
    const Json& spuMap = written["spuData"];
    EXPECT_FALSE(spuMap.contains("saleTaxSelectionData"));
    // The 31 keys include purchaseTaxTypeData, although it is null, but not the selection: an
    // unset tax type keeps its key, while the selection has none at all.
    EXPECT_EQ(spuMap.size(), 31u);
    EXPECT_TRUE(spuMap["purchaseTaxTypeData"].is_null());
    // A unit that was read from "id" is written under goodUnitId, so the second read finds it
    // there and no longer needs the fallback.
    for (const auto& unit : spuMap["multiUnitData"]) EXPECT_FALSE(unit.contains("id"));
    EXPECT_EQ(quantityIn(spuMap["totalStock"]), QuantityElement::from("320.5"));
    EXPECT_EQ(goodsRoundTripped(goods), erpJsonEncode(written));

    // A second comparison, of records this time: comparing texts alone cannot show a field that is
    // read but not written.
    auto back = GoodsInfoEntity::fromJson(parseJson(erpJsonEncode(written)));
    ASSERT_TRUE(back.spuData);
    EXPECT_FALSE(back.spuData->saleTaxSelectionData);  // never written, so not read back
    back.spuData->saleTaxSelectionData = goods.spuData->saleTaxSelectionData;
    // Units are equal by goodUnitId, as a later test shows, so it is the text comparison above
    // that guards their names and nums.
    EXPECT_EQ(back, goods);
}

TEST_F(ErpJsonTest, GoodsWithoutSpuDataGivesTheUnsetFailureNeverACrash) {
    // Reading accepts an object without spuData, and writing gives null for it, so the gap shows
    // only when spu() is asked.
    const auto goods = GoodsInfoEntity::fromJson(parseJson(R"({"skuData": [{"skuId": 1}]})"));
    const auto spu = goods.spu();
    ASSERT_TRUE(spu.isLeft());
    // what() returns a character pointer, and EXPECT_STREQ compares the characters where EXPECT_EQ
    // would compare addresses.
    EXPECT_STREQ(spu.left().what(), "LateInitializationError: Field 'spuData' has not been initialized.");
    // The text also pins the defaults of a SkuData row: from skuId 1 alone, the other entries are
    // written as 0, "" or [].
    EXPECT_EQ(
        erpJsonEncode(goods.toJson()),
        R"({"spuData":null,"skuData":[{"skuId":1,"skuCode":"","barcode":"","goodUnitId":0,)"
        R"("goodUnitName":"","attributeValue":"","attributeList":[],"levePriceData":[],"sellPrice":"",)"
        R"("buyPrice":"","retailPrice":"","wholesalePrice":"","redeemPointsRequired":0}],"stockData":[]})");
}

TEST_F(ErpJsonTest, GoodsInformationRecordsStartEmptyAndAtZero) {
    const auto goods = GoodsInfoEntity::fromJson(parseJson("{}"));
    EXPECT_TRUE(goods.skuData.empty());
    EXPECT_TRUE(goods.stockData.empty());

    const auto spu = SpuData::fromJson(parseJson("{}"));
    EXPECT_TRUE(spu.multiUnitData.empty() && spu.attributeData.empty() && spu.img.empty() &&
                spu.attributeValue.empty());
    EXPECT_EQ(spu.totalStock, QuantityElement::from(0));
    // The value alone would not tell, since a zero can also be marked absent: an absent totalStock
    // is a plain zero, while the sku count "abc" is a zero with isNull set.
    EXPECT_FALSE(spu.totalStock.isNull);
    const Json spuMap = spu.toJson();
    EXPECT_EQ(erpJsonEncode(spuMap["totalStock"]), R"("0")");
    EXPECT_TRUE(spuMap["saleTaxTypeData"].is_null());

    const auto stock = GoodsStockData::fromJson(parseJson("{}"));
    EXPECT_EQ(stock.stock, QuantityElement::from(0));
    EXPECT_FALSE(stock.stock.isNull);
    // The quantity is written in quotes, while the ids beside it are bare numbers.
    EXPECT_EQ(erpJsonEncode(GoodsStockData::fromJson(parseJson(R"({"stock": "12.5"})")).toJson()),
              R"({"skuId":0,"stock":"12.5","warehouseId":0,"warehouseName":"","warehouseType":0})");

    EXPECT_EQ(erpJsonEncode(GoodsAttributeGroupData::fromJson(parseJson("{}")).toJson()),
              R"({"attributeGroupId":0,"attributeGroupName":"","attributeList":[]})");
}

// The same rule as for a sku: an entry that is not an object is passed over without an error and
// without disturbing the name, and one that is read still does not appear in the written map.
TEST_F(ErpJsonTest, SpuReadsItsSelectionOnlyFromAnObject) {
    struct Case {
        // Pasted unquoted into the object, so it must be valid JSON by itself; the "VAT" case
        // therefore brings its own quotes.
        const char* entry;
        bool read;
    };
    const Case cases[] = {{"[]", false}, {R"("VAT")", false}, {"null", false}, {kGoodsSingleRate, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The first operand is made a std::string because two character pointers cannot be joined
        // with +.
        const auto spu = SpuData::fromJson(
            parseJson(std::string(R"({"name": "Rice", "saleTaxSelectionData": )") + c.entry + "}"));
        EXPECT_EQ(spu.saleTaxSelectionData.has_value(), c.read);
        EXPECT_EQ(spu.name, "Rice");
        EXPECT_FALSE(spu.toJson().contains("saleTaxSelectionData"));
    }
}

// A goodUnitId other than 0 is taken as it is; otherwise the text of "id" is read as an integer,
// and 0 is left when that fails. So goodUnitId 5 with id 12 gives 5, and goodUnitId 0 with id "9"
// gives 9. Spaces around the digits and a leading sign are accepted: " 7 " gives 7 and "-3" gives
// -3.
TEST_F(ErpJsonTest, AUnitTakesItsIdFromIdWhenGoodUnitIdIsZero) {
    struct Case {
        const char* json;
        int64_t goodUnitId;
    };
    const Case cases[] = {
        {R"({"id": 12, "name": "Box", "nums": 6})", 12},
        {R"({"goodUnitId": 5, "id": 12})", 5},
        {R"({"goodUnitId": 0, "id": "9"})", 9},
        {R"({"id": "abc"})", 0},
        {R"({"id": 12.0})", 0},  // its text is "12.0", no integer
        {R"({"id": " 7 "})", 7},
        {R"({"id": "-3"})", -3},
        {R"({"id": "+7"})", 7},
        {R"({"id": null})", 0},
        {R"({"id": true})", 0},
        {"{}", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto unit = GoodsUnitData::fromJson(parseJson(c.json));
        EXPECT_EQ(unit.goodUnitId, c.goodUnitId);
        // the writer never fails and never writes "id"
        EXPECT_EQ(keysOf(unit.toJson()),
                  (std::vector<std::string>{"nums", "name", "goodUnitId", "disabled"}));
    }
}

// The box and the crate differ in name, nums and disabled, yet are equal because goodUnitId is 5
// in both. The hash has to follow the same rule, or an unordered_set could keep both. The last
// check turns it round: the same name and nums under id 6 make another unit.
TEST_F(ErpJsonTest, UnitsAreEqualByTheirUnitId) {
    const auto box = GoodsUnitData::fromJson(parseJson(R"({"goodUnitId": 5, "name": "Box", "nums": 6})"));
    const auto crate = GoodsUnitData::fromJson(parseJson(R"({"id": 5, "name": "Crate", "disabled": true})"));
    EXPECT_EQ(box, crate);
    EXPECT_EQ(std::hash<GoodsUnitData>{}(box), std::hash<GoodsUnitData>{}(crate));
    EXPECT_EQ(std::unordered_set<GoodsUnitData>({box, crate}).size(), 1u);
    EXPECT_NE(box, GoodsUnitData::fromJson(parseJson(R"({"goodUnitId": 6, "name": "Box", "nums": 6})")));
}

// The fields are optional and lenient: a null count stays unset, the text "42" is read as 42, and
// "x" leaves multiUnitInfoId unset instead of failing the record. id and storeId keep the JSON
// type they came in, a number and a text.
TEST_F(ErpJsonTest, GoodsStockKeepsQuantitiesAndRawValues) {
    const auto stock = GoodsStockEntity::fromJson(
        parseJson(R"({"id": 7, "storeId": "S1", "nums": "12.5", "availableStockCount": null,)"
                  R"( "goodSpecificsInfoId": "42", "multiUnitInfoId": "x"})"));
    EXPECT_EQ(stock.nums, QuantityElement::from("12.5"));
    EXPECT_FALSE(stock.availableStockCount);
    EXPECT_EQ(stock.goodSpecificsInfoId, 42);
    EXPECT_FALSE(stock.multiUnitInfoId);

    const Json written = stock.toJson();
    EXPECT_EQ(quantityIn(written["nums"]), QuantityElement::from("12.5"));  // the quantity itself
    EXPECT_TRUE(written["availableStockCount"].is_null());
    EXPECT_TRUE(written["id"].is_number_integer());
    EXPECT_TRUE(written["storeId"].is_string());
    EXPECT_EQ(erpJsonEncode(written["nums"]), R"("12.5")");
    // The map is handed over without encoding, so fromJson has to accept a quantity value as well
    // as the text that a server answer holds.
    EXPECT_EQ(GoodsStockEntity::fromJson(written), stock);
}

TEST_F(ErpJsonTest, TheAvailableStockTableFromAStockAnswer) {
    auto rows = fromJsonAsT<List<GoodsStockEntity>>(seedJson("goods_stock.json"));
    ASSERT_TRUE(rows.isRight() && rows.right());
    // Each row is keyed by goodSpecificsInfoId and multiUnitInfoId joined by an underscore, so 1
    // and 2 give "1_2". A row that has both ids but no available stock stays in the table as 0.
    const auto table = availableStockTable(*rows.right());
    // the row without a specification id is left out
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("9001_30").toJson(), "148.5");
    EXPECT_EQ(table.at("9004_30"), QuantityElement::from(0));  // no available stock given
    EXPECT_EQ(table.at("9001_31").toJson(), "4.25");

    // a later row of the same key replaces the earlier one
    const auto twice = availableStockTable(
        {GoodsStockEntity::fromJson(parseJson(R"({"goodSpecificsInfoId": 1, "multiUnitInfoId": 2,)"
                                              R"( "availableStockCount": "5"})")),
         GoodsStockEntity::fromJson(parseJson(R"({"goodSpecificsInfoId": 1, "multiUnitInfoId": 2,)"
                                              R"( "availableStockCount": "3"})"))});
    // Rows of one key are not added up: 5 followed by 3 gives 3, not 8.
    EXPECT_EQ(twice.at("1_2").toJson(), "3");
}

TEST_F(ErpJsonTest, AChosenBatchReadsAsAGoodsBatch) {
    BatchEntity chosen;
    chosen.number = "B-2024-07";
    chosen.productionDate = "2024-07-01 00:00:00";
    chosen.productionDateStr = "01/07/2024";
    chosen.maturityTime = "2024-12-27 00:00:00";
    chosen.maturityTimeStr = "27/12/2024";
    chosen.expirationDate = 180;
    // nums and productionDateStr are set on the source although the goods batch writes neither
    // key, as the text at the end of this test shows.
    chosen.nums = QuantityElement::from(4);
    const auto batch = GoodsBatchEntity::fromBatch(chosen);
    EXPECT_EQ(batch.number, "B-2024-07");
    EXPECT_EQ(batch.productionDate, "2024-07-01 00:00:00");
    EXPECT_EQ(batch.maturityTime, "2024-12-27 00:00:00");
    EXPECT_EQ(batch.maturityTimeStr, "27/12/2024");
    EXPECT_EQ(batch.expirationDate, 180);
    // These three stay unset. The maturity dates are carried over under their own names and are
    // not reused as due dates.
    EXPECT_FALSE(batch.batch);
    EXPECT_FALSE(batch.dueDate);
    EXPECT_FALSE(batch.dueDateStr);

    EXPECT_EQ(erpJsonEncode(GoodsBatchEntity::fromJson(parseJson("{}")).toJson()),
              R"({"number":null,"batch":null,"productionDate":null,"dueDate":null,"dueDateStr":null,)"
              R"("expirationDate":null,"maturityTime":null,"maturityTimeStr":null})");
}

// Runs the converters behind real requests. The converter has to match the shape of the answer:
// convertErpPage for a page, convertErpRecord for a single record and convertErpList for a list.
TEST_F(ErpJsonTest, TheGoodsAnswersOfTheDevServerConvert) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    // The client is made after start() has succeeded, because it takes the server's base URL.
    // Declared after the server, it is also destroyed first, so the server outlives it.
    zq_http_kit::ApiClient api(server.baseUrl(), {});

    auto page = pavu_test::await(api.post<PageEntity<SkuEntity>>("/base/goods/crmAppGoodsPage")
                                     .body(parseJson(R"({"current": 1, "size": 20})"))
                                     .converter(&convertErpPage<SkuEntity>)
                                     .execute());
    ASSERT_TRUE(page.isRight() && page.right());
    EXPECT_EQ(page.right()->dataOrEmpty().size(), 3u);

    auto goods = pavu_test::await(api.get<GoodsInfoEntity>("/base/goods/crmAppGoodsInfo")
                                      .query(parseJson(R"({"goodsId": "501"})"))
                                      .converter(&convertErpRecord<GoodsInfoEntity>)
                                      .execute());
    ASSERT_TRUE(goods.isRight() && goods.right());
    // The outer right side says only that the request and the conversion went well; this asks
    // whether the answer carried spuData at all.
    EXPECT_TRUE(goods.right()->spu().isRight());

    auto stock = pavu_test::await(api.post<List<GoodsStockEntity>>("/inventory/goodStock/getGoodsStock")
                                      .body(parseJson(R"({"req": [{"goodsId": 501}]})"))
                                      .converter(&convertErpList<GoodsStockEntity>)
                                      .execute());
    ASSERT_TRUE(stock.isRight() && stock.right());
    EXPECT_EQ(availableStockTable(*stock.right()).size(), 3u);
}

}  // namespace erp_module::test
