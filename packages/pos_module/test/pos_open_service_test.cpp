// The POS module's open service against a real sync thread: what a store keeps in memory reaches
// its database files before the sync worker lets the store go, at sign-out and at exit.
#include "pos_module/src/services/pos_open_service_impl.h"

#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/test/download_offline_package_fixture.h"
#include "pos_module/test/event_loop_wait.h"
#include "zq_database_kit/src/database/fx_db.h"

#include <nlohmann/json.hpp>

#include <QProcess>

namespace pos_module::testing {
namespace {

using core_module::DI;

// Goods id shared by the stored goods, the changed price and the cart line. SKU ids are made as id
// * 10, so they all meet on SKU 410; a different rule in one helper would leave the price change
// without a stored SKU to land on.
constexpr int64_t kReleasedGoods = 41;
// Must differ from the "1.5" that releaseStoredGoods stores: reading 7.75 back from the file then
// shows that the cached price was written, and 1.5 that the goods were left as inserted.
const std::string kChangedPrice = "7.75";

// What the sqlite3 shell prints for a query on a closed or open database file.
std::string releaseSqlite(const std::filesystem::path& file, const std::string& sql) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {QString::fromStdString(file.string()), QString::fromStdString(sql)});
    // waitForFinished also answers false when the shell did not start or ran past 20 seconds, so
    // the exit code is read only after a finished run. ADD_FAILURE is used because a fatal
    // assertion cannot return from a function with a result.
    if (!shell.waitForFinished(20000) || shell.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 failed: " << shell.readAllStandardError().toStdString();
        return {};
    }
    // The shell's closing newline is kept, so the cart comparisons end in "\n"; the JSON parser in
    // storedPrice skips it as white space.
    return shell.readAllStandardOutput().toStdString();
}

// Goods with a single SKU, which lets storedPrice read skuData[0]. Id 41 gives "Goods 41" with SKU
// 410 at 1.5.
data_module::JsonMap releaseStoredGoods(int64_t goodsId) {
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

// The price change as a pulled item for the same goods: for id 41 both id and skuId of the SKU are
// 410, the id that releaseStoredGoods gave it.
data_module::GoodsPosPullSpuItem releaseChangedPrice(int64_t goodsId, const std::string& price) {
    data_module::GoodsPosPullSkuItem sku;
    sku.id = goodsId * 10;
    sku.skuId = goodsId * 10;
    sku.retailPrice = price;
    data_module::GoodsPosPullSpuItem item;
    item.id = goodsId;
    item.goodsId = goodsId;
    item.skuList = std::vector<data_module::GoodsPosPullSkuItem>{sku};
    return item;
}

// Puts goods into the open cart so that the release has a cart to write. The name is a literal, so
// it has to follow kReleasedGoods by hand when that id changes.
data_module::SkuItem releaseCartLine() {
    data_module::SkuItem line;
    line.uuid = "line-open";
    line.id = 1;
    line.goodsId = kReleasedGoods;
    line.skuId = kReleasedGoods * 10;
    line.name = "Goods 41";
    line.originPrice = kChangedPrice;
    line.quantity = core_module::QuantityElement::from("2");
    return line;
}

// Store A signed in on the dashboard: its databases open, its background sync running, a price
// changed in the cache and a cart with goods open.
class POSOpenServiceTest : public DownloadOfflinePackageFixture {
protected:
    void SetUp() override {
        DownloadOfflinePackageFixture::SetUp();
        {
            // The list outlives a single test and the sync thread writes to it, hence the lock.
            // Ids left from an earlier test would break the exact comparisons in the store A to
            // store B test.
            std::lock_guard lock(offlineScheduledStores().mutex);
            offlineScheduledStores().storeIds.clear();
        }
        bloc = makeBloc();
        std::filesystem::create_directories(enterpriseFolder());
    }
    void TearDown() override {
        // The checks are needed because tests end in different states: the store change test
        // unregisters both itself, and a test that stops early may have registered neither. Both
        // go before the base fixture is taken down.
        if (DI::isRegistered<CartDataManager>()) DI::unregister<CartDataManager>();
        if (DI::isRegistered<GoodsRetailPriceMemoryCache>()) DI::unregister<GoodsRetailPriceMemoryCache>();
        DownloadOfflinePackageFixture::TearDown();
    }

    // Opens the store's databases and inserts the goods through the sync worker. A failed
    // assertion leaves this helper but not the calling test, which runs on.
    void openStoreWithGoods(qint64 storeId) {
        connectDatabases(storeId);
        data_module::GoodsInsertMessage insert;
        insert.storeId = storeId;
        insert.goods.push_back(releaseStoredGoods(kReleasedGoods));
        const auto inserted = await(worker.sendMessage<bool>(std::move(insert)));
        // right() is read only after isRight(), and a reply without a value counts as a failed
        // insert.
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
    }
    // The cache and the carts as the dashboard registers them for the store.
    std::shared_ptr<CartDataManager> registerStoreMemory(qint64 storeId) {
        auto cache = std::make_shared<GoodsRetailPriceMemoryCache>(storeId);
        // One SKU goes in, and the later size() checks count it: 0 after a successful write, 1
        // when the store refused it.
        cache->putAll({releaseChangedPrice(kReleasedGoods, kChangedPrice)}, false);
        DI::registerSingleton<GoodsRetailPriceMemoryCache>(cache);
        auto carts = std::make_shared<CartDataManager>(storeId, kOfflineUserId, data_module::localNow(),
                                                       data_module::CartLocalRepository(),
                                                       std::chrono::milliseconds(0));
        carts->currentCart().items.push_back(releaseCartLine());
        DI::registerSingleton<CartDataManager>(carts);
        // Handed back so that a test can note the cart's uuid before the release.
        return carts;
    }
    std::string storedPrice(qint64 storeId) {
        // Reads the database file by its path and not through the worker, so it works once the
        // store is closed, and for store A while store B is the open one.
        const auto info = localPackageInfo(kOfflineEnterprise, storeId, folders);
        const auto meta = nlohmann::json::parse(
            releaseSqlite(info.storeDbPath.toStdString(),
                          "SELECT meta FROM goods WHERE good_id = " + std::to_string(kReleasedGoods) + ";"));
        return meta["skuData"][0]["retailPrice"].get<std::string>();
    }
    static std::string storedCarts() {
        // Carts are in the user database, not in the store's. The query has no filter, so
        // comparing the whole output also shows that exactly one cart was stored.
        return releaseSqlite(zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db",
                             "SELECT uuid, user_id, store_id FROM cart;");
    }
    // Asks the worker itself; an error or an empty answer reads as false.
    bool syncScheduled() {
        const auto working = await(worker.sendMessage<bool>(data_module::GetWorkManagerWorking{}));
        return working.isRight() && working.right().value_or(false);
    }
    // The release's own requests to the sync worker, in the order sent.
    std::vector<std::string> releaseRequests() const {
        // Other requests, such as the one syncScheduled sends, are filtered out, while the sending
        // order of these five is kept for the comparisons.
        static const std::vector<std::string> kinds{"GoodsFlushRetailPricesMessage", "CartUpsertMessage",
                                                    "StopSchedulingSyncDataMessage",
                                                    "ClearIsolateDataMessage", "CloseStoreDbMessage"};
        std::vector<std::string> sent;
        for (const auto& type : *requests)
            if (std::find(kinds.begin(), kinds.end(), type) != kinds.end()) sent.push_back(type);
        return sent;
    }

    std::shared_ptr<DownloadOfflinePackageBloc> bloc;
    POSOpenServiceImpl service;
};

TEST_F(POSOpenServiceTest, SignOutWritesPricesAndCartsBeforeTheSyncStopsAndTheStoreDatabaseCloses) {
    openStoreWithGoods(kOfflineStoreA);
    startSync(kOfflineStoreA);
    const auto carts = registerStoreMemory(kOfflineStoreA);
    // Copied before the release, so the later comparison does not depend on what the release
    // leaves in the cart manager.
    const auto cartUuid = carts->currentCart().uuid;
    // Drops what the preparation sent, so the list compared below holds the release's requests
    // alone.
    requests->clear();

    EXPECT_EQ(await(service.releaseSessionData()), std::nullopt);

    // The order is the point: prices live in the store database, so their write has to come before
    // CloseStoreDbMessage. With that database closed the worker refuses them, as a later test
    // shows.
    EXPECT_EQ(releaseRequests(),
              (std::vector<std::string>{"GoodsFlushRetailPricesMessage", "CartUpsertMessage",
                                        "StopSchedulingSyncDataMessage", "ClearIsolateDataMessage",
                                        "CloseStoreDbMessage"}));
    EXPECT_EQ(DI::get<GoodsRetailPriceMemoryCache>()->size(), 0u);
    EXPECT_FALSE(syncScheduled());
    EXPECT_FALSE(storeDatabaseConnected());
    EXPECT_FALSE(bloc->handledStoreId());
    EXPECT_EQ(storedPrice(kOfflineStoreA), kChangedPrice);
    // Columns in query order, split by the shell's "|": the cart's uuid, user 88, store 12.
    EXPECT_EQ(storedCarts(), cartUuid + "|88|12\n");
}

TEST_F(POSOpenServiceTest, TheExitWritesPricesAndCartsAndLeavesTheSyncAndTheDatabaseToTheLaterSteps) {
    openStoreWithGoods(kOfflineStoreA);
    startSync(kOfflineStoreA);
    const auto carts = registerStoreMemory(kOfflineStoreA);
    const auto cartUuid = carts->currentCart().uuid;
    requests->clear();

    // releaseCaches sends the same two writes as the sign-out but none of the three requests that
    // stop the sync and close the store, so both are still active below.
    EXPECT_EQ(await(service.releaseCaches()), std::nullopt);

    EXPECT_EQ(releaseRequests(),
              (std::vector<std::string>{"GoodsFlushRetailPricesMessage", "CartUpsertMessage"}));
    EXPECT_TRUE(syncScheduled());
    EXPECT_TRUE(storeDatabaseConnected());
    // The worker still has the file open while a separate process reads it, so the price must have
    // reached the file by the time the release has answered.
    EXPECT_EQ(storedPrice(kOfflineStoreA), kChangedPrice);
    EXPECT_EQ(storedCarts(), cartUuid + "|88|12\n");
}

TEST_F(POSOpenServiceTest, APriceWriteTheStoreRefusesIsAnsweredOnceTheCartsAndTheSyncAreReleased) {
    openStoreWithGoods(kOfflineStoreA);
    startSync(kOfflineStoreA);
    tell(data_module::CloseStoreDbMessage{});  // no store database open: the worker answers false
    registerStoreMemory(kOfflineStoreA);
    requests->clear();

    const auto failure = await(service.releaseSessionData());

    // Fatal, because the next line dereferences the result; a release without trouble answers
    // std::nullopt.
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->type, QStringLiteral("RetailPriceCacheNotWritten"));
    // the open carts are written and the signed-out session's sync let go, whatever the prices' write did
    EXPECT_EQ(releaseRequests(),
              (std::vector<std::string>{"GoodsFlushRetailPricesMessage", "CartUpsertMessage",
                                        "StopSchedulingSyncDataMessage", "ClearIsolateDataMessage",
                                        "CloseStoreDbMessage"}));
    EXPECT_EQ(DI::get<GoodsRetailPriceMemoryCache>()->size(), 1u);  // kept for a later write
    EXPECT_FALSE(syncScheduled());
}

TEST_F(POSOpenServiceTest, AfterSigningOutOfStoreAAndIntoStoreBTheSyncWorksForBOnly) {
    openStoreWithGoods(kOfflineStoreA);
    startSync(kOfflineStoreA);
    registerStoreMemory(kOfflineStoreA);
    // Store A's first sync has to be on record before the sign-out, otherwise its entry could be
    // missing from the lists below.
    ASSERT_TRUE(
        spinUntil([] { return offlineScheduledStores().read() == std::vector<int64_t>{kOfflineStoreA}; }));

    ASSERT_EQ(await(service.releaseSessionData()), std::nullopt);
    // the dashboard goes with the sign-out, and its store's memory with it
    DI::unregister<CartDataManager>();
    DI::unregister<GoodsRetailPriceMemoryCache>();
    // A sync still scheduled for A would answer this with a second A, and the wait for {A, B}
    // below could not succeed.
    tell(data_module::SyncDataMessageNowMessage{});  // no sync left to wake
    EXPECT_FALSE(syncScheduled());

    // the next sign-in: the worker opens B's databases only when no store database is open
    userStub->storeId = kOfflineStoreB;
    // The same goods id 41 goes into store B, so a price of A that leaked into B would show as
    // 7.75 in the last check.
    openStoreWithGoods(kOfflineStoreB);
    startSync(kOfflineStoreB);
    ASSERT_TRUE(spinUntil([] {
        return offlineScheduledStores().read() == std::vector<int64_t>{kOfflineStoreA, kOfflineStoreB};
    }));
    // Wakes the running sync once more: the list grows from {A, B} to {A, B, B}, so the extra run
    // belongs to B and not to A.
    tell(data_module::SyncDataMessageNowMessage{});
    ASSERT_TRUE(spinUntil([] {
        return offlineScheduledStores().read() ==
               std::vector<int64_t>{kOfflineStoreA, kOfflineStoreB, kOfflineStoreB};
    }));
    EXPECT_TRUE(storeDatabaseConnected());
    EXPECT_EQ(storedPrice(kOfflineStoreA), kChangedPrice);
    EXPECT_EQ(storedPrice(kOfflineStoreB), "1.5");
}

}  // namespace
}  // namespace pos_module::testing
