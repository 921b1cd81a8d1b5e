/*
 * Checks how enterprise, company, application, country, industry, device and similar records read
 * from JSON and write back with fixed keys, order and defaults. Tables of small JSON texts go
 * through fromJson or fromJsonAsT, and the result is compared as written JSON text. Saved server
 * answers loaded with seed() do the same for whole lists. Further tests hand the read records on:
 * a company to symbolConfigOf, a country to toOpenCountry, a device to a temporary database file.
 * Converter failures show up in lines(), which collects across a test, so a test that checks twice
 * has to clear it in between.
 */
#include "entity_test_support.h"

#include "config_module/src/symbol_config.h"
#include "data_module/src/config/company_symbol_config.h"
#include "data_module/src/db/table/enterprise/device_identifier_table.h"
#include "data_module/src/entity/application_entity.h"
#include "data_module/src/entity/captcha_entity.h"
#include "data_module/src/entity/carrier_entity.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/device_log_entity.h"
#include "data_module/src/entity/device_no_entity.h"
#include "data_module/src/entity/document_type_entity.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/industry_entity.h"
#include "data_module/src/entity/level_entity.h"
#include "data_module/src/entity/pavu_feedback_entity.h"
#include "service_module/src/user/open_user.h"
#include "zq_database_kit/src/database/database.h"

#include <QTemporaryDir>

#include <concepts>
#include <filesystem>
#include <unordered_set>

namespace data_module::testing {
namespace {

class EnterpriseRecordsTest : public JsonTest {};

// Key names are compared literally and in this order. The spelling "fromat" has to stay: the
// currency cases further down read their number pattern from that same key.
constexpr const char* kCompanyKeys =
    "id,companyId,companyName,companyPhone,companyEmail,companyAddress,countryId,enterpriseId,currencyId,"
    "companyLogoImage,languageId,languageName,isBan,decimalPlaces,dateFormat,fromat,currencySymbol,"
    "currencyCode,"
    "dcountryId,financialStart,multiCurrency,stores,countryCode,countryName,timeZoneId,timeZoneName,timeZone";

TEST_F(EnterpriseRecordsTest, NewRecordsWriteEveryKeyInOrderWithTheirDefaults) {
    // With one argument, no key is expected to start with a value. With a second argument, the
    // JSON object there lists the keys that do. For an employee these are id, name and number,
    // while state and warehouseType are written as null, as the contact test below spells out in
    // full.
    expectEmptyWrite<EnterpriseEntity>(
        "id,enterpriseName,enterpriseLogoImage,isBan,companyList,validEnd,validStart");
    // decimalPlaces is not among the defaults, so a company without it differs from one that says
    // 0. symbolConfigOf depends on that: it gives 2 digits for the missing value and 0 for the
    // zero.
    expectEmptyWrite<CompanyEntity>(
        kCompanyKeys,
        R"({"id":"","companyId":0,"companyName":"","companyPhone":"","companyEmail":"","companyAddress":"",
            "enterpriseId":0,"currencyId":0,"isBan":0})");
    // userInfo is the one key here without a default, because it holds a nested record that may be
    // absent.
    expectEmptyWrite<ApplicationEntity>(
        "id,name,logoImage,description,status,price,createUserId,modifyUserId,gmtCreate,gmtModified,"
        "modifyUserName,"
        "createUserName,zh,fr,pt,en,ha,sw,systemType,userInfo",
        R"({"id":0,"name":"","logoImage":"","description":"","status":0,"price":0,"createUserId":0,"modifyUserId":0,
            "gmtCreate":"","gmtModified":"","modifyUserName":"","createUserName":"","zh":"","fr":"","pt":"","en":"",
            "ha":"","sw":"","systemType":0})");
    expectEmptyWrite<EmployeeEntity>("id,name,number,state,warehouseType",
                                     R"({"id":0,"name":"","number":""})");
    expectEmptyWrite<CarrierEntity>(
        "id,carrierName,driverName,driverPhone,licensePlate,companyId,enterpriseId",
        R"({"id":0,"carrierName":"","driverName":"","driverPhone":"","licensePlate":"","companyId":0,"enterpriseId":0})");
    // A country keeps missing values as null. The zero and empty texts that its users see are
    // filled in later by toOpenCountry().
    expectEmptyWrite<CountryEntity>(
        "id,name,countryCode,mobileCodeLabel,mobileCode,symbol,sort,gmtCreate,gmtCreateStr,gmtModified,"
        "gmtModifiedStr,isDeleted");
    expectEmptyWrite<LevelEntity>("id,name");
    expectEmptyWrite<PavuFeedbackEntity>("id,name");
    expectEmptyWrite<IndustryEntity>(
        "id,name,memo,gmtCreate,gmtModified,isDeleted",
        R"({"id":0,"name":"","memo":"","gmtCreate":"","gmtModified":"","isDeleted":false})");
    // name and type start as null, but selected is a plain false, so a document type that comes
    // without the flag reads as not selected.
    expectEmptyWrite<DocumentTypeEntity>("name,type,selected", R"({"selected":false})");
    expectEmptyWrite<DeviceNoEntity>(
        "enterpriseId,companyId,storeId,deviceNo,deviceIdentifier,deviceName",
        R"({"enterpriseId":0,"companyId":0,"storeId":0,"deviceNo":"","deviceIdentifier":0,"deviceName":""})");
    expectEmptyWrite<DeviceLogEntity>("id,enterpriseId,companyId,storeId");
    expectEmptyWrite<CaptchaEntity>("id,imageStr,enable", R"({"id":0,"imageStr":"","enable":false})");
}

// How one key reads and writes back: the JSON text of the written value, or "fails" when the
// record does not read at all.
struct KeyCase {
    // Must be a name registered in referenceWriters(); the lookup uses at(), which throws for an
    // unknown one.
    const char* type;
    const char* map;
    const char* key;
    // A third form is nullptr: the key must then hold a list of exactly one element, whose full
    // text is not compared. It suits a store, which would write many keys.
    const char* written;
};

// Maps a type name to the function that reads a JSON value as that type and returns the written
// text. A failed read comes back as text starting with "fails: " instead of an exception, so good
// and bad cases can share one loop. A new type in the case table needs an entry here first.
const Writers& referenceWriters() {
    static const Writers writers = {
        {"EnterpriseEntity", rewritten<EnterpriseEntity>},     {"CompanyEntity", rewritten<CompanyEntity>},
        {"ApplicationEntity", rewritten<ApplicationEntity>},   {"CarrierEntity", rewritten<CarrierEntity>},
        {"CountryEntity", rewritten<CountryEntity>},           {"LevelEntity", rewritten<LevelEntity>},
        {"PavuFeedbackEntity", rewritten<PavuFeedbackEntity>}, {"IndustryEntity", rewritten<IndustryEntity>},
        {"DocumentTypeEntity", rewritten<DocumentTypeEntity>}, {"DeviceNoEntity", rewritten<DeviceNoEntity>},
        {"CaptchaEntity", rewritten<CaptchaEntity>},
    };
    return writers;
}

TEST_F(EnterpriseRecordsTest, KeysReadByTheConverterRulesAndListsMustHoldRecords) {
    // Number fields accept numeric text ("3" gives 3) and drop fractions (12.9 gives 12).
    // Unreadable text gives null where the field has no default, as with decimalPlaces "two",
    // while null falls back to the default where there is one, as with isBan and 0. timeZone is
    // stricter: 3 and 5.5 are kept, but the text "3" gives null. For flags, 1, "1" and "true" mean
    // true; "yes" and "TRUE" mean false. A list may be null or empty, but one element that is no
    // record fails its holder.
    const KeyCase cases[] = {
        {"CompanyEntity", R"({"decimalPlaces":"3"})", "decimalPlaces", "3"},
        {"CompanyEntity", R"({"decimalPlaces":"two"})", "decimalPlaces", "null"},
        {"CompanyEntity", R"({"companyId":"1870","isBan":null})", "companyId", "1870"},
        {"CompanyEntity", R"({"companyId":"1870","isBan":null})", "isBan", "0"},
        {"CompanyEntity", R"({"id":1870})", "id", R"("1870")"},
        {"CompanyEntity", R"({"timeZone":5.5})", "timeZone", "5.5"},
        {"CompanyEntity", R"({"timeZone":3})", "timeZone", "3"},
        {"CompanyEntity", R"({"timeZone":"3"})", "timeZone", "null"},
        {"CompanyEntity", R"({"stores":[]})", "stores", "[]"},
        {"CompanyEntity", R"({"stores":null})", "stores", "null"},
        {"CompanyEntity", R"({"stores":[{"id":"311","storeName":"Main"}]})", "stores", nullptr},
        {"CompanyEntity", R"({"stores":[null]})", "stores", "fails"},
        {"CompanyEntity", R"({"stores":[{"id":1},"311"]})", "stores", "fails"},
        {"CompanyEntity", R"({"stores":{"id":1}})", "stores", "fails"},
        {"EnterpriseEntity", R"({"id":12})", "companyList", "null"},
        {"EnterpriseEntity", R"({"isBan":"1"})", "isBan", "1"},
        {"EnterpriseEntity", R"({"companyList":[null]})", "companyList", "fails"},
        {"EnterpriseEntity", R"({"companyList":"1870"})", "companyList", "fails"},
        // a company that fails fails its enterprise too
        {"EnterpriseEntity", R"({"companyList":[{"stores":[null]}]})", "companyList", "fails"},
        {"ApplicationEntity", R"({"systemType":"40"})", "systemType", "40"},
        {"ApplicationEntity", R"({"description":null})", "description", R"("")"},
        {"ApplicationEntity", R"({"userInfo":"me"})", "userInfo", "null"},
        {"CarrierEntity", R"({"id":"7","companyId":12.9})", "companyId", "12"},
        {"CountryEntity", R"({"isDeleted":"1"})", "isDeleted", "true"},
        {"CountryEntity", R"({"gmtCreateStr":12})", "gmtCreateStr", "12"},
        {"CountryEntity", R"({"sort":"x"})", "sort", "null"},
        {"LevelEntity", R"({"id":"5","name":7})", "name", R"("7")"},
        {"PavuFeedbackEntity", R"({"id":12})", "id", R"("12")"},
        {"IndustryEntity", R"({"isDeleted":"1"})", "isDeleted", "true"},
        {"IndustryEntity", R"({"isDeleted":1})", "isDeleted", "true"},
        {"IndustryEntity", R"({"isDeleted":"0"})", "isDeleted", "false"},
        {"IndustryEntity", R"({"isDeleted":0})", "isDeleted", "false"},
        {"IndustryEntity", R"({"isDeleted":"true"})", "isDeleted", "true"},
        {"IndustryEntity", R"({"isDeleted":"yes"})", "isDeleted", "false"},
        {"IndustryEntity", R"({"id":null})", "id", "0"},
        {"DocumentTypeEntity", R"({"name":"Sale","type":"SO"})", "selected", "false"},
        {"DeviceNoEntity", R"({"deviceIdentifier":"3"})", "deviceIdentifier", "3"},
        {"DeviceNoEntity", R"({"deviceNo":"A1"})", "deviceName", R"("")"},
        {"CaptchaEntity", R"({"id":"42"})", "id", "42"},
        {"CaptchaEntity", R"({"enable":1})", "enable", "true"},
        {"CaptchaEntity", R"({"enable":"TRUE"})", "enable", "false"},
        {"CaptchaEntity", R"({"enable":true})", "imageStr", R"("")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.map + " -> " + c.key);
        const std::string text = referenceWriters().at(c.type)(Json::parse(c.map));
        // The null check comes first because a string_view must not be built from nullptr. Going
        // through string_view also compares the characters, where == on two C strings would
        // compare addresses.
        if (c.written && std::string_view(c.written) == "fails") {
            EXPECT_EQ(text.rfind("fails: ", 0), 0u) << text;
            continue;
        }
        // Stops here on an unexpected failure, since the "fails: " text is not JSON and could not
        // be parsed below.
        ASSERT_EQ(text.rfind("fails: ", 0), std::string::npos) << text;
        const Json written = Json::parse(text);
        // written is const, so looking up a missing key cannot create it; the key has to be there
        // before the accesses below.
        ASSERT_TRUE(written.contains(c.key));
        if (c.written) {
            EXPECT_EQ(written[c.key].dump(), c.written);
        } else {
            EXPECT_TRUE(written[c.key].is_array() && written[c.key].size() == 1u) << text;
        }
    }
}

TEST_F(EnterpriseRecordsTest, ThroughTheConverterABadListLeavesTheRecordOut) {
    // The valid id does not rescue the company: the null store makes the whole record come back
    // empty, and the converter leaves a line naming the type it could not read.
    EXPECT_FALSE(fromJsonAsT<CompanyEntity>(parse(R"({"id":"1870","stores":[null]})")));
    EXPECT_NE(allLines().find("asT<CompanyEntity>"), std::string::npos) << allLines();

    // Empties the collected lines so that the next search sees what the enterprise read wrote and
    // not the company's line from above.
    lines().clear();
    // The good company 1870 in front of the null is not kept either; a list is read whole or its
    // holder is left out.
    EXPECT_FALSE(fromJsonAsT<EnterpriseEntity>(parse(R"({"id":12,"companyList":[{"id":"1870"},null]})")));
    EXPECT_NE(allLines().find("asT<EnterpriseEntity>"), std::string::npos) << allLines();

    // nested in another record, only that field stays empty
    const auto app =
        ApplicationEntity::fromJson(parse(R"({"id":5,"userInfo":{"company":{"stores":[null]}}})"));
    // The failure stops at the company field. The application keeps its id 5 and its userInfo, and
    // only the company inside that is empty.
    EXPECT_EQ(app.id, 5);
    ASSERT_TRUE(app.userInfo);
    EXPECT_FALSE(app.userInfo->company);
}

TEST_F(EnterpriseRecordsTest, TheServerListsOfEnterprisesAndApplicationsRoundTripUnchanged) {
    struct Case {
        const char* file;
        // A plain function pointer, which works because the lambdas below capture nothing.
        std::string (*rewrite)(const Json&);
    };
    // A list that cannot be read is replaced by an empty one and written as "[]". That cannot
    // match the non-empty answer it is compared with, so a failed read shows up as a difference in
    // the text.
    const auto enterprises = [](const Json& answer) {
        const auto records = fromJsonAsT<List<EnterpriseEntity>>(answer);
        Json written = Json::array();
        for (const auto& r : records.value_or(List<EnterpriseEntity>{})) written.push_back(r.toJson());
        return written.dump();
    };
    const auto applications = [](const Json& answer) {
        const auto records = fromJsonAsT<List<ApplicationEntity>>(answer);
        Json written = Json::array();
        for (const auto& r : records.value_or(List<ApplicationEntity>{})) written.push_back(r.toJson());
        return written.dump();
    };
    const auto devices = [](const Json& answer) {
        const auto records = fromJsonAsT<List<DeviceNoEntity>>(answer);
        Json written = Json::array();
        for (const auto& r : records.value_or(List<DeviceNoEntity>{})) written.push_back(r.toJson());
        return written.dump();
    };
    // The unary plus turns each lambda into a function pointer, the type the rewrite field has.
    const Case cases[] = {
        {"company_pos_store.json", +enterprises},
        {"app_show_application.json", +applications},
        {"pos_device_mapping_list.json", +devices},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Json answer = seed(c.file);
        // An empty answer would prove nothing: a failed read also writes "[]" and the two texts
        // would agree.
        ASSERT_TRUE(answer.is_array() && !answer.empty());
        EXPECT_EQ(c.rewrite(answer), answer.dump());  // values and key order
    }
    // Real server data must read without a single converter complaint, even where the round trip
    // would come out right.
    EXPECT_TRUE(lines().empty()) << allLines();

    const auto list = fromJsonAsT<List<EnterpriseEntity>>(seed("company_pos_store.json"));
    // Guards the indexing below: both enterprises must be there, and the first must have its
    // company list before at(0) looks into it.
    ASSERT_TRUE(list && list->size() == 2u && (*list)[0].companyList);
    const CompanyEntity& kenya = (*list)[0].companyList->at(0);
    ASSERT_TRUE(kenya.stores);
    EXPECT_EQ(kenya.stores->size(), 2u);
    EXPECT_EQ(kenya.stores->at(0).storeName, "Westlands Main");
    // the company travels between pages as its written text
    EXPECT_EQ(CompanyEntity::fromJson(Json::parse(kenya.toJson().dump())), kenya);
    // An enterprise without companies holds no list at all, which is not the same as holding an
    // empty one.
    EXPECT_FALSE((*list)[1].companyList);
}

TEST_F(EnterpriseRecordsTest, ASalespersonContactReadsIntoAnEmployee) {
    const Json contact =
        parse(R"({"id":7,"contactName":"Peter Kamau","employeeNumber":"E-0042","phone":"+254722000111"})");

    // The contact reader takes name from contactName and number from employeeNumber. The id key is
    // shared with the generic reader, and the phone has no field to go to.
    const auto salesperson = EmployeeEntity::fromContactJson(contact);
    EXPECT_EQ(salesperson.id, 7);
    EXPECT_EQ(salesperson.name, "Peter Kamau");
    EXPECT_EQ(salesperson.number, "E-0042");
    EXPECT_TRUE(salesperson.state.isNull());
    EXPECT_TRUE(salesperson.warehouseType.isNull());

    // the generic reader knows only its own keys
    const auto generic = EmployeeEntity::fromJson(contact);
    // Reading a contact with the wrong reader does not fail. It picks up the id and silently
    // leaves name and number empty, so callers have to choose the reader by the source of the
    // JSON.
    EXPECT_EQ(generic.id, 7);
    EXPECT_EQ(generic.name, "");
    EXPECT_EQ(generic.number, "");
    EXPECT_EQ(generic.toJson().dump(), R"({"id":7,"name":"","number":"","state":null,"warehouseType":null})");

    // the converter's rules on the contact's keys; what is missing keeps its initial value
    const auto odd =
        EmployeeEntity::fromContactJson(parse(R"({"id":"9","contactName":null,"employeeNumber":42})"));
    // The text "9" becomes the number 9, the null name stays "", and the number 42 becomes the
    // text "42".
    EXPECT_EQ(odd.id, 9);
    EXPECT_EQ(odd.name, "");
    EXPECT_EQ(odd.number, "42");
    // A JSON value that is not an object gives a record equal to a new one instead of an error.
    EXPECT_EQ(EmployeeEntity::fromContactJson(parse("[]")), EmployeeEntity{});
}

TEST_F(EnterpriseRecordsTest, ACountryBecomesTheOpenCountryWithEmptyTextsForWhatIsMissing) {
    struct Case {
        const char* map;
        service_module::OpenCountry expected;
    };
    // The dialing code comes from mobileCode, here "+254", and not from the label "KE +254".
    // Uganda has no code and gets "", and an empty object gives id 0 with empty texts.
    const Case cases[] = {
        {R"({"id":254,"name":"Kenya","countryCode":"KE","mobileCode":"+254","mobileCodeLabel":"KE +254"})",
         {254, "Kenya", "KE", "+254"}},
        {R"({"id":256,"name":"Uganda","countryCode":"UG"})", {256, "Uganda", "UG", ""}},
        {"{}", {0, "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(CountryEntity::fromJson(parse(c.map)).toOpenCountry(), c.expected);
    }
}

TEST_F(EnterpriseRecordsTest, TheCurrencyConfigurationComesFromTheCompany) {
    struct Case {
        const char* company;
        int decimalDigits;
        const char* groupSep;
        const char* decimalSep;
    };
    // The first mark in the pattern separates groups and the second the decimals: "#.###,##" gives
    // "." and ",". Without a usable pattern the result is "," and ".". The digit count comes from
    // decimalPlaces and not from the pattern: "0" beside "#.###,##" gives 0 although the pattern
    // shows two decimals, and a missing value gives 2.
    const Case cases[] = {
        {R"({"decimalPlaces":3,"fromat":"#,###.###"})", 3, ",", "."},
        {R"({"decimalPlaces":"0","fromat":"#.###,##"})", 0, ".", ","},
        {R"({"fromat":"# ###,##"})", 2, " ", ","},
        {R"({"fromat":"##,##,###.##"})", 2, ",", "."},
        {R"({"fromat":"#,###"})", 2, ",", "."},
        {R"({"fromat":"#'###.##"})", 2, "'", "."},
        {R"({"fromat":"####"})", 2, ",", "."},
        {R"({"fromat":"#,##.#'#"})", 2, ",", "."},  // three marks: no pattern we know
        {"{}", 2, ",", "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        const auto symbol = symbolConfigOf(CompanyEntity::fromJson(parse(c.company)));
        EXPECT_EQ(symbol.decimalDigits, c.decimalDigits);
        EXPECT_EQ(symbol.groupSep, QString::fromUtf8(c.groupSep));
        EXPECT_EQ(symbol.decimalSep, QString::fromUtf8(c.decimalSep));
    }

    const auto list = fromJsonAsT<List<EnterpriseEntity>>(seed("company_pos_store.json"));
    ASSERT_TRUE(list && (*list)[0].companyList);
    // The first company of the saved answer has its currency filled in, so its id, symbol, code
    // and date format must all arrive in the configuration.
    const auto kenya = symbolConfigOf((*list)[0].companyList->at(0));
    EXPECT_EQ(kenya.currencyId, 404);
    EXPECT_EQ(kenya.currencySymbol, "KSh");
    EXPECT_EQ(kenya.currencyCode, "KES");
    EXPECT_EQ(kenya.dateTimeFormat, "dd/MM/yyyy HH:mm:ss");
    const auto india = symbolConfigOf((*list)[0].companyList->at(2));
    // Here symbol and date format come out as empty texts, yet the currency id 356 is still passed
    // on.
    EXPECT_EQ(india.currencySymbol, "");
    EXPECT_EQ(india.dateTimeFormat, "");
    EXPECT_EQ(india.currencyId, 356);
}

TEST_F(EnterpriseRecordsTest, IndustriesAreTheSameByIdAlone) {
    // Checked at compile time: an industry cannot be compared with a level, even though both have
    // an id, so equality by id stays within one type.
    static_assert(!std::equality_comparable_with<IndustryEntity, LevelEntity>);
    // renamed shares only the id with retail, while other shares name and memo but has id 4.
    // Comparing by anything besides the id would turn one of the results below around.
    const auto retail = IndustryEntity::fromJson(parse(R"({"id":3,"name":"Retail","memo":"shops"})"));
    const auto renamed = IndustryEntity::fromJson(parse(R"({"id":3,"name":"Retail trade","isDeleted":1})"));
    const auto other = IndustryEntity::fromJson(parse(R"({"id":4,"name":"Retail","memo":"shops"})"));
    EXPECT_EQ(retail, renamed);
    EXPECT_NE(retail, other);
    // Equal industries need equal hashes, or the set below could keep both in different buckets.
    EXPECT_EQ(std::hash<IndustryEntity>{}(retail), std::hash<IndustryEntity>{}(renamed));

    const std::unordered_set<IndustryEntity> chosen{retail, renamed, other};
    // Three go in and two remain, because renamed counts as a duplicate of retail.
    EXPECT_EQ(chosen.size(), 2u);
    // A record with nothing but the id is enough to find an entry, so a selection can be looked up
    // without its name.
    EXPECT_TRUE(chosen.contains(IndustryEntity::fromJson(parse(R"({"id":4})"))));
}

TEST_F(EnterpriseRecordsTest, ADeviceStoredAsItsMetaTextReadsBackEqual) {
    // Declared before the database so that it is destroyed after it; the directory is removed once
    // the database object is gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto db =
        zq_database_kit::Database::open(std::filesystem::path(dir.path().toStdString()) / "enterprise.db");
    // The table has to exist before the inserts below.
    DeviceIdentifierTable().createTable(*db);

    const auto devices = fromJsonAsT<List<DeviceNoEntity>>(seed("pos_device_mapping_list.json"));
    ASSERT_TRUE(devices && devices->size() == 3u);
    List<DeviceNoEntity> all = *devices;
    // Adds a fourth device with just a store and a number, so that default values also pass
    // through the stored text.
    all.push_back(DeviceNoEntity::fromJson(parse(R"({"storeId":312,"deviceNo":"PAVU-91C0-0002"})")));
    for (const auto& device : all) {
        // The whole record goes into meta as JSON text, next to the columns that repeat some of
        // its values. With replace, a device that clashes with an earlier row takes its place, and
        // the row count below would then come out too small.
        db->insert(std::string(DeviceIdentifierTable::kName),
                   {{"store_id", device.storeId},
                    {"device_no", device.deviceNo},
                    {"device_identifier", device.deviceIdentifier},
                    {"meta", device.toJson().dump()}},
                   zq_database_kit::ConflictAlgorithm::replace);
    }
    // Ordering by rowid returns the rows as they were inserted, which lets row i be compared with
    // device i.
    const auto rows = db->query(DeviceIdentifierTable::kName, {.columns = {"meta"}, .orderBy = "rowid"});
    ASSERT_EQ(rows.size(), all.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto meta = rows[i].value("meta").toText();
        // The column may hold no text, so this is checked before the value is dereferenced.
        ASSERT_TRUE(meta);
        EXPECT_EQ(DeviceNoEntity::fromJson(Json::parse(*meta)), all[i]);
    }
}

}  // namespace
}  // namespace data_module::testing
