/*
 * Checks the records of goods transfers between warehouses: the order in a list, its counts, the
 * full document with its lines, and the nested goods, unit and price data. The early tests cover
 * keys, defaults and conversions, then how far a bad value spreads: a broken list empties the
 * record that holds it, and a broken line fails the document. The last tests cover what a
 * receiving row shows, such as unit, specification and starting quantity, all derived from one
 * ReceiptInfoInfo and its goodsData.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/receipt_info_entity.h"

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

// Shared by the user data of the order and of the document form, which must write the same keys,
// and by the order test that checks the nested record.
constexpr const char* kUserDataKeys =
    "id,name,username,py,companyId,roleId,user,avatar,person,account,warehouse,filed,state,data";

class GoodsReceiptTest : public JsonTest {};

TEST_F(GoodsReceiptTest, NewRecordsWriteTheirKeysInOrder) {
    // The three totals are quantities and start as the text "0", not as the number 0; the
    // remaining keys start as null.
    expectEmptyWrite<ReceiptOrderEntity>(
        "id,time,timeStr,receivedTime,receivedTimeStr,number,cost,companyId,userId,userData,peopleId,"
        "logistic,field,"
        "data,examine,costStatus,personData,frameData,relation,relationList,outWarehouseId,outWarehouseName,"
        "inWarehouseId,inWarehouseName,totalSkuCount,receivedSkuTotalCount,outSkuTotalCount,"
        "isReceivedException,"
        "receivedName,receivedData",
        R"({"totalSkuCount":"0","receivedSkuTotalCount":"0","outSkuTotalCount":"0"})");
    // Unlike the quantities of an order, these are plain counts and are written as JSON numbers.
    expectEmptyWrite<ReceiptOrderStatisticsEntity>(
        "totalOrders,submittedCount,approvedCount,inTransitCount,completedCount",
        R"({"totalOrders":0,"submittedCount":0,"approvedCount":0,"inTransitCount":0,"completedCount":0})");
    expectEmptyWrite<ReceiptOrderUserData>(kUserDataKeys);
    expectEmptyWrite<ReceiptInfoFormUserData>(kUserDataKeys);
    expectEmptyWrite<ReceiptOrderLogistic>("key,number");
    expectEmptyWrite<ReceiptInfoFormLogistic>("key,number");
    expectEmptyWrite<ReceiptOrderField>("a,b,c,d,e");
    expectEmptyWrite<ReceiptInfoFormField>("a,b,c,d,e");
    expectEmptyWrite<ReceiptOrderFile>("name,url");
    expectEmptyWrite<ReceiptInfoEntity>("cost,form,info,shippingAddress");
    expectEmptyWrite<ReceiptInfoForm>(
        "id,time,timeStr,number,companyId,cse,personId,userId,data,examine,cost,logistic,field,userData,"
        "outWarehouseId,outWarehouseName,inWarehouseId,inWarehouseName");
    // The quantities of a line start as null, so a line that nobody has received yet differs from
    // one received with 0.
    expectEmptyWrite<ReceiptInfoInfo>(
        "id,transferId,goodsId,goodSpecificsInfoId,outWarehouseId,inWarehouseId,multiUnitInfoId,"
        "multiUnitInfoName,"
        "nums,serial,receiptSerial,outSerial,batch,productionDate,productionDateStr,dueDate,expirationDate,"
        "dueDateStr,cost,data,str,goodsData,specData,cellData,inWarehouseData,outWarehouseData,relation,"
        "outWarehouseNums,receiptNums,outWarehouseStock,inWarehouseStock");
    expectEmptyWrite<ReceiptInfoInfoStr>("spec,cell,serial,exp,code,type");
    expectEmptyWrite<ReceiptInfoInfoGoodsData>(
        "id,name,number,brandId,serialGoodStatus,brandData,categoryId,categoryData,minBuyPrice,maxBuyPrice,"
        "minSellPrice,maxSellPrice,minRetailPrice,maxRetailPrice,code,data,img,attributeType,mdl,skuData,"
        "goodUnitId,"
        "goodUnitData,unitType,multiUnitData,spell,detail,file,field,warningDays,inventoryWarning,batch,"
        "validityStatus,expirationDate,purchaseTaxRate,saleTaxRate,state,attributePrice,levelPrice,priceData,"
        "mainImg,originalMainImg");
    expectEmptyWrite<ReceiptInfoInfoGoodsDataBrandData>(
        "id,name,code,brandCategoryId,state,data,gmtCreate,gmtCreateStr,gmtModified,gmtModifiedStr");
    expectEmptyWrite<ReceiptInfoInfoGoodsDataCategoryData>("id,pid,name,code,sort,data,state,pname,pcode");
    expectEmptyWrite<ReceiptInfoInfoGoodsDataGoodUnitData>("id,name,state,data");
    expectEmptyWrite<ReceiptInfoInfoGoodsDataMultiUnitData>("nums,name,goodUnitId,disabled");
    expectEmptyWrite<ReceiptInfoInfoGoodsDataSkuData>("skuId,skuCode,attributeList,attributeValue");
    expectEmptyWrite<ReceiptInfoInfoGoodsDataSkuDataAttributeList>(
        "id,name,attributeGroupId,attributeGroupName");
    expectEmptyWrite<ReceiptInfoInfoGoodsDataPriceData>(
        "skuId,skuCode,goodUnitId,goodUnitName,goodUnitData,cost,buyPrice,sellPrice,levePriceData,"
        "retailPrice,barcode");
    expectEmptyWrite<ReceiptInfoInfoSpecData>("skuId,skuCode,attributeList,attributeValue");
    expectEmptyWrite<ReceiptInfoInfoSpecDataAttributeList>("id,name,attributeGroupId,attributeGroupName");
    expectEmptyWrite<ReceiptInfoInfoRelation>("id,form,info,model,number,state,type");
    // The carrier belongs here because the shippingAddress of a document is written with these
    // same keys.
    expectEmptyWrite<CarrierEntity>(
        "id,carrierName,driverName,driverPhone,licensePlate,companyId,enterpriseId",
        R"({"id":0,"carrierName":"","driverName":"","driverPhone":"","licensePlate":"","companyId":0,"enterpriseId":0})");
}

TEST_F(GoodsReceiptTest, TheExamineCodeGivesTheStatus) {
    struct Case {
        const char* examine;
        std::optional<ReceiptStatus> status;
    };
    // The codes -1 to 4 map to a status, also when they come as text, like "3". Codes outside that
    // range, null and other text give no status instead of a wrong one.
    const Case cases[] = {
        {"-1", ReceiptStatus::draft},
        {"0", ReceiptStatus::submitted},
        {"1", ReceiptStatus::approved},
        {"2", ReceiptStatus::inTransit},
        {"\"3\"", ReceiptStatus::completed},
        {"4", ReceiptStatus::rejected},
        {"5", std::nullopt},
        {"-2", std::nullopt},
        {"null", std::nullopt},
        {"\"x\"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.examine);
        const auto order =
            ReceiptOrderEntity::fromJson(Json::parse(std::string(R"({"examine":)") + c.examine + "}"));
        EXPECT_EQ(order.status(), c.status);
        if (c.status) {
            // code() has to lead back to the number that was read. A status exists just where
            // examine holds a value, so the dereference is covered by the check above.
            EXPECT_EQ(code(*c.status), *order.examine);
        }
    }
}

TEST_F(GoodsReceiptTest, OrderValuesByFieldKind) {
    // Mixes numbers, texts and nested values in one order to show which fields convert and which
    // keep the kind they came in.
    const auto order = ReceiptOrderEntity::fromJson(parse(
        R"({"cost":"12.34","totalSkuCount":"12.5","receivedSkuTotalCount":3,"outSkuTotalCount":"none",
            "outWarehouseName":903,"relationList":[1,{"a":2}],"relation":"1","userData":{"name":"Pat","state":"true"},
            "logistic":{"key":"DHL","number":118}})"));
    EXPECT_EQ(order.cost, "12.34");
    // A quantity is held in ten-thousandths, so 12.5 is 125000. The second member is false for a
    // readable number and true for the text "none", which counts as 0.
    EXPECT_EQ(order.totalSkuCount, (QuantityElement{125000, false}));
    EXPECT_EQ(order.outSkuTotalCount, (QuantityElement{0, true}));
    // The text "1" reads as true here, and "true" does the same for the state of the user data.
    EXPECT_EQ(order.relation, true);
    ASSERT_TRUE(order.userData);
    EXPECT_EQ(order.userData->state, true);

    const Json written = order.toJson();
    EXPECT_EQ(written["cost"].dump(), "12.34");  // a JSON number again
    EXPECT_EQ(written["totalSkuCount"], "12.5");
    EXPECT_EQ(written["receivedSkuTotalCount"], "3");
    EXPECT_EQ(written["outSkuTotalCount"], "0");
    // The warehouse name of an order stays the number 903. The form of a document turns the same
    // value into the text "903", so the two records cannot be swapped.
    EXPECT_EQ(written["outWarehouseName"].dump(), "903");
    EXPECT_EQ(written["relationList"].dump(), R"([1,{"a":2}])");
    EXPECT_EQ(written["logistic"].dump(), R"({"key":"DHL","number":118})");
    // A nested record that was not sent is written as null, not as an object full of nulls.
    EXPECT_TRUE(written["field"].is_null());
    EXPECT_EQ(keysOf(written["userData"]), kUserDataKeys);

    // A null total gives the same quantity as a new record, so it is not marked the way the text
    // "none" is.
    EXPECT_EQ(ReceiptOrderEntity::fromJson(parse(R"({"totalSkuCount":null})")).totalSkuCount,
              QuantityElement{});
    // The text "14" becomes 14, and a null count falls back to 0.
    const auto counts =
        ReceiptOrderStatisticsEntity::fromJson(parse(R"({"totalOrders":"14","inTransitCount":null})"));
    EXPECT_EQ(
        counts.toJson().dump(),
        R"({"totalOrders":14,"submittedCount":0,"approvedCount":0,"inTransitCount":0,"completedCount":0})");
}

TEST_F(GoodsReceiptTest, LineQuantitiesKeepTheirFractions) {
    // goods sold by weight ship 2.5 kg; received as 2 they would be booked wrong
    const auto line = ReceiptInfoInfo::fromJson(
        parse(R"({"nums":2.5,"outWarehouseNums":"2.5","receiptNums":null,"cost":31.25})"));
    // 2.5 is held as 25000 ten-thousandths, whether it came as a number or as text.
    EXPECT_EQ(line.requestedQuantity(), (QuantityElement{25000, false}));
    EXPECT_EQ(line.shippedQuantity(), (QuantityElement{25000, false}));
    // The field remembers that nothing was sent, while receivedQuantity() hands out a plain zero
    // for calculating. Writing uses the field, so null stays null.
    EXPECT_FALSE(line.receiptNums);
    EXPECT_EQ(line.receivedQuantity(), QuantityElement{});
    EXPECT_EQ(line.cost, "31.25");
    const Json written = line.toJson();
    // Quantities are written as text and cost as a JSON number, whatever kind they came in.
    EXPECT_EQ(written["nums"], "2.5");
    EXPECT_EQ(written["outWarehouseNums"], "2.5");
    EXPECT_TRUE(written["receiptNums"].is_null());
    EXPECT_EQ(written["cost"].dump(), "31.25");
    // The written form differs from what was read, 2.5 against "2.5", yet it must read back as an
    // equal line.
    EXPECT_EQ(ReceiptInfoInfo::fromJson(written), line);
}

TEST_F(GoodsReceiptTest, PricesKeepTheirDecimals) {
    struct Case {
        const char* price;
        std::optional<std::string> held;
        const char* written;
    };
    // A price is held as normalized text and written as a number, so "12.50" loses its trailing
    // zero. A negative price is kept. Text that is no number, and an object, leave the price
    // empty.
    const Case cases[] = {
        {"12.5", "12.5", "12.5"}, {"\"12.50\"", "12.5", "12.5"},     {"-3.7", "-3.7", "-3.7"},
        {"14", "14", "14"},       {"\"abc\"", std::nullopt, "null"}, {"{}", std::nullopt, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // The three typed prices follow one rule. Each is read on its own, and what was written
        // must read back equal.
        for (const char* key : {"cost", "buyPrice", "sellPrice"}) {
            SCOPED_TRACE(key);
            const Json map = Json::parse(std::string(R"({")") + key + R"(":)" + c.price + "}");
            const auto price = ReceiptInfoInfoGoodsDataPriceData::fromJson(map);
            const Json written = price.toJson();
            EXPECT_EQ(written[key].dump(), c.written);
            EXPECT_EQ(ReceiptInfoInfoGoodsDataPriceData::fromJson(written), price);
        }
        // Looks at the held text itself, since the written JSON alone would not show that the
        // price is kept as text and not as a floating point number.
        EXPECT_EQ(ReceiptInfoInfoGoodsDataPriceData::fromJson(
                      Json::parse(std::string(R"({"buyPrice":)") + c.price + "}"))
                      .buyPrice,
                  c.held);
    }
    // the untyped prices stay in their kind, the unit data of a price stays the map that came
    const auto price = ReceiptInfoInfoGoodsDataPriceData::fromJson(
        parse(R"({"retailPrice":"15.00","goodUnitData":{"id":51,"name":"kg"},"levePriceData":[]})"));
    // "15.00" keeps its zeros because retailPrice is passed through as it came, unlike the three
    // prices above.
    EXPECT_EQ(price.toJson()["retailPrice"], "15.00");
    EXPECT_EQ(price.toJson()["goodUnitData"].dump(), R"({"id":51,"name":"kg"})");
    const auto goods = ReceiptInfoInfoGoodsData::fromJson(
        parse(R"({"minBuyPrice":"12.50","maxBuyPrice":12.5,"goodUnitData":{"id":51,"name":"kg"}})"));
    // The price limits of the goods are passed through in the same way: one stays a text and the
    // other a number.
    EXPECT_EQ(goods.toJson()["minBuyPrice"], "12.50");
    EXPECT_EQ(goods.toJson()["maxBuyPrice"].dump(), "12.5");
    // The same key is a typed record here, with a name to read, whereas in the price data it stays
    // a raw map.
    ASSERT_TRUE(goods.goodUnitData);
    EXPECT_EQ(goods.goodUnitData->name, "kg");
}

TEST_F(GoodsReceiptTest, ABadListLosesItsHolderOnly) {
    struct Case {
        const char* line;
        bool goodsData;
        bool specData;
        // Tells whether the read must leave a line in the log, which is the sole trace of the data
        // that was dropped.
        bool debugLine;
    };
    // A wrong list costs the record that holds it: with img as a text, goodsData is empty, but
    // specData and the line survive. This also works from deeper down, as the wrong attributeList
    // inside skuData shows. When both sides are bad, both are dropped. The last row differs: a
    // wrong single record empties its own field, so goodsData stays, but a line is still logged.
    const Case cases[] = {
        {R"({"goodsData":{"img":["a.png"]},"specData":{"skuId":1}})", true, true, false},
        {R"({"goodsData":{"img":"a.png"},"specData":{"skuId":1}})", false, true, true},
        {R"({"goodsData":{"img":["a.png",null]},"specData":{"skuId":1}})", false, true, true},
        {R"({"goodsData":{"skuData":[null]},"specData":{"skuId":1}})", false, true, true},
        {R"({"goodsData":{"skuData":[{"attributeList":{}}]},"specData":{"skuId":1}})", false, true, true},
        {R"({"goodsData":{"priceData":[{"cost":1},2]},"specData":{"skuId":1}})", false, true, true},
        {R"({"goodsData":{"multiUnitData":"kg"},"specData":{"attributeList":[null]}})", false, false, true},
        // a single nested record of the wrong kind is left empty, its holder still reads
        {R"({"goodsData":{"brandData":"x","categoryData":[1],"goodUnitData":5},"specData":{}})", true, true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The check for a logged line needs an empty log for each case.
        lines().clear();
        const auto line = ReceiptInfoInfo::fromJson(Json::parse(c.line));
        EXPECT_EQ(line.goodsData.has_value(), c.goodsData);
        EXPECT_EQ(line.specData.has_value(), c.specData);
        EXPECT_EQ(!lines().empty(), c.debugLine) << allLines();
    }
    // Elements that can be converted do not break a list: the number 5 becomes the text "5",
    // whereas a null fails, as above.
    const auto goods = ReceiptInfoInfoGoodsData::fromJson(parse(R"({"img":[5,"b.png"]})"));
    EXPECT_EQ(goods.img, (List<std::string>{"5", "b.png"}));
}

TEST_F(GoodsReceiptTest, DocumentRules) {
    // Despite the name, the last two rows do read. In the second row the message names
    // ReceiptInfoInfo and not String, because the line with the bad serial list is first read as
    // none and the document then rejects the empty entry. The form "TR1" is merely left null, and
    // an empty shippingAddress becomes a carrier with its defaults.
    const RewriteCase failing[] = {
        {"ReceiptInfoEntity", R"({"info":[{"id":1},null]})",
         "fails: type 'Null' is not a subtype of type 'ReceiptInfoInfo'"},
        {"ReceiptInfoEntity", R"({"info":[{"serial":["A1",null]}]})",
         "fails: type 'Null' is not a subtype of type 'ReceiptInfoInfo'"},
        {"ReceiptInfoInfo", R"({"serial":["A1",null]})",
         "fails: type 'Null' is not a subtype of type 'String'"},
        {"ReceiptInfoEntity", R"({"cost":"12"})",
         "fails: type 'String' is not a subtype of type 'List<dynamic>'"},
        {"ReceiptInfoEntity", R"({"cost":[1,null,"freight"],"form":"TR1","shippingAddress":{}})",
         R"({"cost":[1,null,"freight"],"form":null,"info":null,"shippingAddress":{"id":0,"carrierName":"","driverName":"","driverPhone":"","licensePlate":"","companyId":0,"enterpriseId":0}})"},
        {"ReceiptInfoForm", R"({"cost":"860","outWarehouseName":903,"examine":"2"})",
         R"({"id":null,"time":null,"timeStr":null,"number":null,"companyId":null,"cse":null,"personId":null,"userId":null,"data":null,"examine":2,"cost":860,"logistic":null,"field":null,"userData":null,"outWarehouseId":null,"outWarehouseName":"903","inWarehouseId":null,"inWarehouseName":null})"},
    };
    const Writers writers = {
        {"ReceiptInfoEntity", rewritten<ReceiptInfoEntity>},
        {"ReceiptInfoInfo", rewritten<ReceiptInfoInfo>},
        {"ReceiptInfoForm", rewritten<ReceiptInfoForm>},
    };
    expectRewrites(writers, failing);

    // A serial number sent as 5 is held as text. An empty list and a missing one stay different:
    // outSerial is there with nothing in it, receiptSerial is not there.
    const auto line = ReceiptInfoInfo::fromJson(parse(R"({"serial":["A1",5],"outSerial":[]})"));
    EXPECT_EQ(line.serial, (List<std::string>{"A1", "5"}));
    EXPECT_EQ(line.outSerial, List<std::string>{});
    EXPECT_FALSE(line.receiptSerial);

    // the request that asked for a broken document gets none
    EXPECT_FALSE(fromJsonAsT<ReceiptInfoEntity>(parse(R"({"info":[null]})")));
    const auto relation = ReceiptInfoInfoRelation::fromJson(parse(R"({"id":"12","number":12})"));
    // The fields of a relation keep the kind they came in, so the text "12" and the number 12 are
    // not made alike.
    EXPECT_EQ(relation.toJson()["id"], "12");
    EXPECT_EQ(relation.toJson()["number"], 12);
}

// One line of a document with the goods data the receiving detail reads.
Json lineWith(const char* goodsData, const char* line = "{}") {
    Json map = Json::parse(line);
    // Set after the line was parsed, so it replaces goods data given there. Passing "null"
    // produces a line whose goods data is null.
    map["goodsData"] = Json::parse(goodsData);
    return map;
}

TEST_F(GoodsReceiptTest, TheReceivingRowTakesItsUnitAndSpecification) {
    // Unit 52 has a count but no name, to show that the two are looked up independently of a
    // complete entry.
    constexpr const char* kUnits =
        R"("multiUnitData":[{"nums":1,"name":"bag","goodUnitId":50},{"nums":25,"name":"kg","goodUnitId":51},{"nums":6,"goodUnitId":52}])";
    // Id 8801 appears twice, so the expected "1kg" proves that the first match wins. Id 8802 has
    // an empty value, which must show as "--".
    constexpr const char* kSkus =
        R"("skuData":[{"skuId":8801,"attributeValue":"1kg"},{"skuId":8802,"attributeValue":""},{"skuId":8801,"attributeValue":"second"}])";
    struct Case {
        std::string goodsData;
        const char* line;
        int64_t unit;
        bool goodsUnit;
        const char* unitName;
        int64_t conversion;
        const char* spec;
    };
    // The two goods texts differ in unitType alone: 1 takes the unit from the line, 0 uses the
    // goods' own unit 50.
    const std::string perLine = std::string(R"({"unitType":1,"goodUnitId":50,)") + kUnits + "," + kSkus + "}";
    const std::string goodsUnit =
        std::string(R"({"unitType":0,"goodUnitId":50,)") + kUnits + "," + kSkus + "}";
    // With unitType 1, a line with unit 51 finds "kg" and 25. Unit 99 has no entry, so its name is
    // "--" and its count 1, which leaves quantities unchanged. A line without a unit gets 0. With
    // unitType 0 the same line with 51 shows unit 50, "bag" and 1. Missing goods data also lead to
    // unit 0, and that counts as the goods' unit.
    const Case cases[] = {
        // units per line: the line's own unit, its name and count from the first matching entry
        {perLine, R"({"multiUnitInfoId":51,"goodSpecificsInfoId":8801})", 51, false, "kg", 25, "1kg"},
        {perLine, R"({"multiUnitInfoId":50,"goodSpecificsInfoId":8801})", 50, true, "bag", 1, "1kg"},
        {perLine, R"({"multiUnitInfoId":52,"goodSpecificsInfoId":8802})", 52, false, "--", 6, "--"},
        {perLine, R"({"multiUnitInfoId":99,"goodSpecificsInfoId":7})", 99, false, "--", 1, "--"},
        {perLine, R"({"goodSpecificsInfoId":8801})", 0, false, "--", 1, "1kg"},
        // otherwise the goods' own unit, whatever the line says
        {goodsUnit, R"({"multiUnitInfoId":51,"goodSpecificsInfoId":8801})", 50, true, "bag", 1, "1kg"},
        {R"({"unitType":1,"goodUnitId":51,)" + std::string(kUnits) + "}", R"({"multiUnitInfoId":51})", 51,
         true, "kg", 25, "--"},
        {R"({"multiUnitData":[{"name":"pcs","goodUnitId":0}]})", "{}", 0, true, "pcs", 1, "--"},
        {"null", R"({"multiUnitInfoId":51})", 0, true, "--", 1, "--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goodsData + " / " + c.line);
        const auto line = ReceiptInfoInfo::fromJson(lineWith(c.goodsData.c_str(), c.line));
        EXPECT_EQ(line.unitId(), c.unit);
        // True when the line's unit equals the goods' unit, however it was found: in the second
        // row the line itself names 50, and in a later one the goods are kept in 51.
        EXPECT_EQ(line.isGoodsUnit(), c.goodsUnit);
        EXPECT_EQ(line.unitName(), c.unitName);
        EXPECT_EQ(line.unitConversion(), c.conversion);
        EXPECT_EQ(line.specificationText(), c.spec);
    }
}

TEST_F(GoodsReceiptTest, TheReceivingRowNamesAndStartingQuantity) {
    struct Case {
        const char* goodsData;
        const char* name;
        bool serial;
    };
    // 1, "1" and true mark goods with serial numbers; 0, "0", "yes" and a missing value do not.
    // Without a name, or without goods data, the row shows "--".
    const Case cases[] = {
        {R"({"name":"Rice","serialGoodStatus":1})", "Rice", true},
        {R"({"name":"Rice","serialGoodStatus":"1"})", "Rice", true},
        {R"({"serialGoodStatus":true})", "--", true},
        {R"({"serialGoodStatus":0})", "--", false},
        {R"({"serialGoodStatus":"0"})", "--", false},
        {R"({"serialGoodStatus":"yes"})", "--", false},
        {R"({})", "--", false},
        {"null", "--", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goodsData);
        // Shipped 2.5 and received 1 are chosen to differ, so the starting quantity shows which of
        // the two it was taken from.
        const auto line =
            ReceiptInfoInfo::fromJson(lineWith(c.goodsData, R"({"outWarehouseNums":2.5,"receiptNums":1})"));
        EXPECT_EQ(line.goodsName(), c.name);
        EXPECT_EQ(line.isSerialGoods(), c.serial);
        // in transit, goods received without serial numbers start with what was shipped
        EXPECT_EQ(line.startingReceivedQuantity(true).toJson(), c.serial ? "1" : "2.5");
        // Outside transit the received quantity counts for both kinds of goods, so what was booked
        // before is not overwritten by the shipped figure.
        EXPECT_EQ(line.startingReceivedQuantity(false).toJson(), "1");
    }
    // The code comes from specData. It shows "--" both when specData has no skuCode and when
    // specData itself is missing, so the row needs no check of its own.
    EXPECT_EQ(ReceiptInfoInfo::fromJson(parse(R"({"specData":{"skuCode":"SK-1"}})")).specificationCode(),
              "SK-1");
    EXPECT_EQ(ReceiptInfoInfo::fromJson(parse(R"({"specData":{}})")).specificationCode(), "--");
    EXPECT_EQ(ReceiptInfoInfo::fromJson(parse("{}")).specificationCode(), "--");
}

}  // namespace
}  // namespace data_module::testing
