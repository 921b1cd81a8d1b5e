// The member and member-level requests, sent from the UI thread to the real sync thread, on a real
// enterprise database file.
#include "db_test_fixture.h"
#include "sync_test_support.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/level_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"

#include <nlohmann/json.hpp>

namespace data_module::testing {
namespace {

using json::Json;

// Each test gets a running worker, but no database is open until openEnterprise is called.
// Requests go through the worker, while rows are planted and checked through file(), which opens
// the same path directly.
class MemberHandlersTest : public DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        // Done before the worker starts, so the converters are in place when its first message is
        // handled.
        initDataJsonConvert();
        pavu_test::await(worker.start());
    }
    void TearDown() override {
        worker.stop();
        DbTest::TearDown();
    }

    // T is the answer's type and has to be named by the caller; M follows from the argument. Left
    // is an error, while right with nullopt is a successful answer that carries no value.
    template <class T, class M>
    core_module::Either<SyncError, std::optional<T>> send(M message) {
        return pavu_test::await(worker.sendMessage<T>(std::move(message)));
    }
    // An error is recorded as a test failure and then turned into nullopt. A test that expects
    // nullopt therefore still fails on an error. Requests that should be refused go through send
    // instead.
    template <class T, class M>
    std::optional<T> ok(M message) {
        auto answer = send<T>(std::move(message));
        EXPECT_TRUE(answer.isRight()) << M::kName << ": " << (answer.isLeft() ? answer.left().message : "");
        return answer.isRight() ? answer.right() : std::nullopt;
    }
    std::filesystem::path enterprisePath() const {
        return root() / "database_dev" / "12" / "enterprise_12.db";
    }
    void openEnterprise() {
        InitStoreDbMessage init;
        init.enterpriseDbPath = enterprisePath().string();
        init.storeDbPath = (root() / "database_dev" / "12" / "store_311.db").string();
        ok<JsonValue>(std::move(init));
    }
    std::shared_ptr<Database> file() { return Database::open(enterprisePath()); }

    // dbID stays unset, which makes save insert a new row. Setting it to a stored row's id turns
    // the same call into an edit.
    static MemberEntity newMember(const std::string& name, const std::string& phone) {
        MemberEntity member;
        member.name = name;
        member.phone = phone;
        member.storeId = 311;
        member.storeName = "Main";
        return member;
    }
    // Answers the new row's id for an insert and 1 for the edits made here, so the number has to
    // be read according to what was sent.
    core_module::Either<SyncError, std::optional<int64_t>> save(MemberEntity member,
                                                                const std::string& companyId = "1870") {
        MemberInsertOrUpdateMessage message;
        message.member = std::move(member);
        message.companyId = companyId;
        message.companyName = "Pavu Ltd";
        return send<int64_t>(std::move(message));
    }
    // Page numbers start at 1, and the size is fixed at 20 for company 1870.
    std::optional<Json> page(int64_t number, std::optional<std::string> keyword) {
        MemberSelectPageMessage message;
        message.page = number;
        message.pageSize = 20;
        message.keyword = std::move(keyword);
        message.companyId = "1870";
        const auto answer = ok<JsonMap>(std::move(message));
        return answer ? std::optional<Json>(answer->json()) : std::nullopt;
    }
    std::optional<bool> existsByPhone(const std::string& phone) {
        MemberExistByPhoneMessage message;
        message.companyId = "1870";
        message.phone = phone;
        return ok<bool>(std::move(message));
    }
    std::optional<bool> existsByNumber(const std::string& number) {
        MemberExistByNumberMessage message;
        message.companyId = "1870";
        message.number = number;
        return ok<bool>(std::move(message));
    }
    // Answers how many rows were changed: 1 for a stored id, 0 for an id without a row.
    std::optional<int64_t> modify(int64_t id, Json values) {
        MemberModifyMessage message;
        message.id = id;
        message.values = JsonMap(std::move(values));
        return ok<int64_t>(std::move(message));
    }

    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &syncMessageHandlers}};
};

TEST_F(MemberHandlersTest, AnswerTheirFixedValuesWithoutAnEnterpriseDatabase) {
    // Nothing has been opened in this test, so 0 stands for "not saved" and is not a row id.
    EXPECT_EQ((save(newMember("Ann", "0700")).right()), 0);
    const auto empty = page(1, std::nullopt);
    ASSERT_TRUE(empty);
    EXPECT_EQ((*empty)["data"], Json::array());
    // The subscript on a const Json needs the key to exist, so total and size have to be present
    // with a null value. That keeps "no database" apart from a count of 0.
    EXPECT_EQ((*empty)["total"], nullptr);
    EXPECT_EQ((*empty)["size"], nullptr);
    MemberSelectByIDMessage byId;
    byId.id = 1;
    EXPECT_EQ(ok<MemberEntity>(byId), std::nullopt);
    MemberSelectByIdsMessage byIds;
    byIds.ids = {1};
    EXPECT_EQ(ok<std::vector<MemberEntity>>(byIds), std::nullopt);
    EXPECT_EQ(modify(1, {{"name", "x"}}), 0);
    EXPECT_EQ(ok<int64_t>(MemberSelectNextIDMessage{}), 0);
    EXPECT_EQ(existsByPhone("0700"), false);
    EXPECT_EQ(existsByNumber("M1"), false);
    EXPECT_EQ(ok<std::vector<LevelEntity>>(MemberLevelSelectAllMessage{}), std::nullopt);
}

TEST_F(MemberHandlersTest, NewAndEditedMembersAreLeftForTheUpload) {
    openEnterprise();
    EXPECT_EQ(ok<int64_t>(MemberSelectNextIDMessage{}), 0);  // an empty table
    const auto id = save(newMember("Ann", "0700"));
    ASSERT_TRUE(id.isRight());
    ASSERT_TRUE(id.right());
    const int64_t rowId = *id.right();
    EXPECT_GT(rowId, 0);
    auto rows = file()->rawQuery("SELECT * FROM member");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("id").toInt(), rowId);
    // Status 0 marks a row that still waits for upload.
    EXPECT_EQ(rows[0].value("publish_status").toInt(), 0);
    // The company's id and name come from the message, since newMember sets neither on the member.
    EXPECT_EQ(rows[0].value("company_id").toText(), "1870");
    EXPECT_EQ(rows[0].value("company_name").toText(), "Pavu Ltd");

    // another new member with the company's phone: refused, nothing written
    const auto twice = save(newMember("Bob", "0700"));
    ASSERT_TRUE(twice.isLeft());
    EXPECT_TRUE(twice.left().is("MemberPhoneExistException")) << twice.left().type;
    EXPECT_EQ(twice.left().message, "Member phone already exists.");
    EXPECT_EQ(file()->rawQuery("SELECT id FROM member").size(), 1u);
    // the same phone in another company is a new member there
    EXPECT_TRUE(save(newMember("Bob", "0700"), "1871").isRight());

    // the upload has sent the member: the server id is stored and the row is published
    file()->execute("UPDATE member SET member_id = 9001, publish_status = 1 WHERE id = " +
                    std::to_string(rowId));
    MemberSelectByIDMessage byId;
    byId.id = rowId;
    auto stored = ok<MemberEntity>(byId);
    ASSERT_TRUE(stored);
    // Two ids live side by side: dbID is the local row's id, and id is the server's, kept in the
    // member_id column.
    EXPECT_EQ(stored->dbID, rowId);
    EXPECT_EQ(stored->id, 9001);
    stored->name = "Ann Smith";
    stored->id = 1;  // the counter never overwrites the server id
    EXPECT_EQ((save(*stored).right()), 1);
    rows = file()->rawQuery("SELECT * FROM member WHERE id = " + std::to_string(rowId));
    EXPECT_EQ(rows[0].value("member_id").toInt(), 9001);
    EXPECT_EQ(rows[0].value("name").toText(), "Ann Smith");
    // The edit takes the row from published back to 0, so the changed name will be uploaded as
    // well.
    EXPECT_EQ(rows[0].value("publish_status").toInt(), 0);

    // editing a stored member to a phone another member has is not refused
    auto bobsPhone = newMember("Cy", "0800");
    const auto cy = save(bobsPhone);
    ASSERT_TRUE(cy.isRight());
    // With dbID set, the object saved a moment ago as a new member becomes an edit of that row,
    // and the phone check made for new members does not refuse it.
    bobsPhone.dbID = *cy.right();
    bobsPhone.phone = "0700";
    EXPECT_EQ((save(bobsPhone).right()), 1);

    ok<JsonValue>(CloseStoreDbMessage{});
}

TEST_F(MemberHandlersTest, PagesLookUpsAndExistChecks) {
    openEnterprise();
    {
        // The inner scope lets go of this handle before the worker is asked for pages.
        auto db = file();
        // Fills ids 1 to 45 with phones 07101 to 07145. Row 46, added after the loop, repeats
        // Member 1's phone in another company, so a query that forgot the company would count one
        // too many.
        for (int i = 1; i <= 45; ++i) {
            db->insert("member", {{"store_id", 311},
                                  {"company_id", "1870"},
                                  {"name", "Member " + std::to_string(i)},
                                  {"phone", "07" + std::to_string(100 + i)},
                                  {"number", "M" + std::to_string(i)}});
        }
        db->insert("member",
                   {{"store_id", 311}, {"company_id", "1999"}, {"name", "Other"}, {"phone", "07101"}});
    }
    const auto second = page(2, std::nullopt);
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["total"], 45);
    EXPECT_EQ((*second)["size"], 20);
    EXPECT_EQ((*second)["current"], 2);
    // 45 members at 20 a page make 20 + 20 + 5, so 3 pages.
    EXPECT_EQ((*second)["pages"], 3);
    ASSERT_EQ((*second)["data"].size(), 20u);
    EXPECT_EQ((*second)["data"][0]["name"], "Member 25");  // rows 21 to 40, newest id first
    EXPECT_EQ((*second)["data"][19]["name"], "Member 6");

    // The keyword matches part of a name: "Member 4" finds Member 4 and Members 40 to 45, 7 in
    // all. A phone matches too, within the company, and an empty keyword filters nothing.
    const struct {
        std::optional<std::string> keyword;
        int64_t total;
    } cases[] = {{"Member 4", 7}, {"07101", 1}, {"", 45}, {"nobody", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.keyword);
        const auto found = page(1, c.keyword);
        ASSERT_TRUE(found);
        EXPECT_EQ((*found)["total"], c.total);
        // The total counts all matches, but the rows stop at the page size: 45 found gives 20
        // here.
        EXPECT_EQ((*found)["data"].size(), static_cast<std::size_t>(std::min<int64_t>(c.total, 20)));
    }

    MemberSelectByIdsMessage byIds;
    // There is no row 404; it is left out of the answer without an error.
    byIds.ids = {3, 7, 404};
    const auto some = ok<std::vector<MemberEntity>>(byIds);
    ASSERT_TRUE(some);
    ASSERT_EQ(some->size(), 2u);
    EXPECT_EQ((*some)[0].name, "Member 3");
    EXPECT_EQ((*some)[1].name, "Member 7");
    // No ids gives an empty list, unlike the absent answer without a database.
    byIds.ids = {};
    EXPECT_EQ(ok<std::vector<MemberEntity>>(byIds), std::vector<MemberEntity>{});
    MemberSelectByIDMessage missing;
    missing.id = 404;
    EXPECT_EQ(ok<MemberEntity>(missing), std::nullopt);

    // The highest id in the table plus one, whatever the company: row 46 belongs to 1999.
    EXPECT_EQ(ok<int64_t>(MemberSelectNextIDMessage{}), 47);
    file()->execute("DELETE FROM member WHERE id > 7 OR id IN (3, 4, 5, 6)");
    // The answer follows the rows that remain: the highest id is now 7, so it is 8, neither the
    // earlier 47 nor the row count plus one, 4.
    EXPECT_EQ(ok<int64_t>(MemberSelectNextIDMessage{}), 8);  // rows 1, 2 and 7

    EXPECT_EQ(existsByPhone("07101"), true);
    // This was Member 40's phone, and that row has just been deleted.
    EXPECT_EQ(existsByPhone("07140"), false);
    EXPECT_EQ(existsByNumber("M7"), true);
    EXPECT_EQ(existsByNumber("M8"), false);
    ok<JsonValue>(CloseStoreDbMessage{});
}

// Whether a fresh copy of the enterprise database may replace the local one: only the company's
// members still waiting for upload count.
TEST_F(MemberHandlersTest, UnpublishedCountIsPerCompanyAndUnknownWithoutADatabase) {
    const auto count = [this](const std::string& companyId) {
        MemberUnpublishedCountMessage message;
        message.companyId = companyId;
        return ok<int64_t>(std::move(message));
    };
    EXPECT_EQ(count("1870"), std::nullopt);  // nothing open: nobody can tell

    openEnterprise();
    EXPECT_EQ(count("1870"), 0);
    const auto ann = save(newMember("Ann", "0700"));
    ASSERT_TRUE(ann.isRight() && ann.right());
    ASSERT_TRUE(save(newMember("Bob", "0701")).isRight());
    ASSERT_TRUE(save(newMember("Cy", "0702"), "1871").isRight());
    // Ann and Bob were saved but not uploaded; Cy belongs to 1871 and is counted there.
    EXPECT_EQ(count("1870"), 2);
    EXPECT_EQ(count("1871"), 1);

    // uploaded rows are on the server already
    file()->execute("UPDATE member SET publish_status = 1 WHERE company_id = '1870'");
    EXPECT_EQ(count("1870"), 0);
    EXPECT_EQ(count("1871"), 1);
    // An empty company id matches no rows; it does not mean every company, or Cy would make this
    // 1.
    EXPECT_EQ(count(""), 0);
    ok<JsonValue>(CloseStoreDbMessage{});
    // Closing the database brings back the absent answer, although 1871 still had a waiting row.
    EXPECT_EQ(count("1871"), std::nullopt);
}

TEST_F(MemberHandlersTest, ModifyTakesOnlyTheMembersOwnColumnsAsBoundValues) {
    openEnterprise();
    file()->insert("member", {{"store_id", 311}, {"company_id", "1870"}, {"name", "Ann"}, {"phone", "0700"}});
    EXPECT_EQ(modify(1, {{"member_id", 9001}, {"publish_status", 1}}), 1);
    EXPECT_EQ(modify(404, {{"publish_status", 1}}), 0);
    // The quote would end a text literal if the value were joined into the statement. Bound as a
    // value, it is stored and read back unchanged.
    const std::string hostile = "x'; DROP TABLE member; --";
    EXPECT_EQ(modify(1, {{"name", hostile}}), 1);
    auto rows = file()->rawQuery("SELECT * FROM member");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("member_id").toInt(), 9001);
    EXPECT_EQ(rows[0].value("publish_status").toInt(), 1);
    EXPECT_EQ(rows[0].value("name").toText(), hostile);

    // Keys have to be known columns: refused are a key holding SQL text, an unknown name and the
    // row's id. The last case pairs a valid name with an unknown column, and the whole request
    // fails, so "Bo" is not written.
    for (const Json& values : {Json{{"name = 'x', phone", "1"}}, Json{{"nickname", "x"}}, Json{{"id", 5}},
                               Json{{"name", "Bo"}, {"no_such", 1}}}) {
        SCOPED_TRACE(values.dump());
        MemberModifyMessage message;
        message.id = 1;
        message.values = JsonMap(values);
        EXPECT_TRUE(send<int64_t>(std::move(message)).isLeft());
    }
    rows = file()->rawQuery("SELECT name, phone, id FROM member");
    EXPECT_EQ(rows[0].value("name").toText(), hostile);  // nothing of a refused request is written
    EXPECT_EQ(rows[0].value("id").toInt(), 1);
    ok<JsonValue>(CloseStoreDbMessage{});
}

TEST_F(MemberHandlersTest, LevelsOfEveryCompanyAndTheMemberCursor) {
    openEnterprise();
    {
        auto db = file();
        db->insert("member_level", {{"level_id", 3}, {"name", "Gold"}});
        db->insert("member_level", {{"level_id", 4}, {"name", "Silver"}});
        db->insert("sync_time", {{"company_id", "1870"}, {"member_time", "2024-03-05 10:20:00"}});
    }
    MemberLevelSelectAllMessage levels;
    levels.companyId = "9999";  // the company plays no part
    const auto all = ok<std::vector<LevelEntity>>(levels);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 2u);
    // The entity's id is the level_id column, 3 for the first row.
    EXPECT_EQ((*all)[0].id, 3);
    EXPECT_EQ((*all)[1].name, "Silver");

    GetMemberSyncTimeMessage cursor;
    cursor.companyId = "1870";
    EXPECT_EQ(ok<std::string>(cursor), "2024-03-05 10:20:00");
    cursor.companyId = "1871";
    EXPECT_EQ(ok<std::string>(cursor), std::nullopt);
    // Removing the table forces a read error for a company that had a cursor a moment ago.
    file()->execute("DROP TABLE sync_time");
    cursor.companyId = "1870";
    EXPECT_EQ(ok<std::string>(cursor), std::nullopt);  // a read error answers absent

    file()->execute("DROP TABLE member_level");
    // Levels treat the same kind of failure differently from the cursor: the error reaches the
    // caller as left.
    EXPECT_TRUE(send<std::vector<LevelEntity>>(MemberLevelSelectAllMessage{}).isLeft());
    ok<JsonValue>(CloseStoreDbMessage{});
}

}  // namespace
}  // namespace data_module::testing
