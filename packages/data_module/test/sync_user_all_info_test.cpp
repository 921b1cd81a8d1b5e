/*
 * Runs syncUserAllInfo against a local HTTP server and an open AppDatabase, then checks the
 * request it sent and the rows it left. One refresh() is one round: answer() queues a single reply
 * for it, and without one the server gives its seed snapshot. The version saved in one round is
 * what the next round sends, so tests that need existing data begin with a seeded refresh, which
 * leaves version 7. The seed test runs no server and opens no database; it only compares the seed
 * files with each other.
 */
#include "db_test_fixture.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/sync_user_all_info.h"
#include "data_module/src/db/table/app/company_app_user_table.h"
#include "data_module/src/db/table/app/enterprise_table.h"
#include "data_module/src/db/table/app/sync_timestamp_table.h"
#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/db/table/app/user_store_table.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace data_module {
namespace {

using Json = nlohmann::ordered_json;
// Queued replies are matched by this path. If it differed from the one syncUserAllInfo posts to,
// the seed snapshot would be served in place of every answer a test sets.
constexpr const char* kPath = "/api/user/user/getUserAllComPermissionDataWithCache";
constexpr int64_t kUser = 42;

class SyncUserAllInfoTest : public testing::DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        // Built after the server has started, since the base URL is handed over once, here.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        db = std::make_shared<AppDatabase>("pos_user_dev.db");
        db->open();
    }
    void TearDown() override {
        db->close();
        api.reset();  // closes its kept-alive connection, so the server stops at once
        server.stop();
        DbTest::TearDown();
    }

    // True does not mean that something was written: a server error, a broken connection and "no
    // update needed" give true as well. An exception from the refresh passes through to the test.
    bool refresh(bool force = false) { return pavu_test::await(syncUserAllInfo(db, api, kUser, force)); }
    // Replaces the server's reply once, so it has to be called before each refresh that needs it;
    // the refresh after that meets the seed again.
    void answer(const Json& body) {
        server.addFault({.method = "POST", .path = kPath, .body = body.dump(), .times = 1});
    }
    // Needs at least one request received by the server, because back() on an empty list is
    // undefined.
    Json lastRequestBody() const { return Json::parse(server.requests().back().body); }
    // Counts the rows of all users, not just kUser's. The name is pasted into the SQL, so pass
    // only fixed table names.
    std::size_t rows(const char* table) {
        return db->connection()->rawQuery(std::string("SELECT * FROM ") + table).size();
    }
    std::optional<int64_t> version() { return db->call<SyncTimestampTable>()->getUserSyncTime(kUser); }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<AppDatabase> db;
};

TEST_F(SyncUserAllInfoTest, FullSnapshotFillsTheTablesThenTheVersionAndAsksForcedWithoutOne) {
    EXPECT_TRUE(refresh(false));
    // With no version stored, 0 is sent and the refresh is forced although the caller passed
    // false. Json keeps insertion order and compares it too, so the keys here must stand in the
    // order they are sent.
    EXPECT_EQ(lastRequestBody(), (Json{{"versionCode", 0}, {"forceRefresh", true}}));

    // the seed's snapshot is the tree the seed's store list answers: the same enterprises, companies, stores
    const auto enterprises = db->call<EnterpriseTable>()->queryByUserId(kUser);
    ASSERT_EQ(enterprises.size(), 2u);
    EXPECT_EQ(enterprises[0].enterpriseName, std::optional<std::string>("Savanna Group"));
    // A banned enterprise stays in the list and is only marked; the same holds for company 2040
    // below.
    EXPECT_EQ(enterprises[1].isBan, 1);
    EXPECT_EQ(rows("company"), 4u);
    EXPECT_EQ(rows("store"), 3u);
    const auto companies = db->call<UserCompanyTable>()->getUserAllCompany(kUser);
    ASSERT_EQ(companies.size(), 4u);
    EXPECT_EQ(companies[0].companyId, "1870");
    EXPECT_EQ(companies[2].companyId, "2040");
    EXPECT_EQ(companies[2].isBan, 1);
    EXPECT_EQ(db->call<UserStoreTable>()->getUserAllStore(kUser), (std::vector<int64_t>{311, 312, 401}));
    const auto kampala =
        db->connection()->rawQuery("SELECT company_id, enterprise_id FROM store WHERE id = 401");
    // The company id is stored as text and the enterprise id as a number, hence the two kinds of
    // DbValue.
    EXPECT_EQ(kampala[0].value("company_id"), zq_database_kit::DbValue("1902"));
    EXPECT_EQ(kampala[0].value("enterprise_id"), zq_database_kit::DbValue(12));
    const auto permissions =
        db->call<CompanyAppUserTable>()->selectByEnterpriseIdCompanyId(12, "1870", kUser);
    ASSERT_EQ(permissions.size(), 1u);
    EXPECT_EQ(permissions[0].applicationVOList.at(0).name, "POS");
    EXPECT_EQ(permissions[0].applicationVOList.at(0).systemType, 40);
    EXPECT_EQ(version(), std::optional<int64_t>(7));

    // with a stored version the caller's flag is sent as given
    answer({{"success", true}, {"info", {{"versionCode", 7}, {"needUpdate", false}}}});
    // Unlike the first call, false now goes out as false, because version 7 is stored.
    EXPECT_TRUE(refresh(false));
    EXPECT_EQ(lastRequestBody(), (Json{{"versionCode", 7}, {"forceRefresh", false}}));
    answer({{"success", true}, {"info", {{"versionCode", 7}, {"needUpdate", false}}}});
    EXPECT_TRUE(refresh(true));
    EXPECT_EQ(lastRequestBody()["forceRefresh"], true);
}

// A sign-in without the server is built from the snapshot: it must offer what the online store list
// offers, or the cashier signed in offline meets another enterprise than the one the store is in.
TEST(DevSeedAccountSnapshot, NamesTheStoreListsEnterprisesCompaniesAndStores) {
    // A missing or empty file makes parse throw, so the test fails instead of comparing empty
    // values.
    const auto read = [](const char* file) {
        std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
        return Json::parse(in);
    };
    const Json snapshot = read("user_all_com_permission.json")["info"]["data"];
    // Compares the whole tree, including the order of keys and list entries, so an edit to one
    // seed file must be repeated in the other.
    EXPECT_EQ(snapshot["eiComStoreVOList"], read("company_pos_store.json"));
    // the POS companies' permissions are the user answer the server gives online
    const Json online = read("pos_info.json");
    // Counts the applications compared, so that a snapshot with no POS application cannot pass by
    // skipping every row.
    int posCompanies = 0;
    for (const auto& row : snapshot["comAppPermissionVOList"]) {
        for (const auto& application : row["applicationVOList"]) {
            // An application without a systemType reads as 0 and is skipped.
            if (application.value("systemType", 0) != 40) continue;
            ++posCompanies;
            EXPECT_EQ(application["userInfo"]["permissions"], online["permissions"]) << row["companyId"];
        }
    }
    EXPECT_GT(posCompanies, 0);
}

// No refresh fills the tables first, so any row found was written by one of these answers.
TEST_F(SyncUserAllInfoTest, AnswersThatWriteNothing) {
    // The body decides first. Without one, a status other than 0 is sent as an HTTP error, and
    // status 0 drops the connection.
    struct Case {
        const char* name;
        std::optional<Json> body;  // none: the connection breaks
        int status = 0;
    };
    const Case cases[] = {
        {"needUpdate false", Json{{"success", true}, {"info", {{"versionCode", 9}, {"needUpdate", false}}}}},
        {"needUpdate absent", Json{{"success", true}, {"info", {{"versionCode", 9}}}}},
        {"server error", std::nullopt, 500},
        {"broken connection", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.body) {
            answer(*c.body);
        } else {
            server.addFault(
                {.method = "POST", .path = kPath, .status = c.status, .drop = c.status == 0, .times = 1});
        }
        EXPECT_TRUE(refresh());
        // The counts are unsigned, so a zero sum means that each table is empty. The version table
        // is included: the 9 in the first two answers must not be saved.
        EXPECT_EQ(rows("enterprise") + rows("company") + rows("store") + rows("user_company") +
                      rows("user_store") + rows("company_app_user") + rows("sync_timestamp"),
                  0u);
    }
}

TEST_F(SyncUserAllInfoTest, SnapshotWithoutDataEmptiesTheUsersListsAndSavesTheVersion) {
    ASSERT_TRUE(refresh());
    answer({{"success", true}, {"info", {{"versionCode", 8}, {"needUpdate", true}}}});
    EXPECT_TRUE(refresh());
    EXPECT_TRUE(db->call<EnterpriseTable>()->queryByUserId(kUser).empty());
    EXPECT_TRUE(db->call<UserCompanyTable>()->getUserAllCompany(kUser).empty());
    // An emptied store list reads back as the single id 0 and not as an empty vector, so a caller
    // cannot rely on empty().
    EXPECT_EQ(db->call<UserStoreTable>()->getUserAllStore(kUser), (std::vector<int64_t>{0}));
    EXPECT_EQ(rows("company_app_user"), 0u);
    EXPECT_EQ(rows("company"), 4u);  // shared rows stay; the user no longer reaches them
    EXPECT_EQ(rows("store"), 3u);
    EXPECT_EQ(version(), std::optional<int64_t>(8));
}

TEST_F(SyncUserAllInfoTest, RefusedAnswerDeletesOnlyTheUsersCompanyLink) {
    ASSERT_TRUE(refresh());
    // Gives another user a link row, even with no companies in it, so that a delete without a user
    // filter would show.
    db->call<UserCompanyTable>()->mutInsert({}, 43);
    answer({{"success", false}, {"info", nullptr}});
    EXPECT_TRUE(refresh());
    EXPECT_EQ(db->connection()->rawQuery("SELECT user_id FROM user_company").size(), 1u);  // user 43's
    EXPECT_EQ(rows("enterprise"), 2u);
    // One row holds the user's whole store list: the three ids 311, 312 and 401 count as 1.
    EXPECT_EQ(rows("user_store"), 1u);
    EXPECT_EQ(rows("company_app_user"), 4u);
    EXPECT_EQ(version(), std::optional<int64_t>(7));

    // a body without a success flag touches nothing and is no success
    answer({{"info", nullptr}});
    EXPECT_FALSE(refresh());
    EXPECT_EQ(rows("enterprise"), 2u);
}

// Here success is true, so the info is read and its wrong type throws. The same null beside a
// false success flag, as in the refusal test, does not throw.
TEST_F(SyncUserAllInfoTest, InfoThatIsNoObjectEndsWithTheFailureAndLeavesTheVersion) {
    ASSERT_TRUE(refresh());
    for (const Json& info : {Json::array({1}), Json("text"), Json(nullptr)}) {
        SCOPED_TRACE(info.dump());
        answer({{"success", true}, {"info", info}});
        EXPECT_ANY_THROW(refresh());
        EXPECT_EQ(version(), std::optional<int64_t>(7));
    }
    // so the next refresh asks for the same version again
    answer({{"success", true}, {"info", {{"versionCode", 7}, {"needUpdate", false}}}});
    // The result is not checked; the call is made only for the request it sends.
    refresh();
    EXPECT_EQ(lastRequestBody()["versionCode"], 7);
}

}  // namespace
}  // namespace data_module
