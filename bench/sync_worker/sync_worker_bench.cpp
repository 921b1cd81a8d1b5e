// Round trips between the UI thread and the sync thread: a small request answered by a flag, and
// one request carrying 1,000 goods-sized entities answered by their count.
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tests/support/await_task.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QEventLoop>

namespace {

using namespace data_module;

// Answers without reading the request or suspending, so the small case measures the trip between
// the threads and hardly any handler work.
QCoro::Task<bool> answerTrue(StoreQueryStoreBurdenMessage) {
    co_return true;
}
// True for exactly 1,000 entities: a list that arrives with 999 gives false, which the benchmark
// reports as an error.
QCoro::Task<bool> countGoods(GoodsInsertMessage m) {
    co_return m.goods.size() == 1000;
}

template <class M, class R>
class FnHandler : public AbsMessageHandler<M, R> {
public:
    explicit FnHandler(QCoro::Task<R> (*fn)(M)) : fn_(fn) {}
    // The message is moved into the coroutine's own parameter, so it stays alive for as long as
    // the coroutine runs.
    QCoro::Task<R> handle(M message) override { return fn_(std::move(message)); }

private:
    QCoro::Task<R> (*fn_)(M);
};

MessageHandlerMap benchHandlers() {
    MessageHandlerMap map;
    map.add(std::make_shared<FnHandler<StoreQueryStoreBurdenMessage, bool>>(&answerTrue));
    map.add(std::make_shared<FnHandler<GoodsInsertMessage, bool>>(&countGoods));
    return map;
}

// Both benchmarks share one worker, made on the first call. That call runs an event loop until the
// worker has started, so it needs the QCoreApplication from main.
SyncWorker& worker() {
    static SyncWorker* w = [] {
        auto* made = new SyncWorker({.syncHandlers = &benchHandlers});
        auto task = made->start();
        QEventLoop loop;
        while (!made->isStarted()) loop.processEvents(QEventLoop::AllEvents, 10);
        return made;
    }();
    return *w;
}

// A goods record of the size the goods pull stores: ids, names, codes, prices and a SKU list.
JsonMap goodsRecord(int64_t i) {
    // For i = 7 the id is 71, the skuCode "SKU-7" and the barCode "6900000007".
    nlohmann::ordered_json sku = {{"id", i * 10 + 1},
                                  {"skuCode", "SKU-" + std::to_string(i)},
                                  {"barCode", "690000000" + std::to_string(i)},
                                  {"retailPrice", "12.50"},
                                  {"publishStatus", 1},
                                  {"stock", "35.000"}};
    // The goodsId starts at 2^53, where a double no longer holds every integer: 2^53 + 1 keeps its
    // value only as an integer.
    nlohmann::ordered_json spu = {
        {"goodsId", (int64_t{1} << 53) + i},
        {"productName", "Goods name " + std::to_string(i)},
        {"spuCode", "SPU-" + std::to_string(i)},
        {"firstCategoryId", 42},
        {"activityType", 0},
        {"unitName", "pcs"},
        {"imageUrl", "https://example.invalid/goods/" + std::to_string(i) + ".png"}};
    // The inner braces become a JSON array holding the same SKU twice, so both entries have one
    // id.
    return JsonMap(nlohmann::ordered_json{{"spuData", spu}, {"skuList", {sku, sku}}, {"storeId", 7}});
}

void BM_SmallRoundTrip(benchmark::State& state) {
    // Fetched before the loop to keep the thread's start out of the measured time.
    auto& w = worker();
    for (auto _ : state) {
        StoreQueryStoreBurdenMessage m;
        m.storeId = 7;
        auto answer = pavu_test::await(w.sendMessage<bool>(std::move(m)));
        benchmark::DoNotOptimize(answer);
    }
    state.counters["round_trips_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time is used because the handler's work happens on another thread, which this thread's CPU
// time would miss.
BENCHMARK(BM_SmallRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ThousandGoodsRoundTrip(benchmark::State& state) {
    auto& w = worker();
    GoodsInsertMessage m;
    m.storeId = 7;
    for (int64_t i = 0; i < 1000; ++i) m.goods.push_back(goodsRecord(i));
    for (auto _ : state) {
        // Each round sends a copy, as the list is needed again; making that copy is part of the
        // measured time.
        auto answer = pavu_test::await(w.sendMessage<bool>(m));
        if (!answer.isRight() || answer.right() != std::optional<bool>(true))
            state.SkipWithError("wrong answer");
    }
}
BENCHMARK(BM_ThousandGoodsRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Stops the thread while the application object still exists.
    worker().stop();
    benchmark::Shutdown();
    return 0;
}
