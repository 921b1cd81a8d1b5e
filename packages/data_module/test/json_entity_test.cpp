/*
 * Checks what the data module's entities make of JSON by sending text through reading and writing
 * and comparing the result. A table of cases names an entity type, an input and the expected text;
 * the type name selects a function that reads the entity, writes it back and turns a raised error
 * into text, so success and failure are compared in the same way. The remaining tests work on
 * entity objects directly, for what the written text can't show: which values count as true,
 * whether two objects share a default, how quantities compare, and what reading an unset required
 * field raises.
 */
#include "json_test_support.h"

#include "data_module/src/domain/value_object/tax_type_entity.h"
#include "data_module/src/entity/sku_entity.h"
#include "data_module/src/entity/stock_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/entity/upgrade_entity.h"
#include "data_module/src/entity/upload_image_entity.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/entity/user_register_entity.h"

#include <functional>
#include <map>

namespace data_module::testing {
namespace {

// fromJson of the named entity, then toJson, as JSON text; "fails" when either raises.
template <class E>
std::string rewrite(const Json& input) {
    // Reading and writing share one try block because a bad input can surface in either step: a
    // list holding null fails while it is read, but a required field that was never set goes
    // unnoticed until toJson reaches it.
    try {
        // Called without arguments, dump writes compact text with no spaces or line breaks, which
        // is why the expected texts in the table are written the same way. It also raises on text
        // that is not valid UTF-8, and that would come back as a failure text too.
        return E::fromJson(input).toJson().dump();
    } catch (const std::exception& e) {
        // The message follows the prefix unchanged, so a case can check as much of it as it wants.
        // A written entity begins with a brace, so the two kinds of result can't be confused.
        return std::string("fails: ") + e.what();
    }
}

// Maps a type name to the rewrite function for that type. The cases hold the type as text while
// rewrite needs it at compile time, and this table joins the two; std::function gives all the
// instantiations one common type. A case for a type not listed here can't run, so a new entity
// needs its entry before its first case.
const std::map<std::string, std::function<std::string(const Json&)>>& entityWriters() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The keys are typed by hand and nothing ties them to the template argument beside
    // them: a pair that doesn't match would test a different entity than the case says.
    static const std::map<std::string, std::function<std::string(const Json&)>> all = {
        {"UserEntity", rewrite<UserEntity>},
        {"UserInfo", rewrite<UserInfo>},
        {"UserRegisterEntity", rewrite<UserRegisterEntity>},
        {"UserInfoEntity", rewrite<UserInfoEntity>},
        {"CompanyEntity", rewrite<CompanyEntity>},
        {"EnterpriseEntity", rewrite<EnterpriseEntity>},
        {"ApplicationEntity", rewrite<ApplicationEntity>},
        {"UserAllInfoVersionEntity", rewrite<UserAllInfoVersionEntity>},
        {"UserAllInfoEntity", rewrite<UserAllInfoEntity>},
        {"AppUserInfoPermissionEntity", rewrite<AppUserInfoPermissionEntity>},
        {"UploadImageEntity", rewrite<UploadImageEntity>},
        {"UpgradeEntity", rewrite<UpgradeEntity>},
        {"TaxTypeEntity", rewrite<TaxTypeEntity>},
        {"StoreEntity", rewrite<StoreEntity>},
        {"StorePaymentEntity", rewrite<StorePaymentEntity>},
        {"StockEntity", rewrite<StockEntity>},
        {"StockCherryEntity", rewrite<StockCherryEntity>},
        {"StockCherryReservedStockDocList", rewrite<StockCherryReservedStockDocList>},
        {"SkuEntity", rewrite<SkuEntity>},
        {"SkuDataLevePriceData", rewrite<SkuDataLevePriceData>},
    };
    return all;
}

// One row of the table. The members are filled by position, so their order here is the order in
// every row, and they point at string literals, which outlive the test.
struct EntityCase {
    const char* type;
    // Has to be well-formed JSON, since it is parsed before the entity sees it. Inputs with wrong
    // kinds of values are fine, broken syntax is not.
    const char* input;
    const char* written;  // exact JSON text (key order counts), or the start of "fails: ..."
};

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class JsonEntityTest : public JsonTest {};

// Since whole texts are compared, a row fixes the key names, their order, the defaults and the
// conversions at once. Adding, renaming or moving a field in an entity therefore changes every
// successful row that writes that entity, also where it is nested in another one. Unknown input
// keys are dropped: the "other" key in the second row has no counterpart in its output.
TEST_F(JsonEntityTest, ReadsByTheGenericRulesAndWritesEveryKeyInOrder) {
    // Some conversions to follow by their numbers: the text "42" for userId is written as 42, and
    // 7.9 for passwordRemainingDays loses its fraction and becomes 7. For quantities, "12.34567"
    // is rounded at the fifth decimal to "12.3457", while 3 is written as "3" without trailing
    // zeros. An absent quantity in StockEntity stays null, but an unreadable "abc" becomes "0", so
    // the two remain distinct in the output.
    const EntityCase
        cases[] =
            {
                // absent fields are written as null, literal defaults as themselves
                {"UserEntity", "{}",
                 R"({"access_token":null,"token":null,"userId":null,"isSuper":null,"enterpriseId":null,"forceChangePassword":null,"passwordExpired":null,"passwordExpireSoon":null,"passwordRemainingDays":null,"passwordOverdueDays":null})"},
                {"UserEntity",
                 R"({"userId":"42","forceChangePassword":1,"passwordRemainingDays":7.9,"other":1})",
                 R"({"access_token":null,"token":null,"userId":42,"isSuper":null,"enterpriseId":null,"forceChangePassword":true,"passwordExpired":null,"passwordExpireSoon":null,"passwordRemainingDays":7,"passwordOverdueDays":null})"},
                {"UploadImageEntity", R"({"fileName":7})", R"({"fileName":"7","filePath":null})"},
                {"UpgradeEntity", "{}",
                 R"({"remindFrequency":null,"notice":null,"forcedUpgrade":null,"versionCode":null,"versionName":null,"description":null,"shopJumpUrl":null,"apkDownLoadUrl":null,"downloadUrl":null,"fileHash":null,"packageName":null,"diffFile":null,"diffFileMd5":null,"afterPatchFileMd5":null,"fileSize":null})"},
                // the hash is kept only when it came as text; other texts take any value's text form
                {"UpgradeEntity", R"({"versionCode":"12","versionName":42,"fileHash":42,"fileSize":"2.5"})",
                 R"({"remindFrequency":null,"notice":null,"forcedUpgrade":null,"versionCode":12,"versionName":"42","description":null,"shopJumpUrl":null,"apkDownLoadUrl":null,"downloadUrl":null,"fileHash":null,"packageName":null,"diffFile":null,"diffFileMd5":null,"afterPatchFileMd5":null,"fileSize":2.5})"},
                {"UpgradeEntity", R"({"versionCode":"abc","fileHash":"AB12","fileSize":"big"})",
                 R"({"remindFrequency":null,"notice":null,"forcedUpgrade":null,"versionCode":null,"versionName":null,"description":null,"shopJumpUrl":null,"apkDownLoadUrl":null,"downloadUrl":null,"fileHash":"AB12","packageName":null,"diffFile":null,"diffFileMd5":null,"afterPatchFileMd5":null,"fileSize":null})"},
                {"TaxTypeEntity", "{}", R"({"id":0,"taxName":"","taxRate":"","emptyRateFlag":0})"},
                {"TaxTypeEntity", R"({"id":"3","taxName":null,"taxRate":16,"emptyRateFlag":{"x":1}})",
                 R"({"id":3,"taxName":"","taxRate":"16","emptyRateFlag":0})"},
                // an untyped field keeps what came; the same key is typed in UserInfo
                {"UserRegisterEntity", R"({"userStatus":"1","headImg":{"a":[1]},"guideFlag":"2"})",
                 R"({"id":null,"username":null,"password":null,"phone":null,"phoneEncode":null,"userStatus":"1","isDeleted":null,"gmtCreate":null,"gmtModified":null,"usernameModified":null,"passwordModified":null,"systemType":null,"countryCode":null,"countryId":null,"originalUsername":null,"originalPhone":null,"originalPhoneEncode":null,"mail":null,"telCode":null,"flag":null,"lastAppId":null,"headImg":{"a":[1]},"guideFlag":2})"},
                {"UserInfo", R"({"userStatus":"1","originalPhoneEncode":[1,"x"]})",
                 R"({"id":null,"username":null,"password":null,"phone":null,"phoneEncode":null,"userStatus":1,"isDeleted":null,"gmtCreate":null,"gmtModified":null,"usernameModified":null,"passwordModified":null,"systemType":null,"countryCode":null,"countryId":null,"originalUsername":null,"originalPhone":null,"originalPhoneEncode":[1,"x"],"mail":null,"telCode":null,"flag":null,"lastAppId":null})"},
                // lists of texts take each element's text form; a null element or a non-list fails
                {"UserInfoEntity", R"({"permissions":["a",1],"salesman":{"k":1}})",
                 R"({"user":null,"subUser":null,"permissions":["a","1"],"roles":null,"accountId":null,"isSuper":null,"isBackend":null,"application":null,"company":null,"nameMap":null,"salesmanId":null,"salesman":{"k":1},"headImg":null,"isOnboarding":null})"},
                {"UserInfoEntity", R"({"permissions":"a"})",
                 "fails: type 'String' is not a subtype of type 'List<dynamic>'"},
                {"UserInfoEntity", R"({"permissions":["a",null]})",
                 "fails: type 'Null' is not a subtype of type 'String'"},
                {"UserInfoEntity", R"({"salesman":[1]})",
                 "fails: type 'List<dynamic>' is not a subtype of type 'Map<String, dynamic>'"},
                // a nested entity that fails to read is absent, the rest reads
                {"UserInfoEntity", R"({"company":{"stores":[null]},"isSuper":1})",
                 R"({"user":null,"subUser":null,"permissions":null,"roles":null,"accountId":null,"isSuper":1,"isBackend":null,"application":null,"company":null,"nameMap":null,"salesmanId":null,"salesman":null,"headImg":null,"isOnboarding":null})"},
                {"CompanyEntity", "{}",
                 R"({"id":"","companyId":0,"companyName":"","companyPhone":"","companyEmail":"","companyAddress":"","countryId":null,"enterpriseId":0,"currencyId":0,"companyLogoImage":null,"languageId":null,"languageName":null,"isBan":0,"decimalPlaces":null,"dateFormat":null,"fromat":null,"currencySymbol":null,"currencyCode":null,"dcountryId":null,"financialStart":null,"multiCurrency":null,"stores":null,"countryCode":null,"countryName":null,"timeZoneId":null,"timeZoneName":null,"timeZone":null})"},
                {"CompanyEntity", R"({"id":9,"stores":[],"timeZone":5.5})",
                 R"({"id":"9","companyId":0,"companyName":"","companyPhone":"","companyEmail":"","companyAddress":"","countryId":null,"enterpriseId":0,"currencyId":0,"companyLogoImage":null,"languageId":null,"languageName":null,"isBan":0,"decimalPlaces":null,"dateFormat":null,"fromat":null,"currencySymbol":null,"currencyCode":null,"dcountryId":null,"financialStart":null,"multiCurrency":null,"stores":[],"countryCode":null,"countryName":null,"timeZoneId":null,"timeZoneName":null,"timeZone":5.5})"},
                {"EnterpriseEntity", R"({"id":1,"companyList":[]})",
                 R"({"id":1,"enterpriseName":null,"enterpriseLogoImage":null,"isBan":null,"companyList":[],"validEnd":null,"validStart":null})"},
                {"ApplicationEntity", "{}",
                 R"({"id":0,"name":"","logoImage":"","description":"","status":0,"price":0,"createUserId":0,"modifyUserId":0,"gmtCreate":"","gmtModified":"","modifyUserName":"","createUserName":"","zh":"","fr":"","pt":"","en":"","ha":"","sw":"","systemType":0,"userInfo":null})"},
                {"UserAllInfoVersionEntity", "{}", R"({"versionCode":0,"needUpdate":false,"data":null})"},
                {"UserAllInfoVersionEntity", R"({"needUpdate":"1"})",
                 R"({"versionCode":0,"needUpdate":true,"data":null})"},
                {"UserAllInfoVersionEntity", R"({"needUpdate":1})",
                 R"({"versionCode":0,"needUpdate":true,"data":null})"},
                {"UserAllInfoVersionEntity", R"({"needUpdate":"yes"})",
                 R"({"versionCode":0,"needUpdate":false,"data":null})"},
                // one bad enterprise loses the whole data of the answer
                {"UserAllInfoVersionEntity", R"({"versionCode":3,"data":{"eiComStoreVOList":[{},null]}})",
                 R"({"versionCode":3,"needUpdate":false,"data":null})"},
                {"UserAllInfoEntity", R"({"eiComStoreVOList":[]})",
                 R"({"eiComStoreVOList":[],"comAppPermissionVOList":[]})"},
                {"UserAllInfoEntity", R"({"eiComStoreVOList":[{},null]})",
                 "fails: type 'Null' is not a subtype of type 'EnterpriseEntity'"},
                {"AppUserInfoPermissionEntity", R"({"companyId":5,"userInfo":{}})",
                 R"({"enterpriseId":0,"companyId":"5","userInfo":{"user":null,"subUser":null,"permissions":null,"roles":null,"accountId":null,"isSuper":null,"isBackend":null,"application":null,"company":null,"nameMap":null,"salesmanId":null,"salesman":null,"headImg":null,"isOnboarding":null},"applicationVOList":[]})"},
                // a required field never set fails the writer, naming the field
                {"AppUserInfoPermissionEntity", R"({"companyId":5})",
                 "fails: LateInitializationError: Field 'userInfo' has not been initialized."},
                {"AppUserInfoPermissionEntity", R"({"userInfo":{"permissions":[null]}})",
                 "fails: LateInitializationError: Field 'userInfo'"},
                {"UserAllInfoEntity", R"({"comAppPermissionVOList":[{"companyId":1}]})",
                 "fails: LateInitializationError: Field 'userInfo'"},
                {"StorePaymentEntity", "{}",
                 R"({"id":null,"name":null,"status":null,"isDefault":null,"icon":null,"accountType":0,"paymentType":0,"children":[],"valueVal":null})"},
                {"StorePaymentEntity", R"({"children":[null]})",
                 "fails: type 'Null' is not a subtype of type 'StorePaymentEntity'"},
                {"StorePaymentEntity", R"({"children":"x"})",
                 "fails: type 'String' is not a subtype of type 'List<dynamic>'"},
                {"StoreEntity", R"({"companyId":12,"payTypeList":[]})",
                 R"({"id":null,"companyId":"12","storeName":null,"storeWarehouseId":null,"number":null,"provinceId":null,"provinceName":null,"cityId":null,"cityName":null,"regionId":null,"regionName":null,"detailAddress":null,"contactName":null,"contactTel":null,"data":null,"status":null,"payTypeList":[]})"},
                {"StoreEntity", R"({"payTypeList":[{"children":[{"children":[null]}]}]})",
                 "fails: type 'Null' is not a subtype of type 'StorePaymentEntity'"},
                // a value of the wrong kind leaves its field and the others still read
                {"StoreEntity", R"({"id":{"n":1},"status":"2","payTypeList":null})",
                 R"({"id":null,"companyId":null,"storeName":null,"storeWarehouseId":null,"number":null,"provinceId":null,"provinceName":null,"cityId":null,"cityName":null,"regionId":null,"regionName":null,"detailAddress":null,"contactName":null,"contactTel":null,"data":null,"status":2,"payTypeList":null})"},
                {"StockEntity", "{}",
                 R"({"id":null,"warehouseId":null,"storeName":null,"storeId":null,"warehouseName":null,"goodsId":null,"goodSpecificsInfoId":null,"goodSpecificsInfoName":null,"multiUnitInfoId":null,"nums":null,"reservedStockCount":null,"availableStockCount":null,"companyId":null,"enterpriseId":null,"inTransitStock":null})"},
                // quantities: four decimals, an unreadable one is written as 0
                {"StockEntity", R"({"nums":"12.34567","reservedStockCount":"abc","availableStockCount":3})",
                 R"({"id":null,"warehouseId":null,"storeName":null,"storeId":null,"warehouseName":null,"goodsId":null,"goodSpecificsInfoId":null,"goodSpecificsInfoName":null,"multiUnitInfoId":null,"nums":"12.3457","reservedStockCount":"0","availableStockCount":"3","companyId":null,"enterpriseId":null,"inTransitStock":null})"},
                {"StockCherryEntity", "{}",
                 R"({"id":0,"storeId":0,"storeName":null,"warehouseId":null,"warehouseName":null,"goodsId":0,"goodSpecificsInfoId":0,"goodsName":null,"goodSpecificsInfoName":null,"multiUnitInfoId":null,"reqNums":"0","nums":"0","reservedStockCount":"0","availableStockCount":"0","inTransitStock":"0","companyId":null,"enterpriseId":null,"gmtCreate":null,"gmtModified":null,"reservedStockDocList":null})"},
                {"StockCherryEntity", R"({"reservedStockDocList":{}})",
                 "fails: type '_Map<String, dynamic>' is not a subtype of type 'List<dynamic>'"},
                {"StockCherryReservedStockDocList", R"({"nums":5,"documentId":"8"})",
                 R"({"type":null,"documentId":8,"documentNo":null,"time":null,"timeStr":null,"nums":5,"gmtCreate":null,"gmtCreateStr":null})"},
                {"SkuEntity", "{}",
                 R"({"goodsId":0,"skuId":0,"name":"","stock":0,"totalStock":0,"minPrice":"0","maxPrice":"0","attributeName":"","unitNum":0,"attributeValue":"","mainImg":"","originalMainImg":"","goodUnitName":"","unitType":0,"goodUnitId":0,"attributeType":0,"count":"1","saleTaxRate":"0","sellPrice":"0","wholesalePrice":"0","levePriceData":[],"serialGoodStatus":false})"},
                {"SkuEntity",
                 R"({"stock":12.9,"count":"2.5","levePriceData":[{"price":"19.9","id":"2"}],"serialGoodStatus":"true"})",
                 R"({"goodsId":0,"skuId":0,"name":"","stock":12,"totalStock":0,"minPrice":"0","maxPrice":"0","attributeName":"","unitNum":0,"attributeValue":"","mainImg":"","originalMainImg":"","goodUnitName":"","unitType":0,"goodUnitId":0,"attributeType":0,"count":"2.5","saleTaxRate":"0","sellPrice":"0","wholesalePrice":"0","levePriceData":[{"name":"","id":2,"price":19.9}],"serialGoodStatus":true})"},
                {"SkuEntity", R"({"levePriceData":[{},1]})",
                 "fails: type 'Null' is not a subtype of type 'SkuDataLevePriceData'"},
            };
    // The checks inside don't stop the loop, so one run reports all rows that differ and not just
    // the first.
    for (const auto& c : cases) {
        // Rows have no number or name, and many share a type, so the type together with the input
        // is what identifies a failing row in the test output.
        SCOPED_TRACE(std::string(c.type) + " from " + c.input);
        // The lookup and the parsing happen outside the try block in rewrite. A type name missing
        // from the map or a malformed input thus raises out of the test itself and can't pass for
        // an expected "fails: " result.
        const std::string written = entityWriters().at(c.type)(Json::parse(c.input));
        // A search backwards from position 0 can match at the very start only, which makes this a
        // test for a prefix. The branch depends on what the row expects, not on what came out, so
        // an entity that unexpectedly reads well still fails a row that expects an error.
        if (std::string_view(c.written).rfind("fails: ", 0) == 0) {
            // The row may give just the start of the message: "fails: LateInitializationError:
            // Field 'userInfo'" also accepts the longer text that goes on with "has not been
            // initialized." The actual text is added to the output because the comparison itself
            // would show nothing but two positions.
            EXPECT_EQ(written.rfind(c.written, 0), 0u) << written;
        } else {
            // Compares contents, as the left side is a std::string. If the entity failed where
            // output was expected, its "fails: " text shows up here as the difference and gives
            // the reason.
            EXPECT_EQ(written, c.written);
        }
    }
}

// A flag is not a test for non-zero or non-empty: 2 and "yes" are false, and so is 1.0, although
// it equals 1 as a number. The text "1" has its case in the table above, under needUpdate.
TEST_F(JsonEntityTest, FlagsTakeTrueOnlyFromOneAndTrue) {
    struct Case {
        // Holds JSON text, not the value itself, so quotes matter: "true" with escaped quotes is a
        // JSON string, without them it is the boolean.
        const char* value;
        bool expected;
    };
    // Null and an object are listed to show that a value which can't be a flag gives false and
    // raises nothing.
    const Case cases[] = {{"1", true},      {"\"true\"", true}, {"true", true}, {"0", false},
                          {"\"0\"", false}, {"\"yes\"", false}, {"2", false},   {"1.0", false},
                          {"null", false},  {"{}", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The object is built around the parsed value, so each case needs to spell out the value
        // alone and the key is written once.
        auto map = Json::object();
        map["serialGoodStatus"] = Json::parse(c.value);
        EXPECT_EQ(SkuEntity::fromJson(map).serialGoodStatus, c.expected);
    }
    // In the loop the key is present every time, even with null. A missing key takes a separate
    // path to the default, so it is checked here.
    EXPECT_FALSE(SkuEntity::fromJson(Json::object()).serialGoodStatus);
}

// Defaults that are lists or objects could end up shared between entities if they were kept in one
// place. The test changes one entity and looks for the change in the other.
TEST_F(JsonEntityTest, EveryEntityGetsItsOwnDefaults) {
    // Both entities exist before either is changed, so storage they had in common would show the
    // change through b.
    SkuEntity a = SkuEntity::fromJson(Json::object());
    SkuEntity b = SkuEntity::fromJson(Json::object());
    // A default element is enough, since the check below asks just whether the other list is still
    // empty.
    a.levePriceData.push_back({});
    a.count = a.count + 1;
    EXPECT_TRUE(b.levePriceData.empty());
    // The default count is 1 and is held as a whole number of ten-thousandths, hence 10000. This
    // matches the four decimals that quantities are written with.
    EXPECT_EQ(b.count.value, 10000);
    // A quantity carries a null mark beside its number, so a value of 10000 alone would not prove
    // that the default counts as present.
    EXPECT_FALSE(b.count.isNull);
}

// The entry is blocking when the requested quantity is greater than the available one. The
// comparison is strict, so asking for exactly what is there must not block, and the smallest step
// above it must.
TEST_F(JsonEntityTest, ABlockingStockEntryIsSeenFromItsReadQuantities) {
    auto entry =
        StockCherryEntity::fromJson(parse(R"({"availableStockCount":"2","reservedStockDocList":[]})"));
    // Has to stop the test on failure, because the next line dereferences the list. An empty list
    // in the input is present and empty, unlike a missing key, which the table shows being written
    // as null.
    ASSERT_TRUE(entry.reservedStockDocList);
    EXPECT_TRUE(entry.reservedStockDocList->empty());
    // The available 2 was read from JSON text and the requested 2 is made from text here; equal
    // amounts must compare as equal whichever way they came in.
    entry.reqNums = QuantityElement::from("2");
    EXPECT_FALSE(entry.reqNums > entry.availableStockCount);
    // One ten-thousandth more is the smallest difference that four decimals can hold: 2.0001
    // against 2 is 20001 against 20000, so a comparison that dropped decimals would fail here.
    entry.reqNums = QuantityElement::from("2.0001");
    EXPECT_TRUE(entry.reqNums > entry.availableStockCount);
}

// Covers the required field without JSON in between: asking whether it is set is allowed at any
// time, reading it before that raises an error with the field's name.
TEST_F(JsonEntityTest, ARequiredFieldReadBeforeItIsSetNamesItself) {
    // Created directly and not by fromJson, so nothing has had a chance to set the field.
    AppUserInfoPermissionEntity entity;
    EXPECT_FALSE(entity.userInfo.isSet());
    // Written out as try and catch because the message has to be compared as well as the type of
    // the error.
    try {
        (void)entity.userInfo->isSuper;
        // Reached when the read above raised nothing. FAIL records the failure and leaves the
        // test, so the assignment below doesn't run after it.
        FAIL() << "read an unset required field";
    } catch (const RequiredFieldError& e) {
        // The full sentence is compared here, whereas some table rows stop after the field name.
        // Wrapping what() in a std::string makes this a comparison of text and not of pointers.
        EXPECT_EQ(std::string(e.what()),
                  "LateInitializationError: Field 'userInfo' has not been initialized.");
    }
    // An empty UserInfoEntity is enough to make the writer work: what counts is that the field was
    // assigned, not that it holds anything. Its own fields are then written as null, as the table
    // row with an empty userInfo shows.
    entity.userInfo = UserInfoEntity{};
    EXPECT_NO_THROW(entity.toJson());
}

}  // namespace
}  // namespace data_module::testing
