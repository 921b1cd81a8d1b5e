// One page of the cashier's goods grid from a store of 50,000 goods through the real sync worker
// (serial look-up, page query, conversion of 20 goods, price merge), and the conversion of 1,000
// goods records. Goals: the page under 50 ms, the conversion of 1,000 under 5 ms.
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_vo.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/screen/goods/goods_price_merge.h"
#include "tests/support/await_task.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace {

using namespace pos_module;

// Times goods queries against a store database that BenchStore fills through a running SyncWorker.
// benchStore() builds that store on its first call, and the page and round-trip benchmarks share
// it. For a page, benchGridPage passes the serial look-up's goods ids into the page query,
// converts the records it gets and merges in prices from the store's cache. The conversion
// benchmark works on goods made in memory instead. main unregisters and stops the worker while the
// Qt application still exists.
constexpr int64_t kBenchStore = 311;
// Keep it a multiple of 1000: the store is filled in whole batches of that size.
constexpr int64_t kBenchGoods = 50000;

// Derives a record from its id alone, so runs work on equal data. Goods 42 gets category 2, sales
// of 42, SKU ids 420 to 422 with skuId one higher, barcodes "BC420" to "BC422" and prices "10.5"
// to "12.5".
data_module::GoodsEntity benchGoods(int64_t id) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = id;
    spu.goodsId = id;
    spu.name = "Goods " + std::to_string(id);
    spu.publishStatus = 1;
    spu.goodUnitId = 7;
    spu.firstCategoryId = id % 10;
    // Only 997 different values, so among 50,000 goods about fifty share each sales figure and a
    // sort by sales meets many ties.
    spu.sales = core_module::QuantityElement::from(id % 997);
    data_module::GoodsSpuDataMultiUnitData unit;
    unit.goodUnitId = 7;
    unit.nums = 1;
    unit.name = "pcs";
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{unit};
    goods.spuData = std::move(spu);
    std::vector<data_module::GoodsSkuData> skus;
    for (int64_t k = 0; k < 3; ++k) {
        data_module::GoodsSkuData sku;
        sku.id = id * 10 + k;
        sku.skuId = id * 10 + k + 1;
        sku.goodUnitId = 7;
        sku.retailPrice = std::to_string(10 + k) + ".5";
        sku.publishStatus = 1;
        sku.barcode = "BC" + std::to_string(id * 10 + k);
        skus.push_back(sku);
    }
    goods.skuData = std::move(skus);
    return goods;
}

// The store database of 50,000 goods and 5,000 serial numbers, built once.
struct BenchStore {
    // Declared before the worker and so destroyed after it; the directory with the databases
    // outlasts the worker object.
    QTemporaryDir dir;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    std::shared_ptr<GoodsRetailPriceMemoryCache> cache;
    // Set at the end of the constructor. The early return leaves it false and the cache null, so
    // check it before using the cache.
    bool ok = false;

    // The order matters: the worker runs before it gets messages, the databases are opened before
    // goods are inserted, and the goods are in before the serial rows are added from outside.
    BenchStore() {
        data_module::initDataJsonConvert();
        pavu_test::await(worker.start());
        // The deleter does nothing because the worker is a member of this object, not a heap
        // object of its own. The DI entry must therefore not be used after the store is gone.
        core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        const auto root = std::filesystem::path(dir.path().toStdString());
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = (root / "enterprise.db").string();
        init.storeDbPath = (root / "store.db").string();
        if (pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isLeft()) return;
        // Fifty messages of 1,000 goods, each awaited before the next is built, so one batch at a
        // time is held here.
        for (int64_t from = 1; from <= kBenchGoods; from += 1000) {
            data_module::GoodsInsertMessage insert;
            insert.storeId = kBenchStore;
            for (int64_t id = from; id < from + 1000; ++id)
                insert.goods.push_back(data_module::JsonMap(benchGoods(id).toJson()));
            pavu_test::await(worker.sendMessage<bool>(std::move(insert)));
        }
        // The serial rows bypass the worker: the sqlite3 command-line program, which must be
        // installed, writes them straight into store.db.
        QProcess shell;
        // Arguments go to the program without a shell, so the SQL needs no shell quoting. Row 1
        // gets SKU 10, goods 7 and number "IMEI350000001"; row 5000 gets goods 35000, still within
        // the goods inserted above.
        shell.start(
            QStringLiteral("sqlite3"),
            {QString::fromStdString((root / "store.db").string()),
             QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                            "INSERT INTO serial (store_id, state, sku_id, good_id, number, meta) "
                            "SELECT %1, 1, i * 10, i * 7, 'IMEI' || (350000000 + i), '{}' FROM n;")
                 .arg(kBenchStore)});
        shell.waitForFinished(60000);
        // The callback answers true at once and fetches nothing; the prices come from putAll
        // below.
        cache = std::make_shared<GoodsRetailPriceMemoryCache>(
            kBenchStore, [](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> {
                co_return true;
            });
        std::vector<data_module::GoodsPosPullSpuItem> prices;
        // Covers goods 49,999 down to 49,900, with a price for the first SKU of each: goods 49,999
        // gets "9.9" for SKU 499990.
        for (int64_t id = 1; id <= 100; ++id) {
            data_module::GoodsPosPullSpuItem item;
            item.id = id;
            item.goodsId = kBenchGoods - id;
            data_module::GoodsPosPullSkuItem sku;
            sku.id = (kBenchGoods - id) * 10;
            sku.retailPrice = "9.9";
            item.skuList = std::vector<data_module::GoodsPosPullSkuItem>{sku};
            prices.push_back(item);
        }
        cache->putAll(std::move(prices), false);
        ok = shell.exitCode() == 0;
    }
};

BenchStore& benchStore() {
    // A local static, built on the first call and so after main has created the application. The
    // benchmarks call it ahead of their loops, which keeps the building out of the measured time.
    static BenchStore store;
    return store;
}

// What the bloc does for one page: serial look-up for a keyword, the page, conversion, price merge.
QCoro::Task<size_t> benchGridPage(GoodsRepository* repository, GoodsRetailPriceMemoryCache* cache,
                                  std::string keyword, int64_t page) {
    // Stays empty without a keyword. The coroutine owns its copy of the keyword, but the
    // repository and cache are plain pointers that must stay valid until it finishes; the caller
    // awaits it to the end.
    std::vector<int64_t> serialGoods;
    if (!keyword.empty()) {
        data_module::OfflineSerialVo serialQuery;
        serialQuery.keyword = keyword;
        serialQuery.storeId = kBenchStore;
        auto serials = repository->querySerials(serialQuery);
        // A failed look-up is not an error here: the page is then queried with no goods ids from
        // serials.
        const auto found = co_await std::move(serials);
        if (found)
            for (const auto& serial : found->data)
                if (serial.goodsId) serialGoods.push_back(*serial.goodsId);
    }
    data_module::GoodsVo query;
    query.page = page;
    query.keyword = keyword;
    query.storeId = kBenchStore;
    query.goodIdList = serialGoods;
    query.sortField = "sales";
    query.sortDesc = true;
    auto request = repository->queryGoods(kBenchStore, query);
    const auto goods = co_await std::move(request);
    std::vector<data_module::SkuItem> items;
    if (goods)
        for (const auto& record : goods->data) {
            auto item = data_module::GoodsItemEither::fromGoods(record);
            // Records that do not convert are dropped, so the count returned can be lower than the
            // number of records on the page.
            if (item.isRight()) items.push_back(std::move(item.right()));
        }
    co_return mergeCachedPrices(cache, items).size();
}

void BM_GridPageOf50000Goods(benchmark::State& state, std::string keyword) {
    auto& store = benchStore();
    if (!store.ok) {
        state.SkipWithError("the store database was not built");
        return;
    }
    // Made after benchStore(), which has registered the worker with DI by then.
    GoodsRepository repository;
    int64_t page = 1;
    for (auto _ : state) {
        const auto count = pavu_test::await(benchGridPage(&repository, store.cache.get(), keyword, page));
        benchmark::DoNotOptimize(count);
        // Cycles through pages 1 to 200, so successive iterations ask for different pages: after
        // 200 comes 200 % 200 + 1 = 1.
        page = page % 200 + 1;
    }
}
BENCHMARK_CAPTURE(BM_GridPageOf50000Goods, no_keyword, std::string())->Unit(benchmark::kMillisecond);
// As a part of a number, this keyword occurs in "IMEI350000100" to "IMEI350000199", a hundred of
// the serials.
BENCHMARK_CAPTURE(BM_GridPageOf50000Goods, keyword_and_serials, std::string("3500001"))
    ->Unit(benchmark::kMillisecond);

// The message round trip alone, for comparison with the page.
void BM_SyncRoundTrip(benchmark::State& state) {
    auto& store = benchStore();
    for (auto _ : state) {
        auto answer =
            pavu_test::await(store.worker.sendMessage<bool>(data_module::CheckStoreDbConnectedMessage{}));
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_SyncRoundTrip)->Unit(benchmark::kMillisecond);

void BM_FromGoods1000(benchmark::State& state) {
    // Built before the loop, so the time covers the conversion of 1,000 goods with three SKUs each
    // and not their making.
    std::vector<data_module::GoodsEntity> goods;
    for (int64_t id = 1; id <= 1000; ++id) goods.push_back(benchGoods(id));
    for (auto _ : state) {
        // Adds 1 for each record converted; handing the sum to DoNotOptimize keeps the compiler
        // from dropping the work.
        size_t converted = 0;
        for (const auto& record : goods)
            converted += data_module::GoodsItemEither::fromGoods(record).isRight();
        benchmark::DoNotOptimize(converted);
    }
}
BENCHMARK(BM_FromGoods1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Taken out of DI before the worker stops, so that it can no longer be looked up there.
    core_module::DI::unregister<data_module::AbsSyncWorker>();
    // Stopped explicitly, because the static store is destroyed only after main returns, when the
    // application object is already gone.
    benchStore().worker.stop();
    return 0;
}
