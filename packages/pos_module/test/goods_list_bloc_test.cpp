// The goods grid's bloc over a real store database owned by the sync thread, priced and sorted
// from tools/devserver.
#include "pos_module/src/screen/goods/goods_list_bloc.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/goods/goods_list_desktop_layout.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace pos_module {
namespace {

using core_module::DI;
using data_module::GoodsSortField;
using pavu_test::await;

// The session, the price cache, the inserted goods and the raw SQL rows all use this one store id,
// so a row written under another id would be missing from the bloc's queries.
constexpr int64_t kGridStoreId = 311;
// With 20 goods to a page this gives pages of 20, 20 and 5. It also gives 23 odd and 22 even ids,
// and the expected totals in the tests below rest on these numbers.
constexpr int64_t kGridGoods = 45;
// The server's prepared answers and the request counts both compare these paths for equality, so
// each must be spelled exactly as the bloc requests it.
const char* const kPricePath = "/api/base/storeGoods/listBasicPriceInfo";
const char* const kStockPath = "/api/inventory/posStock/listProductStock";
const char* const kSalesPath = "/api/base/storeGoods/listProductSalesVolume";
const char* const kActivityPath = "/api/base/storeGoods/runningActivityMainGoodsRecordV3";

// Goods N: "Item N", SKU N*10 at "N.5", odd ones in category 100, even ones in 200, sales N.
data_module::GoodsEntity goodsGridRecord(int64_t id, const std::string& name = {}) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = id;
    spu.goodsId = id;
    // An empty name means the default one. Tests that pass a name pick an id above 45 so that it
    // doesn't clash with a seeded goods.
    spu.name = name.empty() ? "Item " + std::to_string(id) : name;
    spu.publishStatus = 1;
    spu.goodUnitId = 7;
    // Ids 1 to 45 split into 23 goods in category 100 and 22 in category 200.
    spu.firstCategoryId = id % 2 ? 100 : 200;
    // Sales equal the id, so sorting by sales from high to low lists goods 45 first and goods 1
    // last.
    spu.sales = core_module::QuantityElement::from(id);
    data_module::GoodsSpuDataMultiUnitData unit;
    // The same unit id, 7, stands in the SPU, in its unit list and in the SKU, which ties the
    // three together. The grid test later reads this unit's name in the price text, as in
    // "KSh99/pcs".
    unit.goodUnitId = 7;
    unit.nums = 1;
    unit.name = "pcs";
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{unit};
    // Goods 1, 2 and 3 carry one flag each and no other seeded goods carries any, so the promotion
    // filter has totals that can be counted by hand.
    spu.isBundle = id == 1;
    spu.isPriceDrop = id == 2;
    spu.isGiftPurchase = id == 3;
    goods.spuData = std::move(spu);
    data_module::GoodsSkuData sku;
    // The two ids differ on purpose of the data: goods 45 has id 450 and skuId 451. The price
    // answers and the serial rows refer to the first through goodsId * 10, so this formula must
    // stay the same in all three places.
    sku.id = id * 10;
    sku.skuId = id * 10 + 1;
    sku.goodUnitId = 7;
    sku.retailPrice = std::to_string(id) + ".5";
    sku.publishStatus = 1;
    // Only goods 2 has a rate. The filter test reads the 15 back from the listed item.
    sku.priceDropDiscountRate = id == 2 ? 15 : 0;
    goods.skuData = std::vector<data_module::GoodsSkuData>{sku};
    return goods;
}

// Wraps any info value in the success envelope. The activity and sort answers use it as well as
// the price answers, and info may be null.
std::string goodsGridPriceBody(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// One goods of a price answer. The default of -1 yields the SKU id that goodsGridRecord gave the
// goods, so 45 becomes 450. Another value, such as 999, makes an answer whose SKU list doesn't
// hold the goods' own SKU.
nlohmann::json goodsGridPrice(int64_t goodsId, const std::string& price, const std::string& stock,
                              int64_t skuId = -1) {
    return {{"id", goodsId},
            {"goodsId", goodsId},
            {"publishStatus", 1},
            {"stock", stock},
            {"skuList", nlohmann::json::array({{{"id", skuId < 0 ? goodsId * 10 : skuId},
                                                {"skuId", goodsId * 10 + 1},
                                                {"retailPrice", price},
                                                {"publishStatus", 1}}})}};
}

// One page of a sort pull. The value's field name differs between the stock and the sales request,
// hence the key parameter. The total and size are fixed and don't follow the rows; page and pages
// are what a test varies.
nlohmann::json goodsGridSortPage(int64_t page, int64_t pages,
                                 const std::vector<std::pair<int64_t, int>>& rows, const char* key) {
    nlohmann::json data = nlohmann::json::array();
    // The value goes out as text, so 900 is sent as "900".
    for (const auto& [goodsId, value] : rows)
        data.push_back({{"goodsId", goodsId}, {key, std::to_string(value)}});
    return {{"total", 1000}, {"size", 500}, {"current", page}, {"pages", pages}, {"data", data}};
}

// Body of the earliest recorded request to the path, which for a sort pull is its page 1. With no
// such request the result is a JSON null, so comparing it with an expected object fails rather
// than crashes.
nlohmann::json goodsGridFirstBody(const devserver::DevServer& server, const std::string& path) {
    for (const auto& request : server.requests())
        if (request.path == path) return nlohmann::json::parse(request.body);
    return nullptr;
}

// Each match overwrites the one before, which leaves the newest body, or a JSON null when nothing
// was sent to the path.
nlohmann::json goodsGridLastBody(const devserver::DevServer& server, const std::string& path) {
    nlohmann::json last;
    for (const auto& request : server.requests())
        if (request.path == path) last = nlohmann::json::parse(request.body);
    return last;
}

using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// The goods ids of all pages held in the state, in display order and with duplicates kept, so one
// comparison can check both content and order.
std::vector<int64_t> goodsGridIds(const GoodsListState& state) {
    std::vector<int64_t> ids;
    for (const auto& item : state.pagingState.items()) ids.push_back(item.goodsId);
    return ids;
}

// Each test gets a fresh folder, server, worker and clock. The usual order is seedStore,
// quietServer, then startLoaded: the store has to be open and the answers in place before the bloc
// sends its first requests.
class GoodsListBlocTest : public ::testing::Test {
protected:
    // GoogleTest runs TearDown even when an assertion here fails, so everything TearDown touches
    // has to cope with a setup that stopped halfway.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        pos_module::testing::loadTexts("en");
        ASSERT_GT(server.start(), 0);
        // The server is started first because its base URL is handed over here. Inside this
        // namespace a plain testing means pos_module::testing, which is why GoogleTest's own base
        // class is written with leading colons.
        testing::startStoreServices(worker, std::make_shared<testing::StoreSession>(kGridStoreId),
                                    server.baseUrl());
        // The cache's callback answers true without writing anything, so the prices a test serves
        // don't reach the store through it.
        DI::registerSingleton<GoodsRetailPriceMemoryCache>(std::make_shared<GoodsRetailPriceMemoryCache>(
            kGridStoreId, [](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> {
                co_return true;
            }));
    }
    void TearDown() override {
        // The listener captures this fixture, so it goes first and the closing bloc can't call
        // into it. The bloc then goes before the cache, the store services and the server that it
        // uses.
        states.cancel();
        // The pointer is null when a test stopped before makeBloc. One test closes the bloc
        // itself, so close() has to accept a second call.
        if (bloc) bloc->close();
        bloc.reset();
        DI::unregister<GoodsRetailPriceMemoryCache>();
        testing::stopStoreServices(worker);
        server.stop();
    }

    // Must name the file that openStoreDatabasesIn creates in the folder. The sqlite3 shell would
    // otherwise create a new database without tables, and the statements would fail.
    std::string storePath() const {
        return (std::filesystem::path(dir.path().toStdString()) / "store.db").string();
    }

    // A fatal assertion in a helper returns from that helper alone, so the test that called it
    // carries on with the failure recorded.
    void openStore() { ASSERT_NO_FATAL_FAILURE(testing::openStoreDatabasesIn(worker, dir.path())); }
    // Sends all goods to the worker in one message and waits for its reply. The store must be
    // open. An error, an empty reply and false all fail the assertion.
    void insertGoods(const std::vector<data_module::GoodsEntity>& goods) {
        data_module::GoodsInsertMessage insert;
        insert.storeId = kGridStoreId;
        for (const auto& item : goods) insert.goods.push_back(data_module::JsonMap(item.toJson()));
        const auto inserted = await(worker.sendMessage<bool>(std::move(insert)));
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
    }
    // Runs a statement through the sqlite3 program in a process of its own, past the worker, so
    // the program must be on the search path. If it can't start or takes longer than 20 seconds,
    // waitForFinished returns false and the first assertion fails.
    void sql(const std::string& statement) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {QString::fromStdString(storePath()), QString::fromStdString(statement)});
        ASSERT_TRUE(shell.waitForFinished(20000));
        ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    }
    // Returns text, so GoogleTest's fatal assertions, which need a void function, can't be used. A
    // timeout yields a marker text instead, and an SQL error leaves the output empty; neither
    // equals the numbers the tests compare with.
    std::string sqlValue(const std::string& statement) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {QString::fromStdString(storePath()), QString::fromStdString(statement)});
        if (!shell.waitForFinished(20000)) return "sqlite3 failed";
        return shell.readAllStandardOutput().trimmed().toStdString();
    }
    // The row's sku_id follows the id * 10 rule of goodsGridRecord. The number is pasted between
    // single quotes, so it must not contain one.
    void addSerial(const std::string& number, int64_t goodsId, int state = 1) {
        sql("INSERT INTO serial (store_id, state, sku_id, good_id, number, meta) VALUES (" +
            std::to_string(kGridStoreId) + ", " + std::to_string(state) + ", " +
            std::to_string(goodsId * 10) + ", " + std::to_string(goodsId) + ", '" + number + "', '{}')");
    }
    // The seeded store: 45 goods, their categories and two serial numbers.
    void seedStore() {
        // Opening comes first because the later steps write into tables that exist only then.
        openStore();
        std::vector<data_module::GoodsEntity> goods;
        for (int64_t id = 1; id <= kGridGoods; ++id) goods.push_back(goodsGridRecord(id));
        insertGoods(goods);
        // The whole category list is one JSON array in a single row. The ids are the ones
        // goodsGridRecord assigns to odd and even goods.
        sql("INSERT INTO category (store_id, meta) VALUES (" + std::to_string(kGridStoreId) +
            R"(, '[{"id":"100","name":"Phones"},{"id":"200","name":"Cases"}]'))");
        addSerial("IMEI-358240051111110", 40);
        addSerial("IMEI-358240059999999", 41, 0);  // sold
    }
    // Quiet start: the price, sort and activity answers are empty unless a test says otherwise.
    void quietServer() {
        // An empty price list merges nothing, which also leaves the bloc without its price timer.
        // Tests that need the timer serve at least one price instead.
        server.addFault({.path = kPricePath, .body = goodsGridPriceBody(nlohmann::json::array())});
        server.addFault(
            {.path = kActivityPath, .body = goodsGridPriceBody({{"offlineData", nlohmann::json::array()}})});
        server.addFault({.path = kSalesPath, .body = goodsGridPriceBody(nullptr)});
        server.addFault({.path = kStockPath, .body = goodsGridPriceBody(nullptr)});
    }
    // The bloc with a page bar that loads the page it is moved to, as the desktop page's does.
    void makeBloc() {
        // The bloc's timers come from the manual clock, so time passes for them only when a test
        // calls clock.advance.
        bloc = std::make_unique<GoodsListBloc>(GoodsListBloc::Options{.timers = clock.factory()});
        // The count lets a test tell a state sent after its event from one that was already there.
        states = bloc->stream().listen([this](const GoodsListState&) { ++emitted; });
        // The page bar counts from 0 and the bloc from 1, so moving the bar to index 2 loads page
        // 3. The handler is connected before the bar is attached, so a change made while attaching
        // is counted too. The bloc must exist whenever the bar changes.
        QObject::connect(&pageBar, &core_module::NumberPaginatorController::changed, [this] {
            ++pageBarNotified;
            bloc->add(GoodsListUpdatePageEvent{pageBar.currentPage() + 1});
        });
        bloc->attachPaginator(&pageBar);
    }
    // A started bloc whose first pages (refresh, then the sort's reload from the page bar) and
    // their prices have arrived.
    void startLoaded() {
        makeBloc();
        // loaded() alone could already be true after the first refresh. The page bar's
        // notification shows that the sort's reload has been asked for, and isWorking() turning
        // false shows that the prices are in as well.
        ASSERT_TRUE(spinUntil([&] { return pageBarNotified > 0 && loaded() && !bloc->isWorking(); }));
    }
    // A search without results still sets pages, with nothing in them. A missing value therefore
    // means that no page has arrived, not that there are no goods.
    bool loaded() const {
        const auto& paging = bloc->state().pagingState;
        return !paging.isLoading && paging.pages.has_value();
    }
    // Sends an event and waits for the page it loads and that page's prices.
    void load(GoodsListEvent event) {
        // Taken before the event is added, since the bloc can change its state during add().
        // Without this count the wait would end at once on the page loaded earlier.
        const int before = emitted;
        bloc->add(std::move(event));
        ASSERT_TRUE(spinUntil([&] { return emitted > before && loaded() && !bloc->isWorking(); }));
    }
    // The page control shows one page at a time: waits for that one page (a late state of an
    // earlier load more would otherwise pass for it).
    void loadPage(int64_t page) {
        load(GoodsListUpdatePageEvent{page});
        ASSERT_TRUE(spinUntil([&] { return loaded() && bloc->state().pagingState.pages->size() == 1; }));
    }
    // After an event that clears the pages: waits for the page the page bar loads and its prices.
    void waitLoaded() {
        // Only fits events that drop the pages during add(). After an event that keeps them, the
        // old page would satisfy the condition immediately.
        ASSERT_TRUE(spinUntil([&] { return loaded() && !bloc->isWorking(); }));
    }
    size_t requestsTo(const std::string& path) const {
        // Copied once so that begin and end belong to the same list.
        const auto all = server.requests();
        return size_t(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.path == path; }));
    }

    // Declared first and so destroyed last: the folder is removed only after the worker and the
    // server are gone.
    QTemporaryDir dir;
    devserver::DevServer server;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    // Has to outlive the bloc, whose timers it makes, and therefore stands before it.
    zq_extensions_kit::ManualTimers clock;
    core_module::NumberPaginatorController pageBar;
    int pageBarNotified = 0;
    std::unique_ptr<GoodsListBloc> bloc;
    core_module::StreamSubscription states;
    int emitted = 0;
};

TEST_F(GoodsListBlocTest, StartsWithTheInitialStateAndWaitsForTheStoreDatabase) {
    quietServer();
    makeBloc();
    // the bloc has heard that the store database is not open yet
    ASSERT_TRUE(spinUntil([&] { return !bloc->isWorking(); }));
    // With no open database the bloc stays in its initial state, still loading, and pulls no
    // activity goods.
    EXPECT_EQ(bloc->state(), GoodsListState{});
    EXPECT_TRUE(bloc->state().pagingState.isLoading);
    EXPECT_EQ(bloc->state().firstlyCategoryId, "-1");
    EXPECT_EQ(requestsTo(kActivityPath), 0u);

    seedStore();
    // The data is written before the event, because the event is what makes the bloc load.
    core_module::EventHub::fire(core_module::DatabaseDidConnectedEvent{});
    // Three categories are the two seeded ones plus the "All" entry with id "-1", which isn't in
    // the stored list.
    ASSERT_TRUE(spinUntil([&] { return loaded() && bloc->state().categories.size() == 3; }));
    EXPECT_EQ(bloc->state().totalSize, kGridGoods);
    EXPECT_EQ(bloc->state().categories[0].id, std::optional<std::string>("-1"));
    EXPECT_EQ(bloc->state().categories[0].name, std::optional<std::string>("All"));
    EXPECT_EQ(bloc->state().categories[1].name, std::optional<std::string>("Phones"));
}

TEST_F(GoodsListBlocTest, PagesOfTwentyAsRefreshLoadMoreAndChosenPage) {
    seedStore();
    quietServer();
    startLoaded();
    // sales, high to low: goods 45 first
    auto state = bloc->state();
    EXPECT_EQ(state.totalSize, kGridGoods);
    ASSERT_EQ(state.pagingState.pages->size(), 1u);
    EXPECT_EQ(state.pagingState.keys, std::vector<int64_t>{1});
    EXPECT_EQ(goodsGridIds(state).size(), 20u);
    EXPECT_EQ(goodsGridIds(state).front(), 45);
    EXPECT_TRUE(state.pagingState.hasNextPage);

    load(GoodsListUpdateEvent{ListUpdateType::loadMore});
    // load() can return on a state that still has one page, so the number of keys is what proves
    // the second page was appended.
    ASSERT_TRUE(spinUntil([&] { return bloc->state().pagingState.keys.size() == 2; }));
    EXPECT_EQ(bloc->state().pagingState.keys, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(goodsGridIds(bloc->state()).size(), 40u);
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);
    bloc->add(GoodsListUpdateEvent{ListUpdateType::loadMore});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().pagingState.keys.size() == 3; }));
    // The third page adds the last five: 20 + 20 + 5 = 45.
    EXPECT_EQ(goodsGridIds(bloc->state()).size(), 45u);
    EXPECT_FALSE(bloc->state().pagingState.hasNextPage);  // page 3 of 3

    // the page control shows one page at a time
    loadPage(3);
    state = bloc->state();
    ASSERT_EQ(state.pagingState.pages->size(), 1u);
    // The key list restarts at 1 although the goods are those of page 3: a chosen page replaces
    // the held pages and isn't appended to them.
    EXPECT_EQ(state.pagingState.keys, std::vector<int64_t>{1});
    // Page 3 holds places 41 to 45 of the descending list, which are goods 5 down to 1.
    EXPECT_EQ(goodsGridIds(state), (std::vector<int64_t>{5, 4, 3, 2, 1}));
    EXPECT_FALSE(state.pagingState.hasNextPage);
    loadPage(2);
    // Page 2 starts at place 21, and 45 - 20 = 25.
    EXPECT_EQ(goodsGridIds(bloc->state()).front(), 25);
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);

    bloc->add(GoodsListUpdateEvent{ListUpdateType::refresh});
    ASSERT_TRUE(spinUntil([&] { return goodsGridIds(bloc->state()).front() == 45; }));
    EXPECT_EQ(bloc->state().pagingState.keys, std::vector<int64_t>{1});
}

TEST_F(GoodsListBlocTest, ASearchMovesThePageBarToItsFirstPageWhichLoadsWithTheKeyword) {
    seedStore();
    quietServer();
    startLoaded();
    loadPage(3);
    // Moves the bar away from its first page, so its return to 0 can be seen. This move notifies
    // as well, so the count is read only after it.
    pageBar.setCurrentPage(2);
    const int notified = pageBarNotified;
    load(GoodsListSearchEvent{"Item 3"});
    EXPECT_EQ(pageBarNotified, notified + 1);
    EXPECT_EQ(pageBar.currentPage(), 0);
    EXPECT_EQ(bloc->keyword(), "Item 3");
    // every word of the keyword in the name
    std::set<int64_t> ids;
    for (auto id : goodsGridIds(bloc->state())) ids.insert(id);
    // "Item" is in every seeded name, so the 3 decides: 3, 13, 23, the ten from 30 to 39, and 43
    // make 14. A set is used because the order isn't checked here.
    EXPECT_EQ(ids, (std::set<int64_t>{3, 13, 23, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 43}));
    EXPECT_EQ(bloc->state().totalSize, 14);
}

TEST_F(GoodsListBlocTest, AKeywordFoundOnlyInAnInStockSerialFindsItsGoods) {
    seedStore();
    quietServer();
    startLoaded();
    struct Case {
        const char* keyword;
        std::vector<int64_t> ids;
    };
    const std::vector<Case> cases{
        {"05111", {40}},  // goods 40's serial
        {"05999", {}},    // goods 41's serial is sold
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        load(GoodsListSearchEvent{c.keyword});
        EXPECT_EQ(bloc->state().totalSize, int64_t(c.ids.size()));
        EXPECT_EQ(goodsGridIds(bloc->state()), c.ids);
    }
}

TEST_F(GoodsListBlocTest, OnlyTheFirstTwentySerialsOfAKeywordAreLookedAt) {
    seedStore();
    // Numbers ZQX-1001 to ZQX-1021 belong to 21 different goods, one more than the limit on
    // serials. No goods name contains ZQX.
    for (int64_t id = 1; id <= 21; ++id) addSerial("ZQX-" + std::to_string(1000 + id), id);
    quietServer();
    startLoaded();
    load(GoodsListSearchEvent{"ZQX"});
    // The total matters here because 20 is also the page size. Without the serial limit the page
    // would still show 20 goods, but the total would be 21.
    EXPECT_EQ(bloc->state().totalSize, 20);
    EXPECT_EQ(goodsGridIds(bloc->state()).size(), 20u);
}

TEST_F(GoodsListBlocTest, CategoryAndPromotionFilters) {
    seedStore();
    quietServer();
    startLoaded();
    bloc->add(GoodsListSelectedCategory{std::string("200")});
    // Read without waiting: the chosen category is in the state, and the old pages are gone, by
    // the time add() returns.
    EXPECT_EQ(bloc->state().firstlyCategoryId, "200");
    EXPECT_TRUE(bloc->state().pagingState.isLoading);
    EXPECT_FALSE(bloc->state().pagingState.pages.has_value());
    waitLoaded();
    EXPECT_EQ(bloc->state().totalSize, 22);  // the even goods

    // "All" drops the condition and the state keeps "-1"
    bloc->add(GoodsListSelectedCategory{std::string("-1")});
    waitLoaded();
    EXPECT_EQ(bloc->state().firstlyCategoryId, "-1");
    EXPECT_EQ(bloc->state().totalSize, kGridGoods);

    struct Case {
        std::optional<int64_t> promotion;
        int64_t total;
    };
    // Without a filter all 45 are counted. 0 finds the three flagged goods together, 1, 4 and 8
    // find one each, and 16 finds none in this store.
    const std::vector<Case> cases{{0, 3}, {1, 1}, {8, 1}, {4, 1}, {16, 0}, {std::nullopt, kGridGoods}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.promotion ? std::to_string(*c.promotion) : "none");
        // This event clears the pages, so waitLoaded fits.
        bloc->add(GoodsListAppFilter{"-1", c.promotion});
        EXPECT_EQ(bloc->state().promotion, c.promotion);
        waitLoaded();
        EXPECT_EQ(bloc->state().totalSize, c.total);
    }
    bloc->add(GoodsListSelectedPromotion{4});
    EXPECT_EQ(bloc->state().promotion, std::optional<int64_t>(4));
    EXPECT_TRUE(bloc->state().pagingState.pages.has_value());  // the pages stay until the reload
    // The old page stays visible after this event, so the wait looks for the expected goods rather
    // than for a loaded page. Goods 3 is the one with the gift flag, and the next filter finds
    // goods 2, the one with the price drop.
    ASSERT_TRUE(spinUntil([&] { return goodsGridIds(bloc->state()) == std::vector<int64_t>{3}; }));
    bloc->add(GoodsListSelectedPromotion{8});
    ASSERT_TRUE(spinUntil([&] { return goodsGridIds(bloc->state()) == std::vector<int64_t>{2}; }));
    EXPECT_EQ(goodsGridIds(bloc->state()), std::vector<int64_t>{2});
    EXPECT_TRUE(bloc->state().pagingState.items()[0].isPriceDrop);
    EXPECT_EQ(bloc->state().pagingState.items()[0].priceDropRate, 15);
}

TEST_F(GoodsListBlocTest, AKeywordWithLikeCharactersAndAQuoteNeverBreaksTheQuery) {
    seedStore();
    // One name holds a percent sign, both kinds of quote and an underscore, so the first three
    // keywords can each find this goods.
    insertGoods({goodsGridRecord(90, "Mug 100% \"O'Neil\" a_b")});
    quietServer();
    startLoaded();
    for (const char* keyword : {"100%", "O'Neil", "a_b", "'; DROP TABLE goods; --"}) {
        SCOPED_TRACE(keyword);
        load(GoodsListSearchEvent{keyword});
        const auto ids = goodsGridIds(bloc->state());
        if (std::string(keyword).starts_with("';")) {
            // The last keyword is treated as plain text, and no name contains it.
            EXPECT_TRUE(ids.empty());
        } else {
            // Goods 90 must be listed once. Other goods in the result aren't looked at.
            EXPECT_EQ(std::count(ids.begin(), ids.end(), 90), 1);
        }
    }
    // Counted outside the worker: the 45 seeded goods and the extra one are still there after all
    // four searches.
    EXPECT_EQ(sqlValue("SELECT count(*) FROM goods"), std::to_string(kGridGoods + 1));
}

TEST_F(GoodsListBlocTest, NewProductsPullsNothingAndSortsByGoodsId) {
    seedStore();
    quietServer();
    startLoaded();
    // Starting the bloc sorts by sales, so its requests are dropped before counting what this sort
    // sends.
    server.clearRequests();
    bloc->add(GoodsListApplySortFilterEvent{GoodsSortField::newProducts, GoodsSortDirection::lowToHigh});
    EXPECT_EQ(bloc->state().sortField, GoodsSortField::newProducts);
    EXPECT_FALSE(bloc->state().pagingState.pages.has_value());
    waitLoaded();
    EXPECT_EQ(goodsGridIds(bloc->state()).front(), 1);
    EXPECT_EQ(requestsTo(kStockPath) + requestsTo(kSalesPath), 0u);
}

TEST_F(GoodsListBlocTest, SortValuesArePulledPageByPageAndWrittenBeforeTheReload) {
    seedStore();
    quietServer();
    startLoaded();
    struct Case {
        GoodsSortField field;
        const char* path;
        const char* key;
        const char* column;
    };
    for (const auto& c : {Case{GoodsSortField::stock, kStockPath, "availableStockCount", "stock"},
                          Case{GoodsSortField::sales, kSalesPath, "sales", "sales"}}) {
        SCOPED_TRACE(c.column);
        // Removes the quiet answers, which would otherwise be given for the same paths. The price
        // answer has to be put back for the same reason.
        server.clearFaults();
        server.clearRequests();
        server.addFault({.path = kPricePath, .body = goodsGridPriceBody(nlohmann::json::array())});
        // Two answers for the same path, each used once, so the first request gets page 1 of 2 and
        // the second gets page 2.
        server.addFault({.path = c.path,
                         .body = goodsGridPriceBody(goodsGridSortPage(1, 2, {{7, 900}}, c.key)),
                         .times = 1});
        server.addFault({.path = c.path,
                         .body = goodsGridPriceBody(goodsGridSortPage(2, 2, {{9, 800}}, c.key)),
                         .times = 1});
        bloc->add(GoodsListApplySortFilterEvent{c.field, GoodsSortDirection::highToLow});
        waitLoaded();
        EXPECT_EQ(requestsTo(c.path), 2u);
        const auto first = goodsGridFirstBody(server, c.path);
        EXPECT_EQ(first,
                  (nlohmann::json{{"page", 1}, {"size", 500}, {"pageType", 1}, {"storeId", kGridStoreId}}));
        // Goods 9 is on the second page, so its value in the store proves that the later page was
        // written too. The cast keeps the comparison independent of how the column stores the
        // number.
        EXPECT_EQ(sqlValue(std::string("SELECT CAST(") + c.column + " AS INT) FROM goods WHERE good_id = 9"),
                  "800");
        // 900 and 800 are far above the seeded sales, which end at 45, so goods 7 and 9 can lead
        // the list only if both were written before the reload.
        EXPECT_EQ(goodsGridIds(bloc->state()).front(), 7);
        EXPECT_EQ(goodsGridIds(bloc->state())[1], 9);
    }
}

TEST_F(GoodsListBlocTest, AFailedLaterSortPageStillWritesWhatCameBefore) {
    seedStore();
    quietServer();
    startLoaded();
    server.clearFaults();
    server.addFault({.path = kPricePath, .body = goodsGridPriceBody(nlohmann::json::array())});
    // The answer promises three pages, but the next request gets a 500. The pull stops there,
    // which is why two requests are expected and not three.
    server.addFault({.path = kStockPath,
                     .body = goodsGridPriceBody(goodsGridSortPage(1, 3, {{12, 70}}, "availableStockCount")),
                     .times = 1});
    server.addFault({.path = kStockPath, .status = 500, .body = std::string("down"), .times = 1});
    bloc->add(GoodsListApplySortFilterEvent{GoodsSortField::stock, GoodsSortDirection::highToLow});
    waitLoaded();
    EXPECT_EQ(requestsTo(kStockPath), 2u);
    // The value from page 1 is kept although the pull as a whole failed, and the reload sorts by
    // it.
    EXPECT_EQ(sqlValue("SELECT CAST(stock AS INT) FROM goods WHERE good_id = 12"), "70");
    EXPECT_EQ(goodsGridIds(bloc->state()).front(), 12);
}

TEST_F(GoodsListBlocTest, SwitchingToTheCashierTabResetsTheSortToSalesHighToLow) {
    seedStore();
    quietServer();
    startLoaded();
    bloc->add(GoodsListApplySortFilterEvent{GoodsSortField::newProducts, GoodsSortDirection::lowToHigh});
    waitLoaded();
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"OrderTab"});
    // Nothing visible happens for another tab, so there is no state to wait for. Letting the
    // queued events run first gives the unchanged sort below its meaning.
    ASSERT_TRUE(spinPastQueued());  // the bloc has heard of it
    EXPECT_EQ(bloc->state().sortField, GoodsSortField::newProducts);
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{"CashierTab"});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().sortField == GoodsSortField::sales; }));
    EXPECT_EQ(bloc->state().sortDirection, GoodsSortDirection::highToLow);
    EXPECT_TRUE(bloc->state().pagingState.pages.has_value());  // the pages stay
    // The list began with goods 1 under the earlier sort, so 45 in front shows that the reload has
    // come in.
    ASSERT_TRUE(spinUntil([&] { return goodsGridIds(bloc->state()).front() == 45; }));
}

TEST_F(GoodsListBlocTest, OnePriceRequestPerPageMergedIntoEveryPage) {
    seedStore();
    quietServer();
    startLoaded();
    // page 1 loaded twice at start (the refresh, then the sort's reload): one request each
    const auto before = requestsTo(kPricePath);
    EXPECT_EQ(before, 2u);
    const auto body = goodsGridLastBody(server, kPricePath);
    server.clearFaults();
    // goods 45 has a new price; goods 44's cached SKU list lacks its SKU
    server.addFault({.path = kPricePath,
                     .body = goodsGridPriceBody(nlohmann::json::array(
                         {goodsGridPrice(45, "99", "5"), goodsGridPrice(44, "70", "3", 999)}))});
    bloc->add(GoodsListUpdateEvent{ListUpdateType::loadMore});
    ASSERT_TRUE(spinUntil([&] {
        const auto items = bloc->state().pagingState.items();
        // The size is checked first so that index 0 exists. Goods 45 is on page 1, which was
        // loaded earlier, yet it takes the price from the answer to page 2's request.
        return items.size() == 40 && items[0].originPrice == "99";
    }));
    const auto items = bloc->state().pagingState.items();
    EXPECT_EQ(items[0].maxOriginPrice, "99");
    EXPECT_EQ(items[0].stock, core_module::QuantityElement::from(5));
    EXPECT_EQ(items[1].originPrice, "44.5");  // its own price, never 0
    // The highest price and the stock are taken from the goods' entry even though its SKU wasn't
    // found there. Only the SKU's own price stays.
    EXPECT_EQ(items[1].maxOriginPrice, "70");
    EXPECT_EQ(items[1].stock, core_module::QuantityElement::from(3));
    // Goods 43 isn't in the answer and keeps its seeded price.
    EXPECT_EQ(items[2].originPrice, "43.5");
    EXPECT_EQ(requestsTo(kPricePath), before + 1);
    EXPECT_EQ(goodsGridLastBody(server, kPricePath)["goodsIds"].size(), 20u);  // the new page only
    EXPECT_EQ(body["storeId"], kGridStoreId);
    EXPECT_EQ(body["goodsIds"].size(), 20u);
}

TEST_F(GoodsListBlocTest, ThePriceRefreshRestartsOnlyAfterASuccessfulMerge) {
    seedStore();
    quietServer();
    startLoaded();
    // the quiet answer is empty: no timer
    EXPECT_FALSE(bloc->hasPriceTimer());
    server.clearFaults();
    server.addFault({.path = kPricePath,
                     .body = goodsGridPriceBody(nlohmann::json::array({goodsGridPrice(45, "99", "5")}))});
    // Loading the page again sends a new price request, which now gets an entry to merge, and that
    // starts the timer.
    loadPage(1);
    ASSERT_TRUE(spinUntil([&] { return bloc->hasPriceTimer(); }));
    const auto before = requestsTo(kPricePath);

    // the clock fires its timers at once and the bloc sends at once: nothing has started
    clock.advance(59'000);
    EXPECT_FALSE(bloc->isWorking());
    EXPECT_EQ(requestsTo(kPricePath), before);
    // The second step completes 60 seconds, the point at which the refresh is due.
    clock.advance(1'000);
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kPricePath) == before + 1; }));
    // One pending timer after the answer means the next cycle has been set up by the merge.
    ASSERT_TRUE(spinUntil([&] { return clock.pending() == 1; }));  // restarted
    EXPECT_EQ(goodsGridLastBody(server, kPricePath)["goodsIds"].size(), 20u);

    // a failed answer changes nothing and ends the cycle
    server.clearFaults();
    server.addFault({.path = kPricePath, .status = 500, .body = std::string("down")});
    const auto prices = bloc->state().pagingState.items();
    clock.advance(60'000);
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kPricePath) == before + 2; }));
    ASSERT_TRUE(spinUntil([&] { return !bloc->isWorking(); }));  // the failed answer is taken in
    // With no timer left, the two minutes that pass below can't cause a request.
    EXPECT_EQ(clock.pending(), 0u);
    EXPECT_EQ(bloc->state().pagingState.items(), prices);
    clock.advance(120'000);
    EXPECT_FALSE(bloc->isWorking());
    EXPECT_EQ(requestsTo(kPricePath), before + 2);
}

TEST_F(GoodsListBlocTest, ClosingTheBlocWhileTheTimerRunsSendsNoFurtherRequest) {
    seedStore();
    quietServer();
    // Here the answer with a price is in place before the bloc starts, so the timer already runs
    // once the first page has its prices.
    server.clearFaults();
    server.addFault({.path = kPricePath,
                     .body = goodsGridPriceBody(nlohmann::json::array({goodsGridPrice(45, "99", "5")}))});
    server.addFault(
        {.path = kActivityPath, .body = goodsGridPriceBody({{"offlineData", nlohmann::json::array()}})});
    startLoaded();
    ASSERT_TRUE(spinUntil([&] { return bloc->hasPriceTimer(); }));
    const auto before = requestsTo(kPricePath);
    bloc->close();
    EXPECT_FALSE(bloc->hasPriceTimer());
    // a timer left behind would fire here and its request be under way at once
    clock.advance(60'000);
    EXPECT_FALSE(bloc->isWorking());
    EXPECT_EQ(requestsTo(kPricePath), before);
}

TEST_F(GoodsListBlocTest, RefreshGoodsEventRunsTheSearchAgain) {
    seedStore();
    quietServer();
    startLoaded();
    load(GoodsListSearchEvent{"Item 4"});
    const int notified = pageBarNotified;
    // "Item 4" finds ten seeded goods: 4, 14, 24, 34 and 40 to 45. This one makes eleven, the
    // total awaited below.
    insertGoods({goodsGridRecord(94, "Item 4 new")});
    const int before = emitted;
    core_module::EventHub::fire(data_module::RefreshGoodsEvent{});
    ASSERT_TRUE(spinUntil([&] { return emitted > before && bloc->state().totalSize == 11; }));
    // The earlier search left the bar on its first page, yet it notifies again. The reload depends
    // on that, because the bar's handler is what asks for the page.
    EXPECT_EQ(pageBarNotified, notified + 1);
    EXPECT_EQ(bloc->keyword(), "Item 4");
}

TEST_F(GoodsListBlocTest, RunningActivityGoodsArePulledOnceAndAFailedPullIsRetried) {
    seedStore();
    // The quiet answers aren't used here, because the first activity answer has to be the failure.
    server.addFault({.path = kPricePath, .body = goodsGridPriceBody(nlohmann::json::array())});
    server.addFault({.path = kActivityPath, .status = 500, .body = std::string("down"), .times = 1});
    startLoaded();
    // The failed pull didn't stop the first page from loading.
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kActivityPath) == 1; }));

    const auto activityGoods = goodsGridRecord(77, "Promo kettle").toJson();
    // The failure was good for one request only, so the next pull gets this answer.
    server.addFault({.path = kActivityPath,
                     .body = goodsGridPriceBody({{"serverTime", "2024-03-05 09:00:00"},
                                                 {"offlineData", nlohmann::json::array({activityGoods})}})});
    bloc->add(GoodsListSyncRunningActivityGoodsEvent{});
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kActivityPath) == 2; }));
    ASSERT_TRUE(spinUntil([&] { return sqlValue("SELECT count(*) FROM goods WHERE good_id = 77") == "1"; }));
    ASSERT_TRUE(spinUntil([&] { return !bloc->isWorking(); }));  // the search that followed too
    // Two more events after a successful pull: neither may start another.
    bloc->add(GoodsListSyncRunningActivityGoodsEvent{});
    bloc->add(GoodsListSyncRunningActivityGoodsEvent{});
    EXPECT_FALSE(bloc->isWorking()) << "a pull would be under way at once";
    EXPECT_EQ(requestsTo(kActivityPath), 2u);
}

TEST_F(GoodsListBlocTest, TheDesktopGridShowsLoadingEmptyAndThePageOfCells) {
    // Fixes the currency symbol for this test, since the price texts are compared literally.
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    seedStore();
    quietServer();
    server.clearFaults();
    server.addFault({.path = kPricePath,
                     .body = goodsGridPriceBody(nlohmann::json::array({goodsGridPrice(45, "99", "5")}))});
    // Not startLoaded, because the grid has to exist before the first page arrives to show its
    // loading view.
    makeBloc();
    int taps = 0;
    // The grid refers to the bloc and is local to the test, so it is gone before TearDown closes
    // the bloc.
    GoodsListDesktopLayout grid(*bloc, {[&](const data_module::SkuItem&) { ++taps; }, {}});
    EXPECT_EQ(grid.view(), GoodsListDesktopLayout::View::loading);
    grid.resize(1100, 640);
    grid.show();
    ASSERT_TRUE(spinUntil(
        [&] { return pageBarNotified > 0 && loaded() && bloc->hasPriceTimer() && !bloc->isWorking(); }));
    ASSERT_TRUE(spinPastQueued());  // the grid has rendered the last state
    ASSERT_EQ(grid.view(), GoodsListDesktopLayout::View::grid);
    ASSERT_EQ(grid.cells().size(), 20u);
    // Three columns would make cells of about 366, above the limit of 350, while four give 275 at
    // most.
    EXPECT_EQ(grid.columns(), 4);  // 1100 wide: no cell above 350
    for (auto* cell : grid.cells()) EXPECT_LE(cell->width(), SkuGridDeskLayoutCell::kMaxWidth);
    EXPECT_EQ(grid.cells()[0]->height(), SkuGridDeskLayoutCell::kHeight);
    EXPECT_EQ(grid.cells()[0]->stockText(), QStringLiteral("Stock: 5"));  // from the server
    EXPECT_EQ(grid.cells()[0]->priceText(), QStringLiteral("KSh99/pcs"));
    grid.cells()[3]->tap();
    EXPECT_EQ(taps, 1);
    const auto shot = pavu_test::binaryDir() / "goods_list_desktop_grid.png";
    EXPECT_TRUE(grid.grab().save(QString::fromStdString(shot.string())));

    grid.resize(700, 640);
    // At 700 wide two columns come to 350 at most, which is still allowed.
    ASSERT_TRUE(spinUntil([&] { return grid.columns() == 2; }));
    EXPECT_EQ(grid.columns(), 2);

    load(GoodsListSearchEvent{"nothing like this"});
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(grid.view(), GoodsListDesktopLayout::View::empty);
    EXPECT_TRUE(grid.cells().empty());
}

// A state made by hand with a single page, for passing to render() without the bloc. With loading
// set and no goods it stands for a reload under way.
GoodsListState desktopGridStateOf(std::vector<data_module::SkuItem> goods, bool loading = false) {
    GoodsListState state;
    state.pagingState.isLoading = loading;
    state.pagingState.pages = std::vector<std::vector<data_module::SkuItem>>{std::move(goods)};
    state.pagingState.keys = {1};
    return state;
}

// Here the goodsId is ten times the id, unlike in goodsGridRecord. Both price fields get the same
// text, and the cell then shows one price, such as "KSh12.5/pcs".
data_module::SkuItem desktopGridGoods(int64_t id, const std::string& name, const std::string& price) {
    data_module::SkuItem goods;
    goods.id = id;
    goods.goodsId = id * 10;
    goods.unitId = 1;
    goods.name = name;
    goods.unitName = "pcs";
    goods.originPrice = price;
    goods.maxOriginPrice = price;
    return goods;
}

// A sync refills the grid while a cashier presses a cell: the goods that stay keep their cell (and the
// focus in it), showing their new value; the tap then counts the goods as it is now.
TEST_F(GoodsListBlocTest, TheDesktopGridKeepsEachGoodsCellThroughARefill) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    seedStore();
    quietServer();
    makeBloc();
    std::vector<std::string> tapped;
    GoodsListDesktopLayout grid(
        *bloc, {[&](const data_module::SkuItem& goods) { tapped.push_back(goods.originPrice); }, {}});
    grid.resize(1100, 640);
    grid.show();
    // The bloc has to be idle before states are rendered by hand, or a late state of its own would
    // replace them. The quiet answers also leave no price timer that could bring one.
    ASSERT_TRUE(spinUntil([&] { return loaded() && !bloc->isWorking(); }));
    ASSERT_TRUE(spinPastQueued());
    grid.render(desktopGridStateOf({desktopGridGoods(1, "Rice", "10"), desktopGridGoods(2, "Salt", "5"),
                                    desktopGridGoods(3, "Tea", "7")}));
    ASSERT_EQ(grid.cells().size(), 3u);
    // A QPointer turns null when its widget is deleted, so the tea cell can be asked about after
    // it is gone.
    const QPointer<SkuGridDeskLayoutCell> rice = grid.cells()[0];
    const QPointer<SkuGridDeskLayoutCell> salt = grid.cells()[1];
    const QPointer<SkuGridDeskLayoutCell> tea = grid.cells()[2];
    // A widget gets the keyboard focus only in the active window, and activation may take a few
    // turns of the event loop, hence the wait below.
    grid.activateWindow();
    salt->storeButton()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return salt->storeButton()->hasFocus(); }));

    // the reload shows its spinner over the cells, then the page comes back reordered and repriced,
    // without the tea and with a new goods
    grid.render(desktopGridStateOf({}, true));
    grid.render(desktopGridStateOf({desktopGridGoods(2, "Salt", "6"), desktopGridGoods(1, "Rice", "12.5"),
                                    desktopGridGoods(4, "Sugar", "9")}));
    ASSERT_TRUE(spinPastQueued());
    ASSERT_EQ(grid.cells().size(), 3u);
    // The same widget objects are expected, now in the new order: a cell belongs to its goods, not
    // to its place.
    EXPECT_EQ(grid.cells()[0], salt.data());
    EXPECT_EQ(grid.cells()[1], rice.data());
    EXPECT_NE(grid.cells()[2], tea.data());
    // Qt holds back deleteLater() while events are processed at the same loop level, so the
    // deferred deletions are sent explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tea.isNull()) << "the goods no longer listed keeps no cell";
    EXPECT_EQ(grid.cells()[2]->accessibleName(), QStringLiteral("Sugar"));
    EXPECT_EQ(rice->priceText(), QStringLiteral("KSh12.5/pcs"));
    EXPECT_EQ(salt->priceText(), QStringLiteral("KSh6/pcs"));
    EXPECT_TRUE(salt->storeButton()->hasFocus()) << "the focused cell lost its focus in the refill";
    // placed in the new order
    EXPECT_LT(salt->pos().x(), rice->pos().x());
    rice->tap();
    // The tap reports 12.5, not the 10 the cell was first filled with, so a kept cell must hand
    // over its current goods.
    EXPECT_EQ(tapped, std::vector<std::string>{"12.5"});
}

}  // namespace
}  // namespace pos_module
