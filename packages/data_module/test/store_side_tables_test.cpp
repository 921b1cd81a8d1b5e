// The category, serial and order-sequence tables of the store database on a real store file, the
// category pull against the loopback server, and the handlers of the store tables.
#include "db_test_fixture.h"
#include "sync_test_support.h"

#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/db/table/local_save_failure.h"
#include "data_module/src/db/table/store/category_table.h"
#include "data_module/src/db/table/store/goods_table.h"
#include "data_module/src/db/table/store/order_no_log_table.h"
#include "data_module/src/db/table/store/serial_table.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/sync_worker/category_tree_job.h"
#include "data_module/src/sync_worker/goods_table_handlers.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/store_table_handlers.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace data_module::testing {
namespace {

using pavu_test::await;
using zq_database_kit::DbValue;

// Equals the 7 in the store file's name and the "7" expected in the pull's query, so rows, path
// and request agree. Tests take kSideStore + 1 as the other store whose data must stay invisible.
constexpr int64_t kSideStore = 7;

// A leaf gets an engaged but empty child list rather than none, so comparing a stored forest with
// the original also checks that an empty list survives the round trip. Nested nodes carry pid "0"
// as well; the nesting itself comes from sub.
CategoryNodeEntity categoryNode(std::string id, std::vector<CategoryNodeEntity> sub = {}) {
    CategoryNodeEntity node;
    node.id = id;
    node.pid = "0";
    node.name = "分类 " + id;
    node.sub = std::move(sub);
    return node;
}

// Each test gets its own StoreDatabase object opened on a file under the test's root, and talks
// both to the tables and, through db(), to the raw connection beneath them.
class StoreSideTablesTest : public DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        ASSERT_TRUE(store->openAt(storePath()));
    }
    // Undoes SetUp in reverse: the connection is closed before the base fixture cleans up, so no
    // open database outlives the test.
    void TearDown() override {
        store->close();
        DbTest::TearDown();
    }
    std::filesystem::path storePath() const { return root() / "database_dev" / "1" / "store_7.db"; }
    // The same connection the tables work on, used to seed rows, read raw columns or break the
    // schema behind their backs. It is dereferenced without a check, so it may be called only
    // while the store is open.
    Database& db() { return *store->connection(); }
    // Writes the row directly instead of through SerialTable, so the reading tests do not depend
    // on the table's own writes. State 1 is in stock and 0 is sold; the defaults give goods 1 with
    // SKU 10 in the test's store.
    void addSerial(const std::string& number, int state, int64_t goodsId = 1, int64_t skuId = 10,
                   int64_t storeId = kSideStore) {
        db().insert("serial", DbRow{{"store_id", storeId},
                                    {"good_id", goodsId},
                                    {"state", state},
                                    {"sku_id", skuId},
                                    {"number", number},
                                    {"meta", "{}"}});
    }
    // Keeps the page's order, since the callers compare positions. A row without a number shows up
    // as "?" instead of vanishing, so the comparison fails visibly.
    static std::vector<std::string> numbers(const PageEntity<SerialEntity>& page) {
        std::vector<std::string> list;
        for (const auto& serial : page.data) list.push_back(serial.number.value_or("?"));
        return list;
    }

    std::shared_ptr<StoreDatabase> store = std::make_shared<StoreDatabase>();
};

// A store owns a single category row holding its whole forest as JSON text. Saving again must
// overwrite that row, and text that cannot be read as a forest must give an empty result instead
// of an error.
TEST_F(StoreSideTablesTest, CategoryForestInsertsThenUpdatesTheStoresOneRow) {
    const auto categories = store->call<CategoryTable>();
    EXPECT_TRUE(categories->queryTree(kSideStore).empty());

    const std::vector<CategoryNodeEntity> first{categoryNode("1", {categoryNode("11")}), categoryNode("2")};
    ASSERT_TRUE(categories->saveTree(kSideStore, first));
    // The row id is remembered so that the second save can be checked against it: afterwards there
    // must be one row, and it must carry this same id.
    const auto id =
        db().rawQuery("SELECT id FROM category WHERE store_id = ?", {kSideStore}).at(0).value("id");
    EXPECT_EQ(categories->queryTree(kSideStore), first);

    const std::vector<CategoryNodeEntity> second{categoryNode("3")};
    ASSERT_TRUE(categories->saveTree(kSideStore, second));
    const auto rows = db().rawQuery("SELECT id FROM category WHERE store_id = ?", {kSideStore});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("id"), id);
    EXPECT_EQ(categories->queryTree(kSideStore), second);
    EXPECT_TRUE(categories->queryTree(kSideStore + 1).empty());

    // stored text that is no forest reads as none
    db().execute("UPDATE category SET meta = '{\"id\": 1}'");
    // The stored text is valid JSON, but an object where a list of nodes is expected, so this
    // covers a wrong shape rather than a syntax error.
    EXPECT_TRUE(categories->queryTree(kSideStore).empty());
}

// Adds a loopback server and an API client to the store fixture, so that a pull runs from the HTTP
// request down to the category row.
class CategoryJobTest : public StoreSideTablesTest {
public:
    void SetUp() override {
        StoreSideTablesTest::SetUp();
        ASSERT_GT(server.start(), 0);
        // Built after the server has started, because the client takes the base URL at
        // construction. The interceptor list is empty, so the requests go out without extra
        // processing.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }
    // Runs one pull to its end and returns its result. The two flags replace what the job asks for
    // through callbacks: no store database at hand, or a stop that is already in force when the
    // job looks.
    bool pull(bool withDatabase = true, bool stopped = false) {
        CategoryJobContext context;
        context.api = api;
        context.storeId = kSideStore;
        // The pointer is captured by value below, so the callback holds its own reference to the
        // database for as long as the job keeps the context.
        auto db = withDatabase ? store : nullptr;
        context.storeDatabase = [db] { return db; };
        context.stopped = [stopped] { return stopped; };
        return await(pullCategoryTree(std::move(context)));
    }
    std::vector<CategoryNodeEntity> stored() { return store->call<CategoryTable>()->queryTree(kSideStore); }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
};

// The first pull runs without a fault and stores the server's own two-root forest. The malformed
// answers that follow therefore have something to destroy, and every one of them must leave it
// alone.
TEST_F(CategoryJobTest, StoresTheAnsweredForestAndKeepsItForAnAnswerOfAnyOtherShape) {
    ASSERT_TRUE(pull());
    const auto forest = stored();
    ASSERT_EQ(forest.size(), 2u);
    EXPECT_EQ(forest[0].name, "Drinks");
    EXPECT_EQ(forest[0].sub->size(), 2u);
    EXPECT_EQ(server.requests().at(0).path, "/api/base/storeGoods/categoryTree");
    EXPECT_EQ(server.requests().at(0).query.at("storeId"), "7");

    // The raw column text is kept rather than the parsed tree, so even a rewrite with equal
    // content but different formatting would be noticed.
    const std::string kept = *db().rawQuery("SELECT meta FROM category").at(0).value("meta").toText();
    // The faults go from the outside in: no list at all, a single object instead of a list, a list
    // of non-objects, a field of the wrong type, and finally a bad field inside a nested child.
    // One bad node anywhere refuses the whole answer.
    for (const char* info : {"null", R"("tree")", "5", R"({"id":"1"})", R"([1])", R"([{"name":{}}])",
                             R"([{"id":"1","sub":"none"}])", R"([{"id":"1","sub":[{"code":[]}]}])"}) {
        SCOPED_TRACE(info);
        // Clears the previous round's fault first, so that this round is answered by the body
        // added next and not by an older one.
        server.clearFaults();
        server.addFault({.path = "/api/base/storeGoods/categoryTree",
                         .body = std::string(R"({"code":"1","message":"success","info":)") + info + "}"});
        EXPECT_FALSE(pull());
        EXPECT_EQ(db().rawQuery("SELECT meta FROM category").at(0).value("meta"), DbValue(kept));
    }

    // ids as numbers and an empty forest are trees too
    server.clearFaults();
    // The numeric id 7 has to come back as the text "7", and a null sub is accepted where the text
    // "none" was refused above.
    server.addFault(
        {.path = "/api/base/storeGoods/categoryTree",
         .body = R"({"code":"1","message":"success","info":[{"id":7,"name":"Tea","sub":null}]})"});
    ASSERT_TRUE(pull());
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].id, "7");
    server.clearFaults();
    server.addFault({.path = "/api/base/storeGoods/categoryTree",
                     .body = R"({"code":"1","message":"success","info":[]})"});
    ASSERT_TRUE(pull());
    // An empty list is a valid answer, so it replaces the Tea tree stored just before. It is not
    // treated like the refused answers, which keep the old tree.
    EXPECT_TRUE(stored().empty());
}

// Three ways for a pull to write nothing. A failed request and a stop return false, while a
// missing database still returns true, so the result alone does not tell that something was
// stored.
TEST_F(CategoryJobTest, FailureOrStopStoresNothingAndNoDatabaseStillCompletes) {
    ASSERT_TRUE(pull());
    const auto before = stored();
    // Without this check the comparisons below could pass on two empty forests and prove nothing.
    ASSERT_FALSE(before.empty());
    server.addFault({.path = "/api/base/storeGoods/categoryTree", .status = 500});
    EXPECT_FALSE(pull());
    EXPECT_EQ(stored(), before);

    server.clearFaults();
    // The answer is a valid empty forest on purpose. If the stop were ignored, it would be stored
    // and wipe the tree, so an unchanged tree shows that the stop was respected.
    server.addFault({.path = "/api/base/storeGoods/categoryTree",
                     .body = R"({"code":"1","message":"success","info":[]})"});
    EXPECT_FALSE(pull(true, /*stopped=*/true));
    EXPECT_EQ(stored(), before);

    // The empty-forest answer is still in force here. The pull completes with it but has no
    // database to write to, and the tree in the fixture's store stays as it was.
    EXPECT_TRUE(pull(/*withDatabase=*/false));
    EXPECT_EQ(stored(), before);
}

// A look-up must match store, number and in-stock state. The goods id is an extra filter that
// applies when given; nullopt leaves it out.
TEST_F(StoreSideTablesTest, SerialLookUpFindsOnlyInStockNumbers) {
    addSerial("SN-1", 1, 1, 10);
    addSerial("SN-2", 0, 1, 10);
    const auto serials = store->call<SerialTable>();
    const auto found = serials->querySerial(kSideStore, "SN-1", std::nullopt);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->number, "SN-1");
    // Checks the mapping from columns to entity fields: good_id becomes goodsId and sku_id becomes
    // goodSpecificsInfoId.
    EXPECT_EQ(found->goodsId, 1);
    EXPECT_EQ(found->goodSpecificsInfoId, 10);
    EXPECT_EQ(found->state, 1);
    EXPECT_TRUE(found->id.has_value());
    EXPECT_TRUE(serials->querySerial(kSideStore, "SN-1", 1).has_value());
    EXPECT_FALSE(serials->querySerial(kSideStore, "SN-1", 2).has_value());
    EXPECT_FALSE(serials->querySerial(kSideStore, "SN-2", std::nullopt).has_value());  // sold
    EXPECT_FALSE(serials->querySerial(kSideStore + 1, "SN-1", std::nullopt).has_value());
}

// The data holds A101 to A125 in stock for goods 1, plus three rows that each differ in one
// respect: A900 is sold, B100 belongs to goods 2, and A999 lies in another store. Unfiltered, the
// store therefore counts 25 + 1 = 26.
TEST_F(StoreSideTablesTest, SerialPagesFilterByGoodsKeywordAndLeftOutNumbers) {
    for (int i = 1; i <= 25; ++i) addSerial("A" + std::to_string(100 + i), 1, 1, 10);
    addSerial("A900", 0, 1, 10);
    addSerial("B100", 1, 2, 20);
    addSerial("A999", 1, 1, 10, kSideStore + 1);
    const auto serials = store->call<SerialTable>();

    struct Case {
        const char* name;
        OfflineSerialVo query;
        int64_t total;
        std::vector<std::string> firstNumbers;
    };
    OfflineSerialVo all;
    all.storeId = kSideStore;
    OfflineSerialVo secondPage = all;
    // With 25 matches and a size of 10, page 2 skips A101 to A110 and begins at A111. The total
    // stays 25, as it counts the matches and not the rows on the page.
    secondPage.spuId = 1;
    secondPage.page = 2;
    secondPage.size = 10;
    OfflineSerialVo keyword = all;
    // "11" is looked for anywhere in the number. It occurs in A110 to A119, which gives 10
    // matches; A101 or A121 do not contain it.
    keyword.keyword = "11";
    keyword.skuId = 10;
    OfflineSerialVo filtered = keyword;
    // The filter set names numbers to leave out, not to keep. It is added to the keyword query, so
    // the 10 matches drop to 8 and A112 moves up to second place.
    filtered.filterSet = std::vector<std::string>{"A111", "A115"};
    const Case cases[] = {
        {"store and state only", all, 26, {"A101", "A102"}},
        {"goods, second page", secondPage, 25, {"A111", "A112"}},
        {"keyword and SKU", keyword, 10, {"A110", "A111"}},
        {"left out numbers", filtered, 8, {"A110", "A112"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = serials->queryPage(c.query);
        EXPECT_EQ(page.total, c.total);
        EXPECT_EQ(page.current, c.query.page);
        EXPECT_EQ(page.size, c.query.size);
        // The page count is the total divided by the size, rounded up: 25 rows at 10 a page give
        // (25 + 9) / 10 = 3 pages.
        EXPECT_EQ(page.pages, (c.total + c.query.size - 1) / c.query.size);
        const auto got = numbers(page);
        // Must be fatal, because the next line takes an iterator two places past the beginning and
        // would run off a shorter list.
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 2), c.firstNumbers);
    }

    OfflineSerialVo none = all;
    // A size of zero has no meaningful page count, since the formula above would divide by zero.
    // The query answers with a default page instead.
    none.size = 0;
    EXPECT_EQ(serials->queryPage(none), PageEntity<SerialEntity>{});
}

// Covers what counts as success when numbers are marked sold, and that a failure midway leaves
// none of the batch marked.
TEST_F(StoreSideTablesTest, MarkingNumbersSoldIsOneTransaction) {
    addSerial("S1", 1);
    addSerial("S2", 1);
    addSerial("S3", 1);
    const auto serials = store->call<SerialTable>();
    // An empty list is answered with false, although nothing went wrong in the database.
    EXPECT_FALSE(serials->updateStockStatus(kSideStore, {}));
    // A number without a row does not fail the batch: S1 and S3 are still marked and the result is
    // true.
    ASSERT_TRUE(serials->updateStockStatus(kSideStore, {"S1", "S3", "unknown"}));
    EXPECT_FALSE(serials->querySerial(kSideStore, "S1", std::nullopt).has_value());
    EXPECT_TRUE(serials->querySerial(kSideStore, "S2", std::nullopt).has_value());
    // Selling changes the state and deletes nothing, so the three rows are still there.
    EXPECT_EQ(db().rawQuery("SELECT COUNT(*) AS n FROM serial")[0].value("n"), DbValue(3));

    // Makes the database itself refuse the update of S2. The trigger fires on updates, so S4 can
    // still be inserted afterwards.
    db().execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON serial WHEN NEW.number = 'S2' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    addSerial("S4", 1);
    // S4 stands before the refused S2 in the list. Finding it still in stock afterwards shows that
    // the failure of S2 took the change to S4 back with it.
    EXPECT_FALSE(serials->updateStockStatus(kSideStore, {"S4", "S2"}));
    EXPECT_TRUE(serials->querySerial(kSideStore, "S4", std::nullopt).has_value());
}

// The table stores the last number used, and nextSeq answers one more than that, or 1 without a
// row. Reading does not use a number up; it is plusSeq that moves the counter.
TEST_F(StoreSideTablesTest, OrderSequenceStartsAtOneAndAdvancesInPlace) {
    const auto sequence = store->call<OrderNoLogTable>();
    EXPECT_EQ(sequence->nextSeq("7", "dev-1", "250102"), 1);
    sequence->plusSeq("7", "dev-1", "250102");
    // The first advance creates the row with 1, the number that has now been used. The next answer
    // is therefore 2.
    EXPECT_EQ(db().rawQuery("SELECT seq FROM order_no_log")[0].value("seq"), DbValue(1));
    EXPECT_EQ(sequence->nextSeq("7", "dev-1", "250102"), 2);
    sequence->plusSeq("7", "dev-1", "250102");
    EXPECT_EQ(sequence->nextSeq("7", "dev-1", "250102"), 3);
    // each day, device and store counts on its own
    EXPECT_EQ(sequence->nextSeq("7", "dev-1", "250103"), 1);
    EXPECT_EQ(sequence->nextSeq("7", "dev-2", "250102"), 1);
    EXPECT_EQ(sequence->nextSeq("8", "dev-1", "250102"), 1);

    // numbers a stored sale holds: the counter moves up to them, never back
    sequence->raiseSeq("7", "dev-1", "250102", 9);
    EXPECT_EQ(sequence->nextSeq("7", "dev-1", "250102"), 10);
    // Raising to 4 while the counter stands at 9 changes nothing, so the next number stays 10 and
    // numbers already given out are not repeated.
    sequence->raiseSeq("7", "dev-1", "250102", 4);
    EXPECT_EQ(sequence->nextSeq("7", "dev-1", "250102"), 10);
    // This day has no row yet, so raising has to create one: it is set to 4 and the next number is
    // 5.
    sequence->raiseSeq("7", "dev-1", "250104", 4);
    EXPECT_EQ(sequence->nextSeq("7", "dev-1", "250104"), 5);

    // a database failure is no number at all
    db().execute("DROP TABLE order_no_log");
    // The read lets the database's own exception through, while the two writes below turn theirs
    // into a LocalSaveException that carries a reason.
    EXPECT_THROW(sequence->nextSeq("7", "dev-1", "250102"), zq_database_kit::DbException);
    for (const auto& write :
         std::vector<std::function<void()>>{[&] { sequence->plusSeq("7", "dev-1", "250102"); },
                                            [&] { sequence->raiseSeq("7", "dev-1", "250102", 12); }}) {
        try {
            write();
            // Records the failure without throwing, so the catch below cannot swallow it and the
            // loop goes on to the other write.
            ADD_FAILURE() << "the write went through";
        } catch (const LocalSaveException& e) {
            EXPECT_EQ(e.failure(), LocalSaveFailure::other);
        }
    }
    // One report for each of the three failed calls: the read, the advance and the raise.
    EXPECT_EQ(reporter->errors.size(), 3u);
}

// SQLite's page limit makes an honest SQLITE_FULL: the advance that finds no room says so, and
// its day's counter stays where it was.
TEST_F(StoreSideTablesTest, ACounterAdvanceOnAFullDiskSaysSoAndCountsNothing) {
    const auto sequence = store->call<OrderNoLogTable>();
    db().execute("PRAGMA max_page_count = 1");  // no page beyond those the file has
    std::optional<LocalSaveFailure> failure;
    std::string day;
    // Each round uses a new day, so each success adds a row instead of updating one, until the
    // free space in the existing pages is used up. The bound of 5000 ends the loop should the
    // limit never bite.
    for (int n = 1; n <= 5000 && !failure; ++n) {
        day = "d" + std::to_string(100000 + n);
        try {
            sequence->plusSeq("7", "dev-1", day);
        } catch (const LocalSaveException& e) {
            failure = e.failure();
        }
    }
    // Also catches the case where no advance failed, because an empty optional is not equal to
    // diskFull.
    ASSERT_EQ(failure, LocalSaveFailure::diskFull);
    // The loop stops at the first failure, so day still names the refused one. The answer 1 shows
    // that no row was left behind for it.
    EXPECT_EQ(sequence->nextSeq("7", "dev-1", day), 1);
    EXPECT_THROW(sequence->plusSeq("7", "dev-1", day), LocalSaveException);
    EXPECT_THROW(sequence->raiseSeq("7", "dev-1", day, 3), LocalSaveException);
}

// Fallbacks of the handlers while no store database is registered, and the sort values' answer
// while the registered one is closed.
TEST_F(StoreSideTablesTest, HandlersAnswerTheirFallbacksWithoutAStoreDatabase) {
    // The fixture's own store stays open. The handlers look for the registered database, so what
    // matters here is the registration and not this object.
    core_module::DI::unregister<StoreDatabase>();
    GoodsQueryByIdMessage byId;
    byId.storeId = kSideStore;
    byId.goodsId = 1;
    EXPECT_FALSE(await(GoodsQueryByIdHandler().handle(byId)).has_value());
    EXPECT_FALSE(await(GoodsQueryGoodsPriceHandler().handle(GoodsQueryGoodsPriceMessage{})).has_value());
    GoodsQueryGoodsByBarcodeMessage barcode;
    barcode.barcode = "69";
    EXPECT_TRUE(await(GoodsQueryGoodsByBarcodeHandler().handle(barcode)).empty());
    GoodsUpdateSortValuesMessage sort;
    sort.field = "sales";
    // The field and the values are usable, so the false below comes from the missing database and
    // not from bad input.
    sort.values = JsonMap(json::Json{{"1", 2.0}});
    EXPECT_FALSE(await(GoodsUpdateSortValuesHandler().handle(sort)));
    GoodsInsertMessage insert;
    // One item is needed, because an insert with an empty list is a success on an open store and
    // would not show this fallback.
    insert.goods.push_back(JsonMap(json::Json::object()));
    EXPECT_FALSE(await(GoodsInsertHandler().handle(insert)));
    EXPECT_TRUE(await(CategoryQueryCategoriesHandler().handle(CategoryQueryCategoriesMessage{})).empty());
    EXPECT_FALSE(await(SerialQuerySerialInfoHandler().handle(SerialQuerySerialInfoMessage{})).has_value());
    const auto emptyPage = await(SerialQuerySerialListHandler().handle(SerialQuerySerialListMessage{}));
    // The counters are null rather than zero, while data is still a list, so a reader can go
    // through it without a check.
    EXPECT_EQ(emptyPage.json(), (json::Json{{"total", nullptr},
                                            {"size", nullptr},
                                            {"current", nullptr},
                                            {"pages", nullptr},
                                            {"data", json::Json::array()}}));
    SerialUpdateSerialsStockStatusMessage sold;
    sold.numbers = {"S1"};
    EXPECT_FALSE(await(SerialUpdateSerialsStockStatusHandler().handle(sold)));
    // Sequences begin at 1, so 0 cannot be mistaken for a usable number.
    EXPECT_EQ(await(OrderNoGetSeqHandler().handle(OrderNoGetSeqMessage{})), 0);
    // a number used up while no counter is open would be counted nowhere
    EXPECT_THROW(await(OrderPlusSeqHandler().handle(OrderPlusSeqMessage{})), LocalSaveException);

    // registered but closed
    auto closed = std::make_shared<StoreDatabase>();
    // Opened once and then closed, so the handler finds a registered object that has no usable
    // connection.
    ASSERT_TRUE(closed->openAt(root() / "closed.db"));
    closed->close();
    core_module::DI::registerSingleton<StoreDatabase>(closed);
    EXPECT_FALSE(await(GoodsUpdateSortValuesHandler().handle(sort)));
    // Takes the closed database out again, so that the global registration does not reach a later
    // test.
    core_module::DI::unregister<StoreDatabase>();
}

// The handlers on the real sync thread over the store file it opened.
class StoreHandlersSyncTest : public DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        pavu_test::await(worker.start());
    }
    // The worker is stopped before the base fixture cleans up, so its thread is no longer using
    // the store file by then.
    void TearDown() override {
        worker.stop();
        DbTest::TearDown();
    }
    // Sends a message that is expected to succeed and unwraps its answer. A failure is recorded
    // under the message's name and comes back as nullopt, so callers use value_or and the test
    // runs on. T has to be named when the answer is not a plain JsonValue.
    template <class T = JsonValue, class M>
    std::optional<T> ok(M message) {
        auto answer = await(worker.sendMessage<T>(std::move(message)));
        EXPECT_TRUE(answer.isRight()) << M::kName << ": " << (answer.isLeft() ? answer.left().message : "");
        return answer.isRight() ? answer.right() : std::nullopt;
    }
    std::filesystem::path storePath() const { return root() / "database_dev" / "1" / "store_7.db"; }
    // Until this has run, the worker has no store database and the handlers give their fallbacks;
    // one test relies on that by sending requests first.
    void openStore() {
        InitStoreDbMessage message;
        message.enterpriseDbPath = (root() / "database_dev" / "1" / "enterprise_1.db").string();
        message.storeDbPath = storePath().string();
        ok(std::move(message));
    }
    // Builds any of the order sequence messages for one store and device, so that tests vary the
    // day alone. The store id is text here, unlike the numeric id of the goods and serial
    // messages.
    template <class M>
    M orderMessage(std::string day = "250102") {
        M message;
        message.storeId = "7";
        message.deviceNo = "udid-1";
        message.day = std::move(day);
        return message;
    }

    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &syncMessageHandlers}};
};

TEST_F(StoreHandlersSyncTest, GoodsRequestsWriteAndFindGoodsInTheStoreFile) {
    openStore();
    GoodsInsertMessage insert;
    insert.storeId = kSideStore;
    // The keys follow from the id: goods 2400 has SKU 24000 and price "2400.5", and goods 2500 has
    // barcode "69102500". Looking up goods near the end also shows that the large batch was not
    // cut short.
    for (int64_t id = 1; id <= 2500; ++id) {
        GoodsEntity g;
        g.spuData = GoodsSpuData{};
        g.spuData->goodsId = id;
        g.spuData->publishStatus = 1;
        g.spuData->name = "goods " + std::to_string(id);
        GoodsSkuData sku;
        sku.id = id * 10;
        sku.barcode = "69" + std::to_string(100000 + id);
        sku.retailPrice = std::to_string(id) + ".5";
        g.skuData = List<GoodsSkuData>{sku};
        insert.goods.emplace_back(g.toJson());
    }
    EXPECT_EQ(ok<bool>(std::move(insert)), true);
    EXPECT_EQ(ok<bool>(GoodsInsertMessage{}), true);  // nothing to write

    GoodsQueryGoodsByBarcodeMessage barcode;
    barcode.storeId = kSideStore;
    barcode.barcode = "69102500";
    const auto found = ok<std::vector<JsonMap>>(barcode).value_or(std::vector<JsonMap>{});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].json()["spuData"]["goodsId"], 2500);
    // Reading the answer into an entity and writing it out again must change nothing, so no field
    // is lost, added or renamed on the way.
    EXPECT_EQ(found[0].json(), GoodsEntity::fromJson(found[0].json()).toJson()) << "the goods' own JSON";

    GoodsQueryByIdMessage byId;
    byId.storeId = kSideStore;
    byId.goodsId = 2400;
    // Two optionals are nested: the outer one is the answer of ok, the inner one says whether the
    // goods exist. value_or folds both into one.
    const auto goods = ok<std::optional<JsonMap>>(byId).value_or(std::nullopt);
    ASSERT_TRUE(goods.has_value());
    EXPECT_EQ((*goods).json()["spuData"]["name"], "goods 2400");
    GoodsQueryGoodsPriceMessage price;
    price.storeId = kSideStore;
    price.goodsId = 2400;
    price.skuId = 24000;
    EXPECT_EQ(ok<std::optional<std::string>>(price).value_or(std::nullopt), "2400.5");

    GoodsUpdateSortValuesMessage sort;
    sort.storeId = kSideStore;
    sort.field = "stock";
    // The keys are goods ids as text. The integer 3 is stored as a real number, which is why the
    // file check at the end expects 3.0.
    sort.values = JsonMap(json::Json{{"1", 4.5}, {"2", 3}});
    EXPECT_EQ(ok<bool>(sort), true);
    // An unknown field is answered with false, whereas the key "one" below, which is no id, makes
    // the whole request fail.
    sort.field = "new";
    EXPECT_EQ(ok<bool>(sort), false);
    sort.field = "sales";
    sort.values = JsonMap(json::Json{{"one", 1}});
    EXPECT_TRUE(await(worker.sendMessage<bool>(sort)).isLeft());

    // Closes the worker's connection first, then reads the file through a new one, so the checks
    // see what really reached the file.
    ok(CloseStoreDbMessage{});
    auto file = Database::open(storePath());
    EXPECT_EQ(file->rawQuery("SELECT COUNT(*) AS n FROM goods")[0].value("n"), DbValue(2500));
    EXPECT_EQ(file->rawQuery("SELECT stock FROM goods WHERE good_id = 2")[0].value("stock"), DbValue(3.0));
}

// Checks that no advance is lost when many are under way at once, and that a missing or broken
// table is reported instead of giving a number that looks valid.
TEST_F(StoreHandlersSyncTest, OrderSequenceCountsEveryAdvanceSentTogether) {
    EXPECT_EQ(ok<int64_t>(orderMessage<OrderNoGetSeqMessage>()), 0);  // no store database yet
    const auto uncounted = await(worker.sendMessage<JsonValue>(orderMessage<OrderPlusSeqMessage>()));
    ASSERT_TRUE(uncounted.isLeft());
    EXPECT_EQ(localSaveFailureOf(uncounted.left()), LocalSaveFailure::other);
    openStore();
    EXPECT_EQ(ok<int64_t>(orderMessage<OrderNoGetSeqMessage>()), 1);
    ok(orderMessage<OrderPlusSeqMessage>());
    EXPECT_EQ(ok<int64_t>(orderMessage<OrderNoGetSeqMessage>()), 2);

    std::vector<QCoro::Task<core_module::Either<SyncError, std::optional<JsonValue>>>> advances;
    // The requests are all sent before the first one is awaited, so they queue up at the worker.
    // With the single advance above, 1 + 40 = 41 numbers are used and the next is 42.
    for (int i = 0; i < 40; ++i)
        advances.push_back(worker.sendMessage<JsonValue>(orderMessage<OrderPlusSeqMessage>()));
    for (auto& advance : advances) EXPECT_TRUE(await(std::move(advance)).isRight());
    EXPECT_EQ(ok<int64_t>(orderMessage<OrderNoGetSeqMessage>()), 42);
    EXPECT_EQ(ok<int64_t>(orderMessage<OrderNoGetSeqMessage>("250103")), 1);

    // a broken table is a failed request, never a number already used
    Database::open(storePath())->execute("DROP TABLE order_no_log");
    // The table was dropped through a second connection while the worker had the store open. The
    // answer must be an error and not 1, which would restart the day.
    EXPECT_TRUE(await(worker.sendMessage<int64_t>(orderMessage<OrderNoGetSeqMessage>())).isLeft());
    EXPECT_TRUE(await(worker.sendMessage<JsonValue>(orderMessage<OrderPlusSeqMessage>())).isLeft());
}

TEST_F(StoreHandlersSyncTest, CategoryAndSerialRequestsReadTheStoreFile) {
    openStore();
    EXPECT_EQ(ok<std::vector<CategoryNodeEntity>>(CategoryQueryCategoriesMessage{}),
              std::vector<CategoryNodeEntity>{});
    {
        // The block ends the second connection's life before the worker is asked again, so the
        // requests below run with the seeding finished.
        auto file = Database::open(storePath());
        file->execute(
            R"(INSERT INTO category (store_id, meta) VALUES (7, '[{"id":"1","name":"Tea","sub":[]}]'))");
        for (const char* number : {"N1", "N2", "N3"}) {
            file->insert("serial", DbRow{{"store_id", kSideStore},
                                         {"good_id", 5},
                                         {"sku_id", 50},
                                         {"state", 1},
                                         {"number", number},
                                         {"meta", "{}"}});
        }
    }
    CategoryQueryCategoriesMessage categories;
    categories.storeId = kSideStore;
    const auto tree =
        ok<std::vector<CategoryNodeEntity>>(categories).value_or(std::vector<CategoryNodeEntity>{});
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].name, "Tea");

    SerialUpdateSerialsStockStatusMessage sold;
    sold.storeId = kSideStore;
    sold.numbers = {"N2"};
    EXPECT_EQ(ok<bool>(sold), true);
    SerialQuerySerialInfoMessage info;
    info.storeId = kSideStore;
    info.serialNumber = "N2";
    // A sold number is no error: the request succeeds and its answer is empty. ok would have
    // recorded a failed request separately.
    EXPECT_FALSE(ok<std::optional<SerialEntity>>(info).value_or(std::nullopt).has_value());

    OfflineSerialVo query;
    query.storeId = kSideStore;
    query.spuId = 5;
    // N2 was sold above and N3 is left out here, so N1 alone remains and both the total and the
    // page count are 1.
    query.filterSet = std::vector<std::string>{"N3"};
    SerialQuerySerialListMessage list;
    // The query crosses to the worker as JSON, so this also covers writing and reading the query
    // object.
    list.query = JsonMap(query.toJson());
    const auto page = ok<JsonMap>(list).value_or(JsonMap()).json();
    EXPECT_EQ(page["total"], 1);
    EXPECT_EQ(page["pages"], 1);
    ASSERT_EQ(page["data"].size(), 1u);
    EXPECT_EQ(page["data"][0]["number"], "N1");
    EXPECT_EQ(page["data"][0]["goodSpecificsInfoId"], 50);
}

}  // namespace
}  // namespace data_module::testing
