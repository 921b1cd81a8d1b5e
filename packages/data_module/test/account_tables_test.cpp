/*
 * Checks the account tables against a real database. Tests write entities through a table's own
 * methods, read them back the same way, and use raw SQL to look at the stored columns or to damage
 * them. The first fixture opens the database for each test; the sign-in fixture builds on it and
 * adds two users. Much of the checking is about which damaged or missing values fail a read and
 * which fall back to a default.
 */
#include "db_test_fixture.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/credential/credential_hash.h"
#include "data_module/src/db/table/app/company_app_user_table.h"
#include "data_module/src/db/table/app/company_table.h"
#include "data_module/src/db/table/app/enterprise_table.h"
#include "data_module/src/db/table/app/store_table.h"
#include "data_module/src/db/table/app/sync_timestamp_table.h"
#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/db/table/app/user_store_table.h"
#include "data_module/src/db/table/app/user_table.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/entity/user_entity.h"

#include <nlohmann/json.hpp>

namespace data_module {
namespace {

using zq_database_kit::DbRow;

// Opens the database before each test and closes it afterwards. The static helpers build entities
// with just the fields the tests look at, leaving the others at their defaults.
class AccountTablesTest : public testing::DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        // Comes before any table is used, since several columns hold JSON texts made from
        // entities.
        initDataJsonConvert();
        db = std::make_unique<AppDatabase>("pos_user_dev.db");
        db->open();
        // sql() dereferences the connection without a check, so a database that did not open has
        // to stop the test here.
        ASSERT_TRUE(db->connection());
    }
    void TearDown() override {
        // Closed before the base fixture tears down, the reverse of the order in SetUp.
        db->close();
        DbTest::TearDown();
    }

    zq_database_kit::Database& sql() { return *db->connection(); }

    static CompanyEntity company(std::string id, int64_t enterpriseId, std::string name, int64_t isBan = 0) {
        CompanyEntity c;
        c.id = std::move(id);
        c.enterpriseId = enterpriseId;
        c.companyName = std::move(name);
        c.isBan = isBan;
        return c;
    }
    // The id is optional so that a test can store a store that has none.
    static StoreEntity store(std::optional<int64_t> id, std::string name) {
        StoreEntity s;
        s.id = id;
        s.storeName = std::move(name);
        return s;
    }
    static UserEntity user(int64_t id, std::string token) {
        UserEntity u;
        u.userId = id;
        u.token = std::move(token);
        return u;
    }

    std::unique_ptr<AppDatabase> db;
};

// The ids of a user's stores share one text column. A store without an id is written as 0, and a
// piece that is no whole number reads as 0, so positions and count are kept.
TEST_F(AccountTablesTest, UserStoreIdsAreCommaJoinedAndReadLeniently) {
    auto table = db->call<UserStoreTable>();
    table->mutInsert({store(12, "a"), store(std::nullopt, "no id"), store(7, "b")}, 1);
    EXPECT_EQ(sql().rawQuery("SELECT store_ids FROM user_store WHERE user_id = 1")[0].value("store_ids"),
              zq_database_kit::DbValue("12,0,7"));
    EXPECT_EQ(table->getUserAllStore(1), (std::vector<int64_t>{12, 0, 7}));

    // An empty list still writes a row with an empty text, which splits into one empty piece and
    // reads as 0; a user without a row gets an empty list instead.
    table->mutInsert({}, 2);
    EXPECT_EQ(table->getUserAllStore(2), (std::vector<int64_t>{0}));  // the empty text is one piece
    EXPECT_TRUE(table->getUserAllStore(3).empty());                   // no row

    struct Case {
        const char* text;
        std::vector<int64_t> ids;
    };
    // In "5, 6" the space before the 6 spoils the piece. Signs are accepted, and the comma at the
    // end of "-3,+4," leaves an empty third piece that reads as 0. The twenty nines do not fit in
    // 64 bits and read as 0 as well.
    for (const Case& c : {Case{"12,x,7", {12, 0, 7}}, Case{"5, 6", {5, 0}}, Case{"-3,+4,", {-3, 4, 0}},
                          Case{"99999999999999999999", {0}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UserStoreTable::splitStoreIds(c.text), c.ids);
    }
    // NULL is not treated like the empty text: the read fails instead of giving ids.
    sql().execute("UPDATE user_store SET store_ids = NULL WHERE user_id = 2");
    EXPECT_ANY_THROW(table->getUserAllStore(2));
}

// The user's companies are kept as a JSON list of id and ban flag, without the name. The larger id
// goes in first, so a list sorted by id would fail the check.
TEST_F(AccountTablesTest, UserCompanyListKeepsOrderAndBanFlagAndMalformedTextFails) {
    auto table = db->call<UserCompanyTable>();
    table->mutInsert({company("9002", 5, "B", 1), company("9001", 5, "A", 0)}, 1);
    EXPECT_EQ(sql().rawQuery("SELECT companies FROM user_company")[0].value("companies"),
              zq_database_kit::DbValue(R"([{"companyId":"9002","isBan":1},{"companyId":"9001","isBan":0}])"));
    const auto list = table->getUserAllCompany(1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].companyId, "9002");
    EXPECT_EQ(list[0].isBan, 1);
    EXPECT_EQ(list[1].companyId, "9001");

    table->mutInsert({company("9003", 5, "C")}, 1);  // replaces the list
    EXPECT_EQ(table->getUserAllCompany(1).size(), 1u);
    EXPECT_TRUE(table->getUserAllCompany(2).empty());

    // Three ways to be wrong: no JSON at all, a map where a list is needed, and a list whose
    // elements are not maps. Each fails the read instead of giving a shorter list.
    for (const char* bad : {"not json", "{\"companyId\":\"1\"}", "[1,2]"}) {
        SCOPED_TRACE(bad);
        sql().execute("UPDATE user_company SET companies = ? WHERE user_id = 1", {bad});
        EXPECT_ANY_THROW(table->getUserAllCompany(1));
    }
    sql().execute("UPDATE user_company SET companies = NULL WHERE user_id = 1");
    EXPECT_ANY_THROW(table->getUserAllCompany(1));
    // Even an empty list gives user 2 a row, which is the one left after user 1 is deleted.
    table->mutInsert({}, 2);
    EXPECT_EQ(table->deleteUser(1), 1);
    EXPECT_EQ(sql().rawQuery("SELECT user_id FROM user_company").size(), 1u);
}

// Storing a company whose id is already there has to update its row; deleting and inserting it
// again would lose the creation time.
TEST_F(AccountTablesTest, StoredCompanyIsUpdatedInPlaceAndKeepsItsCreatedAt) {
    auto table = db->call<CompanyTable>();
    auto first = company("9001", 5, "Old name");
    first.fromat = "#,##0.00";
    first.decimalPlaces = 2;
    ASSERT_TRUE(table->mutInsert({first}));
    // A fixed old time makes the difference visible: a row written anew would not carry this
    // value.
    sql().execute("UPDATE company SET created_at = '2001-01-01 00:00:00'");

    // Built from scratch and not copied from the first, so its format is unset and the update has
    // to clear the stored one.
    auto renamed = company("9001", 5, "New name");
    renamed.currencyCode = "KES";
    ASSERT_TRUE(table->mutInsert({renamed, company("9002", 6, "Other")}));

    const auto rows = sql().rawQuery("SELECT id, company_name, created_at, format FROM company ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("company_name"), zq_database_kit::DbValue("New name"));
    EXPECT_EQ(rows[0].value("created_at"), zq_database_kit::DbValue("2001-01-01 00:00:00"));
    EXPECT_TRUE(rows[0].value("format").isNull());  // the full row is written, nulls included

    const auto of5 = table->queryByEnterpriseId(5);
    ASSERT_EQ(of5.size(), 1u);
    EXPECT_EQ(of5[0].companyName, "New name");
    EXPECT_EQ(of5[0].currencyCode, std::optional<std::string>("KES"));
    // One company belongs to enterprise 5 and one to 6, so both ids together give 2; an empty id
    // list gives no rows and does not mean all of them.
    EXPECT_EQ(table->queryByEnterpriseIds({5, 6}).size(), 2u);
    EXPECT_TRUE(table->queryByEnterpriseIds({}).empty());
}

// Both records have id 501 because the second starts as a copy of the first. They end as one row
// with the later name, and the company list is not read back.
TEST_F(AccountTablesTest, EnterprisesOfOneIdLeaveTheLaterOneAndReplaceTheUsersList) {
    auto table = db->call<EnterpriseTable>();
    EnterpriseEntity a;
    a.id = 501;
    a.enterpriseName = "First";
    EnterpriseEntity b = a;
    b.enterpriseName = "Second";
    b.validEnd = "2030-12-31";
    table->mutInsert({a, b}, 42);
    auto stored = table->queryByUserId(42);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].enterpriseName, std::optional<std::string>("Second"));
    EXPECT_EQ(stored[0].validEnd, std::optional<std::string>("2030-12-31"));
    EXPECT_FALSE(stored[0].companyList.has_value());

    // a failing statement undoes the batch: the old list stays
    EnterpriseEntity nameless;
    nameless.id = 502;
    EXPECT_ANY_THROW(table->mutInsert({nameless}, 42));
    EXPECT_EQ(table->queryByUserId(42).size(), 1u);
    // An empty list is a valid replacement and clears the user's enterprises, in contrast to the
    // failing batch above, which leaves them alone.
    table->mutInsert({}, 42);
    EXPECT_TRUE(table->queryByUserId(42).empty());
}

// Stores are kept per company, and the user's own list narrows them when a user is given. User 42
// may reach 72 and 81, one in each company.
TEST_F(AccountTablesTest, StoresAreFilteredByTheUsersStoreList) {
    auto stores = db->call<StoreTable>();
    ASSERT_TRUE(stores->mutInsert({store(71, "Westlands"), store(72, "Karen")}, "9001", 501));
    ASSERT_TRUE(stores->mutInsert({store(81, "Kampala")}, "9002", 501));
    db->call<UserStoreTable>()->mutInsert({store(72, "Karen"), store(81, "Kampala")}, 42);

    // 71 drops out because it is not in the user's list and 81 because it belongs to another
    // company, so 72 alone remains.
    const auto reachable = stores->selectByCompanyId("9001", 42);
    ASSERT_EQ(reachable.size(), 1u);
    EXPECT_EQ(reachable[0].id, std::optional<int64_t>(72));
    EXPECT_EQ(reachable[0].companyId, std::optional<std::string>("9001"));
    // This query takes no user, so it counts both stores of the first company and the one of the
    // second.
    EXPECT_EQ(stores->selectByCompanyIds({"9001", "9002"}).size(), 3u);
    EXPECT_TRUE(stores->selectByCompanyIds({}).empty());
    ASSERT_TRUE(stores->queryById(81).has_value());
    EXPECT_EQ(stores->queryById(81)->storeName, std::optional<std::string>("Kampala"));
    EXPECT_FALSE(stores->queryById(99).has_value());
}

// One record that cannot be stored must not cost the user the others: it is passed over and the
// insert still reports success.
TEST_F(AccountTablesTest, PermissionRecordThatCannotBeStoredIsSkipped) {
    auto table = db->call<CompanyAppUserTable>();
    AppUserInfoPermissionEntity good;
    good.enterpriseId = 501;
    good.companyId = "9001";
    good.userInfo = UserInfoEntity{};
    ApplicationEntity pos;
    pos.id = 3;
    pos.name = "POS";
    good.applicationVOList = {pos};
    AppUserInfoPermissionEntity noInfo;  // its user info was never set
    noInfo.enterpriseId = 501;
    noInfo.companyId = "9002";
    // Placed after the bad record on purpose, so that the two rows counted below show that the
    // loop went on past it.
    AppUserInfoPermissionEntity other = good;
    other.companyId = "9003";
    ASSERT_TRUE(table->mutInsert({good, noInfo, other}, 42));
    EXPECT_EQ(sql().rawQuery("SELECT company_id FROM company_app_user").size(), 2u);

    const auto read = table->selectByEnterpriseIdCompanyId(501, "9001", 42);
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].applicationVOList.size(), 1u);
    EXPECT_EQ(read[0].applicationVOList[0].name, "POS");

    // a malformed application list falls back to none; a malformed user info fails the read
    sql().execute("UPDATE company_app_user SET application = 'broken' WHERE company_id = '9001'");
    // The record itself is still returned, since indexing the result needs a first element; just
    // its application list is empty.
    EXPECT_TRUE(table->selectByEnterpriseIdCompanyId(501, "9001", 42)[0].applicationVOList.empty());
    sql().execute("UPDATE company_app_user SET user_info = '[1]' WHERE company_id = '9001'");
    EXPECT_ANY_THROW(table->selectByEnterpriseIdCompanyId(501, "9001", 42));
}

// Writing 9 after 7 replaces the value in the user's row instead of adding a second one.
TEST_F(AccountTablesTest, SyncTimeIsOneRowPerUser) {
    auto table = db->call<SyncTimestampTable>();
    EXPECT_FALSE(table->getUserSyncTime(42).has_value());
    EXPECT_TRUE(table->setUserSyncTime(7, 42));
    EXPECT_TRUE(table->setUserSyncTime(9, 42));
    EXPECT_EQ(table->getUserSyncTime(42), std::optional<int64_t>(9));
    EXPECT_EQ(sql().rawQuery("SELECT * FROM sync_timestamp").size(), 1u);
    // With the table gone each statement fails. The write reports this as false and the read as no
    // value, so neither throws to the caller.
    sql().execute("DROP TABLE sync_timestamp");
    EXPECT_FALSE(table->setUserSyncTime(10, 42));  // guarded
    EXPECT_FALSE(table->getUserSyncTime(42).has_value());
}

// ---- offline sign-in

class OfflineSignInTest : public AccountTablesTest {
public:
    // Runs the base SetUp first, as the table comes from the open database. User 42 has a phone
    // and no e-mail, user 43 an e-mail and no phone; both use the same credential, which the salt
    // check relies on.
    void SetUp() override {
        AccountTablesTest::SetUp();
        users = db->call<UserTable>();
        users->update(std::nullopt, std::nullopt, "amina", kCredential, std::string("0700111222"),
                      user(42, "t-phone"));
        users->update(std::nullopt, std::string("bob@example.com"), "bob", kCredential, std::nullopt,
                      user(43, "t-mail"));
    }
    // Thirty-two hex digits. The clear-text test stores this value as it stands and expects it to
    // be accepted, while a stored "secret" is not.
    static constexpr const char* kCredential = "0123456789abcdef0123456789abcdef";
    std::shared_ptr<UserTable> users;
};

TEST_F(OfflineSignInTest, CredentialIsStoredOnlyAsASaltedSlowHash) {
    const auto rows = sql().rawQuery("SELECT password FROM user ORDER BY user_id");
    ASSERT_EQ(rows.size(), 2u);
    const auto first = rows[0].value("password").toText().value_or("");
    const auto second = rows[1].value("password").toText().value_or("");
    EXPECT_EQ(first.find(kCredential), std::string::npos);
    // Pins the scheme and its number in the stored text, so changing either one shows up here.
    EXPECT_TRUE(first.starts_with("pbkdf2-sha256$210000$")) << first;
    // Both users have the same credential, so without a salt of their own the two texts would be
    // equal.
    EXPECT_NE(first, second);  // one salt per row
    EXPECT_TRUE(CredentialHash::verify(first, kCredential));
    // Differs from the right credential in its last digit alone.
    EXPECT_FALSE(CredentialHash::verify(first, "0123456789abcdef0123456789abcdee"));
    // An empty text, a zero and a non-numeric count, a foreign scheme, a part that is not hex and
    // one part too many. Each has to come back as no match, not as an exception.
    for (const char* bad : {"", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$x$00$00", "md5$1$00$00",
                            "pbkdf2-sha256$10$zz$00", "pbkdf2-sha256$10$00$00$00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CredentialHash::verify(bad, kCredential));
    }
    // the quick sign-in's read carries the hash, never the credential
    const auto vo = users->queryByUserId(42);
    ASSERT_TRUE(vo.has_value());
    EXPECT_EQ(vo->password, std::optional<std::string>(first));
    EXPECT_EQ(vo->loginName, std::optional<std::string>("amina"));
    EXPECT_FALSE(vo->country.has_value());
    // A user without a country is stored with the text "null", not an SQL NULL, and the read above
    // turns that text back into none.
    EXPECT_EQ(sql().rawQuery("SELECT country FROM user WHERE user_id = 42")[0].value("country"),
              zq_database_kit::DbValue("null"));
    EXPECT_FALSE(users->queryByUserId(99).has_value());
}

// The login name works with either method, but a phone number is found by the phone method alone
// and an e-mail address by the e-mail method alone.
TEST_F(OfflineSignInTest, LoginNameMatchesItsOwnColumnAndThePhoneOrMailOfTheMethodOnly) {
    struct Case {
        LoginMethod method;
        const char* name;
        std::optional<int64_t> userId;
    };
    const Case cases[] = {
        {LoginMethod::phone, "amina", 42},           {LoginMethod::phone, "0700111222", 42},
        {LoginMethod::email, "amina", 42},           {LoginMethod::email, "0700111222", std::nullopt},
        {LoginMethod::email, "bob@example.com", 43}, {LoginMethod::phone, "bob@example.com", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.method == LoginMethod::phone ? " by phone" : " by e-mail"));
        const auto found = users->queryByName(c.method, c.name, kCredential);
        // Folds "nobody found" and "found without an id" into one empty value, so a single
        // comparison covers the hits and the misses.
        EXPECT_EQ(found ? found->userId : std::nullopt, c.userId);
        EXPECT_EQ(users->queryExistByName(c.method, c.name), c.userId.has_value());
    }
    // a wrong credential finds nobody while the user is still known
    EXPECT_FALSE(
        users->queryByName(LoginMethod::phone, "amina", "ffffffffffffffffffffffffffffffff").has_value());
    EXPECT_TRUE(users->queryExistByName(LoginMethod::phone, "amina"));
    // An empty credential matches nobody; it does not mean that the check is skipped.
    EXPECT_FALSE(users->queryByName(LoginMethod::phone, "amina", "").has_value());
}

TEST_F(OfflineSignInTest, ClearCredentialOfAnOlderBuildIsAcceptedOnceAndRewrittenHashed) {
    // Puts the clear credential back into the row in place of the hash that SetUp stored.
    sql().execute("UPDATE user SET password = ? WHERE user_id = 42", {kCredential});
    // The wrong try has to come before the right one, because a successful sign-in replaces the
    // clear text and there would be nothing left to check.
    EXPECT_FALSE(
        users->queryByName(LoginMethod::phone, "amina", "ffffffffffffffffffffffffffffffff").has_value());
    EXPECT_EQ(sql().rawQuery("SELECT password FROM user WHERE user_id = 42")[0].value("password"),
              zq_database_kit::DbValue(kCredential));  // a wrong try rewrites nothing

    const auto found = users->queryByName(LoginMethod::phone, "amina", kCredential);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->token, std::optional<std::string>("t-phone"));
    const auto stored =
        sql().rawQuery("SELECT password FROM user WHERE user_id = 42")[0].value("password").toText();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(CredentialHash::isHashed(*stored));
    EXPECT_TRUE(CredentialHash::verify(*stored, kCredential));
    // The row holds a hash by now, so this second sign-in goes through the hash and not the clear
    // text.
    EXPECT_TRUE(users->queryByName(LoginMethod::phone, "amina", kCredential).has_value());
    // other clear texts were never a stored form of this build
    sql().execute("UPDATE user SET password = 'secret' WHERE user_id = 43");
    // The text equals the stored one exactly and is still refused, so plain equality with the
    // column is not enough to sign in.
    EXPECT_FALSE(users->queryByName(LoginMethod::email, "bob", "secret").has_value());
}

// An empty phone means "not given" and keeps the stored number, while the new e-mail address fills
// a column that was empty for this user.
TEST_F(OfflineSignInTest, UpdateInfoReplacesOnlyNonEmptyPhoneAndMail) {
    UserInfoEntity info;
    info.user = UserInfo{};
    info.user->phone = "";
    info.user->mail = "amina@example.com";
    users->updateInfo(42, info);
    auto row = sql().rawQuery("SELECT phone, email, user_info FROM user WHERE user_id = 42")[0];
    EXPECT_EQ(row.value("phone"), zq_database_kit::DbValue("0700111222"));
    EXPECT_EQ(row.value("email"), zq_database_kit::DbValue("amina@example.com"));
    // The whole user info is stored as JSON too, so the new address has to appear there as well as
    // in its own column.
    EXPECT_NE(row.value("user_info").toText().value_or("").find("\"mail\":\"amina@example.com\""),
              std::string::npos);

    users->updateInfo(42, std::nullopt);  // nothing happens
    users->updateInfo(99, info);          // no row: nothing changes
    // Still the two rows from SetUp, so updating the unknown user 99 did not create one.
    EXPECT_EQ(sql().rawQuery("SELECT user_id FROM user").size(), 2u);
    users->remove(42);
    EXPECT_FALSE(users->queryExistByName(LoginMethod::phone, "amina"));
}

// The country is stored as JSON text inside the user's row. If it cannot be read, the user is
// still returned, just without a country, so sign-in data does not depend on it.
TEST_F(OfflineSignInTest, CountryRoundTripsAndADamagedOneReadsAsNone) {
    CountryEntity kenya;
    kenya.id = 110;
    kenya.name = "Kenya";
    // User 42 already exists from SetUp; this second update writes the country into that user's
    // data.
    users->update(kenya, std::nullopt, "amina", kCredential, std::string("0700111222"), user(42, "t"));
    auto vo = users->queryByUserId(42);
    ASSERT_TRUE(vo && vo->country);
    EXPECT_EQ(vo->country->name, std::optional<std::string>("Kenya"));
    sql().execute("UPDATE user SET country = '[not a map' WHERE user_id = 42");
    vo = users->queryByUserId(42);
    ASSERT_TRUE(vo.has_value());
    EXPECT_FALSE(vo->country.has_value());
}

// Names are read with or without the "LoginMethod." prefix but written with it, so a written name
// can be read again; an unknown name throws instead of falling back to a method.
TEST(LoginMethodNames, AreReadAndWritten) {
    EXPECT_EQ(loginMethodFromName("phone"), LoginMethod::phone);
    EXPECT_EQ(loginMethodFromName("LoginMethod.email"), LoginMethod::email);
    EXPECT_ANY_THROW(loginMethodFromName("fax"));
    EXPECT_EQ(loginMethodText(LoginMethod::phone), "LoginMethod.phone");
}

}  // namespace
}  // namespace data_module
