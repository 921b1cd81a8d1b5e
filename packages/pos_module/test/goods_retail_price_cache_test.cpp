// The retail price cache writing through the real sync thread into a store database file.
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"

#include "core_base/src/di/di.h"
#include "core_base/src/download/task_queue.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/repository/goods_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace pos_module {
namespace {

using core_module::DI;
using data_module::GoodsPosPullSkuItem;
using data_module::GoodsPosPullSpuItem;
using pavu_test::await;

// The cache and the inserted goods must name the same store. storePath() spells the same number
// out in its file name.
constexpr int64_t kPriceStoreId = 311;

// Uses one number for both ids of the goods and one for both ids of a SKU. A price of nullopt
// stays absent in the record, and an empty list of SKUs gives a list that is present but empty,
// which differs from having no list.
GoodsPosPullSpuItem priceRecord(int64_t goodsId,
                                std::vector<std::pair<int64_t, std::optional<std::string>>> skus,
                                int64_t stock = 7) {
    GoodsPosPullSpuItem item;
    item.id = goodsId;
    item.goodsId = goodsId;
    item.stock = core_module::QuantityElement::from(std::to_string(stock));
    std::vector<GoodsPosPullSkuItem> list;
    for (auto& [id, price] : skus) {
        GoodsPosPullSkuItem sku;
        sku.id = id;
        sku.skuId = id;
        sku.retailPrice = price;
        list.push_back(sku);
    }
    item.skuList = std::move(list);
    return item;
}

// The SKU id is ten times the goods id, so goods 101 gets SKU 1010. priceCacheStoredGoods() uses
// the same rule, which is how a flushed price finds its stored SKU.
GoodsPosPullSpuItem priceOf(int64_t goodsId, const std::string& price) {
    return priceRecord(goodsId, {{goodsId * 10, price}});
}

// Both ends are included: 1 to 100 gives 100 records, and 101 to 101 gives one.
std::vector<GoodsPosPullSpuItem> pricesOf(int64_t from, int64_t to, const std::string& price) {
    std::vector<GoodsPosPullSpuItem> items;
    for (int64_t id = from; id <= to; ++id) items.push_back(priceOf(id, price));
    return items;
}

// The stored price "1.5" is one that no test puts into the cache, so reading it back means the row
// was not overwritten.
data_module::JsonMap priceCacheStoredGoods(int64_t goodsId) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.goodsId = goodsId;
    spu.name = "Goods " + std::to_string(goodsId);
    spu.publishStatus = 1;
    goods.spuData = std::move(spu);
    data_module::GoodsSkuData sku;
    sku.id = goodsId * 10;
    sku.publishStatus = 1;
    sku.retailPrice = "1.5";
    goods.skuData = std::vector<data_module::GoodsSkuData>{std::move(sku)};
    return data_module::JsonMap(goods.toJson());
}

bool priceCacheSpinUntil(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000) return false;
        pavu_test::awaitEvents();
    }
    return true;
}

// The repository's write once the gate opens.
QCoro::Task<bool> priceCacheGatedWrite(std::shared_ptr<core_module::Completer<void>> gate, int64_t storeId,
                                       std::vector<GoodsPosPullSpuItem> items) {
    // The gate and the items are taken by value, so they live in the coroutine while it is
    // suspended here and the caller may drop its own copies.
    auto open = gate->future();
    co_await open;
    // The repository is a local of the coroutine and so outlives the write awaited below.
    GoodsRepository repository;
    auto write = repository.flushRetailPrices(storeId, std::move(items));
    co_return co_await std::move(write);
}

// The co_return after the throw is never reached, but it makes this a coroutine. The exception is
// therefore kept in the task and comes out where the task is awaited; without it the call itself
// would throw.
QCoro::Task<bool> priceCacheThrowingWrite(int64_t, std::vector<GoodsPosPullSpuItem>) {
    throw std::runtime_error("disk gone");
    co_return true;
}

// Starts a real sync worker over a temporary folder. No store database is open until a test calls
// openStoreWithGoods(), and some tests rely on that to have a write answered with false.
class GoodsRetailPriceCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        await(worker.start());
        // The worker is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; a normal one would delete the member.
        DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
    }
    void TearDown() override {
        DI::unregister<data_module::AbsSyncWorker>();
        worker.stop();
    }
    std::filesystem::path storePath() const {
        return std::filesystem::path(dir.path().toStdString()) / "store_311.db";
    }
    // The databases are opened before the goods go in. An insert counts as done only if the
    // message came back without an error and its value is true; an absent value counts as false.
    // The goods get the ids 1 to count.
    void openStoreWithGoods(int64_t count) {
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath =
            (std::filesystem::path(dir.path().toStdString()) / "enterprise_12.db").string();
        init.storeDbPath = storePath().string();
        ASSERT_TRUE(await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isRight());
        data_module::GoodsInsertMessage insert;
        insert.storeId = kPriceStoreId;
        for (int64_t id = 1; id <= count; ++id) insert.goods.push_back(priceCacheStoredGoods(id));
        const auto inserted = await(worker.sendMessage<bool>(std::move(insert)));
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
    }
    // The stored retail price of the goods' only SKU.
    std::string storedPrice(int64_t goodsId) {
        // Reads the file through the sqlite3 command instead of the worker, so the tests see what
        // was really written to disk. The command must be on the machine's path; if it cannot run,
        // the returned text makes the comparison fail readably.
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {QString::fromStdString(storePath().string()),
                     QStringLiteral("SELECT meta FROM goods WHERE good_id = %1;").arg(goodsId)});
        if (!shell.waitForFinished(20000) || shell.exitCode() != 0) return "sqlite3 failed";
        // Goods that are not stored give empty output, on which parse() throws, so a wrong id ends
        // the test with an exception and not with an empty price.
        const auto meta = nlohmann::json::parse(shell.readAllStandardOutput().toStdString());
        return meta["skuData"][0]["retailPrice"].get<std::string>();
    }

    // Declared before the worker and so destroyed after it: the folder outlasts the thread that
    // has files open in it.
    QTemporaryDir dir;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
};

// The limit is 100 goods: the first hundred stay in memory and the file still says "1.5", and one
// more starts a flush of all 101. putAll() hands back no task to await, so the end is seen by
// polling isFlushing().
TEST_F(GoodsRetailPriceCacheTest, TheHundredAndFirstGoodsStartsAFlushIntoTheStoreDatabase) {
    openStoreWithGoods(101);
    GoodsRetailPriceMemoryCache cache(kPriceStoreId);
    cache.putAll(pricesOf(1, 100, "3.25"));
    EXPECT_FALSE(cache.isFlushing());
    EXPECT_EQ(cache.size(), 100u);
    EXPECT_EQ(storedPrice(100), "1.5");

    cache.putAll(pricesOf(101, 101, "4"));
    EXPECT_TRUE(cache.isFlushing());
    ASSERT_TRUE(priceCacheSpinUntil([&] { return !cache.isFlushing(); }));
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(storedPrice(1), "3.25");
    EXPECT_EQ(storedPrice(101), "4");

    // the checkout puts without a flush and flushes itself
    cache.putAll(pricesOf(1, 101, "5"), false);
    EXPECT_FALSE(cache.isFlushing());
    await(cache.flush());
    EXPECT_EQ(storedPrice(55), "5");
    EXPECT_EQ(cache.size(), 0u);
}

// A price record whose text was no number is no price: the store keeps the price it had, never 0.
TEST_F(GoodsRetailPriceCacheTest, ARecordWithoutAPriceKeepsTheStoredPrice) {
    openStoreWithGoods(2);
    GoodsRetailPriceMemoryCache cache(kPriceStoreId);
    // Both records leave the cache after the flush, the one without a price included, so it is not
    // sent again and again.
    cache.putAll({priceRecord(1, {{10, std::nullopt}}), priceOf(2, "4")}, false);
    await(cache.flush());
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(storedPrice(1), "1.5");
    EXPECT_EQ(storedPrice(2), "4");
}

// Two goods are far below the limit, so nothing is written. Goods 1 goes in at "2" and again at
// "9"; it keeps its place before goods 2 but carries the new price.
TEST_F(GoodsRetailPriceCacheTest, TheSameGoodsPutTwiceKeepsTheLaterRecordInItsFirstPlace) {
    GoodsRetailPriceMemoryCache cache(kPriceStoreId);
    cache.putAll({priceOf(1, "2"), priceOf(2, "3")});
    cache.putAll({priceOf(1, "9")});
    const auto values = cache.values();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].goodsId, 1);
    EXPECT_EQ((*values[0].skuList)[0].retailPrice, "9");
    EXPECT_EQ(cache.retailPrice(1, 10), "9");
}

TEST_F(GoodsRetailPriceCacheTest, RetailPriceAndPriceInfoByGoodsAndSku) {
    GoodsRetailPriceMemoryCache cache(kPriceStoreId);
    auto noList = priceOf(3, "1");
    noList.skuList = std::nullopt;
    // SKU 12's text was no number: the record holds no price for it
    cache.putAll({priceRecord(1, {{11, "12.50"}, {12, std::nullopt}, {13, "9"}, {11, "8"}}, 4),
                  priceRecord(2, {}), noList});
    struct Case {
        const char* name;
        int64_t goodsId;
        int64_t skuId;
        std::optional<std::string> retailPrice;
        std::optional<std::string> maxOriginPrice;  // none: no price info
        std::string originPrice;
    };
    const std::vector<Case> cases = {
        {"first entry of the SKU wins for the price", 1, 11, "12.50", "12.50", "8"},
        {"a SKU without a price has none, not 0", 1, 12, std::nullopt, "12.50", "0"},
        {"a SKU not in the list", 1, 99, std::nullopt, "12.50", "0"},
        {"goods not cached", 7, 11, std::nullopt, std::nullopt, ""},
        {"an empty SKU list", 2, 20, std::nullopt, std::nullopt, ""},
        {"no SKU list", 3, 30, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cache.retailPrice(c.goodsId, c.skuId), c.retailPrice);
        const auto info = cache.priceInfo(c.goodsId, c.skuId);
        // An ASSERT, because the checks below read through both optionals and need them to agree.
        ASSERT_EQ(info.has_value(), c.maxOriginPrice.has_value());
        if (!info) continue;
        EXPECT_EQ(info->maxOriginPrice, *c.maxOriginPrice);
        EXPECT_EQ(info->originPrice, c.originPrice);
        ASSERT_TRUE(info->stock);
        EXPECT_EQ(info->stock->toString(), QStringLiteral("4"));
    }
    struct Highest {
        std::vector<std::optional<std::string>> prices;
        std::optional<std::string> expected;
    };
    // The prices are compared as numbers, as text "9.999" would beat "10.00". The winner's text
    // comes back unchanged, and of two equal prices the earlier is kept, so "2.0" and "2" give
    // "2.0".
    const std::vector<Highest> highest = {
        {{"12.50", std::nullopt, "9"}, "12.50"},
        {{std::nullopt, "0.5"}, "0.5"},
        {{"-1", std::nullopt}, "-1"},  // no price is left out, not counted as 0
        {{std::nullopt}, std::nullopt},
        {{}, std::nullopt},
        {{"2.0", "2"}, "2.0"},
        {{"1", "10.00", "9.999"}, "10.00"}};
    for (const auto& h : highest) {
        SCOPED_TRACE(::testing::PrintToString(h.prices));
        std::vector<GoodsPosPullSkuItem> skus;
        for (const auto& price : h.prices) {
            GoodsPosPullSkuItem sku;
            sku.retailPrice = price;
            skus.push_back(sku);
        }
        EXPECT_EQ(highestRetailPrice(skus), h.expected);
    }
}

// Counts the calls to the write. An empty cache makes none; a write answered with false keeps the
// three goods and clears the flag, so the next flush sends them again once the database is open,
// and the count reaches 2.
TEST_F(GoodsRetailPriceCacheTest, AFalseAnswerKeepsEveryPriceAndAnEmptyCacheSendsNothing) {
    int writes = 0;
    GoodsRetailPriceMemoryCache cache(kPriceStoreId,
                                      [&writes](int64_t storeId, std::vector<GoodsPosPullSpuItem> items) {
                                          ++writes;
                                          GoodsRepository repository;
                                          return repository.flushRetailPrices(storeId, std::move(items));
                                      });
    await(cache.flush());
    EXPECT_EQ(writes, 0);

    cache.putAll(pricesOf(1, 3, "2"));
    await(cache.flush());  // no store database open: the worker answers false
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(cache.isFlushing());
    EXPECT_EQ(cache.size(), 3u);

    openStoreWithGoods(3);
    await(cache.flush());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(storedPrice(3), "2");
}

// The gate holds the first write back while the cache changes under it. Goods 1 and 3 are
// unchanged and leave once it succeeds; goods 2 got "7" after its "2" was sent, and goods 4 is
// new, so both must stay or their prices would be lost.
TEST_F(GoodsRetailPriceCacheTest, PricesPutWhileAWriteWaitsSurviveItAndGoWithTheNextFlush) {
    openStoreWithGoods(4);
    auto gate = std::make_shared<core_module::Completer<void>>();
    int writes = 0;
    GoodsRetailPriceMemoryCache cache(
        kPriceStoreId, [&writes, gate](int64_t storeId, std::vector<GoodsPosPullSpuItem> items) {
            ++writes;
            return priceCacheGatedWrite(gate, storeId, std::move(items));
        });
    cache.putAll({priceOf(1, "2"), priceOf(2, "2"), priceOf(3, "2")}, false);
    // flush() runs up to the closed gate as it is called, so the flag is up before anything is
    // awaited. The task is kept to be awaited after the gate opens.
    auto first = cache.flush();
    EXPECT_TRUE(cache.isFlushing());
    auto second = cache.flush();  // returns at once while the first waits
    await(std::move(second));
    EXPECT_EQ(writes, 1);

    cache.putAll({priceOf(2, "7"), priceOf(4, "8")}, false);
    gate->complete();
    await(std::move(first));
    EXPECT_EQ(storedPrice(1), "2");
    EXPECT_EQ(storedPrice(2), "2");
    const auto kept = cache.values();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].goodsId, 2);
    EXPECT_EQ(kept[1].goodsId, 4);

    await(cache.flush());
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(storedPrice(2), "7");
    EXPECT_EQ(storedPrice(4), "8");
}

// The exception passes through flush() to whoever awaits it. The flag must still come down, or
// later flushes would return at once as if a write were running, and the two prices stay for
// another try.
TEST_F(GoodsRetailPriceCacheTest, AThrowingWriteClearsTheFlagAndKeepsThePrices) {
    GoodsRetailPriceMemoryCache cache(kPriceStoreId, priceCacheThrowingWrite);
    cache.putAll(pricesOf(1, 2, "1"));
    EXPECT_THROW(await(cache.flush()), std::runtime_error);
    EXPECT_FALSE(cache.isFlushing());
    EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
}  // namespace pos_module
