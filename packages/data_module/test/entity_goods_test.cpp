/*
 * Pins how goods records are read from JSON, written back as JSON and turned into a lowest price
 * and redemption points. Most tests pass a short JSON text through fromJson and compare what
 * toJson gives, since the stored form depends on key order and on whether a value is a number, a
 * text or null. The key lists and the sample tax selection are shared between tests, and two tests
 * also run over a recorded page loaded with seed(). The failure tests separate a direct fromJson,
 * which throws, from the converter, which answers none except where a page type lets the failure
 * through.
 */
#include "entity_test_support.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/goods_entity.h"
#include "zq_json_kit/src/json_text_writer.h"

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

// The 30 generated keys in the order they are written, joined by commas. The count is tied to the
// 30 in spuTaxKeys, so a key added here has to be counted there too. The tax keys are left out
// because they appear only when set.
constexpr const char* kSpuKeys =
    "id,goodsId,spuCode,goodUnitId,saleTaxRate,goodsTaxType,name,multiUnitData,attributeData,retailPrice,"
    "showRetailPrice,currency,currentSkuId,currentGoodUnitId,unitType,attributeType,sales,publishStatus,"
    "firstCategoryId,secondCategoryId,updateTime,redeemConfig,serial,mainImg,originalMainImg,isBundle,"
    "isAddOn,"
    "isGiftPurchase,isPriceDrop,isPresale";
// The complete key list of a written SKU, compared as a whole and not as a prefix, so a new key or
// a changed order has to be entered here.
constexpr const char* kSkuKeys =
    "id,skuId,skuCode,barcode,goodUnitId,retailPrice,stock,publishStatus,priceDropDiscountRate,lowestPrice,"
    "showLowestPrice,isBundle,isAddOn,isGiftPurchase,isPriceDrop,isPresale,isPromotionItem,isSubBundle,"
    "isSubAddOn,"
    "attributeList,productionMethod";

// Serves as input and as expected output, so its keys must stand in the order the selection is
// written. The rates are texts while the ids and sort numbers are numbers; the component rates 16
// and 2 add up to the aggregate 18.
constexpr const char* kTaxSelection =
    R"({"contractVersion":1,"selectionType":"TAX_GROUP","selectionId":31,"selectionName":"VAT and levy",)"
    R"("aggregateRate":"18","enabledForSelection":true,"components":[)"
    R"({"taxItemId":11,"taxName":"VAT","rate":"16","sortNo":1,"externalTaxCode":"B"},)"
    R"({"taxItemId":12,"taxName":"Levy","rate":"2","sortNo":2,"externalTaxCode":"L"}]})";

// The keys a written goods map holds after its 30 generated ones.
Json spuTaxKeys(const Json& written) {
    // Goods without any tax key leave this an empty object, which is what the {} tails in the
    // table compare against.
    Json tail = Json::object();
    int index = 0;
    for (const auto& [key, value] : written.items()) {
        // Skips by position and not by name: indexes 0 to 29 are the generated keys, and the 31st
        // key is the first one kept.
        if (index++ >= 30) tail[key] = value;
    }
    return tail;
}

// Adds nothing to JsonTest; it gives these tests a suite name of their own.
class GoodsTest : public JsonTest {};

// The JSON handed over beside a key list holds the defaults of that record. Their types matter as
// much as their values: priceDropDiscountRate starts as the number 0, lowestPrice as the text "0".
TEST_F(GoodsTest, NewRecordsHoldTheirDefaultsAndWriteEveryKeyInOrder) {
    expectEmptyWrite<GoodsEntity>("spuData,skuData");
    expectEmptyWrite<GoodsSpuData>(
        kSpuKeys,
        R"({"isBundle":false,"isAddOn":false,"isGiftPurchase":false,"isPriceDrop":false,"isPresale":false})");
    // the rate and the six flags left to us start as 0 and false
    expectEmptyWrite<GoodsSkuData>(
        kSkuKeys, R"({"priceDropDiscountRate":0,"lowestPrice":"0","showLowestPrice":"0","isBundle":false,
                     "isAddOn":false,"isGiftPurchase":false,"isPriceDrop":false,"isPresale":false,
                     "isPromotionItem":false,"isSubBundle":false,"isSubAddOn":false})");
    expectEmptyWrite<GoodsSpuDataMultiUnitData>("nums,name,goodUnitId");
    expectEmptyWrite<GoodsSpuDataAttributeData>("attributeGroupId,attributeGroupName,attributeList");
    expectEmptyWrite<GoodsSpuDataAttributeElement>("id,name,disabled");
    expectEmptyWrite<GoodsSkuAttribute>("id,name,attributeGroupName,attributeGroupId");
    expectEmptyWrite<OfflineGoodsEntity>("serverTime,offlineData");
    // A record that was given no serial value answers false here.
    EXPECT_FALSE(GoodsSpuData{}.isSerial());
}

// Each key has its own tolerance. The version and the group id accept a JSON number only, the
// selection type turns a number or a boolean into text, and the selection itself must be a map. A
// value that does not fit leaves the key unset and unwritten; it does not fail the record.
// Fractions are cut toward zero, so 3.9 gives 3 and -3.9 gives -3.
TEST_F(GoodsTest, TheGoodsTaxKeysFollowTheirOwnRulesAndAreWrittenOnlyWhenSet) {
    // The fields own their text because the tax selection cases are joined at run time; a plain
    // pointer would outlive the joined string.
    struct Case {
        std::string input;
        std::string tail;  // the keys written after the generated ones
    };
    const Case cases[] = {
        {R"({})", R"({})"},
        {R"({"taxContractVersion":3})", R"({"taxContractVersion":3})"},
        {R"({"taxContractVersion":3.9})", R"({"taxContractVersion":3})"},
        {R"({"taxContractVersion":-3.9})", R"({"taxContractVersion":-3})"},
        {R"({"taxContractVersion":"3"})", R"({})"},  // only a JSON number counts
        {R"({"taxContractVersion":true})", R"({})"},
        {R"({"taxContractVersion":1e30})", R"({})"},  // beyond 64 bits: none, not garbage
        {R"({"saleTaxSelectionType":2})", R"({"saleTaxSelectionType":"2"})"},
        {R"({"saleTaxSelectionType":true})", R"({"saleTaxSelectionType":"true"})"},
        {R"({"saleTaxSelectionType":"TAX_GROUP"})", R"({"saleTaxSelectionType":"TAX_GROUP"})"},
        {R"({"saleTaxSelectionType":null})", R"({})"},
        {R"({"saleTaxGroupId":31})", R"({"saleTaxGroupId":31})"},
        {R"({"saleTaxGroupId":"31"})", R"({})"},
        {std::string(R"({"taxSelection":)") + kTaxSelection + "}",
         std::string(R"({"taxSelection":)") + kTaxSelection + "}"},
        {R"({"taxSelection":[1]})", R"({})"},
        {R"({"taxSelection":"VAT"})", R"({})"},
        // written in their fixed order whatever order they came in
        {R"({"saleTaxGroupId":31,"saleTaxSelectionType":"TAX_GROUP","taxContractVersion":1})",
         R"({"taxContractVersion":1,"saleTaxSelectionType":"TAX_GROUP","saleTaxGroupId":31})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Json written = GoodsSpuData::fromJson(Json::parse(c.input)).toJson();
        // rfind with position 0 can match only at the start, so this is a prefix test: the
        // generated keys come first and unbroken, whatever tax keys follow.
        EXPECT_EQ(keysOf(written).rfind(kSpuKeys, 0), 0u);
        // Comparing dumped text makes the order of the keys count, and tells the number 2 from the
        // text "2". The expected tail is parsed first so that only its content matters, not its
        // spacing.
        EXPECT_EQ(spuTaxKeys(written).dump(), Json::parse(c.tail).dump());
    }
    const auto spu =
        GoodsSpuData::fromJson(Json::parse(std::string(R"({"taxSelection":)") + kTaxSelection + "}"));
    // Stops the test here when the selection is none, since the next lines dereference it.
    ASSERT_TRUE(spu.taxSelection);
    EXPECT_EQ(spu.taxSelection->selectionId(), 31);
    EXPECT_EQ(spu.taxSelection->components().size(), 2u);
}

// A flag is true for 1 and "1" but false for "yes". Quantities are written as text whether they
// came as a number or a text, with surrounding blanks dropped. A null stock stays null, while an
// unreadable one such as "many" becomes a quantity marked absent and is written as "0".
TEST_F(GoodsTest, FlagsAndQuantitiesOfTheGoodsAndItsSkus) {
    struct Case {
        const char* type;
        const char* input;
        const char* key;
        const char* written;  // the key's written value as JSON
    };
    const Case cases[] = {
        {"spu", R"({})", "isBundle", "false"},
        {"spu", R"({"isBundle":"1"})", "isBundle", "true"},
        {"spu", R"({"isBundle":"yes"})", "isBundle", "false"},
        {"spu", R"({"isBundle":1})", "isBundle", "true"},
        {"spu", R"({"sales":"3.5"})", "sales", R"("3.5")"},
        {"spu", R"({"serial":"true"})", "serial", "true"},
        {"sku", R"({"stock":12.5})", "stock", R"("12.5")"},
        {"sku", R"({"stock":"12.5"})", "stock", R"("12.5")"},
        {"sku", R"({"stock":" 12.5 "})", "stock", R"("12.5")"},
        {"sku", R"({"stock":"many"})", "stock", R"("0")"},  // absent quantity, written as 0
        {"sku", R"({"stock":null})", "stock", "null"},
        {"sku", R"({"priceDropDiscountRate":"15"})", "priceDropDiscountRate", "15"},
        {"sku", R"({"lowestPrice":9.5})", "lowestPrice", R"("9.5")"},
        {"sku", R"({"isPromotionItem":"1"})", "isPromotionItem", "true"},
        {"sku", R"({"productionMethod":"MADE_TO_ORDER"})", "productionMethod", R"("MADE_TO_ORDER")"},
        {"sku", R"({"productionMethod":5})", "productionMethod", "null"},
        {"sku", R"({"productionMethod":["MADE_TO_ORDER"]})", "productionMethod", "null"},
        {"sku", R"({"attributeList":[]})", "attributeList", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.input);
        const Json input = Json::parse(c.input);
        // The type column picks the class to read with; any text other than "spu" is read as a
        // SKU.
        const Json written = std::string(c.type) == "spu" ? GoodsSpuData::fromJson(input).toJson()
                                                          : GoodsSkuData::fromJson(input).toJson();
        // The key is looked up with at(), so a "null" expectation means the key was written
        // holding null, not that it was left out.
        EXPECT_EQ(written.at(c.key).dump(), c.written);
    }
    const auto sku = GoodsSkuData::fromJson(parse(R"({"stock":"many","productionMethod":"MADE_TO_ORDER"})"));
    ASSERT_TRUE(sku.stock);
    // The quantity object exists and carries the absent mark itself, unlike a null stock, where
    // the whole field is none.
    EXPECT_TRUE(sku.stock->isNull);
    EXPECT_EQ(keysOf(sku.toJson()), kSkuKeys);  // "productionMethod" last, always
}

TEST_F(GoodsTest, AGoodsItemStoredAsItsMetaTextReadsBackEqual) {
    const Json page = seed("store_goods_offline_record_v3.json");
    // Without this count an empty or shortened page would let the loop below pass while checking
    // little or nothing.
    ASSERT_EQ(page.at("offlineData").size(), 100u);
    for (const auto& item : page.at("offlineData")) {
        SCOPED_TRACE(item.at("spuData").at("goodsId").dump());
        const GoodsEntity goods = GoodsEntity::fromJson(item);
        const std::string meta = goods.toJson().dump();
        EXPECT_EQ(GoodsEntity::fromJson(Json::parse(meta)), goods);
        EXPECT_EQ(meta, item.dump());  // the server's own form is already the stored one
    }

    // an absent quantity is the one value that comes back different: 0, no longer absent
    GoodsEntity goods =
        GoodsEntity::fromJson(parse(R"({"spuData":{"sales":"n/a"},"skuData":[{"stock":"n/a"}]})"));
    const GoodsEntity back = GoodsEntity::fromJson(Json::parse(goods.toJson().dump()));
    EXPECT_EQ(back.spuData->sales, (QuantityElement{0, false}));
    EXPECT_EQ(back.skuData->at(0).stock, (QuantityElement{0, false}));
    // These two quantities are the only fields expected to change on the way through text. Once
    // they are set to a present 0, comparing the whole records proves that nothing else differed.
    goods.spuData->sales = QuantityElement{0, false};
    goods.skuData->at(0).stock = QuantityElement{0, false};
    EXPECT_EQ(back, goods);
}

// The store writes a goods' meta text straight from the goods, without the tree: it must be the
// tree's dump byte for byte (the bar-code look-up reads the stored text as written).
TEST_F(GoodsTest, TheMetaTextWrittenWithoutTheTreeIsTheTreesDump) {
    // Gives the directly written text, which the loop below compares with the tree's dump of the
    // same goods.
    const auto textOf = [](const GoodsEntity& goods) {
        zq_json_kit::JsonTextWriter out;
        json::codec::writeEntityText(goods, out);
        return out.take();
    };
    std::vector<GoodsEntity> cases;
    const auto record = seed("store_goods_offline_record_v3.json");  // the loop reads into it
    for (const auto& item : record.at("offlineData")) cases.push_back(GoodsEntity::fromJson(item));
    // Shapes chosen to go beyond the recorded page: nothing set, a null goods map beside an empty
    // SKU list, quotes, backslashes and multi-byte characters, a comma inside a bar code, the tax
    // keys, a control character, and quantities that are absent.
    const std::string odd[] = {
        R"({})",
        R"({"spuData":null,"skuData":[]})",
        std::string(R"({"spuData":{"name":"Chai \"masala\" \\ 茶","taxContractVersion":2,)"
                    R"("saleTaxSelectionType":"TAX_GROUP","saleTaxGroupId":31,"taxSelection":)") +
            kTaxSelection +
            R"(,"sales":"12.5"},"skuData":[{"barcode":"69,01","productionMethod":"MADE_TO_ORDER",)"
            R"("stock":"3"},{"attributeList":[{"id":1,"name":"500 ml"}]}]})",
        R"({"spuData":{"saleTaxSelectionType":"%_\u0001","sales":"n/a"},"skuData":[{"stock":"n/a"}]})",
    };
    for (const auto& text : odd) cases.push_back(GoodsEntity::fromJson(parse(text.c_str())));
    // bytes that are not UTF-8 are written as the tree's dump writes them
    cases.back().spuData->name = std::string("Tea \xff\xfe end");
    for (const auto& goods : cases) {
        const std::string tree = json::dumpText(goods.toJson());
        SCOPED_TRACE(tree);
        EXPECT_EQ(textOf(goods), tree);
    }
}

// A null among the attributes is neither skipped nor read as an empty attribute: the SKU fails,
// and with it the goods and the page around it.
TEST_F(GoodsTest, ANullListElementFailsItsRecordAndThePageHoldingIt) {
    const Json badSku = parse(R"({"id":1,"attributeList":[{"id":2},null]})");
    EXPECT_THROW(GoodsSkuData::fromJson(badSku), json::JsonTypeError);
    const Json goods = Json{{"spuData", {{"goodsId", 7}}}, {"skuData", Json::array({badSku})}};
    // The same goods that throw under fromJson come back as none from the converter. The logged
    // line names GoodsSkuData, the type that failed inside, although GoodsEntity was asked for.
    EXPECT_FALSE(jsonConvert().convert<GoodsEntity>(goods));
    EXPECT_NE(allLines().find("asT<GoodsSkuData>"), std::string::npos) << allLines();
    EXPECT_THROW(GoodsEntity::fromJson(goods), json::JsonTypeError);

    struct Case {
        const char* what;
        Json goods;
    };
    // The breakage sits at a different depth in each case, from a null in a SKU's attribute list
    // up to the goods item itself. A wrong shape here throws, whereas a tax selection of the wrong
    // shape is just dropped.
    const Case cases[] = {
        {"a bad SKU", goods},
        {"a bad unit", parse(R"({"spuData":{"multiUnitData":[{"nums":1},null]}})")},
        {"a bad attribute group", parse(R"({"spuData":{"attributeData":[{"attributeList":"Size"}]}})")},
        {"a SKU list that is no list", parse(R"({"skuData":{"id":1}})")},
        {"goods data that is no map", parse(R"({"spuData":"goods"})")},
        {"a goods item that is no map", Json("goods")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A good item stands before the bad one, so the test shows that one bad item fails the
        // whole page and that the good ones are not returned alone.
        const Json page =
            Json{{"serverTime", "t"}, {"offlineData", Json::array({parse(R"({"spuData":{}})"), c.goods})}};
        EXPECT_THROW(OfflineGoodsEntity::fromJson(page), json::JsonTypeError);
        // asked for as a page, the failure reaches the caller instead of an empty answer
        EXPECT_THROW(fromJsonAsT<OfflineGoodsEntity>(page), json::JsonTypeError);
        // nested anywhere else it stays the converter's none
        EXPECT_FALSE(jsonConvert().convert<OfflineGoodsEntity>(page));
    }
    const auto empty = fromJsonAsT<OfflineGoodsEntity>(parse(R"({"serverTime":"t","offlineData":[]})"));
    // An empty list has to stay an empty list and not turn into none, so that a page without goods
    // can be told from a failed read. A null page, below, is none and does not throw.
    ASSERT_TRUE(empty && empty->offlineData);
    EXPECT_TRUE(empty->offlineData->empty());
    EXPECT_FALSE(fromJsonAsT<OfflineGoodsEntity>(Json()));
}

TEST_F(GoodsTest, OnlyThePullPagesLetAReadingFailureThrough) {
    // Walks every registered type, so giving another type the pass-through, or taking it from one
    // of these three, fails here until the names below are changed to match.
    for (const auto& entry : jsonConvert().registry().entries()) {
        SCOPED_TRACE(std::string(entry.name));
        const bool page = entry.name == "OfflineGoodsEntity" ||
                          entry.name == "GoodsPublishStatusOfflineEntity" ||
                          entry.name == "OfflineMemberEntity";
        EXPECT_EQ(entry.readFailurePassesThrough, page);
    }
    // the goods item itself still answers none
    EXPECT_FALSE(fromJsonAsT<GoodsEntity>(parse(R"({"skuData":[null]})")));
}

// A SKU counts as base unit when its goodUnitId equals that of the goods, and two missing ids
// count as equal. With goods unit 5 only the first SKU passes; the SKU without a unit does not,
// because none differs from 5.
TEST_F(GoodsTest, BaseUnitSkus) {
    const auto goods = GoodsEntity::fromJson(
        parse(R"({"spuData":{"goodUnitId":5},"skuData":[{"goodUnitId":5},{"goodUnitId":6},{}]})"));
    EXPECT_TRUE(goods.isBaseUnitSku(goods.skuData->at(0)));
    EXPECT_FALSE(goods.isBaseUnitSku(goods.skuData->at(1)));
    EXPECT_FALSE(goods.isBaseUnitSku(goods.skuData->at(2)));

    // without the goods only the SKUs without a unit pass
    const GoodsEntity bare =
        GoodsEntity::fromJson(parse(R"({"skuData":[{"goodUnitId":5},{"goodUnitId":6},{}]})"));
    EXPECT_FALSE(bare.isBaseUnitSku(bare.skuData->at(0)));
    EXPECT_FALSE(bare.isBaseUnitSku(bare.skuData->at(1)));
    EXPECT_TRUE(bare.isBaseUnitSku(bare.skuData->at(2)));
}

// The price is the smallest among the base-unit SKUs, rewritten from its number, so "5" becomes
// "5.0". Without such a SKU the goods' own price text is returned untouched, as with "12.50" and
// "7", and without that a plain "0". So "0.0" means a SKU price that counted as 0, and "0" that no
// price was found. An unreadable SKU price takes part as 0 and wins over 3.
TEST_F(GoodsTest, LowestBaseUnitPriceAndPoints) {
    struct Case {
        const char* what;
        const char* goods;
        const char* price;
        int64_t points;
    };
    const Case cases[] = {
        {"nothing at all", R"({})", "0", 0},
        {"no goods, no redemption", R"({"skuData":[{"retailPrice":"5"}]})", "5.0", 0},
        {"goods without redemption",
         R"({"spuData":{"goodUnitId":1,"retailPrice":"8"},"skuData":[{"goodUnitId":1,"retailPrice":"5"}]})",
         "5.0", 0},
        {"no SKU: the goods' own price as it came",
         R"({"spuData":{"retailPrice":"12.50","redeemConfig":{"pointsRequired":100,"deductibleAmount":"1"}}})",
         "12.50", 1250},
        {"no base-unit SKU",
         R"({"spuData":{"goodUnitId":1,"retailPrice":"7"},"skuData":[{"goodUnitId":2,"retailPrice":"1"}]})",
         "7", 0},
        {"no base-unit SKU and no goods price",
         R"({"spuData":{"goodUnitId":1},"skuData":[{"goodUnitId":2}]})", "0", 0},
        {"the smallest base-unit price, other units ignored",
         R"({"spuData":{"goodUnitId":1,"redeemConfig":{"pointsRequired":100,"deductibleAmount":"1"}},"skuData":[
            {"goodUnitId":1,"retailPrice":"10"},{"goodUnitId":2,"retailPrice":"1"},{"goodUnitId":1,"retailPrice":"9.5"}]})",
         "9.5", 950},
        {"white space around a price",
         R"({"spuData":{"goodUnitId":1},"skuData":[{"goodUnitId":1,"retailPrice":" 10 \n"}]})", "10.0", 0},
        {"an unparsable price counts as 0",
         R"({"spuData":{"goodUnitId":1},"skuData":[{"goodUnitId":1,"retailPrice":"12,50"},{"goodUnitId":1,"retailPrice":"3"}]})",
         "0.0", 0},
        {"a SKU without a price counts as 0",
         R"({"spuData":{"goodUnitId":1},"skuData":[{"goodUnitId":1},{"goodUnitId":1,"retailPrice":"3"}]})",
         "0.0", 0},
        {"the shortest text that reads back",
         R"({"spuData":{"goodUnitId":1},"skuData":[{"goodUnitId":1,"retailPrice":"0.1000"}]})", "0.1", 0},
        {"a tiny price in exponent form",
         R"({"spuData":{"goodUnitId":1},"skuData":[{"goodUnitId":1,"retailPrice":"0.0000001"}]})", "1e-7", 0},
        {"a half rounds away from zero",
         R"({"spuData":{"goodUnitId":1,"redeemConfig":{"pointsRequired":20,"deductibleAmount":"1"}},"skuData":[{"goodUnitId":1,"retailPrice":"0.125"}]})",
         "0.125", 3},
        {"below a half rounds down",
         R"({"spuData":{"goodUnitId":1,"redeemConfig":{"pointsRequired":10,"deductibleAmount":"1"}},"skuData":[{"goodUnitId":1,"retailPrice":"0.125"}]})",
         "0.125", 1},
        {"a quotient that does not end",
         R"({"spuData":{"goodUnitId":1,"redeemConfig":{"pointsRequired":10,"deductibleAmount":"3"}},"skuData":[{"goodUnitId":1,"retailPrice":"3"}]})",
         "3.0", 10},
        {"a zero amount gives no points",
         R"({"spuData":{"goodUnitId":1,"redeemConfig":{"pointsRequired":10,"deductibleAmount":"0"}},"skuData":[{"goodUnitId":1,"retailPrice":"3"}]})",
         "3.0", 0},
        {"a goods price that is no number is none: no points",
         R"({"spuData":{"retailPrice":"free","redeemConfig":{"pointsRequired":10,"deductibleAmount":"1"}}})",
         "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GoodsEntity goods = GoodsEntity::fromJson(Json::parse(c.goods));
        EXPECT_EQ(goods.minRetailPrice(), c.price);
        // Points follow from the same lowest price: 9.5 with 100 points per amount of 1 gives 950.
        // Goods without a redeemConfig give 0 whatever the price.
        EXPECT_EQ(goods.redeemPoints(), c.points);
    }
}

// The count is price divided by deductibleAmount times pointsRequired, rounded once at the end:
// 1.5 / 0.5 * 3 = 9, and 0.125 / 1 * 20 = 2.5, which becomes 3. A missing config, a zero or
// unreadable amount and an unreadable price each give 0.
TEST_F(GoodsTest, PointsForAPrice) {
    // The amount is passed as text, as the entity holds it, which lets the table include one that
    // is no number.
    const auto config = [](int64_t points, const char* amount) {
        RedeemConfigEntity c;
        c.pointsRequired = points;
        c.deductibleAmount = amount;
        return Opt<RedeemConfigEntity>(c);
    };
    struct Case {
        const char* price;
        Opt<RedeemConfigEntity> config;
        int64_t points;
    };
    const Case cases[] = {
        {"12.5", config(100, "1"), 1250},
        {"0.125", config(10, "1"), 1},
        {"0.125", config(20, "1"), 3},
        {"-0.125", config(20, "1"), -3},  // halves away from zero on both sides
        {"10", config(1, "3"), 3},
        {"2", config(1, "3"), 1},  // 0.666... rounds up
        {"1", config(1, "3"), 0},  // 0.333... rounds down
        {"1.5", config(3, "0.5"), 9},
        {"12.5", config(100, "0"), 0},
        {"12.5", config(100, "none"), 0},  // an unreadable amount is 0 as well
        {"abc", config(100, "1"), 0},
        {"12.5", std::nullopt, 0},
        {"1e30", config(1, "1"), INT64_MAX},  // beyond 64 bits: the largest count, never a wrapped one
    };
    for (const auto& c : cases) {
        // The config is optional, so it is checked before its JSON goes into the trace; the case
        // without one is labelled instead.
        SCOPED_TRACE(std::string(c.price) + (c.config ? " with " + c.config->toJson().dump() : " without"));
        EXPECT_EQ(RedeemConfigEntity::pointsFor(c.price, c.config), c.points);
    }
}

}  // namespace
}  // namespace data_module::testing
