// One scan through the real sync worker over a store of 50,000 goods (every other one
// serial-tracked) and 100,000 serial numbers, while 20 open carts of 50 lines are held (half of
// the lines serial-tracked). Goal: under 20 ms per scan, worker round trips included.
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/services/scan_code_service.h"
#include "tests/support/await_task.h"
#include "zq_database_kit/src/database/database.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace {

using namespace pos_module;

// Of one width, so that no barcode is part of another.
std::string scanBenchBarcode(int64_t i) {
    // Pads to six digits with zeros: goods 42 gets "69000042". The one width holds up to 999999,
    // well above the 50,000 goods used here.
    return QStringLiteral("69%1").arg(i, 6, 10, QLatin1Char('0')).toStdString();
}

// The goods, the serial rows, the session and the cart manager all take this store id, so it must
// stay one shared value.
constexpr int64_t kScanBenchStore = 411;
constexpr int kScanBenchGoods = 50000;
constexpr int kScanBenchSerials = 100000;
constexpr int kScanBenchCarts = 20;
constexpr int kScanBenchLines = 50;

// A fixed signed-in session for the services under test. Its company id has to match the company
// row that ScanBenchStore writes, and its store id the store the goods are inserted for.
class ScanBenchSession : public PosSession {
public:
    int64_t userId() const override { return 1; }
    std::string companyId() const override { return "77"; }
    std::optional<int64_t> enterpriseId() const override { return 77; }
    int64_t storeId() const override { return kScanBenchStore; }
};

// Goods i sells SKU 100000 + i (record 200000 + i) with barcode "69" and i in six digits; even goods are
// serial-tracked.
data_module::GoodsEntity scanBenchGoods(int64_t i) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = i;
    spu.goodsId = i;
    spu.name = "Goods " + std::to_string(i);
    spu.publishStatus = 1;
    spu.goodUnitId = 7;
    spu.serial = i % 2 == 0;
    data_module::GoodsSpuDataMultiUnitData unit;
    // The one unit, id 7 with a count of 1, is the same in the goods, its unit list and its SKU.
    unit.goodUnitId = 7;
    unit.nums = 1;
    unit.name = "pcs";
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{unit};
    goods.spuData = std::move(spu);
    data_module::GoodsSkuData sku;
    sku.id = 100000 + i;
    // The serial rows written by ScanBenchStore use this same 200000 + i as their sku_id, so the
    // two formulas have to change together.
    sku.skuId = 200000 + i;
    sku.barcode = scanBenchBarcode(i);
    sku.goodUnitId = 7;
    sku.retailPrice = "10";
    sku.publishStatus = 1;
    goods.skuData = std::vector<data_module::GoodsSkuData>{sku};
    return goods;
}

// Builds the databases and the carts once and keeps the worker running for both benchmarks. The
// constructor returns early when a step fails, leaving ok false, which the benchmarks test before
// using carts. dir is declared before worker, so the worker is destroyed before its directory is
// removed.
struct ScanBenchStore {
    QTemporaryDir dir;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    std::shared_ptr<CartDataManager> carts;
    bool ok = false;

    ScanBenchStore() {
        data_module::initDataJsonConvert();
        pavu_test::await(worker.start());
        // The worker is a member of this struct, so the shared pointer gets a deleter that does
        // nothing; otherwise the container would delete an object it doesn't own.
        core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        core_module::DI::registerSingleton<PosSession>(std::make_shared<ScanBenchSession>());
        const auto root = std::filesystem::path(dir.path().toStdString());
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = (root / "enterprise.db").string();
        init.storeDbPath = (root / "store.db").string();
        if (pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isLeft()) return;
        // Sends the goods in 50 messages of 1,000, ids 1 to 1000 first and 49001 to 50000 last.
        // Each answer is awaited before the next batch is made.
        for (int first = 1; first <= kScanBenchGoods; first += 1000) {
            data_module::GoodsInsertMessage insert;
            insert.storeId = kScanBenchStore;
            for (int i = first; i < first + 1000 && i <= kScanBenchGoods; ++i)
                insert.goods.push_back(data_module::JsonMap(scanBenchGoods(i).toJson()));
            const auto inserted = pavu_test::await(worker.sendMessage<bool>(std::move(insert)));
            // An error, an empty answer and a plain false all count as a failed insert.
            if (inserted.isLeft() || !inserted.right().value_or(false)) return;
        }
        // This write goes straight to the file, past the worker. It has to follow the init
        // message, because the directory starts empty and the company table must exist by now.
        zq_database_kit::Database::open(root / "enterprise.db")
            ->insert("company",
                     zq_database_kit::DbRow{{"id", std::string("77")}, {"zero_price_sale_allowed", 0}},
                     zq_database_kit::ConflictAlgorithm::replace);
        // serial i belongs to the even goods 2 * (i % 25000 + 1)
        QProcess shell;
        // One recursive statement makes all the rows in the sqlite3 shell, which must be on the
        // path. Serial 1 is "IMEI350000001" of goods 4 and SKU 200004; serial 25000 wraps to goods
        // 2. Each even goods thus gets four serials. The first arg fills %1, the store, though %2
        // stands earlier in the text.
        shell.start(
            QStringLiteral("sqlite3"),
            {QString::fromStdString((root / "store.db").string()),
             QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                            "INSERT INTO serial (store_id, state, sku_id, good_id, number, meta) "
                            "SELECT %1, 1, 200000 + 2 * (i % 25000 + 1), 2 * (i % 25000 + 1), "
                            "'IMEI' || (350000000 + i), '{}' FROM n;")
                 .arg(kScanBenchStore)
                 .arg(kScanBenchSerials)});
        // start() returns at once, so this waits for the rows, for up to two minutes instead of
        // Qt's default 30 seconds.
        shell.waitForFinished(120000);
        if (shell.exitCode() != 0) return;
        carts = std::make_shared<CartDataManager>(kScanBenchStore, 1, data_module::localNow(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        for (int c = 0; c < kScanBenchCarts; ++c) {
            // The manager's current cart serves as the first; the other 19 are added with the
            // numbers 2 to 20. The reference is taken anew for each cart, so a growing list can't
            // leave it dangling.
            auto& cart = c == 0 ? carts->currentCart() : carts->carts().emplace_back(c + 1);
            for (int l = 0; l < kScanBenchLines; ++l) {
                data_module::SkuItem line;
                line.id = 100000 + l;
                line.isSerial = l % 2 == 0;
                if (line.isSerial) line.serials = {"HELD" + std::to_string(c * 1000 + l)};
                cart.items.push_back(line);
            }
        }
        ok = true;
    }
};

// The store is built at the first call and shared from then on. Both benchmarks call this before
// their timed loops, so the build isn't in their figures.
ScanBenchStore& scanBenchStore() {
    static ScanBenchStore store;
    return store;
}

// A serial number in stock: the duplicate check over all carts, the serial, its goods and the line.
void BM_ScanSerialNumber(benchmark::State& state) {
    auto& store = scanBenchStore();
    if (!store.ok) {
        state.SkipWithError("the store database was not built");
        return;
    }
    ScanCodeService service(std::make_shared<GoodsRepository>(), store.carts);
    int i = 0;
    for (auto _ : state) {
        // Runs through 1 to 100000 and then back to 1, the same range as the inserted serials, so
        // consecutive scans ask for different numbers.
        i = i % kScanBenchSerials + 1;
        auto answer = pavu_test::await(service.scan("IMEI" + std::to_string(350000000 + i)));
        if (answer.isLeft()) state.SkipWithError("a serial was not found");
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_ScanSerialNumber)->Unit(benchmark::kMillisecond);

// A barcode: the serial look-up misses, then the goods by barcode.
void BM_ScanBarcode(benchmark::State& state) {
    auto& store = scanBenchStore();
    if (!store.ok) {
        state.SkipWithError("the store database was not built");
        return;
    }
    ScanCodeService service(std::make_shared<GoodsRepository>(), store.carts);
    int i = 1;
    for (auto _ : state) {
        // Goes 3, 5 and so on to 49999, then 50001 % 50000 = 1. The modulus is even, so i stays
        // odd and never becomes 0, which is no goods' id.
        i = (i + 2) % kScanBenchGoods;  // odd goods: not serial-tracked
        auto answer = pavu_test::await(service.scan(scanBenchBarcode(i)));
        if (answer.isLeft()) state.SkipWithError("a barcode was not found");
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_ScanBarcode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The container's pointer doesn't own the worker, so the registrations go first and the worker
    // stops after them. This happens while app still exists; the static store itself is destroyed
    // only after main returns.
    core_module::DI::unregister<PosSession>();
    core_module::DI::unregister<data_module::AbsSyncWorker>();
    scanBenchStore().worker.stop();
    return 0;
}
