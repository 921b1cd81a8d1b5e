/*
 * Checks the JSON text that the entities write: which keys appear, in what order, with which
 * defaults, and whether the text reads back to an equal entity. The first tests build entities in
 * code and inspect the written keys. The later ones start from JSON text, read it into entities
 * and write it again. They all run on the fixture that collects debug output, which the last test
 * uses to show that no seed made the converter print anything.
 */
#include "json_test_support.h"

#include "data_module/src/domain/value_object/tax_type_entity.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/entity/sku_entity.h"
#include "data_module/src/entity/stock_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/entity/upgrade_entity.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/entity/user_entity.h"

namespace data_module::testing {
namespace {

// Lists the keys in the order the JSON object iterates over them. The tests take this for the
// written order, so front(), back() and fixed indexes have a meaning.
std::vector<std::string> writtenKeyList(const Json& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.items()) keys.push_back(key);
    return keys;
}

class JsonWriterTest : public JsonTest {};

TEST_F(JsonWriterTest, ANewOrderLineWritesItsSixtyTwoKeys) {
    const Json written = OrderDetailInfoList{}.toJson();
    const auto keys = writtenKeyList(written);
    ASSERT_EQ(keys.size(), 62u);
    EXPECT_EQ(keys.front(), "id");
    // Keys are compared letter by letter, so the inner capital in this one is part of the format
    // that the test holds fixed.
    EXPECT_EQ(keys[4], "goodsNUmber");
    EXPECT_EQ(keys[23], "nums");
    EXPECT_EQ(keys.back(), "preparedQuantity");
    EXPECT_EQ(written["nums"], "0");
    EXPECT_EQ(written["returnNums"], "0");
    EXPECT_EQ(written["goodTaxAmountFree"], "0");
    EXPECT_EQ(written["selected"], false);
    // An unset value among the 62 fixed keys is still written, as null, so their number doesn't
    // depend on which of them are set.
    EXPECT_TRUE(written["preparedQuantity"].is_null());
    EXPECT_TRUE(written["promotionPresale"].is_null());
    EXPECT_TRUE(written["goodsTaxType"].is_null());
}

TEST_F(JsonWriterTest, AnOrderLineWritesQuantitiesAsTextAndAppendsOnlyTheSetTaxKeys) {
    OrderDetailInfoList line;
    // The stored integer counts ten-thousandths and the text drops trailing zeros: 25000 becomes
    // "2.5", 10000 becomes "1" and 5 becomes "0.0005".
    line.nums = QuantityElement{25000, false};
    line.returnNums = QuantityElement{10000, false};
    line.preparedQuantity = QuantityElement{5, false};
    // Tax selection keys are left out while unset, unlike the fixed ones. Setting this one gives
    // 62 + 1 = 63 keys with taxSelectionId last, and taxSelectionType stays absent instead of
    // being null.
    line.taxSelectionId = 4;
    line.goodsTaxType = TaxTypeEntity{};
    PromotionItem promotion;
    promotion.actId = 9;
    promotion.bundledItems = List<PromotionBundledItem>{PromotionBundledItem{}};
    line.promotionGiftPurchase = promotion;

    const Json written = line.toJson();
    EXPECT_EQ(written["nums"], "2.5");
    EXPECT_EQ(written["returnNums"], "1");
    EXPECT_EQ(written["preparedQuantity"], "0.0005");
    EXPECT_EQ(written["goodsTaxType"].dump(), R"({"id":0,"taxName":"","taxRate":"","emptyRateFlag":0})");
    // Comparing vectors also compares order. The price and amount keys appear here although the
    // promotion never set them.
    EXPECT_EQ(writtenKeyList(written["promotionGiftPurchase"]),
              (std::vector<std::string>{"actId", "bundledPrice", "addPrice", "depositAmount",
                                        "deductibleAmount", "bundledItems"}));
    EXPECT_EQ(written["promotionGiftPurchase"]["bundledItems"].size(), 1u);
    const auto keys = writtenKeyList(written);
    ASSERT_EQ(keys.size(), 63u);
    EXPECT_EQ(keys.back(), "taxSelectionId");
    EXPECT_FALSE(written.contains("taxSelectionType"));
    // A promotion without a bundled list writes null, which differs from the one-element array
    // above.
    EXPECT_TRUE(PromotionItem{}.toJson()["bundledItems"].is_null());
}

TEST_F(JsonWriterTest, ABundledItemWritesThirtyThreeKeysThenItsSetTaxFields) {
    PromotionBundledItem item;
    const Json plain = item.toJson();
    ASSERT_EQ(plain.size(), 33u);
    EXPECT_EQ(writtenKeyList(plain).back(), "couponAmount");
    EXPECT_EQ(plain["price"], "0");
    EXPECT_EQ(plain["name"], "");
    EXPECT_TRUE(plain["goodsTaxType"].is_null());

    // The name is set before the version, yet the version is written first, at index 33 and the
    // name at 34. The writer's fixed order decides, not the order of assignment, and 33 + 2 gives
    // the 35 keys.
    item.taxSelectionName = "VAT";
    item.taxContractVersion = 2;
    const auto keys = writtenKeyList(item.toJson());
    ASSERT_EQ(keys.size(), 35u);
    EXPECT_EQ(keys[33], "taxContractVersion");
    EXPECT_EQ(keys[34], "taxSelectionName");
}

TEST_F(JsonWriterTest, ACategoryTreeIsWrittenDepthFirst) {
    const Json stored = parse(R"([{"id":"1","pid":"0","name":"Drinks","data":null,"code":"D","sub":[
        {"id":"2","pid":"1","name":"Tea","data":null,"code":"DT","sub":[
            {"id":"3","pid":"2","name":"Green","data":null,"code":"DTG","sub":null},
            {"id":"4","pid":"2","name":"Black","data":"x","code":"DTB","sub":[]}]}]}])");
    auto nodes = fromJsonAsT<List<CategoryNodeEntity>>(stored);
    ASSERT_TRUE(nodes);
    // Walks from Drinks to its first child Tea and takes Tea's children, Green and Black. Green
    // has a null sub and Black an empty list; the two must stay distinct after reading, or the
    // text compared at the end would differ.
    const auto& leafs = *(*nodes)[0].sub->at(0).sub;
    EXPECT_FALSE(leafs[0].sub);
    ASSERT_TRUE(leafs[1].sub);
    EXPECT_TRUE(leafs[1].sub->empty());
    Json written = Json::array();
    for (const auto& node : *nodes) written.push_back(node.toJson());
    EXPECT_EQ(written.dump(), stored.dump());
}

// What the writers store reads back unchanged: the same entity, and the same text, key order
// included.
template <class E>
void expectRoundTrip(const char* seed) {
    // The checks are shared by every entity type, so a failure needs the entity's name to tell
    // which one it belongs to.
    SCOPED_TRACE(std::string(E::kName));
    const E first = E::fromJson(Json::parse(seed));
    // Dumping and parsing again takes the value through real text, as storing it would, instead of
    // handing over the Json object in memory.
    const Json stored = Json::parse(first.toJson().dump());
    const E again = E::fromJson(stored);
    EXPECT_TRUE(again == first);
    // Comparing text also catches a change of key order or number format that equal entities would
    // hide. The comparison is with the first written form, not with the seed, so a seed may leave
    // out keys that the writer adds, as the order line's seed does.
    EXPECT_EQ(again.toJson().dump(), stored.dump());
}

TEST_F(JsonWriterTest, StoredFormsReadBackUnchanged) {
    expectRoundTrip<UserEntity>(R"({"access_token":"t0k","token":"x","userId":42,"isSuper":1,"enterpriseId":8,
        "forceChangePassword":false,"passwordExpired":true,"passwordExpireSoon":false,"passwordRemainingDays":0,
        "passwordOverdueDays":3})");
    expectRoundTrip<UserInfoEntity>(
        R"({"user":{"id":5,"username":"ana","userStatus":1,"originalPhoneEncode":{"a":1}},
        "subUser":[1,{"b":null}],"permissions":["pos:sale","42"],"roles":"admin","accountId":77,"isSuper":0,
        "application":{"id":3},"company":{"id":"C1","companyId":11,"companyName":"Pavu","currencySymbol":"KSh",
        "timeZone":3,"stores":[{"id":1,"companyId":"11","storeName":"North","payTypeList":[{"id":1,"name":"Cash",
        "children":[{"id":2,"name":"M-Pesa","icon":""}],"valueVal":3}]}]},"nameMap":null,"salesmanId":"s1",
        "salesman":{"id":1,"name":"Bo"},"headImg":"h.png","isOnboarding":1})");
    expectRoundTrip<UserAllInfoVersionEntity>(R"({"versionCode":12,"needUpdate":true,"data":{
        "eiComStoreVOList":[{"id":1,"enterpriseName":"E","companyList":[{"id":"2","stores":[]}],"validEnd":"2030"}],
        "comAppPermissionVOList":[{"enterpriseId":1,"companyId":"2","userInfo":{"permissions":[]},
        "applicationVOList":[{"id":4,"name":"POS","en":"POS","userInfo":{"isSuper":1}}]}]}})");
    expectRoundTrip<UpgradeEntity>(R"({"remindFrequency":1,"notice":"new","forcedUpgrade":2,"versionCode":87,
        "versionName":"1.6.2","downloadUrl":"https://x/y.exe","fileHash":"ab12","diffFile":"p","diffFileMd5":"m1",
        "afterPatchFileMd5":"m2","fileSize":10.5})");
    expectRoundTrip<TaxTypeEntity>(R"({"id":2,"taxName":"VAT","taxRate":"16.00","emptyRateFlag":0})");
    expectRoundTrip<StockCherryEntity>(
        R"({"id":1,"goodsId":3,"reqNums":"1.5","nums":"10","reservedStockCount":"2.25",
        "availableStockCount":"7.75","reservedStockDocList":[{"type":"POS_SALE_ORDER","documentId":9,
        "documentNo":"S-1","nums":2}]})");
    expectRoundTrip<StockEntity>(R"({"id":1,"nums":"3.1416","inTransitStock":"-2"})");
    expectRoundTrip<SkuEntity>(R"({"goodsId":1,"skuId":2,"name":"Tea","count":"0.5","levePriceData":[
        {"name":"VIP","id":1,"price":19.9}],"serialGoodStatus":true})");
    expectRoundTrip<OrderDetailInfoList>(
        R"({"id":1,"goodsName":"Tea","nums":"2.5","returnNums":"0","serial":["a","b"],
        "selected":true,"promotionBundledSale":{"actId":3,"bundledItems":[{"id":4,"name":"Cup","serial":["z"],
        "goodsTaxType":{"id":1,"taxName":"VAT","taxRate":"16","emptyRateFlag":0},"taxSelectionType":"SINGLE_RATE",
        "taxAggregateRate":"16"}]},"goodsTaxType":{"id":1},"preparedQuantity":"1","taxSelectionType":"TAX_GROUP",
        "taxSelectionId":5})");

    // the store table keeps a store's payment methods as the text of the written list
    const Json stored =
        parse(R"([{"id":1,"name":"Cash","status":1,"isDefault":1,"icon":"c.png","accountType":0,
        "paymentType":1,"children":[{"id":2,"name":"Card","status":1,"isDefault":0,"icon":"","accountType":2,
        "paymentType":0,"children":[],"valueVal":null}],"valueVal":5}])");
    auto methods = fromJsonAsT<List<StorePaymentEntity>>(stored);
    ASSERT_TRUE(methods);
    Json written = Json::array();
    for (const auto& m : *methods) written.push_back(m.toJson());
    // Here the result is compared with the original text itself, so the seed has to carry each
    // written key in its written order, including the null valueVal and the empty children list.
    EXPECT_EQ(written.dump(), stored.dump());
    // The list has been collecting since SetUp, so this covers the seeds above as well. If it
    // isn't empty, the collected lines are printed with the failure.
    EXPECT_TRUE(lines().empty()) << allLines();
}

}  // namespace
}  // namespace data_module::testing
