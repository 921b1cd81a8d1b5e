/*
 * Checks the reference records of the ERP module: what they write from an empty object, how they
 * convert values, when two are equal, and whether they survive a trip through JSON text. Large
 * tables hold a lambda per case that reads a record and returns text, and a loop compares it with
 * the exact expected string, so key order and the difference between a number and quoted text both
 * count. Later tests cover helpers built on the records, such as custom field checks, batch
 * creation, tax summary rows and upload keys. Seed answers from the fixture then go through the
 * converter. The log counter near the custom field tests is shared state that its test resets
 * before use.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/application_entity.h"
#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/entity/commission_task_type.h"
#include "erp_module/src/entity/company_entity.h"
#include "erp_module/src/entity/country_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/customer_currency_entity.h"
#include "erp_module/src/entity/dorvantis_place_resp_data.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/etims_tax_entity.h"
#include "erp_module/src/entity/exchange_rate_entity.h"
#include "erp_module/src/entity/page_entity_json.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/store_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/entity/upload_img_temp.h"
#include "erp_module/src/entity/visit_img_model.h"

#include "config_module/src/symbol_config.h"

#include <concepts>
#include <functional>
#include <unordered_set>

namespace erp_module::test {
namespace {

// Every key with null, in the order given.
std::string referenceAllNull(std::initializer_list<const char*> keys) {
    // The text begins as a single brace, so a size above 1 means a key has been added and a comma
    // is due. The keys "id" and "name" give {"id":null,"name":null}. Keys are not escaped, so they
    // must be plain text.
    std::string text = "{";
    for (const char* key : keys) text += std::string(text.size() > 1 ? "," : "") + "\"" + key + "\":null";
    return text + "}";
}

// Takes the full path of parse, fromJson, toJson and encode. The result is compared as text, which
// shows key order and tells 16 from "16".
template <class E>
std::string referenceWrittenFrom(const std::string& json) {
    return erpJsonEncode(E::fromJson(parseJson(json)).toJson());
}

// Written, encoded, read back and written again: the same text, key order included.
template <class E>
void expectReferenceRoundTrip(const E& record) {
    // Texts are compared and not records, because many of these types are equal by id alone and
    // would hide a lost field. The first text is the record's own output, so conversions made
    // while reading the source do not count as a difference.
    const std::string first = erpJsonEncode(record.toJson());
    EXPECT_EQ(erpJsonEncode(E::fromJson(parseJson(first)).toJson()), first);
}

// One row of a table. Holding the work as a function lets records of different types share a
// table, and delays the conversion until the loop has set the trace with the row's name.
struct ReferenceWriteCase {
    const char* name;
    std::function<std::string()> written;
    std::string expected;
};

}  // namespace

// Names are looked up as text, so a type registered under another spelling is not found, even if
// it converts well when called directly.
TEST_F(ErpJsonTest, ReferenceRecordsEnterTheRegistryAtTheirPlace) {
    for (const char* name : {"ApplicationEntity",
                             "BaseCategoryEntity",
                             "BatchEntity",
                             "BrandEntity",
                             "CarrierEntity",
                             "CommissionTaskType",
                             "CompanyEntity",
                             "CountryEntity",
                             "CurrencyEntity",
                             "CustomFieldEntity",
                             "CustomerCurrencyEntity",
                             "DistrictModel",
                             "DorvantisPlaceRespData",
                             "EmployeeEntity",
                             "EtimsPaymentEntity",
                             "EtimsTaxEntity",
                             "ExchangeRateEntity",
                             "PaybackPeriodEntity",
                             "PriceGradeEntity",
                             "StoreEntity",
                             "StorePaymentEntity",
                             "SupplierRecordEntity",
                             "TaxTypeEntity",
                             "UploadImgTemp",
                             "VisitImgModel"}) {
        SCOPED_TRACE(name);
        const auto* entry = jsonConvert().classCollection()[name];
        // ASSERT is needed here because the next line reads through the pointer.
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->read, nullptr);
    }
    // a list goes through the registry too
    auto tiles = fromJsonAsT<List<UploadImgTemp>>(parseJson(R"([{"type":0},{"imageURL":"u","type":"2"}])"));
    ASSERT_TRUE(tiles.isRight() && tiles.right());
    // The type came as the text "2" and is read as a number inside the list.
    EXPECT_EQ((*tiles.right())[1].type, 2);
}

// An empty object shows each record's defaults, since nothing is read that could cover them.
TEST_F(ErpJsonTest, ReferenceRecordsFromAnEmptyObjectWriteEveryKeyInOrder) {
    // The lambdas below capture this by reference. It is declared before the table so that it is
    // still alive when the loop calls them.
    const std::string empty = "{}";
    // Three kinds of default appear. Optional fields write null, plain fields write empty text, 0
    // or false, and a few start at another value: magnifyNum and the upload type at 1, the rate at
    // the text "0". For an upload tile, a null type gives 1 just as a missing one does.
    // StoreEntity writes payTypeList as null, not as an empty list.
    const ReferenceWriteCase cases[] = {
        {"StoreEntity", [&] { return referenceWrittenFrom<StoreEntity>(empty); },
         referenceAllNull({"id", "storeName", "storeWarehouseId", "provinceId", "number", "provinceName",
                           "cityId", "cityName", "regionId", "regionName", "detailAddress", "contactName",
                           "contactTel", "data", "payTypeList"})},
        {"StorePaymentEntity", [&] { return referenceWrittenFrom<StorePaymentEntity>(empty); },
         referenceAllNull({"id", "name", "status", "isDefault"})},
        {"SupplierRecordEntity", [&] { return referenceWrittenFrom<SupplierRecordEntity>(empty); },
         referenceAllNull({"id", "name"})},
        {"PriceGradeEntity", [&] { return referenceWrittenFrom<PriceGradeEntity>(empty); },
         referenceAllNull({"id", "name", "state", "data", "gmtCreate", "gmtCreateStr", "gmtModified",
                           "gmtModifiedStr", "isDeleted"})},
        {"PaybackPeriodEntity", [&] { return referenceWrittenFrom<PaybackPeriodEntity>(empty); },
         referenceAllNull({"id", "name", "daysNumber", "data", "companyId", "enterpriseId", "gmtCreate",
                           "gmtCreateStr", "type"})},
        {"ExchangeRateEntity", [&] { return referenceWrittenFrom<ExchangeRateEntity>(empty); },
         R"({"id":0,"companyId":null,"localCurrency":"","foreignCurrency":"","localCurrencyId":0,)"
         R"("foreignCurrencyId":0,"rate":"0","effectiveDate":"","status":null,"rateType":null,"magnifyNum":1,)"
         R"("gmtCreate":"","gmtModified":null,"originRate":null,"formatDisplayRate":""})"},
        {"CustomerCurrencyEntity", [&] { return referenceWrittenFrom<CustomerCurrencyEntity>(empty); },
         referenceAllNull(
             {"currencyId", "currencySymbol", "currencyCode", "currencyName", "forceCustomRateFlg"})},
        {"EtimsTaxEntity", [&] { return referenceWrittenFrom<EtimsTaxEntity>(empty); },
         referenceAllNull({"id",
                           "saleCreditId",
                           "taxableAmountA",
                           "taxableAmountB",
                           "taxableAmountC",
                           "taxableAmountD",
                           "taxableAmountE",
                           "taxRateA",
                           "taxRateB",
                           "taxRateC",
                           "taxRateD",
                           "taxRateE",
                           "cateringLevyRate",
                           "serviceChargeRate",
                           "taxAmountA",
                           "taxAmountB",
                           "taxAmountC",
                           "taxAmountD",
                           "taxAmountE",
                           "cateringLevyAmount",
                           "serviceChargeAmount",
                           "createTime",
                           "updateTime",
                           "isDeleted",
                           "taxRateAName",
                           "taxRateBName",
                           "taxRateCName",
                           "taxRateDName",
                           "taxRateEName"})},
        {"EtimsPaymentEntity", [&] { return referenceWrittenFrom<EtimsPaymentEntity>(empty); },
         referenceAllNull({"code", "codeName", "codeDescription", "taxRate"})},
        {"CustomFieldEntity", [&] { return referenceWrittenFrom<CustomFieldEntity>(empty); },
         R"({"field":"","fieldName":"","fieldType":"","fieldMatch":"","isRequired":false})"},
        {"CurrencyEntity", [&] { return referenceWrittenFrom<CurrencyEntity>(empty); },
         R"({"id":0,"currencySymbol":"","currencyCode":"","currencyName":"","forceCustomRateFlg":0})"},
        {"CountryEntity", [&] { return referenceWrittenFrom<CountryEntity>(empty); },
         referenceAllNull({"id", "name", "countryCode", "mobileCodeLabel", "mobileCode", "symbol", "sort",
                           "gmtCreate", "gmtCreateStr", "gmtModified", "gmtModifiedStr", "isDeleted"})},
        {"DistrictModel", [&] { return referenceWrittenFrom<DistrictModel>(empty); },
         referenceAllNull({"id", "name", "countryCode", "mobileCodeLabel", "mobileCode", "symbol", "sort",
                           "gmtCreate", "gmtCreateStr", "gmtModified", "gmtModifiedStr", "isDeleted"})},
        {"CompanyEntity", [&] { return referenceWrittenFrom<CompanyEntity>(empty); },
         R"({"id":null,"companyName":null,"countryId":null,"enterpriseId":null,"companyLogoImage":null,)"
         R"("languageId":null,"languageName":null,"isBan":null,"decimalPlaces":null,"dateFormat":null,)"
         R"("fromat":null,"currencySymbol":null,"currencyCode":null,"dcountryId":null,"financialStart":"",)"
         R"("stores":null})"},
        {"CarrierEntity", [&] { return referenceWrittenFrom<CarrierEntity>(empty); },
         referenceAllNull({"id", "carrierId", "carrierName", "driverName", "driverPhone", "licensePlate",
                           "companyId", "enterpriseId"})},
        {"BrandEntity", [&] { return referenceWrittenFrom<BrandEntity>(empty); },
         referenceAllNull({"id", "name", "code", "brandCategoryId", "state", "data", "gmtCreate",
                           "gmtCreateStr", "gmtModified", "gmtModifiedStr"})},
        {"BatchEntity", [&] { return referenceWrittenFrom<BatchEntity>(empty); },
         R"({"number":null,"productionDate":null,"productionDateStr":null,"maturityTime":null,)"
         R"("maturityTimeStr":null,"expirationDate":null,"nums":null,"createByUser":false})"},
        {"ApplicationEntity", [&] { return referenceWrittenFrom<ApplicationEntity>(empty); },
         R"({"id":0,"name":"","logoImage":"","description":"","status":0,"price":0,"createUserId":0,)"
         R"("modifyUserId":0,"gmtCreate":"","gmtModified":"","modifyUserName":"","createUserName":"","zh":"",)"
         R"("fr":"","pt":"","en":"","ha":"","sw":"","systemType":0})"},
        {"VisitImgModel", [&] { return referenceWrittenFrom<VisitImgModel>(empty); },
         R"({"id":null,"localPath":null,"netWorkPath":null,"pickImgType":null,"visitImgType":null,"taskId":null,)"
         R"("isDel":0})"},
        {"UploadImgTemp", [&] { return referenceWrittenFrom<UploadImgTemp>(empty); },
         R"({"localFilePath":"","imageURL":"","type":1,"randomKey":""})"},
        {"UploadImgTemp with a null type",
         [] { return referenceWrittenFrom<UploadImgTemp>(R"({"type":null})"); },
         R"({"localFilePath":"","imageURL":"","type":1,"randomKey":""})"},
        {"DorvantisPlaceRespData", [&] { return referenceWrittenFrom<DorvantisPlaceRespData>(empty); },
         referenceAllNull({"lat", "lng", "address", "country", "state", "city", "district", "distance"})},
        {"TaxTypeEntity", [&] { return referenceWrittenFrom<TaxTypeEntity>(empty); },
         R"({"id":"","taxName":"","taxRate":"","emptyRateFlag":0})"},
        {"EmployeeEntity", [&] { return referenceWrittenFrom<EmployeeEntity>(empty); },
         R"({"id":0,"name":"","number":"","state":null,"warehouseType":null})"},
        {"CommissionTaskType", [&] { return referenceWrittenFrom<CommissionTaskType>(empty); },
         referenceAllNull({"id", "templateId", "taskFrequency", "iconUrl", "taskName", "rewardMoney",
                           "taskType", "relationBusinessObject", "relationBusinessAction", "auditStatus",
                           "lastFailedRemark", "jumpScanType"})},
        {"BaseCategoryEntity", [&] { return referenceWrittenFrom<BaseCategoryEntity>(empty); },
         referenceAllNull({"id", "pid", "name", "sub"})},
    };
    // The conversion runs inside the loop body, so a mismatch is reported with the name of its
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written(), c.expected);
    }
}

// Which way a value is converted depends on the field. Tax type ids and rates become text,
// counters and flags become integers, and raw fields keep what they were given. A batch quantity
// goes through the scaled form, so "2.50" comes out as "2.5", while the raw payment tax rate
// "16.00" keeps its zeros.
TEST_F(ErpJsonTest, ReferenceRecordsConvertTheValuesTheirKeysName) {
    const ReferenceWriteCase cases[] = {
        {"tax type id and rate as numbers are held and written as text",
         [] { return referenceWrittenFrom<TaxTypeEntity>(R"({"id":12,"taxRate":16})"); },
         R"({"id":"12","taxName":"","taxRate":"16","emptyRateFlag":0})"},
        {"a real rate keeps its digits",
         [] { return referenceWrittenFrom<TaxTypeEntity>(R"({"id":"8","taxName":"VAT","taxRate":7.5})"); },
         R"({"id":"8","taxName":"VAT","taxRate":"7.5","emptyRateFlag":0})"},
        {"exchange rate number as text, magnifyNum text as an integer",
         [] {
             // The two fields convert in opposite directions: the number 130.5 becomes text and
             // the text "100" becomes an integer. Joined by the bar they give "130.5|100".
             const auto rate =
                 ExchangeRateEntity::fromJson(parseJson(R"({"rate":130.5,"magnifyNum":"100"})"));
             return rate.rate + "|" + std::to_string(rate.magnifyNum);
         },
         "130.5|100"},
        {"store payment isDefault text as an integer",
         [] { return referenceWrittenFrom<StorePaymentEntity>(R"({"id":1,"isDefault":"1"})"); },
         R"({"id":1,"name":null,"status":null,"isDefault":1})"},
        {"supplier writes its two keys only",
         [] { return referenceWrittenFrom<SupplierRecordEntity>(R"({"id":5,"name":"A","code":"S-5"})"); },
         R"({"id":5,"name":"A"})"},
        {"grade flags from text, payback days from text",
         [] {
             // The flags and the days are optional integers. They are dereferenced directly
             // because the input sets each of them; "1", "0" and "30" join to "10|30".
             const auto on = PriceGradeEntity::fromJson(parseJson(R"({"state":"1","isDeleted":"0"})"));
             const auto days = PaybackPeriodEntity::fromJson(parseJson(R"({"daysNumber":"30"})"));
             return std::to_string(*on.state) + std::to_string(*on.isDeleted) + "|" +
                    std::to_string(*days.daysNumber);
         },
         "10|30"},
        {"eTIMS numbers as their text, isDeleted text as an integer",
         [] {
             // Amounts and rates are held as text whether they arrive as 16, 1000.5 or "160.08".
             // Only isDeleted becomes a number.
             const auto tax = EtimsTaxEntity::fromJson(parseJson(
                 R"({"taxRateA":16,"taxableAmountA":1000.5,"taxAmountA":"160.08","isDeleted":"1"})"));
             // dump() keeps the quotes around text, so the joined result shows three quoted values
             // followed by a bare 1.
             const Json w = tax.toJson();
             return w["taxRateA"].dump() + w["taxableAmountA"].dump() + w["taxAmountA"].dump() +
                    w["isDeleted"].dump();
         },
         R"("16""1000.5""160.08"1)"},
        {"eTIMS payment tax rate kept as a number",
         [] { return referenceWrittenFrom<EtimsPaymentEntity>(R"({"code":"01","taxRate":16})"); },
         R"({"code":"01","codeName":null,"codeDescription":null,"taxRate":16})"},
        {"eTIMS payment tax rate kept as text",
         [] { return referenceWrittenFrom<EtimsPaymentEntity>(R"({"code":"01","taxRate":"16.00"})"); },
         R"({"code":"01","codeName":null,"codeDescription":null,"taxRate":"16.00"})"},
        {"currency with a null id keeps 0",
         [] { return referenceWrittenFrom<CurrencyEntity>(R"({"id":null,"currencyCode":"KES"})"); },
         R"({"id":0,"currencySymbol":"","currencyCode":"KES","currencyName":"","forceCustomRateFlg":0})"},
        {"company id stays text",
         [] {
             // An explicit null for financialStart falls back to empty text. Its dump is two
             // quotes, which follow directly after the quoted id.
             const auto company =
                 CompanyEntity::fromJson(parseJson(R"({"id":"1870","financialStart":null})"));
             return company.toJson()["id"].dump() + company.toJson()["financialStart"].dump();
         },
         R"("1870""")"},
        {"employee state object kept, warehouseType kept",
         [] {
             // The id "9" is converted to the number 9, but state and warehouseType are raw: the
             // nested map stays a map and "2" stays text.
             return referenceWrittenFrom<EmployeeEntity>(
                 R"({"id":"9","state":{"on":[1]},"warehouseType":"2"})");
         },
         R"({"id":9,"name":"","number":"","state":{"on":[1]},"warehouseType":"2"})"},
        {"district display time kept as a number, country takes its text",
         [] {
             // Both types write the same twelve keys, so the same input is given to each to show
             // where they differ: the district keeps the number, the country turns it into text.
             const std::string json = R"({"gmtCreateStr":1700000000,"gmtModifiedStr":"x"})";
             const auto district = DistrictModel::fromJson(parseJson(json)).toJson();
             const auto country = CountryEntity::fromJson(parseJson(json)).toJson();
             return district["gmtCreateStr"].dump() + country["gmtCreateStr"].dump();
         },
         R"(1700000000"1700000000")"},
        {"commission reward as text",
         [] {
             // The reward is a text field, so the number 5 is written with quotes.
             return CommissionTaskType::fromJson(parseJson(R"({"rewardMoney":5})"))
                 .toJson()["rewardMoney"]
                 .dump();
         },
         R"("5")"},
        {"place latitude from text, unreadable text leaves it unset",
         [] {
             // std::to_string prints six decimals, hence -1.292100. The word "east" is no number,
             // so lng has no value and prints as 0; the bad text does not fail the record.
             const auto place =
                 DorvantisPlaceRespData::fromJson(parseJson(R"({"lat":"-1.2921","lng":"east"})"));
             return std::to_string(place.lat.value_or(0)) + "|" + std::to_string(place.lng.has_value());
         },
         "-1.292100|0"},
        {"application without sw and price",
         [] {
             // Neither key is in the input, so sw gives empty text and price gives 0. Joined, that
             // is two quotes and a zero.
             const auto app =
                 ApplicationEntity::fromJson(parseJson(R"({"id":3,"name":"Visits","en":"Visits"})"));
             return app.toJson()["sw"].dump() + app.toJson()["price"].dump();
         },
         R"(""0)"},
        {"batch quantity from text written as its text",
         [] { return referenceWrittenFrom<BatchEntity>(R"({"nums":"2.50"})"); },
         R"({"number":null,"productionDate":null,"productionDateStr":null,"maturityTime":null,)"
         R"("maturityTimeStr":null,"expirationDate":null,"nums":"2.5","createByUser":false})"},
        {"store without payment methods writes null, an empty list stays a list",
         [] {
             // The two states must stay apart when written: no list was sent, or a list with no
             // entries was sent.
             return StoreEntity::fromJson(parseJson("{}")).toJson()["payTypeList"].dump() +
                    StoreEntity::fromJson(parseJson(R"({"payTypeList":[]})")).toJson()["payTypeList"].dump();
         },
         "null[]"},
        {"a payment method with none of its keys",
         [] {
             // The unknown key "icon" is dropped, but the entry itself stays, with its four known
             // keys set to null.
             return StoreEntity::fromJson(parseJson(R"({"payTypeList":[{"icon":"x"}]})"))
                 .toJson()["payTypeList"]
                 .dump();
         },
         R"([{"id":null,"name":null,"status":null,"isDefault":null}])"},
    };
    // The expected texts are complete, so an extra, missing or moved key fails the case as surely
    // as a wrong value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written(), c.expected);
    }

    // a null payment method fails the whole store
    EXPECT_THROW(StoreEntity::fromJson(parseJson(R"({"payTypeList":[null]})")), JsonConvertError);
    // The converter turns the same failure into an empty optional, so its callers test for a value
    // where callers of fromJson have to catch.
    EXPECT_FALSE(jsonConvert().convert<StoreEntity>(parseJson(R"({"payTypeList":[null]})")).has_value());
    // all fifteen keys of a rate come back as they came, in order
    const std::string fullRate =
        R"({"id":7,"companyId":"1870","localCurrency":"KSh","foreignCurrency":"$","localCurrencyId":404,)"
        R"("foreignCurrencyId":840,"rate":"12950","effectiveDate":"2024-05-01 00:00:00","status":1,"rateType":[2],)"
        R"("magnifyNum":100,"gmtCreate":"2024-04-30 17:02:11","gmtModified":null,"originRate":129.5,)"
        R"("formatDisplayRate":"1 $ = 129.5 KSh"})";
    // The input serves as the expected text too, so it has to be in the order toJson writes and
    // already hold each value in its written kind. The raw list [2] and the real number 129.5 must
    // both come back as they went in.
    EXPECT_EQ(referenceWrittenFrom<ExchangeRateEntity>(fullRate), fullRate);
    // The rate 12950 is for 100 units, which is 129.5 for one. The record's originRate is the same
    // figure.
    EXPECT_EQ(ExchangeRateEntity::fromJson(parseJson(fullRate)).effectiveRate(), "129.5");
}

TEST_F(ErpJsonTest, ReferenceRecordsAreEqualByIdAndTaxTypesByAllFour) {
    // by id alone, whatever else they hold
    const auto brandA = BrandEntity::fromJson(parseJson(R"({"id":4,"name":"Acme"})"));
    // Same id as brandA, but another name and an extra code. If equality read either of them, the
    // check below would fail.
    const auto brandB = BrandEntity::fromJson(parseJson(R"({"id":4,"name":"Other","code":"X"})"));
    EXPECT_EQ(brandA, brandB);
    // Equal records must hash alike, or an unordered container would keep both.
    EXPECT_EQ(std::hash<BrandEntity>{}(brandA), std::hash<BrandEntity>{}(brandB));
    EXPECT_NE(brandA, BrandEntity::fromJson(parseJson(R"({"id":5,"name":"Acme"})")));
    // Two unset ids are equal to each other, so records without an id are not told apart by name.
    // An unset id is still different from a set one, as the line after this pair shows.
    EXPECT_EQ(BrandEntity::fromJson(parseJson(R"({"name":"a"})")),
              BrandEntity::fromJson(parseJson(R"({"name":"b"})")));
    EXPECT_NE(BrandEntity::fromJson(parseJson(R"({"name":"a"})")), brandA);
    // The second record stands in parentheses because the preprocessor would otherwise take the
    // comma inside its braces as a separator between macro arguments.
    EXPECT_EQ(PriceGradeEntity{.id = 3}, (PriceGradeEntity{.id = 3, .name = "Retail"}));
    EXPECT_EQ(PaybackPeriodEntity{.id = 3}, (PaybackPeriodEntity{.id = 3, .name = "30 days"}));
    EXPECT_EQ(SupplierRecordEntity{.id = 3}, (SupplierRecordEntity{.id = 3, .name = "Kamau"}));
    EXPECT_EQ(EmployeeEntity{.id = 3}, (EmployeeEntity{.id = 3, .name = "Amina"}));
    // a brand never equals a price grade of the same id: the two do not even compare
    static_assert(!std::equality_comparable_with<BrandEntity, PriceGradeEntity>);
    // The check runs while compiling: an equality wide enough to accept two record types would
    // stop the build instead of failing a test.
    static_assert(!std::equality_comparable_with<SupplierRecordEntity, EmployeeEntity>);

    // Two of the three share id 1, so the set keeps the first of them and the one with id 2.
    // "Amina O." is dropped as a duplicate although its name differs.
    const std::unordered_set<EmployeeEntity> employees = {EmployeeEntity{.id = 1, .name = "Amina"},
                                                          EmployeeEntity{.id = 1, .name = "Amina O."},
                                                          EmployeeEntity{.id = 2, .name = "Peter"}};
    EXPECT_EQ(employees.size(), 2u);
    // Neither grade has an id, so the second counts as a duplicate of the first and the set ends
    // with one entry.
    const std::unordered_set<PriceGradeEntity> grades = {PriceGradeEntity{}, PriceGradeEntity{.name = "x"}};
    EXPECT_EQ(grades.size(), 1u);

    // batches: number, production date and maturity time
    const std::string batchJson =
        R"({"number":"B-7","productionDate":"2024-01-30 00:00:00","maturityTime":"2024-07-30 00:00:00","nums":4})";
    const auto batch = BatchEntity::fromJson(parseJson(batchJson));
    // The copy changes the quantity, the display date and the origin flag. None of them takes part
    // in a batch's identity, so the copy must stay equal and keep the same hash.
    auto moreOfIt = batch;
    // 990000 is 99 in ten-thousandths, against the 4 read from the text.
    moreOfIt.nums = QuantityElement(990000, false);
    moreOfIt.productionDateStr = "30/01/2024";
    moreOfIt.createByUser = true;
    EXPECT_EQ(batch, moreOfIt);
    EXPECT_EQ(std::hash<BatchEntity>{}(batch), std::hash<BatchEntity>{}(moreOfIt));
    auto laterExpiry = batch;
    // One month later in the maturity time alone is enough to make another batch, even with the
    // same number and production date.
    laterExpiry.maturityTime = "2024-08-30 00:00:00";
    EXPECT_NE(batch, laterExpiry);

    // tax types: all four fields
    const std::string taxJson = R"({"id":8,"taxName":"VAT","taxRate":"16","emptyRateFlag":0})";
    const auto vat = TaxTypeEntity::fromJson(parseJson(taxJson));
    // The two sides are parsed separately, so they are equal by their content and not because one
    // is a copy of the other.
    EXPECT_EQ(vat, TaxTypeEntity::fromJson(parseJson(taxJson)));
    EXPECT_EQ(std::hash<TaxTypeEntity>{}(vat),
              std::hash<TaxTypeEntity>{}(TaxTypeEntity::fromJson(parseJson(taxJson))));
    // Each entry changes one field only. The third shows that rates are compared as text: "16" and
    // "16.0" are the same number but not the same tax type.
    const std::function<void(TaxTypeEntity&)> changes[] = {
        [](TaxTypeEntity& t) { t.id = "9"; }, [](TaxTypeEntity& t) { t.taxName = "Vat"; },
        [](TaxTypeEntity& t) { t.taxRate = "16.0"; }, [](TaxTypeEntity& t) { t.emptyRateFlag = 1; }};
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // The index stands for the field: 0 is id, 1 taxName, 2 taxRate and 3 emptyRateFlag.
        SCOPED_TRACE(i);
        // A fresh copy per round keeps the changes from adding up. Otherwise the changed id of the
        // first round would hide a later field that equality ignores.
        auto other = vat;
        changes[i](other);
        EXPECT_NE(vat, other);
    }
}

// Trees are read and written recursively, and a node without children keeps the form it came with.
TEST_F(ErpJsonTest, CategoryTreesKeepTheirShapeAndWriteUnsetFieldsAsNull) {
    const std::string tree =
        R"({"id":1,"pid":0,"name":"Drinks","sub":[)"
        R"({"id":11,"pid":1,"name":"Soft","sub":[{"id":111,"pid":11,"name":"Cola","sub":null},)"
        R"({"id":112,"pid":11,"name":"Juice","sub":[]}]},)"
        R"({"id":12,"pid":1,"name":"Water","sub":null}]})";
    const auto drinks = BaseCategoryEntity::fromJson(parseJson(tree));
    ASSERT_TRUE(drinks.sub.has_value());
    // Goes from the root to its first child "Soft" and on to that child's second child "Juice".
    EXPECT_EQ((*(*drinks.sub)[0].sub)[1].name.get(), "Juice");
    // The text holds both forms of a leaf: "Cola" has a null sub and "Juice" an empty list.
    // Turning one into the other would change the text.
    EXPECT_EQ(erpJsonEncode(drinks.toJson()), tree);
    // Reads the written map directly, without encoding and parsing in between.
    EXPECT_EQ(erpJsonEncode(BaseCategoryEntity::fromJson(drinks.toJson()).toJson()), tree);

    // a category without "pid" (a customer's category): written with null, at any depth
    const auto customerCategory = BaseCategoryEntity::fromJson(parseJson(R"({"id":5,"name":"Retailers"})"));
    // Both pid and sub were not given. Writing an unset field gives null and does not throw,
    // unlike reading it below.
    EXPECT_EQ(erpJsonEncode(customerCategory.toJson()),
              R"({"id":5,"pid":null,"name":"Retailers","sub":null})");
    const auto deep =
        BaseCategoryEntity::fromJson(parseJson(R"({"id":1,"pid":0,"name":"A","sub":[{"pid":1}]})"));
    EXPECT_EQ(erpJsonEncode(deep.toJson()),
              R"({"id":1,"pid":0,"name":"A","sub":[{"id":null,"pid":1,"name":null,"sub":null}]})");
    // reading the unset field itself still fails with the module's error
    EXPECT_THROW((void)customerCategory.pid.get(), JsonConvertError);
    // The child was given a pid but no id, and comparing reads the id of both sides, so the
    // comparison throws. The cast to void drops the result, which is of no interest here.
    EXPECT_THROW((void)((*deep.sub)[0] == customerCategory), JsonConvertError);
    // equality and hash read the id only
    BaseCategoryEntity chosen;
    // Only the id matches customerCategory; the name differs and pid is set here but not there.
    chosen.id = 5;
    chosen.pid = 0;
    chosen.name = "Retailers (chosen)";
    // customerCategory has no pid, so an equality that touched it would throw here instead of
    // returning true.
    EXPECT_EQ(chosen, customerCategory);
    EXPECT_EQ(std::hash<BaseCategoryEntity>{}(chosen), std::hash<BaseCategoryEntity>{}(customerCategory));
    // "sub" must be a list
    EXPECT_THROW(BaseCategoryEntity::fromJson(parseJson(R"({"id":1,"sub":{"id":2}})")), JsonConvertError);
}

// Fields are checked in the order of the definitions, and the result is the message of the first
// that fails, or nothing when they pass.
TEST(CustomFieldCheckTest, FirstFailingFieldGivesItsMessage) {
    // The pattern has no anchors, so three digits in a row anywhere in the value are enough: "tel
    // 0712" passes on 071, while "12-34" has no such run.
    const CustomFieldEntity phone{
        .field = "a", .fieldName = "Phone", .fieldMatch = "\\d{3}", .isRequired = true};
    // Anchored at both ends and not marked as required, but an empty value still fails because the
    // pattern asks for two capital letters.
    const CustomFieldEntity code{.field = "b", .fieldName = "Code", .fieldMatch = "^[A-Z]{2}$"};
    // Zero or more letters also match empty text, so a value that was never given passes.
    const CustomFieldEntity note{.field = "c", .fieldName = "Note", .fieldMatch = "x*"};
    // The values are keyed by field, such as "a", while the messages use fieldName, such as
    // "Phone". An empty failure means that the check passed.
    struct Case {
        const char* name;
        std::vector<CustomFieldEntity> definitions;
        std::map<std::string, std::string> values;
        std::optional<QString> failure;
    } cases[] = {
        {"all pass", {phone, code}, {{"a", "tel 0712"}, {"b", "KE"}}, std::nullopt},
        {"required before pattern", {phone}, {{"a", ""}}, QStringLiteral("Phone is required")},
        {"required and absent", {phone}, {}, QStringLiteral("Phone is required")},
        {"a match anywhere in the value", {phone}, {{"a", "ab123cd"}}, std::nullopt},
        {"no match", {phone}, {{"a", "12-34"}}, QStringLiteral("Phone incorrect format")},
        {"absent tested as empty: a pattern that cannot match it",
         {code},
         {},
         QStringLiteral("Code incorrect format")},
        {"absent tested as empty: a pattern that matches it", {note}, {}, std::nullopt},
        {"case-sensitive", {code}, {{"b", "ke"}}, QStringLiteral("Code incorrect format")},
        {"the first failing field stops the check",
         {code, phone},
         {{"b", "k"}},
         QStringLiteral("Code incorrect format")},
        {"not required and empty, no pattern",
         {CustomFieldEntity{.field = "d", .fieldName = "Memo"}},
         {},
         std::nullopt},
    };
    // In the row about the first failing field, "k" fails the code pattern and the phone is also
    // required and absent. Only the code message comes back, because the code is defined first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(customFieldFailure(c.definitions, c.values), c.failure);
    }
}

namespace {
// Kept at namespace scope because Qt takes the message handler as a plain function pointer, which
// cannot carry captured state.
int customFieldLogLines = 0;
// While installed, it takes the place of the usual handler, so other messages are neither counted
// nor passed on.
void countCustomFieldLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QStringLiteral("does not compile"))) ++customFieldLogLines;
}
}  // namespace

TEST(CustomFieldCheckTest, BrokenAndRunawayPatternsNeitherThrowNorHang) {
    // a pattern of this run's own: the log keeps one line per pattern for the life of the process
    static int run = 0;
    // The bracket and the group are never closed, so the pattern cannot compile. The counter makes
    // the text differ each time the test runs in one process, "([A-Z1" and then "([A-Z2", so the
    // line is logged again on a repeat.
    const CustomFieldEntity broken{
        .field = "a", .fieldName = "Ref", .fieldMatch = "([A-Z" + std::to_string(++run)};
    const CustomFieldEntity next{.field = "b", .fieldName = "Code", .fieldMatch = "^\\d+$"};
    // Reset before the handler goes in, so lines counted in an earlier run do not reach the check
    // at the end.
    customFieldLogLines = 0;
    // The earlier handler is kept so it can be put back. The checks in between use EXPECT, since a
    // failing ASSERT would return and leave the counting handler installed.
    const auto previous = qInstallMessageHandler(countCustomFieldLog);
    // the broken pattern checks nothing, and the fields after it are still checked
    EXPECT_EQ(customFieldFailure({broken, next}, {{"a", "anything"}, {"b", "12"}}), std::nullopt);
    // The same broken pattern is used a second time. This time the later field fails, which shows
    // that its check really runs after the broken one.
    EXPECT_EQ(customFieldFailure({broken, next}, {{"b", "x"}}), QStringLiteral("Code incorrect format"));
    qInstallMessageHandler(previous);
    // Two checks with the broken pattern must give a single log line.
    EXPECT_EQ(customFieldLogLines, 1);

    // exponential backtracking: the engine gives up, which is no match
    const CustomFieldEntity runaway{.field = "a", .fieldName = "Ref", .fieldMatch = "^(a|aa)+$"};
    // A run of 64 letters can be split into "a" and "aa" in about 17 trillion ways, and the final
    // "b" makes each of them fail. Trying them all would never end in practice.
    EXPECT_EQ(customFieldFailure({runaway}, {{"a", std::string(64, 'a') + "b"}}),
              QStringLiteral("Ref incorrect format"));
    // The pattern itself is valid and still matches an ordinary value, so the failure above comes
    // from the input and not from a pattern that is refused.
    EXPECT_EQ(customFieldFailure({runaway}, {{"a", "aaaa"}}), std::nullopt);
}

// A created batch holds each date twice: once in a fixed form for storage and once in the display
// format of the symbol configuration.
TEST(BatchCreationTest, DatesInBothFormsAndMaturityFromShelfLife) {
    config_module::SymbolConfig symbol;
    symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    // The time of day is not midnight, so the checks also show that it is carried over to the
    // maturity time.
    const QDateTime jan30(QDate(2024, 1, 30), QTime(9, 5, 0));

    // The production day counts as the first day of the shelf life, so 3 days add 2 to the date:
    // 30 January becomes 1 February.
    const auto threeDays = BatchEntity::created("B-1", jan30, 3, symbol);
    EXPECT_EQ(threeDays.number, "B-1");
    EXPECT_EQ(threeDays.productionDate, "2024-01-30 09:05:00");
    EXPECT_EQ(threeDays.productionDateStr, "30/01/2024 09:05:00");
    EXPECT_EQ(threeDays.maturityTime, "2024-02-01 09:05:00");  // across the month end
    EXPECT_EQ(threeDays.maturityTimeStr, "01/02/2024 09:05:00");
    // Holds the shelf life as a number of days, not a date.
    EXPECT_EQ(threeDays.expirationDate, 3);
    // No quantity is given at creation, so it stays unset instead of becoming 0.
    EXPECT_FALSE(threeDays.nums.has_value());
    EXPECT_TRUE(threeDays.createByUser);
    EXPECT_TRUE(threeDays.toJson()["createByUser"].get<bool>());

    // One day of shelf life adds nothing, so the batch matures on the day it was made. 29 February
    // also shows that a leap day is kept.
    const auto oneDay = BatchEntity::created("B-2", QDateTime(QDate(2024, 2, 29), QTime(0, 0)), 1, symbol);
    EXPECT_EQ(oneDay.maturityTime, "2024-02-29 00:00:00");

    // Changes the display format only; the batches created above already hold their text. Month
    // names come out in English.
    symbol.dateTimeFormat = QStringLiteral("MMM d, yyyy");
    // Two days from 31 December add one, which carries the maturity date into the next year.
    const auto english = BatchEntity::created("B-3", QDateTime(QDate(2024, 12, 31), QTime(23, 0)), 2, symbol);
    EXPECT_EQ(english.productionDateStr, "Dec 31, 2024");
    EXPECT_EQ(english.maturityTimeStr, "Jan 1, 2025");

    // Without a shelf life there is no maturity date in either form, but the production date is
    // still filled in.
    const auto noShelfLife = BatchEntity::created("B-4", jan30, std::nullopt, symbol);
    EXPECT_EQ(noShelfLife.productionDate, "2024-01-30 09:05:00");
    EXPECT_FALSE(noShelfLife.maturityTime.has_value());
    EXPECT_FALSE(noShelfLife.maturityTimeStr.has_value());
    // Without a production date no maturity can be worked out, yet the given 30 days are kept.
    const auto noDate = BatchEntity::created("B-5", std::nullopt, 30, symbol);
    EXPECT_FALSE(noDate.productionDate.has_value());
    EXPECT_FALSE(noDate.maturityTime.has_value());
    EXPECT_EQ(noDate.expirationDate, 30);
    EXPECT_TRUE(noDate.createByUser);
}

// Each of the five bands gives a row, whether or not it holds amounts, and the total always comes
// last.
TEST(EtimsTaxSummaryTest, BandRowsThenAnExactTotal) {
    EtimsTaxEntity summary;
    summary.taxRateAName = "A-16";
    summary.taxRateA = "16";
    // 0.1 and 0.2 have no exact form in binary floating point, where their sum shows a stray digit
    // far to the right. The text total below would reveal such arithmetic.
    summary.taxableAmountA = "0.1";
    summary.taxAmountA = "0.016";
    summary.taxRateBName = "B-8";
    summary.taxRateB = "8.00";
    summary.taxableAmountB = "0.2";
    summary.taxAmountB = "0.016";
    summary.taxRateCName = "C-0";
    summary.taxRateC = "0";
    summary.taxableAmountC = "1000.70";
    summary.taxAmountC = "0";
    // Only a name is set for this band. The missing rate is left out of the label and the missing
    // amounts count as 0.
    summary.taxRateDName = "D-Exempt";
    summary.taxRateEName = "E";
    summary.taxRateE = "0.00";
    // A rate is added to the label only when it is not zero: "8.00" is shown as given, while "0",
    // "0.00" and an unset rate leave the bare name. Amounts lose trailing zeros, so 1000.70
    // becomes "1000.7". The totals are 0.1 + 0.2 + 1000.70 = 1001 and 0.016 + 0.016 = 0.032.
    const std::vector<EtimsTaxSummaryRow> expected = {
        {"A-16(16%)", "0.1", "0.016"},
        {"B-8(8.00%)", "0.2", "0.016"},
        {"C-0", "1000.7", "0"},
        {"D-Exempt", "0", "0"},
        {"E", "0", "0"},
        {"Total", "1001", "0.032"},
    };
    EXPECT_EQ(etimsTaxSummaryRows(summary), expected);
    const auto empty = etimsTaxSummaryRows(EtimsTaxEntity{});
    // ASSERT guards the call to back(), which must not be made on an empty vector.
    ASSERT_EQ(empty.size(), 6u);
    EXPECT_EQ(empty.back(), (EtimsTaxSummaryRow{"Total", "0", "0"}));
}

TEST(UploadTileTest, NewKeysAreTwentyLettersOrDigits) {
    // Gathers the keys so that a repeated one shows up as a smaller set at the end.
    std::unordered_set<std::string> keys;
    for (int i = 0; i < 50; ++i) {
        const std::string key = UploadImgTemp::newRandomKey();
        ASSERT_EQ(key.size(), 20u);
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        for (char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 50u);
}

TEST_F(ErpJsonTest, UploadTilesAndVisitPhotosRoundTripThroughTheConverter) {
    // The three tiles differ in what they set: a key alone, a local path, and an image URL with
    // type 2. The middle one sets no type and so relies on the default of 1.
    std::vector<UploadImgTemp> tiles = {
        UploadImgTemp{.type = 0, .randomKey = UploadImgTemp::newRandomKey()},
        UploadImgTemp{.localFilePath = "/sdcard/DCIM/shelf.jpg", .randomKey = "k1"},
        UploadImgTemp{.imageURL = "visit/2024/05/front.png", .type = 2, .randomKey = "k2"}};
    // Built explicitly as an array, because a default Json would be null until something is
    // pushed.
    Json list(Json::value_t::array);
    for (const auto& tile : tiles) list.push_back(tile.toJson());
    // Encoding and parsing again puts the trip through real text, so a value that only survives as
    // a map in memory would be caught.
    auto back = fromJsonAsT<List<UploadImgTemp>>(parseJson(erpJsonEncode(list)));
    ASSERT_TRUE(back.isRight() && back.right());
    EXPECT_EQ(*back.right(), tiles);

    // The id is left unset and netWorkPath is set to empty text, so the trip has to keep null and
    // "" apart.
    const VisitImgModel photo{
        .localPath = "/sdcard/a.jpg", .netWorkPath = "", .pickImgType = 1, .visitImgType = 3, .taskId = 88};
    expectReferenceRoundTrip(photo);
    // Compares the records themselves, in addition to the text comparison one line up.
    EXPECT_EQ(VisitImgModel::fromJson(photo.toJson()), photo);
}

// Follows nested records: a company holds stores and a store holds payment methods, and all of
// them are converted by the one call.
TEST_F(ErpJsonTest, CompanyWithStoresFromTheSeedConvertsAndRoundTrips) {
    const auto company = jsonConvert().convert<CompanyEntity>(seedJson("erp_company.json"));
    ASSERT_TRUE(company.has_value());
    EXPECT_EQ(company->id, "1870");
    EXPECT_EQ(company->fromat, "#,###.##");
    EXPECT_EQ(company->financialStart, "");  // not in the answer
    ASSERT_TRUE(company->stores.has_value());
    const auto& stores = *company->stores;
    ASSERT_EQ(stores.size(), 3u);
    // Checked before the reference below is taken, since dereferencing an empty optional is
    // undefined.
    ASSERT_TRUE(stores[0].payTypeList.has_value());
    const auto& payments = *stores[0].payTypeList;
    ASSERT_EQ(payments.size(), 3u);
    EXPECT_EQ(payments[0].isDefault, 1);  // "1"
    EXPECT_EQ(payments[1].isDefault, 0);  // "0"
    EXPECT_EQ(payments[2].status, 0);
    // The second store has a list without entries and the third, below, has no list at all. The
    // two are kept apart when read and when written.
    EXPECT_EQ(stores[1].payTypeList, List<StorePaymentEntity>{});
    EXPECT_FALSE(stores[1].data.has_value());
    EXPECT_FALSE(stores[2].payTypeList.has_value());

    const Json written = company->toJson();
    // Default payment came as the text "1" and is written as the number 1, so the output is not a
    // copy of the seed.
    EXPECT_EQ(written["stores"][0]["payTypeList"][0].dump(),
              R"({"id":1,"name":"Cash","status":1,"isDefault":1})");
    EXPECT_TRUE(written["stores"][2]["payTypeList"].is_null());
    // Collected in iteration order, which makes the comparison below one of order as well as
    // content.
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "companyName", "countryId", "enterpriseId",
                                              "companyLogoImage", "languageId", "languageName", "isBan",
                                              "decimalPlaces", "dateFormat", "fromat", "currencySymbol",
                                              "currencyCode", "dcountryId", "financialStart", "stores"}));
    // Covers the nested stores and payment methods too, since the company text contains them.
    expectReferenceRoundTrip(*company);
}

// Two kinds of answer are read: carriers as a bare list through the converter, and currencies as a
// page with a reader given for its records.
TEST_F(ErpJsonTest, CarrierListAndCurrencyPageFromTheSeedConvertAndRoundTrip) {
    auto carriers = fromJsonAsT<List<CarrierEntity>>(seedJson("carrier_list.json"));
    ASSERT_TRUE(carriers.isRight() && carriers.right());
    const auto& list = *carriers.right();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].id, 502);        // "502"
    EXPECT_EQ(list[1].carrierId, 78);  // "78"
    EXPECT_FALSE(list[2].carrierId.has_value());
    // An empty driver name stays empty text, while the carrierId of the same row has no value.
    EXPECT_EQ(list[2].driverName, "");
    EXPECT_EQ(
        erpJsonEncode(list[0].toJson()),
        R"({"id":501,"carrierId":77,"carrierName":"Rift Valley Haulage","driverName":"Joseph Mwangi",)"
        R"("driverPhone":"+254733456789","licensePlate":"KDA 123B","companyId":1870,"enterpriseId":12})");
    // Covers each seed row, including the one with an unset carrierId, which has to come back as
    // null.
    for (const auto& carrier : list) expectReferenceRoundTrip(carrier);

    // a sales order's shipping address gives a carrier its five carrier keys
    const auto fromAddress = CarrierEntity::fromJson(parseJson(
        R"({"contactName":"Amina","carrierId":77,"carrierName":"Rift Valley Haulage","driverName":"Joseph",)"
        R"("driverPhone":"+254733456789","licensePlate":"KDA 123B","countryName":"Kenya"})"));
    EXPECT_EQ(fromAddress.carrierId, 77);
    EXPECT_EQ(fromAddress.licensePlate, "KDA 123B");
    // The carrier's own ids are not in the address, so they stay unset. Keys the carrier does not
    // know, such as contactName, are passed over.
    EXPECT_FALSE(fromAddress.id || fromAddress.companyId || fromAddress.enterpriseId);

    const auto page = PageEntity<CurrencyEntity>::read(seedJson("exchange_rate_record_element.json"),
                                                       [](const Json& map) -> std::optional<CurrencyEntity> {
                                                           // Each record of the page goes through the registry
                                                           // here. A record that cannot be converted gives an
                                                           // empty optional instead of an exception.
                                                           return jsonConvert().convert<CurrencyEntity>(map);
                                                       });
    // Checked first, because a page that failed would still offer an empty list and the checks
    // below would then point at the wrong cause.
    ASSERT_FALSE(page.failure.has_value());
    const auto currencies = page.page.dataOrEmpty();
    ASSERT_EQ(currencies.size(), 3u);
    EXPECT_EQ(currencies[1], (CurrencyEntity{.id = 840,
                                             .currencySymbol = "$",
                                             .currencyCode = "USD",
                                             .currencyName = "US Dollar",
                                             .forceCustomRateFlg = 1}));
    // The third currency ends up with id 0, no name and flag 0, the same values an empty object
    // gives. The euro sign is written as it is and not as an escape.
    EXPECT_EQ(
        erpJsonEncode(currencies[2].toJson()),
        R"({"id":0,"currencySymbol":"€","currencyCode":"EUR","currencyName":"","forceCustomRateFlg":0})");
    for (const auto& currency : currencies) expectReferenceRoundTrip(currency);
}

TEST_F(ErpJsonTest, GoodsEditorPriceLevelsAndEtimsPaymentsFromTheSeed) {
    auto grades = fromJsonAsT<List<PriceGradeEntity>>(seedJson("price_grade_list_all.json"));
    ASSERT_TRUE(grades.isRight() && grades.right());
    // A price level is the pair of a grade's id and name, in that order.
    EXPECT_EQ(goodsPriceLevels(*grades.right()),
              (std::vector<std::pair<int64_t, std::string>>{{1, "Retail"}, {2, "Wholesale"}}));
    EXPECT_FALSE((*grades.right())[0].gmtModified.has_value());
    for (const auto& grade : *grades.right()) expectReferenceRoundTrip(grade);

    auto payments = fromJsonAsT<List<EtimsPaymentEntity>>(seedJson("etims_payment_type.json"));
    ASSERT_TRUE(payments.isRight() && payments.right());
    const auto& types = *payments.right();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[2].codeName, "MOBILE MONEY");
    EXPECT_EQ(types[1].toJson()["taxRate"], Json(0));
    // The tax rate is raw, so one payment type writes the number 0 and another the text "16.00"
    // with its zeros.
    EXPECT_EQ(types[2].toJson()["taxRate"], Json("16.00"));
}

}  // namespace erp_module::test
