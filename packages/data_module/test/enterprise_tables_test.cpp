#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/enterprise/company_config_table.h"
#include "data_module/src/db/table/enterprise/device_identifier_table.h"
#include "data_module/src/db/table/enterprise/existing_member_index.h"
#include "data_module/src/db/table/enterprise/member_level_table.h"
#include "data_module/src/db/table/enterprise/member_table.h"
#include "data_module/src/db/table/enterprise/order_number_table.h"
#include "data_module/src/db/table/enterprise/store_config_table.h"
#include "data_module/src/db/table/enterprise/sync_time_table.h"
#include "data_module/src/entity/company_config_entity.h"
#include "data_module/src/entity/device_no_entity.h"
#include "data_module/src/entity/level_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/test/db_test_fixture.h"
#include "tools/devserver/dev_server.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace data_module {
namespace {

using json::Json;
using zq_database_kit::DbRow;

Json enterpriseSeed(const char* file) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    return Json::parse(in);
}

class EnterpriseTablesTest : public testing::DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        ASSERT_TRUE(db.openAt(root() / "database_prod" / "15" / "enterprise_15.db"));
    }

    zq_database_kit::Database& conn() { return *db.connection(); }
    std::vector<DbRow> rows(const std::string& table, const std::string& orderBy = "rowid") {
        return conn().rawQuery("SELECT * FROM `" + table + "` ORDER BY " + orderBy);
    }

    EnterpriseDatabase db;
};

// ---- company settings, burden, payment methods, devices, document-number rule ----

TEST_F(EnterpriseTablesTest, ACompanyConfigurationIsInsertedThenUpdatedInItsOneRow) {
    auto table = db.call<CompanyConfigTable>();
    Json config = enterpriseSeed("business_config.json");
    ASSERT_TRUE(table->upsert("1870", config));
    config["mandatoryInventoryVerification"] = 0;
    config["limitPriceSetting"] = 0;
    config["autoAuthorizeCustomerCredit"] = 1;
    ASSERT_TRUE(table->upsert("1870", config));
    ASSERT_TRUE(table->upsert("1871", CompanyConfigEntity{}));

    const auto stored = rows("company", "id");
    ASSERT_EQ(stored.size(), 2u);
    const DbRow& row = stored[0];
    EXPECT_EQ(row.value("id").toText(), "1870");
    EXPECT_EQ(row.value("mandatory_inventory_verification").toInt(), 0);
    EXPECT_EQ(row.value("limit_price_setting").toInt(), 0);
    EXPECT_EQ(row.value("pos_transfer_receive").toInt(), 1);
    EXPECT_EQ(row.value("salesman_info_verification").toInt(), 1);
    EXPECT_EQ(row.value("pos_customer_credit_enabled").toInt(), 1);
    EXPECT_EQ(row.value("auto_authorize_customer_credit").toInt(), 1);
    // a record made here holds every flag: stock checked at every checkout
    EXPECT_EQ(stored[1].value("mandatory_inventory_verification").toInt(),
              inventoryVerifyCode(InventoryVerify::always));
    EXPECT_TRUE(reporter->errors.empty());
}

TEST_F(EnterpriseTablesTest, TheServerStockCheckCodesMapOntoTheirMembers) {
    // the seed's 2 is the stock check while online
    const Json config = enterpriseSeed("business_config.json");
    ASSERT_TRUE(db.call<CompanyConfigTable>()->upsert("1870", config));
    const auto code = rows("company")[0].value("mandatory_inventory_verification").toInt();
    EXPECT_EQ(inventoryVerifyOf(*code), InventoryVerify::onlineOnly);
    EXPECT_EQ(inventoryVerifyOf(0), InventoryVerify::none);
    EXPECT_EQ(inventoryVerifyOf(1), InventoryVerify::always);
}

TEST_F(EnterpriseTablesTest, AConfigurationLackingAFlagStoresNothing) {
    auto table = db.call<CompanyConfigTable>();
    const Json full = enterpriseSeed("business_config.json");
    for (const char* flag :
         {"mandatoryInventoryVerification", "limitPriceSetting", "cusInfoVerification", "posTransferReceive",
          "salesmanInfoVerification", "allowFutureDate", "zeroPriceSaleAllowed", "posCustomerCreditEnabled",
          "autoAuthorizeCustomerCredit"}) {
        SCOPED_TRACE(flag);
        Json lacking = full;
        lacking.erase(flag);
        EXPECT_FALSE(table->upsert("1870", lacking));
        Json nulled = full;
        nulled[flag] = nullptr;
        EXPECT_FALSE(table->upsert("1870", nulled));
        EXPECT_TRUE(rows("company").empty());
    }
    EXPECT_EQ(reporter->errors.size(), 18u);
    // the burden flag lives per store: a configuration without it is stored
    Json withoutBurden = full;
    withoutBurden.erase("burden");
    EXPECT_TRUE(table->upsert("1870", withoutBurden));
}

TEST_F(EnterpriseTablesTest, TheBurdenFlagIsKeptPerStore) {
    auto table = db.call<StoreConfigTable>();
    EXPECT_FALSE(table->queryBurden(311));  // no row

    ASSERT_TRUE(table->updateBurden(311, true));
    EXPECT_TRUE(table->queryBurden(311));
    ASSERT_TRUE(table->updateBurden(311, false));
    EXPECT_FALSE(table->queryBurden(311));
    EXPECT_FALSE(table->queryBurden(312));

    // a row made by the payment-method write alone holds the column default
    ASSERT_TRUE(table->updatePayTypes(312, {}));
    EXPECT_TRUE(table->queryBurden(312));
    // and the burden write keeps the payment methods
    ASSERT_TRUE(table->updateBurden(312, false));
    const auto stored = rows("store", "id");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].value("pay_type_list").toText(), "[]");
    EXPECT_EQ(stored[1].value("burden").toInt(), 0);
}

TEST_F(EnterpriseTablesTest, PaymentMethodsAreStoredAsTheJsonTextOfTheList) {
    const auto list = fromJsonAsT<List<StorePaymentEntity>>(enterpriseSeed("store_pay_type.json"));
    ASSERT_TRUE(list && list->size() == 4u);
    auto table = db.call<StoreConfigTable>();
    ASSERT_TRUE(table->updatePayTypes(311, *list));

    Json expected = Json::array();
    for (const auto& payment : *list) expected.push_back(payment.toJson());
    const auto text = rows("store")[0].value("pay_type_list").toText();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, expected.dump());  // compact, each element in its own form
    EXPECT_EQ(Json::parse(*text)[1]["children"][0]["name"], "M-Wallet");
    EXPECT_EQ(fromJsonAsT<List<StorePaymentEntity>>(Json::parse(*text)), list);

    // a second write replaces the list of the same row
    ASSERT_TRUE(table->updatePayTypes(311, {list->front()}));
    ASSERT_EQ(rows("store").size(), 1u);
    EXPECT_EQ(Json::parse(*rows("store")[0].value("pay_type_list").toText()).size(), 1u);
}

TEST_F(EnterpriseTablesTest, StoreWritesOnABrokenFileAnswerFalse) {
    conn().execute("DROP TABLE store");
    auto table = db.call<StoreConfigTable>();
    EXPECT_FALSE(table->updateBurden(311, true));
    EXPECT_FALSE(table->updatePayTypes(311, {}));
    EXPECT_FALSE(table->queryBurden(311));
    EXPECT_EQ(reporter->errors.size(), 3u);
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(EnterpriseTablesTest, DevicesAreReplacedPerStoreAndDeviceNumber) {
    auto devices = *fromJsonAsT<List<DeviceNoEntity>>(enterpriseSeed("pos_device_mapping_list.json"));
    auto table = db.call<DeviceIdentifierTable>();
    table->upsertAll(devices);

    DeviceNoEntity moved = devices[0];
    moved.deviceIdentifier = 9;
    moved.deviceName = "Moved";
    DeviceNoEntity sameNumberOtherStore = devices[0];
    sameNumberOtherStore.storeId = 313;
    table->upsertAll({moved, sameNumberOtherStore});
    table->upsertAll({});

    const auto stored = rows("device_identifier", "store_id, device_no");
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].value("device_no").toText(), "PAVU-7F3A-0001");
    EXPECT_EQ(stored[0].value("device_identifier").toInt(), 9);
    EXPECT_EQ(fromJsonAsT<DeviceNoEntity>(Json::parse(*stored[0].value("meta").toText())), moved);
    EXPECT_EQ(stored[1].value("device_identifier").toInt(), 2);
    EXPECT_EQ(stored[2].value("store_id").toInt(), 312);
    EXPECT_EQ(stored[3].value("store_id").toInt(), 313);

    // not guarded: the failure reaches the caller, and the batch leaves nothing behind
    conn().execute(
        "CREATE TRIGGER device_boom BEFORE INSERT ON device_identifier WHEN NEW.store_id = 999 "
        "BEGIN SELECT RAISE(ABORT, 'boom'); END");
    DeviceNoEntity broken = devices[1];
    broken.storeId = 999;
    DeviceNoEntity fine = devices[1];
    fine.storeId = 400;
    EXPECT_THROW(table->upsertAll({fine, broken}), zq_database_kit::DbException);
    EXPECT_EQ(rows("device_identifier").size(), 4u);
}

TEST_F(EnterpriseTablesTest, TheDocumentNumberRuleIsUpdatedKeepingTheRetailNumber) {
    auto table = db.call<OrderNumberTable>();
    const Json rule = enterpriseSeed("doc_number_rule.json");
    table->upsert("1870", rule);
    conn().execute("UPDATE orderNumber SET retail_number = 42 WHERE company_id = '1870'");

    Json changed = rule;
    changed["saleOrderRule"]["list"]["text"] = "NEW";
    table->upsert("1870", changed);
    table->upsert("1871", rule);

    const auto stored = rows("orderNumber", "id");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].value("company_id").toText(), "1870");
    EXPECT_EQ(stored[0].value("retail_number").toInt(), 42);
    EXPECT_EQ(Json::parse(*stored[0].value("meta").toText()), changed);
    EXPECT_TRUE(stored[1].value("retail_number").isNull());

    conn().execute("DROP TABLE orderNumber");
    EXPECT_THROW(table->upsert("1870", rule), zq_database_kit::DbException);
}

TEST_F(EnterpriseTablesTest, AMemberLevelRowReadsItsServerIdAndName) {
    conn().insert("member_level", {{"level_id", 3}, {"name", "Platinum"}});
    const auto level = MemberLevelTable::fromRow(rows("member_level")[0]);
    EXPECT_EQ(level.id, 3);
    EXPECT_EQ(level.name, "Platinum");
}

// ---- members: rows ----

MemberEntity pulledMember(int64_t id, std::string phone) {
    MemberEntity member;
    member.id = id;
    member.phone = std::move(phone);
    member.name = "Member " + std::to_string(id);
    member.storeId = 7;
    member.storeName = "Main street";
    member.number = "M" + std::to_string(id);
    member.actual = "10.50";
    member.userId = 31;
    member.userName = "Cashier One";
    member.lastOrderTime = "2024-03-02 09:01:00";
    member.registerDate = "2023-02-02";
    member.status = true;
    member.allowPartialPayment = 1;
    return member;
}

TEST_F(EnterpriseTablesTest, AMemberRowHoldsTheTwentySixColumnsAndReadsBack) {
    const auto page = enterpriseSeed("incr_pull_member_v2.json");
    const auto member = *fromJsonAsT<MemberEntity>(page["offlineData"][10]);
    const auto row = MemberTable::toRow(member, "1870", "Pavu Ltd");
    std::vector<std::string> columns;
    for (const auto& [column, value] : row) columns.push_back(column);
    EXPECT_EQ(columns, (std::vector<std::string>{"store_id",
                                                 "store_name",
                                                 "company_id",
                                                 "company_name",
                                                 "member_id",
                                                 "number",
                                                 "name",
                                                 "head",
                                                 "phone",
                                                 "email",
                                                 "gender",
                                                 "birthday",
                                                 "register_date",
                                                 "level",
                                                 "level_name",
                                                 "vat_no",
                                                 "last_order_time",
                                                 "status",
                                                 "country_id",
                                                 "country_code",
                                                 "country_name",
                                                 "home_address",
                                                 "user_name",
                                                 "user_id",
                                                 "actual",
                                                 "allow_partial_payment"}));
    EXPECT_EQ(row.value("company_id").toText(), "1870");
    EXPECT_EQ(row.value("member_id").toInt(), 5011);
    EXPECT_EQ(row.value("allow_partial_payment").toInt(), 1);

    const auto id = conn().insert("member", row);
    const auto back = MemberTable::fromRow(rows("member")[0]);
    EXPECT_EQ(back.dbID, id);
    MemberEntity expected = member;
    expected.dbID = id;
    // keys the row does not keep
    expected.lastOrderTimeStr = std::nullopt;
    expected.registerDateStr = std::nullopt;
    expected.birthdayStr = std::nullopt;
    expected.genderName = std::nullopt;
    expected.selected = std::nullopt;
    EXPECT_EQ(back.toJson(), expected.toJson());
}

TEST_F(EnterpriseTablesTest, TheMemberStatusMapsBothWays) {
    struct Case {
        const char* name;
        std::optional<bool> status;
        int64_t column;
    };
    for (const auto& c : {Case{"false", false, 0}, Case{"absent", std::nullopt, 1}, Case{"true", true, 1}}) {
        SCOPED_TRACE(c.name);
        MemberEntity member = pulledMember(1, "07");
        member.status = c.status;
        EXPECT_EQ(MemberTable::toRow(member, "1", "C").value("status").toInt(), c.column);
    }
    struct ReadCase {
        const char* name;
        zq_database_kit::DbValue column;
        bool status;
    };
    for (const auto& c : {ReadCase{"0", 0, false}, ReadCase{"null", nullptr, true}, ReadCase{"1", 1, true},
                          ReadCase{"2", 2, true}}) {
        SCOPED_TRACE(c.name);
        DbRow row = MemberTable::toRow(pulledMember(1, "07"), "1", "C");
        row.set("status", c.column);
        EXPECT_EQ(MemberTable::fromRow(row).status, c.status);
    }
}

TEST_F(EnterpriseTablesTest, TheExistingMemberIndexKeepsTheLastRowPerKey) {
    const std::vector<DbRow> stored = {
        {{"id", 1}, {"member_id", 10}, {"phone", "0711"}},
        {{"id", 2}, {"member_id", 10}, {"phone", ""}},
        {{"id", 3}, {"member_id", "11"}, {"phone", "0711"}},
        {{"id", 4}, {"member_id", nullptr}, {"phone", nullptr}},
    };
    const auto index = ExistingMemberIndex::fromRows(stored);
    ASSERT_TRUE(index.byMemberId(10));
    EXPECT_EQ(index.byMemberId(10)->value("id").toInt(), 2);
    EXPECT_EQ(index.byMemberId(11), nullptr);  // a text id is no member id
    ASSERT_TRUE(index.byPhone("0711"));
    EXPECT_EQ(index.byPhone("0711")->value("id").toInt(), 3);
    EXPECT_EQ(index.byPhone(""), nullptr);
    EXPECT_TRUE(ExistingMemberIndex::empty().isEmpty());
    EXPECT_FALSE(index.isEmpty());
}

// ---- members: the pull merge ----

class MemberMergeTest : public EnterpriseTablesTest {
public:
    int64_t storeRow(const MemberEntity& member, int publishStatus, const std::string& companyId = "1870") {
        auto row = MemberTable::toRow(member, companyId, "Pavu Ltd");
        row.set("publish_status", publishStatus);
        return conn().insert("member", row);
    }
    DbRow memberRow(int64_t id) { return conn().rawQuery("SELECT * FROM member WHERE id = ?", {id}).at(0); }
    int64_t memberCount() {
        return *conn().rawQuery("SELECT count(*) AS n FROM member")[0].value("n").toInt();
    }
    std::optional<std::string> cursor() {
        const auto value = db.call<SyncTimeTable>()->getValue("1870");
        return value.isRight() ? value.right() : std::optional<std::string>("<error>");
    }
};

TEST_F(MemberMergeTest, PulledMembersMergeByIdThenPhone) {
    struct Case {
        const char* name;
        std::function<int64_t(MemberMergeTest&)> stored;  // the row set up, or 0
        MemberEntity pulled;
        std::function<void(MemberMergeTest&, int64_t storedId, const MemberEntity& pulled)> check;
    };
    MemberEntity byId = pulledMember(5001, "0711000001");
    MemberEntity byPhone = pulledMember(5002, "0711000002");
    MemberEntity local = pulledMember(5003, "0711000003");
    local.actual = "99.00";
    local.allowPartialPayment = 0;
    local.status = false;
    MemberEntity localWithoutId = pulledMember(5004, "0711000004");
    MemberEntity noPhoneNoId = pulledMember(0, "");
    noPhoneNoId.id = std::nullopt;

    const std::vector<Case> cases = {
        {"matched by id",
         [](MemberMergeTest& t) {
             MemberEntity old = pulledMember(5001, "0700000000");
             old.name = "Old name";
             return t.storeRow(old, 1);
         },
         byId,
         [](MemberMergeTest& t, int64_t id, const MemberEntity& m) {
             const auto row = t.memberRow(id);
             EXPECT_EQ(row.value("name").toText(), m.name);
             EXPECT_EQ(row.value("phone").toText(), m.phone);
             EXPECT_EQ(row.value("publish_status").toInt(), 1);
             EXPECT_EQ(t.memberCount(), 1);
         }},
        {"matched by phone",
         [](MemberMergeTest& t) {
             MemberEntity old = pulledMember(77, "0711000002");
             old.id = std::nullopt;
             return t.storeRow(old, 1);
         },
         byPhone,
         [](MemberMergeTest& t, int64_t id, const MemberEntity& m) {
             const auto row = t.memberRow(id);
             EXPECT_EQ(row.value("member_id").toInt(), m.id);
             EXPECT_EQ(row.value("name").toText(), m.name);
             EXPECT_EQ(t.memberCount(), 1);
         }},
        {"local change keeps its values",
         [](MemberMergeTest& t) {
             MemberEntity mine = pulledMember(5003, "0799999999");
             mine.name = "Edited at the counter";
             mine.email = "me@example.test";
             mine.number = "OLD";
             return t.storeRow(mine, 0);
         },
         local,
         [](MemberMergeTest& t, int64_t id, const MemberEntity& m) {
             const auto row = t.memberRow(id);
             EXPECT_EQ(row.value("publish_status").toInt(), 0);
             EXPECT_EQ(row.value("name").toText(), "Edited at the counter");
             EXPECT_EQ(row.value("phone").toText(), "0799999999");
             EXPECT_EQ(row.value("email").toText(), "me@example.test");
             // the eight server-owned values follow the server
             EXPECT_EQ(row.value("actual").toText(), "99.00");
             EXPECT_EQ(row.value("user_id").toText(), "31");
             EXPECT_EQ(row.value("user_name").toText(), m.userName);
             EXPECT_EQ(row.value("last_order_time").toText(), m.lastOrderTime);
             EXPECT_EQ(row.value("register_date").toText(), m.registerDate);
             EXPECT_EQ(row.value("status").toInt(), 0);
             EXPECT_EQ(row.value("number").toText(), m.number);
             EXPECT_EQ(row.value("allow_partial_payment").toInt(), 0);
             EXPECT_EQ(row.value("member_id").toInt(), 5003);
         }},
        {"local change without server id gets it",
         [](MemberMergeTest& t) {
             MemberEntity mine = pulledMember(1, "0711000004");
             mine.id = std::nullopt;
             mine.name = "Made at the counter";
             return t.storeRow(mine, 0);
         },
         localWithoutId,
         [](MemberMergeTest& t, int64_t id, const MemberEntity&) {
             const auto row = t.memberRow(id);
             EXPECT_EQ(row.value("member_id").toInt(), 5004);
             EXPECT_EQ(row.value("name").toText(), "Made at the counter");
             EXPECT_EQ(row.value("publish_status").toInt(), 0);
         }},
        {"new member", [](MemberMergeTest&) { return int64_t{0}; }, byId,
         [](MemberMergeTest& t, int64_t, const MemberEntity& m) {
             ASSERT_EQ(t.memberCount(), 1);
             const auto row = t.rows("member")[0];
             EXPECT_EQ(row.value("member_id").toInt(), m.id);
             EXPECT_EQ(row.value("company_id").toText(), "1870");
             EXPECT_EQ(row.value("company_name").toText(), "Pavu Ltd");
             EXPECT_EQ(row.value("publish_status").toInt(), 1);
         }},
        {"empty phone without id never matches",
         [](MemberMergeTest& t) {
             MemberEntity old = pulledMember(1, "");
             old.id = std::nullopt;
             return t.storeRow(old, 1);
         },
         noPhoneNoId,
         [](MemberMergeTest& t, int64_t id, const MemberEntity&) {
             EXPECT_EQ(t.memberCount(), 2);
             EXPECT_EQ(t.memberRow(id).value("name").toText(), "Member 1");
         }},
        {"another company's row is not matched",
         [](MemberMergeTest& t) { return t.storeRow(pulledMember(5001, "0711000001"), 1, "1999"); }, byId,
         [](MemberMergeTest& t, int64_t id, const MemberEntity&) {
             EXPECT_EQ(t.memberCount(), 2);
             EXPECT_EQ(t.memberRow(id).value("company_id").toText(), "1999");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute("DELETE FROM member");
        conn().execute("DELETE FROM sync_time");
        const auto storedId = c.stored(*this);
        ASSERT_TRUE(
            db.call<MemberTable>()->upsertPulled("1870", "Pavu Ltd", {c.pulled}, "2024-03-05 10:20:00"));
        c.check(*this, storedId, c.pulled);
        EXPECT_EQ(cursor(), "2024-03-05 10:20:00");
    }
    EXPECT_TRUE(reporter->errors.empty());
}

TEST_F(MemberMergeTest, OfTwoRowsWithOnePhoneTheOneLookedUpLastIsUpdated) {
    MemberEntity first = pulledMember(1, "0711000009");
    first.id = std::nullopt;
    const auto a = storeRow(first, 1);
    const auto b = storeRow(first, 1);
    MemberEntity pulled = pulledMember(5009, "0711000009");
    pulled.name = "From the server";
    ASSERT_TRUE(db.call<MemberTable>()->upsertPulled("1870", "Pavu Ltd", {pulled}, "t1"));
    EXPECT_EQ(memberRow(a).value("name").toText(), "Member 1");
    EXPECT_EQ(memberRow(b).value("name").toText(), "From the server");
    EXPECT_EQ(memberCount(), 2);
}

TEST_F(MemberMergeTest, ManyMembersRunInChunksLookedUpBeforeAnyWrite) {
    std::vector<MemberEntity> pulled;
    for (int64_t i = 0; i < 2500; ++i)
        pulled.push_back(pulledMember(10000 + i, "07" + std::to_string(10000 + i)));
    // the same phone new in the first chunk and again, without id, in the third: the third chunk was
    // looked up before the first chunk's row existed, so it adds a row of its own
    MemberEntity again = pulledMember(0, pulled[5].phone);
    again.id = std::nullopt;
    pulled[2100] = again;
    storeRow(pulledMember(11500, "0700"), 1);

    ASSERT_TRUE(db.call<MemberTable>()->upsertPulled("1870", "Pavu Ltd", pulled, "2024-03-05"));
    EXPECT_EQ(memberCount(), 2500);
    EXPECT_EQ(conn().rawQuery("SELECT id FROM member WHERE phone = ?", {pulled[5].phone}).size(), 2u);
    EXPECT_EQ(conn().rawQuery("SELECT phone FROM member WHERE member_id = 11500")[0].value("phone").toText(),
              pulled[1500].phone);
    EXPECT_EQ(cursor(), "2024-03-05");
}

TEST_F(MemberMergeTest, AFailureInAnyChunkLeavesMembersAndCursor) {
    storeRow(pulledMember(10000, "0700"), 1);
    ASSERT_TRUE(db.call<MemberTable>()->upsertPulled("1870", "Pavu Ltd", {pulledMember(1, "01")}, "before"));
    conn().execute(
        "CREATE TRIGGER member_boom BEFORE INSERT ON member WHEN NEW.phone = 'boom' "
        "BEGIN SELECT RAISE(ABORT, 'boom'); END");
    std::vector<MemberEntity> pulled;
    for (int64_t i = 0; i < 2500; ++i) pulled.push_back(pulledMember(10000 + i, "07" + std::to_string(i)));
    pulled[2400].phone = "boom";
    const auto before = rows("member");

    EXPECT_FALSE(db.call<MemberTable>()->upsertPulled("1870", "Pavu Ltd", pulled, "after"));
    EXPECT_EQ(rows("member"), before);
    EXPECT_EQ(cursor(), "before");
    EXPECT_EQ(reporter->errors.size(), 1u);
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(MemberMergeTest, AnEmptyPullAnswersFalseAndLeavesTheCursor) {
    EXPECT_EQ(cursor(), std::nullopt);  // no row
    ASSERT_TRUE(db.call<MemberTable>()->upsertPulled("1870", "Pavu Ltd", {pulledMember(1, "01")}, "t1"));
    EXPECT_FALSE(db.call<MemberTable>()->upsertPulled("1870", "Pavu Ltd", {}, "t2"));
    EXPECT_EQ(cursor(), "t1");
    ASSERT_TRUE(db.call<MemberTable>()->upsertPulled("1870", "Pavu Ltd", {pulledMember(2, "02")}, "t3"));
    EXPECT_EQ(cursor(), "t3");
    EXPECT_EQ(rows("sync_time").size(), 1u);
    EXPECT_TRUE(reporter->errors.empty());
}

TEST_F(MemberMergeTest, TheCursorReadOfABrokenFileIsADatabaseError) {
    conn().execute("DROP TABLE sync_time");
    const auto value = db.call<SyncTimeTable>()->getValue("1870");
    EXPECT_TRUE(value.isLeft());
    EXPECT_EQ(reporter->errors.size(), 1u);
    // the merge cannot advance the cursor: nothing is written
    EXPECT_FALSE(db.call<MemberTable>()->upsertPulled("1870", "Pavu Ltd", {pulledMember(1, "01")}, "t1"));
    EXPECT_EQ(memberCount(), 0);
}

}  // namespace
}  // namespace data_module
