// The goods table of a store file holding 100,000 goods: the batch write of 10,000 goods in one
// transaction (rewritten goods and new ones) and the bar-code look-up.
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/db/table/store/goods_table.h"
#include "data_module/src/entity/goods_entity.h"
#include "zq_database_kit/src/database/database.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace data_module;

constexpr int64_t kBenchStore = 7;
constexpr int64_t kStoredGoods = 100000;
constexpr int64_t kBatchGoods = 10000;

std::string benchBarcode(int64_t goodsId, int sku) {
    return "69" + std::to_string(10000000 + goodsId * 3 + sku);
}

GoodsEntity benchGoods(int64_t goodsId) {
    GoodsEntity goods;
    GoodsSpuData spu;
    spu.id = goodsId;
    spu.goodsId = goodsId;
    spu.spuCode = "SPU" + std::to_string(goodsId);
    spu.name = "Goods " + std::to_string(goodsId) + " 可口可乐 330ml";
    spu.retailPrice = "3.50";
    spu.currency = "KES";
    spu.publishStatus = goodsId % 10 == 0 ? 0 : 1;
    spu.firstCategoryId = goodsId % 20;
    spu.secondCategoryId = goodsId % 200;
    spu.mainImg = "https://img.example/goods/" + std::to_string(goodsId) + ".png";
    goods.spuData = std::move(spu);
    List<GoodsSkuData> skus;
    for (int i = 0; i < 2; ++i) {
        GoodsSkuData sku;
        sku.id = goodsId * 10 + i;
        sku.skuId = goodsId * 10 + i;
        sku.skuCode = "SKU" + std::to_string(goodsId * 10 + i);
        sku.barcode = benchBarcode(goodsId, i);
        sku.retailPrice = "3.50";
        sku.publishStatus = 1;
        skus.push_back(std::move(sku));
    }
    goods.skuData = std::move(skus);
    return goods;
}

std::vector<GoodsEntity> benchGoodsRange(int64_t first, int64_t count) {
    std::vector<GoodsEntity> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int64_t id = first; id < first + count; ++id) list.push_back(benchGoods(id));
    return list;
}

// One store file with 100,000 goods for the whole program.
struct BenchStore {
    QTemporaryDir dir;
    StoreDatabase db;
    BenchStore() {
        initDataJsonConvert();
        db.openAt(std::filesystem::path(dir.path().toStdString()) / "store_7.db");
        for (int64_t first = 1; first <= kStoredGoods; first += kBatchGoods) {
            const auto list = benchGoodsRange(first, kBatchGoods);
            db.connection()->transaction(
                [&](zq_database_kit::Database& c) { GoodsTable::writeBatch(c, kBenchStore, list); });
        }
    }
    static BenchStore& get() {
        static BenchStore store;
        return store;
    }
};

// Goods already stored (a pull rewriting them): their sort values are read and carried over.
void BM_WriteStoredGoods(benchmark::State& state) {
    auto& store = BenchStore::get();
    const auto list = benchGoodsRange(40001, kBatchGoods);
    for (auto _ : state) {
        store.db.connection()->transaction([&](zq_database_kit::Database& c) {
            benchmark::DoNotOptimize(GoodsTable::writeBatch(c, kBenchStore, list));
        });
    }
    state.SetItemsProcessed(state.iterations() * kBatchGoods);
}
BENCHMARK(BM_WriteStoredGoods)->Unit(benchmark::kMillisecond);

// New goods beside the 100,000 (removed again outside the measured time).
void BM_WriteNewGoods(benchmark::State& state) {
    auto& store = BenchStore::get();
    const auto list = benchGoodsRange(kStoredGoods + 1, kBatchGoods);
    for (auto _ : state) {
        store.db.connection()->transaction([&](zq_database_kit::Database& c) {
            benchmark::DoNotOptimize(GoodsTable::writeBatch(c, kBenchStore, list));
        });
        state.PauseTiming();
        store.db.connection()->execute("DELETE FROM goods WHERE good_id > ?", {kStoredGoods});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatchGoods);
}
BENCHMARK(BM_WriteNewGoods)->Unit(benchmark::kMillisecond);

// A scanned bar code: the whole code of one SKU, and a part of one.
void BM_BarcodeLookup(benchmark::State& state) {
    auto& store = BenchStore::get();
    const auto table = store.db.call<GoodsTable>();
    const std::string code =
        state.range(0) == 0 ? benchBarcode(54321, 1) : benchBarcode(54321, 1).substr(3, 7);
    for (auto _ : state) {
        const auto found = table->queryByBarcode(kBenchStore, code);
        if (found.empty()) state.SkipWithError("the goods was not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BarcodeLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
