/*
 * Checks how member records, the body sent for a member edit, the member summary records and the
 * pulled member pages read JSON and write it again. The usual path is a JSON literal, parsed and
 * given to a record's fromJson, whose toJson result is then compared with expected text, keys or
 * values. Most tests walk a table of cases and put the row into SCOPED_TRACE, so a failure names
 * its input. fullMember and kMemberKeys are shared by several tests: one is the filled record, the
 * other the exact key list of a written member, so a key added to the record's output has to be
 * added there too.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/member_detail_entity.h"
#include "data_module/src/entity/member_edit_vo.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/member_redeem_record_entity.h"
#include "data_module/src/entity/member_summary_entity.h"
#include "data_module/src/entity/member_sync_entity.h"
#include "data_module/src/entity/order_detail_form_entity.h"

#include <functional>

namespace data_module::testing {
namespace {

// The keys stand in the order toJson writes them, joined by commas without spaces, since the whole
// string is compared with keysOf. A key that moves therefore fails the tests just as a missing one
// does. Members nested in a sync page are held to the same list.
constexpr const char* kMemberKeys =
    "id,dbID,number,name,phone,head,email,homeAddress,actual,countryName,countryId,countryCode,storeId,"
    "storeName,lastOrderTime,lastOrderTimeStr,userId,userName,status,registerDate,registerDateStr,vatNo,"
    "gender,"
    "genderName,birthday,birthdayStr,level,levelName,selected,allowPartialPayment";

// A member with every field set, as the member table gives it back.
MemberEntity fullMember() {
    MemberEntity m;
    m.id = 123;
    // One of the eleven fields that the edit body leaves out; the body test further down names
    // them all.
    m.dbID = 9;
    m.number = "M00123";
    m.name = "Ann Otieno";
    m.phone = "0711000123";
    m.head = "http://127.0.0.1/member/123.png";
    m.email = "ann@example.test";
    m.homeAddress = "Road 1";
    // An amount held as text, so its digits are written back as they stand here.
    m.actual = "1250.5";
    m.countryName = "Kenya";
    m.countryId = 110;
    m.countryCode = "KE";
    m.storeId = 7;
    m.storeName = "Main street";
    // The time and its display text are two separate fields. The edit body carries the first and
    // leaves out the second, and the same goes for the register date and the birthday.
    m.lastOrderTime = "2024-03-01 09:00:00";
    m.lastOrderTimeStr = "01/03/2024 09:00";
    m.userId = 31;
    m.userName = "Cashier One";
    m.status = true;
    m.registerDate = "2023-01-02";
    m.registerDateStr = "02/01/2023";
    m.vatNo = "P051234567X";
    m.gender = 2;
    m.genderName = "Female";
    m.birthday = "1990-02-03";
    m.birthdayStr = "03/02/1990";
    // Held as an integer here, but the edit body writes it as the text "3".
    m.level = 3;
    m.levelName = "Platinum";
    m.selected = true;
    // 1 is the one value for which allowsPartialPayment answers true, so the edit body made from
    // this member also carries 1.
    m.allowPartialPayment = 1;
    return m;
}

class MemberRecordTest : public JsonTest {};

// The first argument is the key list in written order, the second the defaults that are not null.
// A key found only in the first is expected as null: a new MemberPointLevelEntity writes memberId
// 0 and null for its other four keys, as the rewrite table further down also shows.
TEST_F(MemberRecordTest, NewRecordsHoldTheirDefaultsAndWriteEveryKey) {
    expectEmptyWrite<MemberEntity>(kMemberKeys, R"({"name":"","phone":"","allowPartialPayment":0})");
    expectEmptyWrite<MemberPointLevelEntity>("memberId,pointAccount,memberLevel,tag,balanceDue",
                                             R"({"memberId":0})");
    expectEmptyWrite<MemberPoint>(
        "id,memberId,totalPoints,availablePoints,frozenPoints,gmtCreate,gmtModified",
        R"({"id":0,"memberId":0,"totalPoints":0,"availablePoints":0,"frozenPoints":0,"gmtCreate":"","gmtModified":""})");
    expectEmptyWrite<MemberLevel>(
        "id,levelName,levelIcon,levelDesc,minPoints,status,gmtCreate,gmtModified",
        R"({"id":0,"levelName":"","levelIcon":"","levelDesc":"","minPoints":0,"status":0,"gmtCreate":"","gmtModified":""})");
    // memberCount is missing from the defaults because it starts as null. It is a field that keeps
    // the kind of value it was given, text or number, so it has no typed zero to start from.
    expectEmptyWrite<MemberTag>(
        "id,groupId,tagName,type,status,memberCount,gmtCreate,gmtModified",
        R"({"id":0,"groupId":0,"tagName":"","type":0,"status":0,"gmtCreate":"","gmtModified":""})");
}

// DBID, dbId and dbID compete in one map, and only the last is the real key. A lookup that ignored
// case could come back with 3 or 4 instead of 7.
TEST_F(MemberRecordTest, KeysMatchWithTheirExactCase) {
    const auto member =
        MemberEntity::fromJson(parse(R"({"DBID":3,"dbId":4,"Name":"x","dbID":7,"PHONE":"1"})"));
    EXPECT_EQ(member.dbID, 7);
    EXPECT_EQ(member.name, "");
    EXPECT_EQ(member.phone, "");
    // With no rival key in the map, a wrongly cased key still isn't used as a fallback: the field
    // stays absent.
    EXPECT_FALSE(MemberEntity::fromJson(parse(R"({"dbid":3})")).dbID);
}

// One key at a time goes in through fromJson and out through toJson. The result is compared as
// JSON text, so the quotes matter: vatNo 123456 must come out as "123456" in quotes, while
// countryId "110" must come out as a bare 110.
TEST_F(MemberRecordTest, FieldsReadByTheConvertersRules) {
    struct Case {
        const char* map;
        const char* key;
        const char* written;  // JSON text of the written value
    };
    // What happens to an unusable value depends on the field. countryId may be absent, so "Kenya"
    // becomes null; name and allowPartialPayment may not, so a null name becomes the empty text
    // and a boolean true, which isn't taken as an integer, becomes 0. Numbers with a fraction are
    // cut, not rounded: 5001.9 gives 5001.
    const Case cases[] = {
        {R"({"vatNo":123456})", "vatNo", R"("123456")"},
        {R"({"countryId":"110"})", "countryId", "110"},
        {R"({"countryId":"Kenya"})", "countryId", "null"},
        {R"({"status":1})", "status", "true"},
        {R"({"status":0})", "status", "false"},
        {R"({"status":"1"})", "status", "true"},
        {R"({"id":"5001"})", "id", "5001"},
        {R"({"id":5001.9})", "id", "5001"},
        {R"({"name":null})", "name", R"("")"},
        {R"({"phone":711000123})", "phone", R"("711000123")"},
        {R"({"allowPartialPayment":"1"})", "allowPartialPayment", "1"},
        {R"({"allowPartialPayment":true})", "allowPartialPayment", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(MemberEntity::fromJson(parse(c.map)).toJson()[c.key].dump(), c.written);
    }
}

// The held number is kept as sent, and the question is answered by comparing it with 1, not by
// testing for nonzero. So 2 and -1 stay 2 and -1 in the field but don't allow partial payment. A
// null reads as 0.
TEST_F(MemberRecordTest, PartialPaymentIsAllowedForOneOnly) {
    struct Case {
        const char* value;
        int64_t held;
        bool allows;
    };
    const Case cases[] = {
        {"0", 0, false}, {"1", 1, true}, {"2", 2, false}, {"null", 0, false}, {"-1", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is spliced in without quotes, so the row "null" gives a JSON null and "-1" a
        // JSON number, not texts.
        const auto member = MemberEntity::fromJson(
            parse((std::string(R"({"allowPartialPayment":)") + c.value + "}").c_str()));
        EXPECT_EQ(member.allowPartialPayment, c.held);
        EXPECT_EQ(member.allowsPartialPayment(), c.allows);
    }
}

// The record goes through dump and parse before it is read again, so the equality covers the JSON
// text and not just the tree in memory.
TEST_F(MemberRecordTest, AWrittenMemberReadsBackEqual) {
    const MemberEntity member = fullMember();
    const Json written = member.toJson();
    EXPECT_EQ(keysOf(written), kMemberKeys);
    EXPECT_EQ(written["status"], true);
    // Unlike status, which is written as a boolean, this flag is written as a number.
    EXPECT_EQ(written["allowPartialPayment"], 1);
    EXPECT_EQ(MemberEntity::fromJson(Json::parse(written.dump())), member);
    // Absent fields are written as null and must read back as absent, not as zero or empty text;
    // otherwise the two empty records would differ.
    EXPECT_EQ(MemberEntity::fromJson(MemberEntity{}.toJson()), MemberEntity{});
}

// A change left out of MemberEntityChanges means "keep", whatever the member holds. Each row
// compares whole records, so copyWith fails here both when it misses a given field and when it
// touches one that wasn't given.
TEST_F(MemberRecordTest, CopyWithReplacesTheGivenFieldsAndKeepsTheRest) {
    const MemberEntity full = fullMember();
    MemberEntity bare;  // the optional fields absent
    bare.name = "Bare";
    struct Case {
        const char* name;
        MemberEntity from;
        MemberEntityChanges changes;
        std::function<void(MemberEntity&)> expected;  // what changes on `from`
    };
    // Designated initializers must follow the order in which MemberEntityChanges declares its
    // fields, hence the alphabetical run; a new field has to go in at its declared place. The row
    // with every field sets gender from 2 to 0 and allowPartialPayment from 1 to 0, which shows
    // that zero counts as a given value and isn't mistaken for "keep".
    const Case cases[] = {
        {"nothing given", full, {}, [](MemberEntity&) {}},
        {"nothing given to a member without values", bare, {}, [](MemberEntity&) {}},
        {"every field given",
         full,
         {.allowPartialPayment = 0,
          .birthday = "2001-07-09 00:00:00",
          .birthdayStr = "09/07/2001",
          .countryCode = "IN",
          .countryId = 356,
          .countryName = "India",
          .dbID = 44,
          .email = "new@example.test",
          .gender = 0,
          .genderName = "Male",
          .homeAddress = "Road 2",
          .id = 900,
          .name = "Ann W.",
          .number = "M00900",
          .phone = "0722000900",
          .registerDate = "2024-03-05T09:00:00",
          .vatNo = "A012345678P"},
         [](MemberEntity& m) {
             m.allowPartialPayment = 0, m.birthday = "2001-07-09 00:00:00", m.birthdayStr = "09/07/2001";
             m.countryCode = "IN", m.countryId = 356, m.countryName = "India", m.dbID = 44;
             m.email = "new@example.test", m.gender = 0, m.genderName = "Male", m.homeAddress = "Road 2";
             m.id = 900, m.name = "Ann W.", m.number = "M00900", m.phone = "0722000900";
             m.registerDate = "2024-03-05T09:00:00", m.vatNo = "A012345678P";
         }},
        {"a value given to an absent field",
         bare,
         {.dbID = 3, .email = "x@y.z"},
         [](MemberEntity& m) { m.email = "x@y.z", m.dbID = 3; }},
        {"empty texts are values, not absence",
         full,
         {.email = "", .name = ""},
         [](MemberEntity& m) { m.email = "", m.name = ""; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected record starts as a copy of the source and gets the row's edits by hand, so
        // it is built without copyWith.
        MemberEntity expected = c.from;
        c.expected(expected);
        EXPECT_EQ(c.from.copyWith(c.changes), expected);
    }
    // the fields outside the arguments go along unchanged, even when others are given
    const auto renamed = full.copyWith({.name = "Other"});
    EXPECT_EQ(renamed.head, full.head);
    EXPECT_EQ(renamed.actual, full.actual);
    EXPECT_EQ(renamed.storeId, full.storeId);
    EXPECT_EQ(renamed.level, full.level);
    EXPECT_EQ(renamed.selected, full.selected);

    // clearing: the field is set to none on a copy, which a later copyWith keeps cleared
    MemberEntity cleared = full.copyWith({});
    // copyWith can't clear a field, because an empty change already means "keep". Assigning
    // nullopt directly on a copy is the way to remove a value.
    cleared.countryId = std::nullopt, cleared.countryCode = std::nullopt, cleared.countryName = std::nullopt;
    const auto after = cleared.copyWith({.email = "z@y.x"});
    // Each optional counts as true when it holds a value, even 0 or an empty text, so the whole is
    // false only if all three are absent.
    EXPECT_FALSE(after.countryId || after.countryCode || after.countryName);
    EXPECT_EQ(after.email, "z@y.x");
    EXPECT_EQ(full.countryId, 110);  // the original keeps its values
}

// Numbers arrive here in mixed kinds. The point counts are integers, so "120" becomes 120 and
// 100.8 becomes 100, while balanceDue is text, so 250.75 becomes "250.75". memberCount is passed
// through as sent: "12" stays text and 3 stays a number.
TEST_F(MemberRecordTest, PointLevelTagsAndNestedRecords) {
    const auto full = MemberPointLevelEntity::fromJson(parse(R"({"memberId":"5001",
        "pointAccount":{"id":1,"memberId":5001,"totalPoints":"120","availablePoints":100.8,"frozenPoints":20,
                        "gmtCreate":"2024-01-01 08:00:00","gmtModified":"2024-03-01 08:00:00"},
        "memberLevel":{"id":3,"levelName":"Platinum","minPoints":"1000","status":1},
        "tag":[{"id":4,"tagName":"VIP","memberCount":"12"},{"id":5,"tagName":"New","memberCount":3}],
        "balanceDue":250.75})"));
    EXPECT_EQ(full.memberId, 5001);
    // The assertion ends the test when a part is missing, which the dereferences below rely on.
    ASSERT_TRUE(full.pointAccount && full.memberLevel && full.tag);
    EXPECT_EQ(full.pointAccount->totalPoints, 120);
    EXPECT_EQ(full.pointAccount->availablePoints, 100);
    EXPECT_EQ(full.memberLevel->minPoints, 1000);
    EXPECT_EQ(full.memberLevel->status, 1);
    ASSERT_EQ(full.tag->size(), 2u);
    EXPECT_EQ(full.balanceDue, "250.75");
    const Json written = full.toJson();
    EXPECT_EQ(written["tag"][0]["memberCount"], "12");
    EXPECT_EQ(written["tag"][1]["memberCount"], 3);
    EXPECT_EQ(written["balanceDue"], "250.75");
    EXPECT_EQ(written["pointAccount"]["gmtModified"], "2024-03-01 08:00:00");
    // The input had no levelIcon. Inside a record that exists, a missing text is written as empty,
    // whereas a missing nested record as a whole is written as null.
    EXPECT_EQ(written["memberLevel"]["levelIcon"], "");
    EXPECT_EQ(MemberPointLevelEntity::fromJson(written), full);

    // Lists and single nested records follow different rules. A tag value that isn't a list, or a
    // list with an element that isn't an object, fails the whole record. A pointAccount or
    // memberLevel of the wrong kind just counts as absent. An empty tag list and a null one stay
    // distinct: [] is written as [], null as null.
    const RewriteCase cases[] = {
        {"level", R"({"tag":[]})",
         R"({"memberId":0,"pointAccount":null,"memberLevel":null,"tag":[],"balanceDue":null})"},
        {"level", R"({"tag":null,"memberId":2})",
         R"({"memberId":2,"pointAccount":null,"memberLevel":null,"tag":null,"balanceDue":null})"},
        {"level", R"({"tag":[{"id":1},null]})", "fails: "},
        {"level", R"({"tag":["VIP"]})", "fails: "},
        {"level", R"({"tag":{"id":1}})", "fails: "},
        {"level", R"({"tag":"VIP"})", "fails: "},
        {"level", R"({"pointAccount":"none","memberLevel":7})",
         R"({"memberId":0,"pointAccount":null,"memberLevel":null,"tag":null,"balanceDue":null})"},
    };
    expectRewrites({{"level", rewritten<MemberPointLevelEntity>}}, cases);
}

// A bad tag list: alone it converts to nothing; in the point-account list it fails the caller.
TEST_F(MemberRecordTest, ABadTagListIsNothingAloneAndAFailureInAList) {
    const Json bad = parse(R"({"memberId":1,"tag":[null]})");
    EXPECT_FALSE(fromJsonAsT<MemberPointLevelEntity>(bad));
    // The empty result alone doesn't tell the caller what went wrong; the log line names the type
    // that failed.
    EXPECT_NE(allLines().find("asT<MemberPointLevelEntity>"), std::string::npos) << allLines();
    // The first element is good, yet no shortened list comes back: one bad record throws out of
    // the conversion, so a caller converting lists has to expect an exception as well as an empty
    // result.
    EXPECT_THROW(fromJsonAsT<List<MemberPointLevelEntity>>(Json::array({parse(R"({"memberId":2})"), bad})),
                 std::exception);
    const auto good = fromJsonAsT<List<MemberPointLevelEntity>>(parse(R"([{"memberId":2},{"memberId":3}])"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->at(1).memberId, 3);
}

class OrderCustomerTest : public JsonTest {};

// The member's id comes from customerId, which must be a whole number from its first character to
// its last. "-7" passes, but "42.0", "4a" and a lone "-" don't, and neither does a twenty-digit
// number, which is beyond the int64 maximum of 9223372036854775807. Without a usable id there is
// no member, even when a name is given.
TEST_F(OrderCustomerTest, TheHeadersCustomerBecomesAMember) {
    struct Case {
        const char* form;    // the order's "form", or null for an order without one
        const char* member;  // the written member's non-null keys, or "none"
    };
    const Case cases[] = {
        {R"({"customerId":"42"})", R"({"id":42,"name":"","phone":"","allowPartialPayment":0})"},
        {R"({"customerId":"42","customerName":"Ann","customerPhone":"0711","customerEmail":"a@x.test",
             "customerVatNo":"P1X","customerNumber":"M042"})",
         R"({"id":42,"name":"Ann","phone":"0711","email":"a@x.test","vatNo":"P1X","allowPartialPayment":0})"},
        {R"({"customerId":42})", R"({"id":42,"name":"","phone":"","allowPartialPayment":0})"},
        {R"({"customerId":"-7"})", R"({"id":-7,"name":"","phone":"","allowPartialPayment":0})"},
        {R"({"customerId":""})", "none"},
        {R"({"customerId":"42.5"})", "none"},
        {R"({"customerId":"42.0"})", "none"},
        {R"({"customerId":"abc"})", "none"},
        {R"({"customerId":"4a"})", "none"},
        {R"({"customerId":"-"})", "none"},
        {R"({"customerId":"99999999999999999999"})", "none"},
        {R"({"customerName":"Ann"})", "none"},
        {"null", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // The row "null" parses to a JSON null, so that order does have the key "form", but with
        // nothing in it.
        const Json order = Json{{"form", parse(c.form)}};
        const auto member = toMember(OrderDetailEntity::fromJson(order));
        if (std::string_view(c.member) == "none") {
            // The streamed message is evaluated only when the expectation fails, that is when a
            // member exists, so the dereference is sound.
            EXPECT_FALSE(member) << member->toJson().dump();
            continue;
        }
        ASSERT_TRUE(member);
        const Json expected = parse(c.member);
        const Json written = member->toJson();
        // Each written key is checked, and one that the row doesn't list must be null. A field
        // filled by mistake is caught this way without every row spelling out all the member's
        // nulls.
        for (const auto& [key, value] : written.items()) {
            SCOPED_TRACE(key);
            auto it = expected.find(key);
            EXPECT_EQ(value, it == expected.end() ? Json() : *it);
        }
    }
}

class MemberEditBodyTest : public JsonTest {};

// The bodies are compared as text, so key order and quoting count. id and level go out as text,
// "123" and "3". For absent values the body differs by key: number, head, status and gender stay
// null, texts such as email and vatNo become empty, and storeId and countryId become 0.
TEST_F(MemberEditBodyTest, EveryKeyInOrderWithItsReplacements) {
    MemberEntity negative;
    negative.id = -5;
    // A level of 0 is a value and goes out as "0", while an absent level goes out as the empty
    // text; this record keeps the two apart.
    negative.level = 0;
    negative.allowPartialPayment = 2;
    struct Case {
        const char* what;
        MemberEntity member;
        const char* body;
    };
    const Case cases[] = {
        {"nothing set", MemberEntity{},
         R"({"id":null,"number":null,"name":"","head":null,"phone":"","email":"","storeId":0,"status":null,)"
         R"("registerDate":"","lastOrderTime":"","vatNo":"","gender":null,"birthday":"","level":"",)"
         R"("homeAddress":"","countryId":0,"countryCode":"","countryName":"","allowPartialPayment":0})"},
        {"everything set", fullMember(),
         R"({"id":"123","number":"M00123","name":"Ann Otieno","head":"http://127.0.0.1/member/123.png",)"
         R"("phone":"0711000123","email":"ann@example.test","storeId":7,"status":true,"registerDate":"2023-01-02",)"
         R"("lastOrderTime":"2024-03-01 09:00:00","vatNo":"P051234567X","gender":2,"birthday":"1990-02-03",)"
         R"("level":"3","homeAddress":"Road 1","countryId":110,"countryCode":"KE","countryName":"Kenya",)"
         R"("allowPartialPayment":1})"},
        {"a negative id, level 0, partial payment 2", negative,
         R"({"id":"-5","number":null,"name":"","head":null,"phone":"","email":"","storeId":0,"status":null,)"
         R"("registerDate":"","lastOrderTime":"","vatNo":"","gender":null,"birthday":"","level":"0",)"
         R"("homeAddress":"","countryId":0,"countryCode":"","countryName":"","allowPartialPayment":0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MemberEditVo body = MemberEditVo::fromMember(c.member);
        EXPECT_EQ(body.toJson().dump(), c.body);
        EXPECT_EQ(body.toJson(), body.toJson()) << "writing changed the body";
    }
}

TEST_F(MemberEditBodyTest, NoLocalOrDisplayFieldsAndTheFlagAsOneOrZero) {
    const Json body = MemberEditVo::fromMember(fullMember()).toJson();
    // A member writes 30 keys and the edit body 19; these eleven are exactly the difference. A
    // field newly added to the member must be sorted to one side or the other.
    for (const char* local : {"dbID", "actual", "storeName", "lastOrderTimeStr", "userId", "userName",
                              "registerDateStr", "genderName", "birthdayStr", "levelName", "selected"}) {
        EXPECT_FALSE(body.contains(local)) << local;
    }
    // The body narrows the flag: the member itself keeps a 2, but here everything except 1 is sent
    // as 0. The integer check also rules out a JSON true or false.
    for (int64_t value : {0, 1, 2}) {
        SCOPED_TRACE(value);
        MemberEntity member;
        member.allowPartialPayment = value;
        const Json flag = MemberEditVo::fromMember(member).toJson()["allowPartialPayment"];
        EXPECT_TRUE(flag.is_number_integer());
        EXPECT_EQ(flag, value == 1 ? 1 : 0);
    }
}

class MemberSummaryTest : public JsonTest {};

// Where no defaults are given, as for the rule, the detail and the offline page, all keys of a new
// record are null. The sync page is the opposite: none of its keys is null, and its member list
// starts as an empty list.
TEST_F(MemberSummaryTest, NewRecordsHoldTheirDefaults) {
    expectEmptyWrite<MemberCreatePointRuleEntity>(
        "ruleId,ruleType,ruleName,status,startTime,endTime,effectiveTime,invalidTime,pointsValue,"
        "pointsThresholdEnabled,pointsThreshold,amountPerPoint,returnDeductionType,pointsRequired,"
        "deductibleAmount,description");
    expectEmptyWrite<MemberBalanceDueSummaryEntity>(
        "memberId,customerName,customerPhone,totalAmount,totalAmountPaid,totalBalanceDue",
        R"({"memberId":0})");
    expectEmptyWrite<MemberAmountEntity>("customerId,actual", R"({"customerId":0,"actual":""})");
    expectEmptyWrite<MemberDetailEntity>(
        "id,number,name,head,phone,email,storeId,storeName,lastOrderTime,lastOrderTimeStr,userId,userName,"
        "status,"
        "registerDate,registerDateStr,vatNo,gender,genderName,birthday,birthdayStr,level,levelName");
    expectEmptyWrite<MemberRedeemRecordEntity>(
        "id,memberId,memberName,memberNumber,memberPhone,bizId,bizType,changePoints,balanceAfter,ruleId,"
        "gmtCreate,"
        "orderId",
        R"({"id":0,"memberId":0,"memberName":"","memberNumber":"","memberPhone":"","bizType":"","changePoints":0,)"
        R"("balanceAfter":0,"ruleId":0,"gmtCreate":""})");
    expectEmptyWrite<OfflineMemberEntity>("serverTime,offlineData");
    expectEmptyWrite<MemberSyncEntity>(
        "members,current,size,total,hasMore,maxId,maxUpdateTime,version",
        R"({"members":[],"current":0,"size":0,"total":0,"hasMore":false,"maxId":0,"maxUpdateTime":"","version":""})");
}

// Two groups of fields meet in this table. Typed ones are converted, so pointsValue "50" becomes
// 50. Others, such as pointsThreshold, invalidTime and description, are written exactly as sent,
// be it number, text or a whole object, so code that reads them has to check the kind first.
TEST_F(MemberSummaryTest, ValuesReadByTheConvertersRulesOrKeptInTheirKind) {
    struct Case {
        const char* type;
        const char* map;
        const char* key;
        const char* written;  // JSON text of the written value
    };
    // vatNo is an integer in the detail, so "P051X" becomes null there, although the member record
    // holds it as text. orderId goes the other way, from number to text: 1790000000000000123 is
    // larger than 2^53, so a pass through a double could change its last digits, and the row
    // demands them all.
    const Case cases[] = {
        {"rule", R"({"pointsValue":"50"})", "pointsValue", "50"},
        {"rule", R"({"pointsValue":12.7})", "pointsValue", "12"},
        {"rule", R"({"pointsValue":"many"})", "pointsValue", "null"},
        {"rule", R"({"status":true})", "status", "null"},
        {"rule", R"({"status":"1"})", "status", "1"},
        {"rule", R"({"ruleId":"9"})", "ruleId", "9"},
        {"rule", R"({"deductibleAmount":"3.9"})", "deductibleAmount", "3"},
        {"rule", R"({"pointsThreshold":100})", "pointsThreshold", "100"},
        {"rule", R"({"pointsThreshold":"100"})", "pointsThreshold", R"("100")"},
        {"rule", R"({"amountPerPoint":0.5})", "amountPerPoint", "0.5"},
        {"rule", R"({"pointsThresholdEnabled":true})", "pointsThresholdEnabled", "true"},
        {"rule", R"({"returnDeductionType":"1"})", "returnDeductionType", R"("1")"},
        {"rule", R"({"invalidTime":1735689599000})", "invalidTime", "1735689599000"},
        {"rule", R"({"description":{"text":["a",1]}})", "description", R"({"text":["a",1]})"},
        {"rule", R"({"description":null})", "description", "null"},
        {"balance", R"({"memberId":"15"})", "memberId", "15"},
        {"balance", R"({"memberId":"fifteen"})", "memberId", "0"},
        {"balance", R"({"totalAmount":12.5})", "totalAmount", R"("12.5")"},
        {"balance", R"({"totalBalanceDue":"300.10"})", "totalBalanceDue", R"("300.10")"},
        {"balance", R"({"customerPhone":711})", "customerPhone", R"("711")"},
        {"amount", R"({"customerId":"8","actual":12})", "customerId", "8"},
        {"amount", R"({"customerId":"8","actual":12})", "actual", R"("12")"},
        {"amount", R"({"actual":null})", "actual", R"("")"},
        {"detail", R"({"vatNo":"123456"})", "vatNo", "123456"},
        {"detail", R"({"vatNo":"P051X"})", "vatNo", "null"},
        {"detail", R"({"status":0})", "status", "false"},
        {"record", R"({"changePoints":-15})", "changePoints", "-15"},
        {"record", R"({"changePoints":"-15"})", "changePoints", "-15"},
        {"record", R"({"balanceAfter":99.9})", "balanceAfter", "99"},
        {"record", R"({"orderId":1790000000000000123})", "orderId", R"("1790000000000000123")"},
        {"record", R"({"bizType":"GIFT_CARD_TOPUP"})", "bizType", R"("GIFT_CARD_TOPUP")"},
        {"record", R"({"bizId":null})", "bizId", "null"},
        {"sync", R"({"total":"42"})", "total", "42"},
        {"sync", R"({"hasMore":1})", "hasMore", "true"},
        {"sync", R"({"maxId":77.5})", "maxId", "77"},
        {"sync", R"({"version":3})", "version", R"("3")"},
    };
    // The names match the type column of the table. Lookup is by at(), which throws for a name
    // without a writer, so a mistyped row can't pass unnoticed.
    const std::map<std::string, std::function<Json(const Json&)>> writers = {
        {"rule", [](const Json& m) { return MemberCreatePointRuleEntity::fromJson(m).toJson(); }},
        {"balance", [](const Json& m) { return MemberBalanceDueSummaryEntity::fromJson(m).toJson(); }},
        {"amount", [](const Json& m) { return MemberAmountEntity::fromJson(m).toJson(); }},
        {"detail", [](const Json& m) { return MemberDetailEntity::fromJson(m).toJson(); }},
        {"record", [](const Json& m) { return MemberRedeemRecordEntity::fromJson(m).toJson(); }},
        {"sync", [](const Json& m) { return MemberSyncEntity::fromJson(m).toJson(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.map);
        EXPECT_EQ(writers.at(c.type)(parse(c.map))[c.key].dump(), c.written);
    }
}

// Each literal is both the input and the expected output, so it has to be written without spaces,
// in the writer's key order and with each value already in its final kind, such as the unquoted
// vatNo in the detail.
TEST_F(MemberSummaryTest, RecordsWithEveryKeyWriteThemBack) {
    const char* amount = R"({"customerId":5001,"actual":"1250.50"})";
    EXPECT_EQ(MemberAmountEntity::fromJson(parse(amount)).toJson().dump(), amount);
    const char* record =
        R"({"id":9001,"memberId":5001,"memberName":"Ann","memberNumber":"M1","memberPhone":"0711","bizId":"SO-1",)"
        R"("bizType":"DEDUCT_ORDER","changePoints":-200,"balanceAfter":800,"ruleId":12,)"
        R"("gmtCreate":"2024-03-05 10:00:00","orderId":"1790000000000000123"})";
    EXPECT_EQ(MemberRedeemRecordEntity::fromJson(parse(record)).toJson().dump(), record);
    // The second element is an empty object. It is accepted and reads as a record of defaults;
    // emptiness is no failure in a list, unlike a null element.
    const auto records =
        fromJsonAsT<List<MemberRedeemRecordEntity>>(Json::array({parse(record), Json::object()}));
    ASSERT_TRUE(records);
    EXPECT_EQ(records->at(0).changePoints, -200);
    const char* detail =
        R"({"id":5001,"number":"M1","name":"Ann","head":"h.png","phone":"0711","email":"a@x.test","storeId":7,)"
        R"("storeName":"Main","lastOrderTime":"t","lastOrderTimeStr":"ts","userId":31,"userName":"u","status":true,)"
        R"("registerDate":"r","registerDateStr":"rs","vatNo":123456,"gender":1,"genderName":"g","birthday":"b",)"
        R"("birthdayStr":"bs","level":2,"levelName":"Gold"})";
    EXPECT_EQ(MemberDetailEntity::fromJson(parse(detail)).toJson().dump(), detail);
    // keys of MemberEntity that the detail does not have are ignored
    const Json extra = MemberDetailEntity::fromJson(parse(R"({"dbID":7,"selected":true,"id":1})")).toJson();
    EXPECT_FALSE(extra.contains("dbID"));
    EXPECT_FALSE(extra.contains("selected"));
    EXPECT_EQ(extra["id"], 1);
}

class MemberPageTest : public JsonTest {};

// One element that isn't an object refuses the whole page, even after a good first one, so a pull
// can't silently lose a member. For a null list the two pages differ: the offline page keeps the
// null, the sync page turns it into an empty list.
TEST_F(MemberPageTest, PullPagesReadWholeOrFail) {
    const RewriteCase cases[] = {
        {"offline", "{}", R"({"serverTime":null,"offlineData":null})"},
        {"offline", R"({"serverTime":"t","offlineData":[]})", R"({"serverTime":"t","offlineData":[]})"},
        {"offline", R"({"serverTime":"t","offlineData":[{"id":1},null]})", "fails: "},
        {"offline", R"({"offlineData":[{"id":1},"member"]})", "fails: "},
        {"offline", R"({"offlineData":[{"id":1},[]]})", "fails: "},
        {"offline", R"({"offlineData":{"id":1}})", "fails: "},
        {"sync", R"({"members":null})",
         R"({"members":[],"current":0,"size":0,"total":0,"hasMore":false,"maxId":0,"maxUpdateTime":"","version":""})"},
        {"sync", R"({"members":[null]})", "fails: "},
        {"sync", R"({"members":"none"})", "fails: "},
    };
    expectRewrites({{"offline", rewritten<OfflineMemberEntity>}, {"sync", rewritten<MemberSyncEntity>}},
                   cases);
}

// Both pages come from input without members and so get the default list. Adding to the first must
// leave the second empty; a default held in one common list would leak members from page to page.
TEST_F(MemberPageTest, SyncPagesWithoutMembersDoNotShareAList) {
    MemberSyncEntity first = MemberSyncEntity::fromJson(parse(R"({"total":1})"));
    const MemberSyncEntity second = MemberSyncEntity::fromJson(parse(R"({"total":1})"));
    first.members.push_back(fullMember());
    EXPECT_TRUE(second.members.empty());
    // A page read after the push must still start empty, which shows that the default itself
    // wasn't changed either.
    EXPECT_EQ(MemberSyncEntity::fromJson(parse(R"({"total":1})")).toJson()["members"], Json::array());

    const char* all =
        R"({"members":[{"id":1,"name":"A"}],"current":"2","size":100,"total":"250","hasMore":"true",)"
        R"("maxId":5100,"maxUpdateTime":"2024-03-05 10:20:00","version":"v2"})";
    // The counters arrive partly as text: "2" and "250" become numbers, and "true" becomes a
    // boolean.
    const Json written = MemberSyncEntity::fromJson(parse(all)).toJson();
    EXPECT_EQ(keysOf(written), "members,current,size,total,hasMore,maxId,maxUpdateTime,version");
    EXPECT_EQ(written["members"][0]["name"], "A");
    // The input member had just id and name; its written form still carries the full key list.
    EXPECT_EQ(keysOf(written["members"][0]), kMemberKeys);
    EXPECT_EQ(written["current"], 2);
    EXPECT_EQ(written["total"], 250);
    EXPECT_EQ(written["hasMore"], true);
}

}  // namespace
}  // namespace data_module::testing
