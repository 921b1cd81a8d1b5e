// One page of the serial-number selector through the real sync worker, from a store holding
// 100,000 serial numbers (50,000 of them the product's), with 2,000 serials held elsewhere left out.
// Goal: a page well under 50 ms.
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/serial_selector/serial_selector_bloc.h"
#include "tests/support/await_task.h"
#include "zq_database_kit/src/database/database.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace {

using namespace pos_module;

// Times paging through serial numbers at two depths: through the selector's bloc, and straight
// through the repository. Both share one lazily built store, whose constructor starts the worker,
// registers it and a fixed session with DI, has the worker open the databases, then fills them.
// The bloc benchmark asks for a page by event and sleeps in a Qt event loop until the state shows
// it loaded; the repository benchmark awaits its answer directly. The application object must
// exist before the store is first used, and the DI entries go before the worker is stopped.
constexpr int64_t kSerialBenchStore = 311;
constexpr int64_t kSerialBenchGoods = 1;
constexpr int kSerialBenchRows = 100000;
constexpr int kSerialBenchFiltered = 2000;

class SerialBenchSession : public PosSession {
public:
    int64_t userId() const override { return 1; }
    // Must equal the id of the company row that the store's constructor inserts.
    std::string companyId() const override { return "1870"; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return kSerialBenchStore; }
};

data_module::GoodsEntity serialBenchGoods() {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = kSerialBenchGoods;
    spu.goodsId = kSerialBenchGoods;
    spu.name = "Phone";
    spu.publishStatus = 1;
    spu.goodUnitId = 7;
    spu.serial = true;
    data_module::GoodsSpuDataMultiUnitData unit;
    // The same unit id stands in the spu and in each sku below, so the goods' unit references
    // agree.
    unit.goodUnitId = 7;
    unit.nums = 1;
    unit.name = "pcs";
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{unit};
    goods.spuData = std::move(spu);
    std::vector<data_module::GoodsSkuData> skus;
    for (int64_t k = 0; k < 4; ++k) {
        data_module::GoodsSkuData sku;
        sku.id = 10 + k;
        // Gives sku ids 20 to 23, the range that 20 + i % 4 yields in the serial rows.
        sku.skuId = 20 + k;
        sku.goodUnitId = 7;
        sku.retailPrice = "900";
        sku.publishStatus = 1;
        data_module::GoodsSkuAttribute colour;
        colour.name = "Colour " + std::to_string(k);
        sku.attributeList = std::vector<data_module::GoodsSkuAttribute>{colour};
        skus.push_back(sku);
    }
    goods.skuData = std::move(skus);
    return goods;
}

// The store of 100,000 serial numbers, built once; every other one is the product's.
struct SerialBenchStore {
    // Declared before the worker so that it is destroyed after it: the folder with the database
    // files outlives the worker.
    QTemporaryDir dir;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    std::vector<std::string> filtered;
    bool ok = false;

    SerialBenchStore() {
        data_module::initDataJsonConvert();
        pavu_test::await(worker.start());
        // The worker is a member of this struct, so the shared pointer gets a deleter that does
        // nothing; a default one would delete an object that was not made with new.
        core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        core_module::DI::registerSingleton<PosSession>(std::make_shared<SerialBenchSession>());
        const auto root = std::filesystem::path(dir.path().toStdString());
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = (root / "enterprise.db").string();
        init.storeDbPath = (root / "store.db").string();
        // Returning here leaves ok false, and the selector benchmark then skips with an error
        // instead of timing an empty store.
        if (pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isLeft()) return;
        data_module::GoodsInsertMessage insert;
        insert.storeId = kSerialBenchStore;
        insert.goods.push_back(data_module::JsonMap(serialBenchGoods().toJson()));
        pavu_test::await(worker.sendMessage<bool>(std::move(insert)));
        zq_database_kit::Database::open(root / "enterprise.db")
            ->insert(
                "company",
                zq_database_kit::DbRow{{"id", std::string("1870")}, {"mandatory_inventory_verification", 0}},
                zq_database_kit::ConflictAlgorithm::replace);
        // SQLite generates the rows itself in one statement, run after the worker has opened the
        // store file. Even i gives good_id 1, the product, and odd i gives 101: row 14 is
        // IMEI350000014 with sku 22, row 15 belongs to goods 101 with sku 23. The space after each
        // modulo sign matters, since QString::arg would take a percent sign directly followed by a
        // digit for a place marker.
        QProcess shell;
        shell.start(
            QStringLiteral("sqlite3"),
            {QString::fromStdString((root / "store.db").string()),
             QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                            "INSERT INTO serial (store_id, state, sku_id, good_id, number, meta) "
                            "SELECT %1, 1, 20 + i % 4, 1 + i % 2 * 100, 'IMEI' || (350000000 + i), '{}' "
                            "FROM n;")
                 .arg(kSerialBenchStore)
                 .arg(kSerialBenchRows)});
        shell.waitForFinished(120000);
        // the product's serials are the even ones
        for (int i = 2; int(filtered.size()) < kSerialBenchFiltered; i += 2)
            filtered.push_back("IMEI" + std::to_string(350000000 + i * 7));
        ok = shell.exitCode() == 0;
    }
};

// Built on the first call, not at program start, so the application made in main already exists.
// Both benchmarks call it before their loops, which keeps the build out of the measured time.
SerialBenchStore& serialBenchStore() {
    static SerialBenchStore store;
    return store;
}

bool serialBenchLoaded(const SerialSelectorState& state) {
    // Pages left from an earlier load do not count while a new load is running.
    return !state.pagingState.isLoading && state.pagingState.pages;
}

// Sleeps in the event loop until the page is in: a spinning wait would slow the worker's replies.
void serialBenchWait(SerialSelectorBloc& bloc) {
    // With the page already in, no further state need arrive, and the loop below would then have
    // nothing to end it.
    if (serialBenchLoaded(bloc.state())) return;
    QEventLoop loop;
    auto states = bloc.stream().listen([&loop](const SerialSelectorState& state) {
        if (serialBenchLoaded(state)) loop.quit();
    });
    loop.exec();
    // The listener holds a reference to the local loop, so it is cancelled before the loop goes
    // out of scope.
    states.cancel();
}

// The selector's page change: the query with the filter set, the sync worker's page and count,
// the rows marked from the choice.
void BM_SelectorPageOf100000Serials(benchmark::State& state) {
    auto& store = serialBenchStore();
    if (!store.ok) {
        state.SkipWithError("the store database was not built");
        return;
    }
    auto query = std::make_shared<SerialSelectorQuerySpu>();
    query->goodsId = kSerialBenchGoods;
    query->excludedSerials = store.filtered;
    SerialSelectorBloc bloc(query, {.toast = [](const QString&) {}});
    // The first page is awaited here, outside the measured loop.
    serialBenchWait(bloc);
    if (bloc.useServerQuery() || bloc.state().totalSize == 0) {
        state.SkipWithError("the pages do not come from the store database");
        bloc.close();
        return;
    }
    int64_t page = 1;
    for (auto _ : state) {
        // Steps through 2, 3, up to 500, then back to 1, so each request differs from the page
        // before it and the cost covers shallow and deep pages alike.
        page = page % 500 + 1;
        bloc.add(SerialSelectorUpdatePageIndex{page});
        serialBenchWait(bloc);
    }
    state.counters["rows"] = double(bloc.state().totalSize);
    bloc.close();
}
BENCHMARK(BM_SelectorPageOf100000Serials)->Unit(benchmark::kMillisecond);

// The same page asked of the repository alone, without the bloc.
void BM_SerialPageQueryOf100000Serials(benchmark::State& state) {
    auto& store = serialBenchStore();
    GoodsRepository repository;
    int64_t page = 1;
    for (auto _ : state) {
        // The request is built anew in each iteration, so copying the 2,000 excluded serials into
        // it is part of the measured time.
        data_module::OfflineSerialVo vo;
        page = page % 500 + 1;
        vo.page = page;
        vo.size = SerialSelectorBloc::kPageSize;
        vo.keyword = "";
        vo.storeId = kSerialBenchStore;
        vo.spuId = kSerialBenchGoods;
        vo.filterSet = store.filtered;
        auto answer = pavu_test::await(repository.querySerials(vo));
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_SerialPageQueryOf100000Serials)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both entries are removed while the worker still runs, so DI no longer hands it out once it
    // is stopped.
    core_module::DI::unregister<PosSession>();
    core_module::DI::unregister<data_module::AbsSyncWorker>();
    serialBenchStore().worker.stop();
    return 0;
}
