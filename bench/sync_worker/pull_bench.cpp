// A full pull of 100,000 goods, and one of 100,000 serial numbers, from tools/devserver into an
// empty store database. The dev server runs as its own process on another core with its pages
// prepared in memory; this process is pinned to one core. Reported per case: records per second
// end to end, the share of fetching and decoding the pages (the same pages asked for and decoded
// without writing) and the peak resident memory of this process so far.
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/goods_pull_api.h"
#include "data_module/src/api/serial_pull_api.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/worker/goods_serial_worker.h"
#include "data_module/src/sync_worker/worker/goods_worker.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "tests/support/await_task.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

using namespace data_module;

constexpr int kPullRecords = 100000;
constexpr int kPullStore = 7;

void pinToCore(pid_t pid, int core) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    sched_setaffinity(pid, sizeof(set), &set);
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The dev server program serving the generated goods and serials, on the second core.
class PullServer {
public:
    PullServer() {
        process_.setProgram(QStringLiteral(PAVU_DEVSERVER_PROGRAM));
        process_.setArguments({"--port", "0", "--goods", QString::number(kPullRecords), "--serials",
                               QString::number(kPullRecords)});
        process_.start();
        process_.waitForStarted(10000);
        pinToCore(static_cast<pid_t>(process_.processId()), 1);
        while (process_.state() == QProcess::Running && !process_.canReadLine())
            process_.waitForReadyRead(60000);
        const QString line =
            QString::fromUtf8(process_.readLine()).trimmed();  // "devserver listening on <origin>"
        origin_ = line.section(' ', -1).toStdString();
    }
    ~PullServer() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    std::string baseUrl() const { return origin_ + "/api"; }
    bool ok() const { return origin_.rfind("http://", 0) == 0; }

private:
    QProcess process_;
    std::string origin_;
};

PullServer& pullServer() {
    static PullServer server;
    return server;
}

// Empty store and enterprise files and a client of the dev server, for one case.
class PullRig {
public:
    PullRig() {
        initDataJsonConvert();
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            pullServer().baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        store_ = std::make_shared<StoreDatabase>();
        store_->openAt(std::filesystem::path(dir_.path().toStdString()) / "store_7.db");
        enterprise_ = std::make_shared<EnterpriseDatabase>();
        enterprise_->openAt(std::filesystem::path(dir_.path().toStdString()) / "enterprise_12.db");
    }
    ~PullRig() {
        store_.reset();
        enterprise_.reset();
        core_module::DI::unregister<zq_http_kit::ApiService>();
    }

    bool run(const std::shared_ptr<AbsWorker>& worker) {
        WorkerManagerContext context;
        context.storeDatabase = store_;
        context.enterpriseDatabase = enterprise_;
        context.storeId = kPullStore;
        context.companyId = "1870";
        context.companyName = "Pavu Retail";
        context.userId = 31;
        auto manager = WorkerManager::create(context, {worker});
        return pavu_test::await(worker->run(manager, false));
    }

    int64_t rows(const std::string& table) {
        const auto found = store_->connection()->rawQuery("SELECT COUNT(*) AS n FROM " + table);
        return found.empty() ? -1 : found[0].value("n").toInt().value_or(-1);
    }

private:
    QTemporaryDir dir_;
    std::shared_ptr<StoreDatabase> store_;
    std::shared_ptr<EnterpriseDatabase> enterprise_;
};

// Every page asked for and decoded, nothing written: the fetching share of a pull.
QCoro::Task<int64_t> fetchAllGoods(zq_http_kit::ApiService& api) {
    int64_t count = 0;
    zq_http_kit::Json lastMaxId = nullptr;
    for (;;) {
        zq_http_kit::Json body{{"page", nullptr},
                               {"size", 100},
                               {"pageType", 1},
                               {"storeId", kPullStore},
                               {"lastUpdateTime", nullptr},
                               {"lastMaxId", lastMaxId},
                               {"forceRefresh", false}};
        auto answer = co_await pullGoodsPage(api, body);
        if (answer.isLeft() || !answer.right() || !answer.right()->offlineData) co_return -1;
        const auto& goods = *answer.right()->offlineData;
        if (goods.empty()) co_return count;
        count += static_cast<int64_t>(goods.size());
        lastMaxId = *goods.back().spuData->id;
    }
}

QCoro::Task<int64_t> fetchAllSerials(zq_http_kit::ApiService& api) {
    int64_t count = 0;
    zq_http_kit::Json lastMaxId = nullptr;
    for (;;) {
        zq_http_kit::Json body{{"retailStoreId", kPullStore},
                               {"lastMaxId", lastMaxId},
                               {"lastUpdateTime", nullptr},
                               {"pageSize", 100},
                               {"forceRefresh", false}};
        auto answer = co_await getPosInvSerialStock(api, body);
        if (answer.isLeft() || !answer.right() || !answer.right()->offlineData) co_return -1;
        const auto& serials = *answer.right()->offlineData;
        if (serials.empty()) co_return count;
        count += static_cast<int64_t>(serials.size());
        lastMaxId = *serials.back().id;
    }
}

template <class Worker>
void fullPull(benchmark::State& state, const char* table,
              QCoro::Task<int64_t> (*fetchAll)(zq_http_kit::ApiService&)) {
    if (!pullServer().ok()) {
        state.SkipWithError("the dev server program did not start");
        return;
    }
    pinToCore(0, 0);
    double pullSeconds = 0, fetchSeconds = 0;
    for (auto _ : state) {
        PullRig rig;
        QElapsedTimer timer;
        timer.start();
        const bool ok = rig.run(std::make_shared<Worker>());
        pullSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(pullSeconds);
        if (!ok || rig.rows(table) != kPullRecords) {
            state.SkipWithError("the pull did not store every record");
            return;
        }
        timer.restart();
        const int64_t fetched = pavu_test::await(fetchAll(*core_module::DI::get<zq_http_kit::ApiService>()));
        fetchSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (fetched != kPullRecords) state.SkipWithError("fetching alone did not see every record");
    }
    state.counters["records_per_s"] = kPullRecords / pullSeconds;
    state.counters["fetch_decode_share"] = fetchSeconds / pullSeconds;
    state.counters["peak_MiB"] = peakResidentMiB();
}

void BM_PullGoods100k(benchmark::State& state) {
    fullPull<GoodsWorker>(state, "goods", fetchAllGoods);
}
BENCHMARK(BM_PullGoods100k)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void BM_PullSerials100k(benchmark::State& state) {
    fullPull<GoodsSerialWorker>(state, "serial", fetchAllSerials);
}
BENCHMARK(BM_PullSerials100k)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
