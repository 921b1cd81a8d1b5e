// The goods, publish-status, serial, member and member-level pulls of the data workers, run by
// a worker manager over real store and enterprise files against tools/devserver.

#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/worker/goods_publish_status_worker.h"
#include "data_module/src/sync_worker/worker/goods_serial_worker.h"
#include "data_module/src/sync_worker/worker/goods_worker.h"
#include "data_module/src/sync_worker/worker/member_level_worker.h"
#include "data_module/src/sync_worker/worker/member_worker.h"
#include "data_module/src/sync_worker/worker/pulled_rows.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "data_module/test/db_test_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QTimer>

#include <fstream>

namespace data_module {
namespace {

using json::Json;
using pavu_test::await;
using zq_database_kit::Database;

// The store id keys the sync_time row of the store file, the company id that of the enterprise
// file. The company id is a text here, whereas the serial records carry it as a number.
constexpr int64_t kStoreId = 7;
constexpr const char* kCompanyId = "1870";
constexpr const char* kGoodsPath = "/api/pos/posPull/storeGoodsOfflineRecordV3";
constexpr const char* kPublishPath = "/api/pos/posPull/offlinePriceAndPublishRecordV3";
constexpr const char* kSerialPath = "/api/pos/posPull/getPosInvSerialStockV2";
constexpr const char* kMemberPath = "/api/user/posMember/incrPullMemberV2";
constexpr const char* kGradePath = "/api/user/posMember/grade";

// Each call parses the file again, so a test can change the records it got without affecting
// another reader. A file that cannot be read ends in a parse exception.
Json pullSeed(const char* file) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    return Json::parse(in);
}

// Wraps a page, or the bare list of the member levels, as a successful answer. The server time
// belongs inside info and not beside the code.
std::string pullEnvelope(const Json& info) {
    return Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// The seed's records from..to (exclusive) as one page with its server time.
Json pageOf(const Json& seed, std::size_t from, std::size_t to, const std::string& serverTime) {
    Json page{{"serverTime", serverTime}, {"offlineData", Json::array()}};
    // Both limits are checked, so a range past the end of the seed is cut short. Starting at or
    // beyond the end gives a page without records, which a pull takes as its last.
    for (std::size_t i = from; i < to && i < seed["offlineData"].size(); ++i)
        page["offlineData"].push_back(seed["offlineData"][i]);
    return page;
}

// Ends a pull. Whether its server time counts depends on the pull: goods keep the time of the last
// page with records, while the publish status also takes the time of this final page unless it is
// empty.
Json emptyPage(const std::string& serverTime = "2024-03-05 12:00:00") {
    return Json{{"serverTime", serverTime}, {"offlineData", Json::array()}};
}

// Only the id, the number and the state vary. The goodsId 3301 and the goodSpecificsInfoId 8801
// end up in the good_id and sku_id columns of the serial table.
Json serialRecord(int64_t id, const std::string& number, int64_t state) {
    return Json{{"id", id},
                {"goodStockId", 5501},
                {"warehouseId", 902},
                {"goodsId", 3301},
                {"goodSpecificsInfoId", 8801},
                {"number", number},
                {"state", state},
                {"companyId", 1870},
                {"enterpriseId", 12},
                {"gmtCreate", "2024-02-11 10:00:00"},
                {"gmtModified", "2024-02-11 10:00:00"},
                {"updateTime", "2024-02-11 10:00:00"}};
}

// Gives each test its own server, store file and enterprise file. A new manager is built for each
// run, so what passes from one run to the next lies in the databases and, if a test keeps it, in
// the worker object with its hasNewData flag.
class DataPullWorkersTest : public testing::DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        // The client goes into the DI container because the fixture hands it to neither the worker
        // nor the manager context. It needs the server's base URL, so the server has to be started
        // first.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        // The assertions in the helper return only from the helper. As the last step of SetUp()
        // that is enough, because a fatal failure still keeps the test body from running.
        openDatabases();
    }
    void TearDown() override {
        // The container does not belong to the fixture, so without this step the client would stay
        // registered after the test with the address of a stopped server. The databases are
        // released before the base class tears down its part.
        core_module::DI::unregister<zq_http_kit::ApiService>();
        store.reset();
        enterprise.reset();
        server.stop();
        DbTest::TearDown();
    }

    // The directory is named after the enterprise, 12, and holds both files. The 7 in the store's
    // file name is the same store as kStoreId.
    std::filesystem::path storePath() const { return root() / "database_prod" / "12" / "store_7.db"; }
    std::filesystem::path enterprisePath() const {
        return root() / "database_prod" / "12" / "enterprise_12.db";
    }

    void openDatabases() {
        store = std::make_shared<StoreDatabase>();
        ASSERT_TRUE(store->openAt(storePath()));
        enterprise = std::make_shared<EnterpriseDatabase>();
        ASSERT_TRUE(enterprise->openAt(enterprisePath()));
    }

    // The manager gets one worker and shares the fixture's databases, so a test can read through
    // its own connection what the run has written.
    std::shared_ptr<WorkerManager> managerFor(const std::shared_ptr<AbsWorker>& worker) {
        WorkerManagerContext context;
        context.storeDatabase = store;
        context.enterpriseDatabase = enterprise;
        context.storeId = kStoreId;
        context.companyId = kCompanyId;
        context.companyName = "Pavu Retail";
        context.userId = 31;
        return WorkerManager::create(context, {worker});
    }

    // One run of the worker's job, as the manager starts it.
    bool runOnce(const std::shared_ptr<AbsWorker>& worker, bool force = false) {
        // The manager is held in a local until the run has been awaited. A result of false covers
        // both a failed pull and a goods cycle that found nothing new, so tests look at the
        // requests, the cursor and hasNewData as well.
        auto manager = managerFor(worker);
        return await(worker->run(manager, force));
    }

    // Each page answered once, in order, for the path.
    void queuePages(const char* path, const std::vector<Json>& pages) {
        // Faults on one path are used up in the order they were added. A page that no request took
        // stays queued and would be answered to a later run on that path, so tests clear the
        // faults after a run that ends early.
        for (const auto& page : pages)
            server.addFault({.path = path, .body = pullEnvelope(page), .times = 1});
    }

    std::vector<Json> bodiesOf(const std::string& path) const {
        // Has one entry for each logged request to the path, so its size is also the number of
        // requests. A request without a body is kept as null instead of being left out.
        std::vector<Json> bodies;
        for (const auto& request : server.requests())
            if (request.path == path)
                bodies.push_back(request.body.empty() ? Json() : Json::parse(request.body));
        return bodies;
    }

    Database& storeDb() { return *store->connection(); }
    Database& enterpriseDb() { return *enterprise->connection(); }

    int64_t count(Database& db, const std::string& table) {
        // COUNT(*) gives a row even for an empty table, so the first row can be read without a
        // check.
        return *db.rawQuery("SELECT COUNT(*) AS n FROM " + table)[0].value("n").toInt();
    }
    std::optional<std::string> storeCursor(const std::string& column) {
        // The store has one sync_time row with a column for each of its pulls, such as good_time
        // or serial_time. A column name cannot be bound as a parameter and is therefore joined
        // into the text. No row at all reads as no cursor.
        const auto rows =
            storeDb().rawQuery("SELECT " + column + " AS c FROM sync_time WHERE store_id = ?", {kStoreId});
        if (rows.empty()) return std::nullopt;
        return rows[0].value("c").toText();
    }
    std::optional<std::string> memberCursor() {
        // The member cursor lives in the enterprise file and is keyed by the company, not by the
        // store.
        const auto rows =
            enterpriseDb().rawQuery("SELECT member_time FROM sync_time WHERE company_id = ?", {kCompanyId});
        if (rows.empty()) return std::nullopt;
        return rows[0].value("member_time").toText();
    }
    static std::string integrity(Database& db) {
        return *db.rawQuery("PRAGMA integrity_check")[0].begin()->second.toText();
    }

    // The four cursor pulls, each with a page of ten records (ids ascending) and where its rows
    // and its cursor are.
    struct PullCase {
        std::string name;
        const char* path;
        // Makes a new worker for each run, so no flag is carried over from an earlier case.
        std::function<std::shared_ptr<AbsWorker>()> worker;
        Json page;
        std::string table;                         // the table its records go to
        std::function<void(Json& record)> dropId;  // removes the id that ends a page
        std::function<std::optional<std::string>()> cursor;
        // Replaces the whole sync_time row, so afterwards only the cursor of this pull is set.
        std::function<void(const std::string&)> setCursor;
    };
    std::vector<PullCase> pullCases() {
        // Twenty serials with the ids 100 to 119, of which the case uses the last ten. That leaves
        // room below them for the variant with earlier ids.
        Json serials = Json{{"offlineData", Json::array()}};
        for (int i = 0; i < 20; ++i)
            serials["offlineData"].push_back(serialRecord(100 + i, "S" + std::to_string(i), 1));
        // The returned function outlives this call, so it holds its own copy of the column name.
        // It also holds the fixture's pointer and must not be used after the test.
        auto storeCursorOf = [this](std::string column) {
            return [this, column] { return storeCursor(column); };
        };
        auto setStoreCursorOf = [this](std::string column) {
            return [this, column](const std::string& value) {
                // The table is emptied first, so the insert below cannot meet an existing row of
                // the store.
                storeDb().execute("DELETE FROM sync_time");
                storeDb().rawInsert("INSERT INTO sync_time (store_id, " + column + ") VALUES (?, ?)",
                                    {kStoreId, value});
            };
        };
        // Serials, members and publish records have their id at the top level; a goods record has
        // it under spuData and needs its own function in the list below.
        auto dropTopId = [](Json& record) { record.erase("id"); };
        return {
            {"goods", kGoodsPath, [] { return std::make_shared<GoodsWorker>(); },
             pageOf(pullSeed("store_goods_offline_record_v3.json"), 10, 20, "2024-03-05 10:00:00"), "goods",
             [](Json& record) { record["spuData"].erase("id"); }, storeCursorOf("good_time"),
             setStoreCursorOf("good_time")},
            {"publish status", kPublishPath, [] { return std::make_shared<GoodsPublishStatusWorker>(); },
             pageOf(pullSeed("offline_price_and_publish_record_v3.json"), 10, 20, "2024-03-05 10:00:00"),
             "goods", dropTopId, storeCursorOf("good_publish_status"),
             setStoreCursorOf("good_publish_status")},
            {"serial", kSerialPath, [] { return std::make_shared<GoodsSerialWorker>(); },
             pageOf(serials, 10, 20, "2024-03-05 10:00:00"), "serial", dropTopId,
             storeCursorOf("serial_time"), setStoreCursorOf("serial_time")},
            {"member", kMemberPath, [] { return std::make_shared<MemberWorker>(); },
             pageOf(pullSeed("incr_pull_member_v2.json"), 10, 20, "2024-03-05 10:00:00"), "member", dropTopId,
             [this] { return memberCursor(); },
             [this](const std::string& value) {
                 // The same replacement as for the store cursors, but in the enterprise file and
                 // under the company id.
                 enterpriseDb().execute("DELETE FROM sync_time");
                 enterpriseDb().rawInsert("INSERT INTO sync_time (company_id, member_time) VALUES (?, ?)",
                                          {kCompanyId, value});
             }},
        };
    }
    // Decided by the name of the case: "member" alone lies in the enterprise file. Changing that
    // name in pullCases() has to be matched here.
    Database& databaseOf(const PullCase& c) { return c.name == "member" ? enterpriseDb() : storeDb(); }

    // The publish-status pull writes only goods already stored: 30 of them.
    bool storeGoodsForThePublishStatusPull() {
        // The refusing trigger fires on inserts into goods. The publish status pull writes nothing
        // for goods it does not find, so without these rows its write would never be refused.
        const Json goods = pullSeed("store_goods_offline_record_v3.json");
        queuePages(kGoodsPath, {pageOf(goods, 0, 30, "2024-03-05 09:00:00"), emptyPage()});
        return runOnce(std::make_shared<GoodsWorker>());
    }
    // The old cursor, no faults, and a table that refuses the pull's rows (until the trigger
    // "refuse_pulled" is dropped).
    void refuseRowsOf(const PullCase& c) {
        // Clearing the faults here means that the pages of a case have to be queued after this
        // call, not before it. The trigger stays in the database file, so a test must drop it
        // before it refuses the rows of the next case, which may use the same table.
        c.setCursor("2024-01-01 00:00:00");
        server.clearFaults();
        databaseOf(c).execute("CREATE TRIGGER refuse_pulled BEFORE INSERT ON `" + c.table +
                              "` BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }

    devserver::DevServer server;
    std::shared_ptr<StoreDatabase> store;
    std::shared_ptr<EnterpriseDatabase> enterprise;
};

// ---- every cursor pull ----

// A server whose pages do not move the cursor on would be paged for ever: the run ends at the
// first such page with a bounded number of requests, and the cursor stays for the next cycle.
TEST_F(DataPullWorkersTest, APageThatDoesNotMoveTheCursorOnEndsEveryPull) {
    const auto cases = pullCases();
    for (const auto& c : cases) {
        struct Variant {
            const char* name;
            std::vector<Json> queued;  // answered once each, in order
            Json repeated;             // then answered to every request
            std::size_t requests;
        };
        const Json& page = c.page;
        // A copy, because the ids are lowered below while c.page is still needed as it was for the
        // first two variants.
        Json earlier = page;  // the same records with smaller ids
        Json noId = page;
        c.dropId(noId["offlineData"].back());
        for (auto& record : earlier["offlineData"]) {
            // Ten less than before, so the serials 110 to 119 become 100 to 109. The last id of
            // that page then lies below the id the pull has already reached.
            Json& id = c.name == "goods" ? record["spuData"]["id"] : record["id"];
            id = id.get<int64_t>() - 10;
        }
        // The counts follow from where the pull notices. The first page moves on from no id at
        // all, so a repeated or an earlier page is seen only with the second answer, which makes 2
        // requests. A last record without an id is seen at once, which makes 1.
        const std::vector<Variant> variants{
            {"the same page for ever", {}, page, 2},
            {"a page of earlier ids", {page}, earlier, 2},
            {"a last record without an id", {}, noId, 1},
        };
        for (const auto& v : variants) {
            SCOPED_TRACE(c.name + ": " + v.name);
            c.setCursor("2024-01-01 00:00:00");
            server.clearFaults();
            server.clearRequests();
            queuePages(c.path, v.queued);
            // No count is given, so this answer never runs out. A pull that failed to stop would
            // keep asking and not end by chance on an empty page.
            server.addFault({.path = c.path, .body = pullEnvelope(v.repeated)});
            EXPECT_FALSE(runOnce(c.worker()));
            EXPECT_EQ(bodiesOf(c.path).size(), v.requests);
            EXPECT_EQ(c.cursor(), "2024-01-01 00:00:00");
        }
    }
}

// A page the database refuses ends the run as a failure, the cursor unchanged; the next run,
// once the database takes the rows, stores them and the cursor.
TEST_F(DataPullWorkersTest, ARefusedWriteIsTheFailureOfEveryPull) {
    // Must come before the loop, while goods has no trigger yet and the refusal is not in the way.
    ASSERT_TRUE(storeGoodsForThePublishStatusPull());
    const auto cases = pullCases();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        refuseRowsOf(c);
        // Queued after refuseRowsOf(), which clears the faults. The empty page would end the pull
        // if the write were accepted.
        queuePages(c.path, {c.page, emptyPage("2024-03-05 12:00:00")});
        EXPECT_FALSE(runOnce(c.worker()));
        EXPECT_EQ(c.cursor(), "2024-01-01 00:00:00");

        databaseOf(c).execute("DROP TRIGGER refuse_pulled");
        server.clearFaults();  // the refused run asked for no page after the refused one
        queuePages(c.path, {c.page, emptyPage("2024-03-05 12:00:00")});
        EXPECT_TRUE(runOnce(c.worker()));
        // Only a change is checked, because the pulls differ in the value they store: the publish
        // status takes 12:00:00 from the empty page, goods take 10:00:00 from the page with
        // records.
        EXPECT_NE(c.cursor(), "2024-01-01 00:00:00");
    }
}

// The next page is asked for before a page is written; when the write is refused, the run ends
// only once that answer is in, so no request of a finished run is still on its way (it would take
// a page queued for the next run).
TEST_F(DataPullWorkersTest, ARefusedWriteEndsTheRunOnlyAfterThePageAskedForMeanwhile) {
    ASSERT_TRUE(storeGoodsForThePublishStatusPull());
    const auto cases = pullCases();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        refuseRowsOf(c);
        // Storing the goods beforehand used the goods path too, so without this the goods case
        // would count those requests among its own.
        server.clearRequests();
        queuePages(c.path, {c.page});
        // The server receives this request but keeps its answer back until releaseHeld(), which
        // fixes the moment at which the run is looked at.
        server.addFault({.path = c.path, .body = pullEnvelope(emptyPage()), .times = 1, .hold = true});
        auto worker = c.worker();
        // The manager and the worker are kept as locals because the run is still going on while
        // the test checks it.
        auto manager = managerFor(worker);
        auto run = worker->run(manager, false);
        // One held request means that the second page has been asked for. By then the first page
        // has been received and its write attempted.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
        // the write was refused in the same turn the second request went out
        EXPECT_FALSE(run.isReady());
        server.releaseHeld();
        // The task is moved into await() and must not be used afterwards.
        EXPECT_FALSE(await(std::move(run)));
        EXPECT_EQ(bodiesOf(c.path).size(), 2u);
        EXPECT_EQ(c.cursor(), "2024-01-01 00:00:00");
        // The goods and publish status cases use the same table and the same trigger name, so the
        // trigger has to go before the next round creates it again.
        databaseOf(c).execute("DROP TRIGGER refuse_pulled");
    }
}

// The server time goes back to the server as the cursor of every later run: only a date-time
// text or a whole number of seconds or milliseconds is kept.
TEST_F(DataPullWorkersTest, OnlyAServerTimeOfTheExpectedFormBecomesTheCursor) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    struct Case {
        const char* name;
        // A Json and not a text, because the server may send any kind of value here and the pull
        // has to tell them apart.
        Json serverTime;
        std::optional<std::string> stored;  // absent: the old cursor stays and the run fails
    };
    // The accepted values are stored as text: the number 1709632809000 becomes "1709632809000".
    // The small number 5 is refused although it is whole, so being a number is not enough.
    const std::vector<Case> cases{
        {"a date-time text", "2024-03-05 10:00:09", "2024-03-05 10:00:09"},
        {"milliseconds", 1709632809000, "1709632809000"},
        {"seconds as text", "1709632809", "1709632809"},
        {"a map", Json::object(), std::nullopt},
        {"a list", Json::array({1}), std::nullopt},
        {"a small number", 5, std::nullopt},
        {"a word", "yesterday", std::nullopt},
        {"true", true, std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the old cursor, or the value stored by an earlier case could
        // pass for the result of this one.
        storeDb().execute("DELETE FROM sync_time");
        storeDb().rawInsert("INSERT INTO sync_time (store_id, good_time) VALUES (?, '2024-01-01 00:00:00')",
                            {kStoreId});
        Json page = pageOf(seed, 0, 10, "");
        // Set separately because pageOf() takes only a text as the server time, while the cases
        // also need numbers, maps and lists.
        page["serverTime"] = c.serverTime;
        queuePages(kGoodsPath, {page, emptyPage()});
        // A refused server time fails the run instead of merely being left out, so the run
        // succeeds exactly in those cases that have a stored value.
        EXPECT_EQ(runOnce(std::make_shared<GoodsWorker>()), c.stored.has_value());
        EXPECT_EQ(storeCursor("good_time"), c.stored.value_or("2024-01-01 00:00:00"));
    }
}

// ---- goods ----

TEST_F(DataPullWorkersTest, GoodsPagesAreStoredWithTheCursorAndKeepLocalSalesAndStock) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    // a first pull stores 30 goods; the counter then records sales and stock for one of them
    queuePages(kGoodsPath, {pageOf(seed, 0, 30, "2024-03-05 09:00:00"), emptyPage()});
    // The same worker does both runs, so the second shows that a forced pull works on a worker
    // that has pulled before.
    auto worker = std::make_shared<GoodsWorker>();
    ASSERT_TRUE(runOnce(worker));
    EXPECT_TRUE(worker->hasNewData);
    // Record 3 is among the first 30 goods and comes again in the first page of the forced pull,
    // so its row is really overwritten and not just left alone.
    const int64_t keptGoods = seed["offlineData"][3]["spuData"]["goodsId"].get<int64_t>();
    storeDb().rawUpdate("UPDATE goods SET sales = 12.5, stock = 4 WHERE good_id = ?", {keptGoods});
    server.clearRequests();

    // Pages of 40, 40 and 20 records make the 100 goods. The first 30 of them are already stored
    // and must not be stored twice.
    queuePages(kGoodsPath,
               {pageOf(seed, 0, 40, "2024-03-05 10:00:00"), pageOf(seed, 40, 80, "2024-03-05 10:00:05"),
                pageOf(seed, 80, 100, "2024-03-05 10:00:09"), emptyPage("2024-03-05 10:30:00")});
    ASSERT_TRUE(runOnce(worker, /*force=*/true));

    EXPECT_EQ(count(storeDb(), "goods"), 100);
    EXPECT_EQ(storeCursor("good_time"), "2024-03-05 10:00:09");  // the last page with records
    const auto kept = storeDb().rawQuery("SELECT sales, stock FROM goods WHERE good_id = ?", {keptGoods});
    ASSERT_EQ(kept.size(), 1u);
    // Sales and stock are counted locally, so a pull that replaced the whole row would lose the
    // 12.5 and the 4.
    EXPECT_EQ(kept[0].value("sales").toReal(), 12.5);
    EXPECT_EQ(kept[0].value("stock").toReal(), 4.0);

    // the bodies key for key, the stored cursor unchanged on every page
    const auto bodies = bodiesOf(kGoodsPath);
    ASSERT_EQ(bodies.size(), 4u);
    // Each request names the last id of the page before it: none at first, then those of the
    // records 39, 79 and 99. The fourth request is the one that gets the empty page.
    std::vector<Json> lastIds{nullptr, seed["offlineData"][39]["spuData"]["id"],
                              seed["offlineData"][79]["spuData"]["id"],
                              seed["offlineData"][99]["spuData"]["id"]};
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        // The null page and, in the first body, the null lastMaxId are sent as keys and not left
        // out. Each page repeats the cursor 09:00:00 of the first pull, although the answers in
        // between bring later server times. Forcing the pull changes only forceRefresh and does
        // not drop the cursor.
        EXPECT_EQ(bodies[i].dump(), Json({{"page", nullptr},
                                          {"size", 100},
                                          {"pageType", 1},
                                          {"storeId", kStoreId},
                                          {"lastUpdateTime", "2024-03-05 09:00:00"},
                                          {"lastMaxId", lastIds[i]},
                                          {"forceRefresh", true}})
                                        .dump());
    }
    EXPECT_EQ(integrity(storeDb()), "ok");
}

TEST_F(DataPullWorkersTest, AGoodsWithATextPastTheLimitIsRefusedAndThePullPagesOnPastIt) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    Json page = pageOf(seed, 0, 3, "2024-03-05 09:00:00");
    // a name of 30 MB, and a code just past the limit; a name at the limit is kept
    page["offlineData"][0]["spuData"]["name"] = std::string(30u << 20, 'w');
    // The limit itself is still accepted and one character more is refused, here once for a name
    // and once for a code. Of the three goods only this one is stored.
    page["offlineData"][1]["spuData"]["name"] = std::string(kLongestPulledText, 'k');
    page["offlineData"][2]["spuData"]["spuCode"] = std::string(kLongestPulledText + 1, '7');
    queuePages(kGoodsPath, {page, emptyPage()});
    auto worker = std::make_shared<GoodsWorker>();
    // A refused goods is not a failure of the run; the rest of the page and the cursor are still
    // written.
    ASSERT_TRUE(runOnce(worker));
    const auto stored = storeDb().rawQuery("SELECT good_id FROM goods");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value("good_id").toInt(),
              seed["offlineData"][1]["spuData"]["goodsId"].get<int64_t>());
    // the cursor moved past the refused ones: they are not asked for again and again
    EXPECT_EQ(storeCursor("good_time"), "2024-03-05 09:00:00");
    // The next page is asked for after the last record of the page, although that record was
    // itself refused.
    EXPECT_EQ(bodiesOf(kGoodsPath).back()["lastMaxId"], seed["offlineData"][2]["spuData"]["id"]);
}

// The goods before and after a refused one are stored, each row with its own goods' text.
TEST_F(DataPullWorkersTest, TheGoodsAroundARefusedOneAreStoredWithTheirOwnTexts) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    Json page = pageOf(seed, 0, 4, "2024-03-05 09:00:00");
    page["offlineData"][1]["spuData"]["name"] = std::string(kLongestPulledText + 1, 'w');
    queuePages(kGoodsPath, {page, emptyPage()});
    ASSERT_TRUE(runOnce(std::make_shared<GoodsWorker>()));
    const auto stored = storeDb().rawQuery("SELECT good_id, product_name, meta FROM goods ORDER BY id");
    ASSERT_EQ(stored.size(), 3u);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        // Record 1 was refused, so the stored rows 0, 1 and 2 stand for the seed's records 0, 2
        // and 3.
        const auto& pulled = seed["offlineData"][i == 0 ? 0 : i + 1];
        EXPECT_EQ(stored[i].value("good_id").toInt(), pulled["spuData"]["goodsId"].get<int64_t>());
        // The meta column holds the pulled record as JSON. Comparing its id and name with the seed
        // shows a row that got the text of its neighbour, which the good_id column alone would
        // not.
        const auto meta = Json::parse(*stored[i].value("meta").toText());
        EXPECT_EQ(meta["spuData"]["goodsId"], pulled["spuData"]["goodsId"]);
        EXPECT_EQ(meta["spuData"]["name"], pulled["spuData"]["name"]);
    }
}

TEST_F(DataPullWorkersTest, AFirstGoodsPullSendsNoCursorAndACycleWithoutChangesLeavesItAlone) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    queuePages(kGoodsPath, {pageOf(seed, 0, 5, "2024-03-05 10:00:00"), emptyPage()});
    auto worker = std::make_shared<GoodsWorker>();
    ASSERT_TRUE(runOnce(worker));
    const auto first = bodiesOf(kGoodsPath);
    ASSERT_EQ(first.size(), 2u);
    // Without a sync_time row both the time and the id are sent as null, which asks for the goods
    // from the beginning.
    EXPECT_TRUE(first[0]["lastUpdateTime"].is_null());
    EXPECT_TRUE(first[0]["lastMaxId"].is_null());
    EXPECT_EQ(first[0]["forceRefresh"], false);
    server.clearRequests();

    // A single empty page is a whole cycle without changes: one request, nothing written and false
    // as the result.
    queuePages(kGoodsPath, {emptyPage("2024-03-06 08:00:00")});
    EXPECT_FALSE(runOnce(worker));
    // The flag speaks of the latest run, not of the goods this worker stored in the run before.
    EXPECT_FALSE(worker->hasNewData);
    EXPECT_EQ(bodiesOf(kGoodsPath).size(), 1u);
    // The empty page came with the time 2024-03-06 08:00:00, which must not replace the cursor of
    // the last page with records.
    EXPECT_EQ(storeCursor("good_time"), "2024-03-05 10:00:00");
    EXPECT_EQ(count(storeDb(), "goods"), 5);
}

TEST_F(DataPullWorkersTest, AGoodsPageEndingWithoutAnIdStopsTheRunBeforeItsPageAndTheCursor) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    Json broken = pageOf(seed, 10, 20, "2024-03-05 10:00:05");
    // Only the last record loses its id, because that is the one the next request would have to
    // name. The other nine are complete, yet none of them is stored.
    broken["offlineData"].back()["spuData"].erase("id");
    queuePages(kGoodsPath, {pageOf(seed, 0, 10, "2024-03-05 10:00:00"), broken, emptyPage()});
    auto worker = std::make_shared<GoodsWorker>();
    EXPECT_FALSE(runOnce(worker));
    EXPECT_EQ(bodiesOf(kGoodsPath).size(), 2u);  // no request after the anomaly
    EXPECT_EQ(count(storeDb(), "goods"), 10);    // the page before it
    // The cursor is stored once the pull has come to its end, so the page written before gives no
    // cursor either.
    EXPECT_EQ(storeCursor("good_time"), std::nullopt);
}

// A failure on a middle page keeps the pages written before it and the old cursor, so the next
// run asks for them again and completes with every record.
TEST_F(DataPullWorkersTest, AFailureOnAMiddlePageKeepsTheOldCursorAndTheNextRunCompletes) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    Json unreadable = pageOf(seed, 40, 80, "2024-03-05 10:00:05");
    // One record out of 40 is enough to make its whole page unreadable.
    unreadable["offlineData"][3]["skuData"] = "not a list";
    struct Case {
        const char* name;
        devserver::Fault fault;
    };
    // Each of these answers is given once, as the second page of the pull.
    const std::vector<Case> cases{
        {"status", {.path = kGoodsPath, .status = 502, .body = std::string("bad gateway"), .times = 1}},
        {"non-JSON body", {.path = kGoodsPath, .body = std::string("<html>oops</html>"), .times = 1}},
        {"dropped connection", {.path = kGoodsPath, .drop = true, .times = 1}},
        {"unreadable page", {.path = kGoodsPath, .body = pullEnvelope(unreadable), .times = 1}},
        {"server error envelope",
         {.path = kGoodsPath,
          .body = Json{{"code", "500"}, {"message", "busy"}, {"info", nullptr}}.dump(),
          .times = 1}},
        // a goods field of 100,000 nested lists: refused by the HTTP layer before anything walks it
        {"answer nested 100,000 levels deep",
         {.path = kGoodsPath,
          .body = R"({"code":"1","message":"ok","info":{"serverTime":"2024-03-05 10:00:05","offlineData":[)"
                  R"({"spuData":{"id":90050,"name":)" +
                  std::string(100000, '[') + std::string(100000, ']') + "}}]}}",
          .times = 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are reset for each case, because the second run of the case before has
        // stored 100 goods and a new cursor.
        storeDb().execute("DELETE FROM goods");
        storeDb().execute("DELETE FROM sync_time");
        storeDb().rawInsert("INSERT INTO sync_time (store_id, good_time) VALUES (?, ?)",
                            {kStoreId, "2024-01-01 00:00:00"});
        server.clearFaults();
        queuePages(kGoodsPath, {pageOf(seed, 0, 40, "2024-03-05 10:00:00")});
        server.addFault(c.fault);
        // These pages would complete the pull if it went on after the failure. The count of 40
        // below shows that they were not written.
        queuePages(kGoodsPath, {pageOf(seed, 80, 100, "2024-03-05 10:00:09"), emptyPage()});
        auto worker = std::make_shared<GoodsWorker>();
        EXPECT_FALSE(runOnce(worker));
        EXPECT_TRUE(worker->hasNewData);  // the first page's rows changed
        EXPECT_EQ(count(storeDb(), "goods"), 40);
        EXPECT_EQ(storeCursor("good_time"), "2024-01-01 00:00:00");
        EXPECT_EQ(integrity(storeDb()), "ok");

        // Takes away the pages the failed run never asked for, or the next run would start with
        // the records 80 to 99.
        server.clearFaults();
        // The pages are cut at 50 this time and begin with goods that are already stored. The
        // result must still be 100 rows, each goods once.
        queuePages(kGoodsPath, {pageOf(seed, 0, 50, "2024-03-05 10:00:00"),
                                pageOf(seed, 50, 100, "2024-03-05 10:00:09"), emptyPage()});
        EXPECT_TRUE(runOnce(worker));
        EXPECT_EQ(count(storeDb(), "goods"), 100);
        EXPECT_EQ(storeCursor("good_time"), "2024-03-05 10:00:09");
    }
}

TEST_F(DataPullWorkersTest, AStopDuringPagingWritesNoMorePagesAndNoCursor) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    queuePages(kGoodsPath, {pageOf(seed, 0, 40, "2024-03-05 10:00:00")});
    server.addFault({.path = kGoodsPath,
                     .body = pullEnvelope(pageOf(seed, 40, 80, "2024-03-05 10:00:05")),
                     .times = 1,
                     .hold = true});
    queuePages(kGoodsPath, {emptyPage()});
    auto worker = std::make_shared<GoodsWorker>();
    // Built here and not in runOnce(), because the test has to call exit() on the manager while
    // the run is going on.
    auto manager = managerFor(worker);
    // the stop comes while the second page is on its way
    QTimer stopper;
    // The timer fires in the event loop that the await below keeps turning. It checks every 5
    // milliseconds until the server holds the second request.
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (server.heldRequests() == 0) return;
        // The timer stops itself first, so the exit and the release happen once. The exit has to
        // come before the release: the answer must reach a manager that has already been told to
        // stop.
        stopper.stop();
        manager->exit();
        server.releaseHeld();
    });
    stopper.start(5);
    EXPECT_FALSE(await(worker->run(manager, false)));
    EXPECT_EQ(count(storeDb(), "goods"), 40);  // the page written before the stop
    EXPECT_EQ(storeCursor("good_time"), std::nullopt);
    EXPECT_EQ(integrity(storeDb()), "ok");
}

// Records changed between two pages come again on a later page: the later version is stored, once.
TEST_F(DataPullWorkersTest, AGoodsChangedBetweenPagesIsStoredInItsLaterVersion) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    Json later = pageOf(seed, 10, 20, "2024-03-05 10:00:05");
    Json changed = seed["offlineData"][2];
    // The id is higher than the others on the page, so the page still ends with an id that moves
    // the pull on. The goodsId stays the same, and by it the stored row is found.
    changed["spuData"]["id"] = 99999;  // changed meanwhile: a new id at the end of the order
    changed["spuData"]["name"] = "Green tea renamed";
    later["offlineData"].push_back(changed);
    queuePages(kGoodsPath, {pageOf(seed, 0, 10, "2024-03-05 10:00:00"), later, emptyPage()});
    ASSERT_TRUE(runOnce(std::make_shared<GoodsWorker>()));
    // There are 21 records in the two pages but only 20 different goods.
    EXPECT_EQ(count(storeDb(), "goods"), 20);
    const auto rows = storeDb().rawQuery("SELECT meta FROM goods WHERE good_id = ?",
                                         {seed["offlineData"][2]["spuData"]["goodsId"].get<int64_t>()});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Json::parse(*rows[0].value("meta").toText())["spuData"]["name"], "Green tea renamed");
}

// ---- publish status ----

TEST_F(DataPullWorkersTest, PublishStatusSkipsGoodsNotStoredAndStillMovesTheCursor) {
    // No goods have been stored, so none of the ten records can be merged. Unlike a cycle without
    // records, this is a successful run: the page was read, and the cursor may move.
    const Json publish = pullSeed("offline_price_and_publish_record_v3.json");
    queuePages(kPublishPath,
               {pageOf(publish, 0, 10, "2024-03-05 11:00:00"), emptyPage("2024-03-05 11:00:30")});
    auto worker = std::make_shared<GoodsPublishStatusWorker>();
    ASSERT_TRUE(runOnce(worker));
    EXPECT_FALSE(worker->hasNewData);
    EXPECT_EQ(count(storeDb(), "goods"), 0);
    // the final empty page's server time counts for this pull
    EXPECT_EQ(storeCursor("good_publish_status"), "2024-03-05 11:00:30");
}

TEST_F(DataPullWorkersTest, PublishStatusMergesIntoStoredGoods) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    queuePages(kGoodsPath, {pageOf(seed, 0, 2, "2024-03-05 10:00:00"), emptyPage()});
    ASSERT_TRUE(runOnce(std::make_shared<GoodsWorker>()));
    // Stands for sales counted locally, which the merge has to leave alone.
    storeDb().rawUpdate("UPDATE goods SET sales = 3 WHERE good_id = 3000");

    const Json publish = pullSeed("offline_price_and_publish_record_v3.json");
    Json page = pageOf(publish, 0, 1, "2024-03-05 11:00:00");  // goods 3000 withdrawn
    // Goods 777777 is not in the store. The pull must skip it and not create a row that has only a
    // publish status.
    page["offlineData"].push_back(Json{{"id", 990001}, {"goodsId", 777777}, {"publishStatus", 1}});
    queuePages(kPublishPath, {page, emptyPage("")});
    auto worker = std::make_shared<GoodsPublishStatusWorker>();
    ASSERT_TRUE(runOnce(worker));
    EXPECT_TRUE(worker->hasNewData);
    EXPECT_EQ(count(storeDb(), "goods"), 2);
    EXPECT_EQ(storeCursor("good_publish_status"), "2024-03-05 11:00:00");  // an empty one leaves it
    const auto row = storeDb().rawQuery("SELECT meta, sales FROM goods WHERE good_id = 3000");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].value("sales").toReal(), 3.0);
    const Json meta = Json::parse(*row[0].value("meta").toText());
    // The status is merged into the stored JSON of the goods, and the row keeps its sales of 3.
    EXPECT_EQ(meta["spuData"]["publishStatus"], 2);
    EXPECT_EQ(storeDb().rawQuery("SELECT 1 FROM goods WHERE good_id = 777777").size(), 0u);
}

// ---- serial numbers ----

TEST_F(DataPullWorkersTest, SerialNumbersArriveInPagesAndAReturnedNumberReplacesItsRow) {
    Json all = Json{{"offlineData", Json::array()}};
    // 250 serials with the ids 1000 to 1249 and the numbers SN100000 to SN100249, sent below as
    // pages of 100, 100 and 50.
    for (int i = 0; i < 250; ++i)
        all["offlineData"].push_back(serialRecord(1000 + i, "SN" + std::to_string(100000 + i), 1));
    queuePages(kSerialPath,
               {pageOf(all, 0, 100, "2024-03-05 10:00:00"), pageOf(all, 100, 200, "2024-03-05 10:00:01"),
                pageOf(all, 200, 250, "2024-03-05 10:00:02"), emptyPage()});
    auto worker = std::make_shared<GoodsSerialWorker>();
    ASSERT_TRUE(runOnce(worker));
    EXPECT_EQ(count(storeDb(), "serial"), 250);
    EXPECT_EQ(storeCursor("serial_time"), "2024-03-05 10:00:02");
    const auto bodies = bodiesOf(kSerialPath);
    ASSERT_EQ(bodies.size(), 4u);
    // The serial pull names its keys differently from the goods pull: retailStoreId and pageSize.
    // Without a cursor the id and the time are sent as null.
    EXPECT_EQ(bodies[0].dump(), Json({{"retailStoreId", kStoreId},
                                      {"lastMaxId", nullptr},
                                      {"lastUpdateTime", nullptr},
                                      {"pageSize", 100},
                                      {"forceRefresh", false}})
                                    .dump());
    EXPECT_EQ(bodies[3]["lastMaxId"], 1249);

    // sold since: the same number comes back with state 0
    queuePages(kSerialPath, {Json{{"serverTime", "2024-03-05 11:00:00"},
                                  {"offlineData", Json::array({serialRecord(2000, "SN100007", 0)})}},
                             emptyPage()});
    ASSERT_TRUE(runOnce(worker));
    EXPECT_EQ(count(storeDb(), "serial"), 250);
    const auto row =
        storeDb().rawQuery("SELECT state, store_id, good_id, sku_id FROM serial WHERE number = 'SN100007'");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].value("state").toInt(), 0);
    EXPECT_EQ(row[0].value("good_id").toInt(), 3301);
    EXPECT_EQ(row[0].value("sku_id").toInt(), 8801);
    // The second run starts from the time of the last page with records in the first run.
    EXPECT_EQ(bodiesOf(kSerialPath).back()["lastUpdateTime"], "2024-03-05 10:00:02");
}

// A page larger than asked for is written in statements of bounded size, all in its one transaction.
TEST_F(DataPullWorkersTest, MoreThanOneStatementOfSerialsIsOneTransaction) {
    Json all = Json{{"offlineData", Json::array()}};
    for (int i = 0; i < 4500; ++i)
        all["offlineData"].push_back(serialRecord(1 + i, "N" + std::to_string(i), 1));
    // Kept in a variable because the same pages are queued twice, for the refused run and for the
    // one that succeeds.
    const std::vector<Json> pages{pageOf(all, 0, 4500, "2024-03-05 10:00:00"), emptyPage()};
    queuePages(kSerialPath, pages);
    // the third statement of 2000 rows fails: the first two roll back with it
    storeDb().execute(
        "CREATE TRIGGER refuse_last BEFORE INSERT ON serial WHEN NEW.number = 'N4400' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto worker = std::make_shared<GoodsSerialWorker>();
    EXPECT_FALSE(runOnce(worker));  // a refused write is the job's failure
    // With 2000 rows to a statement, N4400 falls into the third, which begins at N4000. Were each
    // statement a transaction of its own, 4000 rows would be left here.
    EXPECT_EQ(count(storeDb(), "serial"), 0);
    EXPECT_EQ(storeCursor("serial_time"), std::nullopt);

    storeDb().execute("DROP TRIGGER refuse_last");
    server.clearFaults();
    queuePages(kSerialPath, pages);
    EXPECT_TRUE(runOnce(worker));
    EXPECT_EQ(count(storeDb(), "serial"), 4500);
    EXPECT_EQ(storeCursor("serial_time"), "2024-03-05 10:00:00");
}

TEST_F(DataPullWorkersTest, ASerialPageEndingWithoutAnIdStopsWithoutWriting) {
    Json page = Json{{"serverTime", "2024-03-05 10:00:00"},
                     {"offlineData", Json::array({serialRecord(1, "A1", 1), serialRecord(2, "A2", 1)})}};
    // The first record is complete, but the page is judged by its last one before anything is
    // written, so neither is stored.
    page["offlineData"][1].erase("id");
    queuePages(kSerialPath, {page, emptyPage()});
    EXPECT_FALSE(runOnce(std::make_shared<GoodsSerialWorker>()));
    EXPECT_EQ(count(storeDb(), "serial"), 0);
    EXPECT_EQ(bodiesOf(kSerialPath).size(), 1u);
}

// ---- members and levels ----

TEST_F(DataPullWorkersTest, MembersAreMatchedByIdThenPhoneAndLocalChangesKeepTheirValues) {
    const Json seed = pullSeed("incr_pull_member_v2.json");
    const Json& first = seed["offlineData"][0];   // stored under its member id with an old name
    const Json& second = seed["offlineData"][1];  // created at the counter, same phone, not uploaded
    // The phone '0700' belongs only to this local row, so it is the member id that must lead to
    // it.
    enterpriseDb().rawInsert(
        "INSERT INTO member (store_id, company_id, member_id, name, phone, publish_status) VALUES (7, ?, ?, "
        "'Old name', '0700', 1)",
        {kCompanyId, first["id"].get<int64_t>()});
    // No member_id is given, so this row can be found by its phone only. The publish_status 0
    // marks it as not yet uploaded.
    enterpriseDb().rawInsert(
        "INSERT INTO member (store_id, company_id, name, phone, email, publish_status) VALUES (7, ?, "
        "'Counter name', ?, 'local@x', 0)",
        {kCompanyId, second["phone"].get<std::string>()});

    queuePages(kMemberPath, {pageOf(seed, 0, 60, "2024-03-05 10:20:00"),
                             pageOf(seed, 60, 100, "2024-03-05 10:20:03"), emptyPage()});
    auto worker = std::make_shared<MemberWorker>();
    ASSERT_TRUE(runOnce(worker));
    // The two local rows were matched and not added to, so the count is 100 and not 102.
    EXPECT_EQ(count(enterpriseDb(), "member"), 100);
    EXPECT_EQ(memberCursor(), "2024-03-05 10:20:03");

    const auto byId = enterpriseDb().rawQuery("SELECT name, phone FROM member WHERE member_id = ?",
                                              {first["id"].get<int64_t>()});
    ASSERT_EQ(byId.size(), 1u);
    // The row with publish_status 1 has no local changes to protect and takes the name from the
    // server.
    EXPECT_EQ(byId[0].value("name").toText(), first["name"].get<std::string>());
    const auto local =
        enterpriseDb().rawQuery("SELECT name, email, member_id, publish_status FROM member WHERE phone = ?",
                                {second["phone"].get<std::string>()});
    ASSERT_EQ(local.size(), 1u);
    // The row that was not uploaded keeps its own name and email and gains only the member id. Its
    // publish_status stays 0, so the local changes still count as waiting.
    EXPECT_EQ(local[0].value("name").toText(), "Counter name");
    EXPECT_EQ(local[0].value("email").toText(), "local@x");
    EXPECT_EQ(local[0].value("member_id").toInt(), second["id"].get<int64_t>());
    EXPECT_EQ(local[0].value("publish_status").toInt(), 0);

    // the bodies carry no null entries: the first without cursor and id
    const auto bodies = bodiesOf(kMemberPath);
    ASSERT_EQ(bodies.size(), 3u);
    // Unlike goods and serials, an unknown id or time is left out of the body here, so the first
    // request has just the size and the force flag.
    EXPECT_EQ(bodies[0].dump(), Json({{"size", 100}, {"forceSync", false}}).dump());
    // The second page names the last id of the first, record 59. The time is still missing, since
    // no cursor is stored until the pull ends.
    EXPECT_EQ(
        bodies[1].dump(),
        Json({{"size", 100}, {"lastMaxId", seed["offlineData"][59]["id"]}, {"forceSync", false}}).dump());
}

TEST_F(DataPullWorkersTest, AMemberPageFailureKeepsTheCursor) {
    const Json seed = pullSeed("incr_pull_member_v2.json");
    enterpriseDb().rawInsert(
        "INSERT INTO sync_time (company_id, member_time) VALUES (?, '2024-01-01 00:00:00')", {kCompanyId});
    queuePages(kMemberPath, {pageOf(seed, 0, 50, "2024-03-05 10:20:00")});
    server.addFault({.path = kMemberPath, .drop = true, .times = 1});
    EXPECT_FALSE(runOnce(std::make_shared<MemberWorker>()));
    EXPECT_EQ(count(enterpriseDb(), "member"), 50);  // the page before the failure
    EXPECT_EQ(memberCursor(), "2024-01-01 00:00:00");
    const auto bodies = bodiesOf(kMemberPath);
    ASSERT_EQ(bodies.size(), 2u);
    // Both requests carry the stored cursor. The server time of the first page is not used for the
    // second, as only the id moves within a pull.
    EXPECT_EQ(bodies[0]["lastUpdateTime"], "2024-01-01 00:00:00");
    EXPECT_EQ(bodies[1]["lastUpdateTime"], "2024-01-01 00:00:00");
}

TEST_F(DataPullWorkersTest, AMemberPageEndingWithoutAnIdStopsWithoutWriting) {
    const Json seed = pullSeed("incr_pull_member_v2.json");
    Json page = pageOf(seed, 0, 10, "2024-03-05 10:20:00");
    // Index 9 is the last of the ten records, the one whose id the next request would need.
    page["offlineData"][9].erase("id");
    queuePages(kMemberPath, {page, emptyPage()});
    EXPECT_FALSE(runOnce(std::make_shared<MemberWorker>()));
    EXPECT_EQ(count(enterpriseDb(), "member"), 0);
    EXPECT_EQ(memberCursor(), std::nullopt);
}

TEST_F(DataPullWorkersTest, LevelsUpdateExistingRowsAndInsertNewOnes) {
    enterpriseDb().rawInsert("INSERT INTO member_level (level_id, name) VALUES (1, 'Old'), (9, 'Gone')");
    // The levels come as a bare list in info, without a server time or pages. Level 1 exists
    // already, level 2 is new and is listed twice, and level 9 is not in the list.
    server.addFault({.path = kGradePath,
                     .body = pullEnvelope(
                         Json::array({Json{{"id", 1}, {"name", "Silver"}}, Json{{"id", 2}, {"name", "Gold"}},
                                      Json{{"id", 2}, {"name", "Gold plus"}}})),
                     .times = 1});
    ASSERT_TRUE(runOnce(std::make_shared<MemberLevelWorker>()));
    const auto rows = enterpriseDb().rawQuery("SELECT level_id, name FROM member_level ORDER BY level_id");
    // The levels are 1, 2 and 9: the repeated id 2 gives one row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value("name").toText(), "Silver");
    EXPECT_EQ(rows[1].value("name").toText(), "Gold plus");  // the second of one id updates the first
    EXPECT_EQ(rows[2].value("name").toText(), "Gone");       // levels the server no longer lists stay

    // After a failed request the stored levels stay as they were.
    server.addFault({.path = kGradePath, .status = 500, .times = 1});
    EXPECT_FALSE(runOnce(std::make_shared<MemberLevelWorker>()));
    EXPECT_EQ(count(enterpriseDb(), "member_level"), 3);
}

TEST_F(DataPullWorkersTest, TheDevServersLevelsAreStored) {
    // No fault is queued, so the answer is the server's own.
    ASSERT_TRUE(runOnce(std::make_shared<MemberLevelWorker>()));
    const auto bodies = bodiesOf(kGradePath);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(bodies[0].is_null());  // asked without a body
    const auto rows = enterpriseDb().rawQuery("SELECT level_id, name FROM member_level ORDER BY level_id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].value("name").toText(), "Platinum");
}

// More goods than one look-up or one statement holds: every stored goods is merged, the others skipped.
TEST_F(DataPullWorkersTest, PublishStatusOverMoreGoodsThanOneLookUpHolds) {
    const Json seed = pullSeed("store_goods_offline_record_v3.json");
    std::vector<Json> goodsPages;
    for (int i = 0; i < 1500; ++i) {
        // Starts a new page at each multiple of 100, which makes 15 pages of goods. Here as below,
        // the empty page added after the loop ends the pull.
        if (i % 100 == 0)
            goodsPages.push_back(Json{{"serverTime", "2024-03-05 10:00:00"}, {"offlineData", Json::array()}});
        // The seed's first 100 records are used again and again, so each copy needs its own ids.
        // The id rises from 10000 so that each page moves the pull on, and the goodsId keeps the
        // rows apart.
        Json goods = seed["offlineData"][i % 100];
        goods["spuData"]["id"] = 10000 + i;
        goods["spuData"]["goodsId"] = 500000 + i;
        goodsPages.back()["offlineData"].push_back(std::move(goods));
    }
    goodsPages.push_back(emptyPage());
    queuePages(kGoodsPath, goodsPages);
    ASSERT_TRUE(runOnce(std::make_shared<GoodsWorker>()));
    ASSERT_EQ(count(storeDb(), "goods"), 1500);

    std::vector<Json> publishPages;
    for (int i = 0; i < 1600; ++i) {  // the last 100 are not stored
        if (i % 100 == 0)
            publishPages.push_back(
                Json{{"serverTime", "2024-03-05 11:00:00"}, {"offlineData", Json::array()}});
        // The goods 500000 to 501499 are stored; 501500 to 501599, the whole last page, are not
        // and must be skipped without adding rows.
        publishPages.back()["offlineData"].push_back(Json{
            {"id", 70000 + i}, {"goodsId", 500000 + i}, {"publishStatus", 2}, {"skuList", Json::array()}});
    }
    publishPages.push_back(emptyPage(""));
    queuePages(kPublishPath, publishPages);
    auto worker = std::make_shared<GoodsPublishStatusWorker>();
    ASSERT_TRUE(runOnce(worker));
    EXPECT_TRUE(worker->hasNewData);
    EXPECT_EQ(count(storeDb(), "goods"), 1500);
    int withdrawn = 0;
    for (const auto& row : storeDb().rawQuery("SELECT meta FROM goods"))
        withdrawn += Json::parse(*row.value("meta").toText())["spuData"]["publishStatus"] == 2 ? 1 : 0;
    // Counting the merged status over all rows shows that no stored goods was missed, which the
    // row count alone cannot tell.
    EXPECT_EQ(withdrawn, 1500);
    // The last page has an empty server time, so the cursor stays at the time the earlier pages
    // brought.
    EXPECT_EQ(storeCursor("good_publish_status"), "2024-03-05 11:00:00");
}

}  // namespace
}  // namespace data_module
