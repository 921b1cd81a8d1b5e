// The pickers' "load everything" requests: every unit (or category) in one page of size
// 999999999, received from an in-process dev server and converted, over 20,000 records. Reports
// the wall time per request and the process's peak memory.
#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include "bench/support/peak_memory.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <fstream>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;
// Serves generated unit and category lists from a dev server in this process and times fetching
// each list in a single request. Both benchmarks share one rig, built on first use, and pass their
// request to a common measuring loop. That loop waits for each coroutine in a local event loop and
// takes the wall time itself. main creates the Qt application first because those event loops need
// it.
constexpr int kLoadAllRecords = 20000;

// Blocks until the task has finished and returns its result. The inner coroutine stores the value
// before it quits the loop, so out is filled by the time exec returns.
template <class T>
T loadAllRun(QCoro::Task<T> task) {
    std::optional<T> out;
    QEventLoop loop;
    auto drive = [](QCoro::Task<T> t, std::optional<T>* result, QEventLoop* l) -> QCoro::Task<> {
        result->emplace(co_await std::move(t));
        l->quit();
    };
    auto driver = drive(std::move(task), &out, &loop);
    // A task that finishes without suspending has already filled out, and its quit came before the
    // loop ran and had no effect; entering exec then would wait forever.
    if (!out) loop.exec();
    return std::move(*out);
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// server is created.
void loadAllWrite(const QTemporaryDir& dir, const char* file, const Json& value) {
    std::ofstream(dir.filePath(file).toStdString()) << value.dump();
}

// A dev server whose unit and category lists hold kLoadAllRecords records each.
class LoadAllRig {
public:
    LoadAllRig() {
        Json units = Json::array();
        Json categories = Json::array();
        for (int i = 1; i <= kLoadAllRecords; ++i) {
            units.push_back({{"nums", i % 48 + 1},
                             {"name", "Unit " + std::to_string(i)},
                             {"goodUnitId", i},
                             {"disabled", i % 10 == 0}});
            // pid is the id divided by 100, rounded down: ids 1 to 99 get 0, 100 to 199 get 1, and
            // 20000 gets 200.
            categories.push_back({{"id", i}, {"pid", i / 100}, {"name", "Category " + std::to_string(i)}});
        }
        auto page = [](Json data) {
            return Json{{"total", kLoadAllRecords},
                        {"size", 999999999},
                        {"current", 1},
                        {"pages", 1},
                        {"data", std::move(data)}};
        };
        loadAllWrite(dir, "units.json", page(std::move(units)));
        loadAllWrite(dir, "categories.json", page(std::move(categories)));
        loadAllWrite(
            dir, "routes.json",
            Json::array(
                {{{"method", "POST"}, {"path", "/api/base/unit/record"}, {"file", "units.json"}},
                 {{"method", "POST"}, {"path", "/api/base/category/record"}, {"file", "categories.json"}}}));
        server = std::make_unique<devserver::DevServer>(dir.path().toStdString());
        if (server->start() == 0) throw std::runtime_error("the dev server did not start");
        erp_module::initErpJsonConvert();
        api = std::make_unique<zq_http_kit::ApiService>(
            server->baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }
    // The client goes before the server it talks to; the directory, declared first, is removed
    // last.
    ~LoadAllRig() {
        api.reset();
        server->stop();
    }

    QTemporaryDir dir;
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<zq_http_kit::ApiService> api;
};

LoadAllRig& loadAllRig() {
    static LoadAllRig rig;
    return rig;
}

template <class Run>
void loadAllMeasure(benchmark::State& state, Run run) {
    // Fetched before the loop, so writing the lists and starting the server are not timed.
    auto& rig = loadAllRig();
    std::size_t records = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        records = run(*rig.api);
        // The benchmarks use manual time, which is given in seconds: 250,000,000 ns is reported as
        // 0.25.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    // Holds the count of the last request only.
    if (records != kLoadAllRecords) state.SkipWithError("not every record arrived");
    state.counters["records"] = static_cast<double>(records);
    // KiB to decimal megabytes: 100,000 becomes 102.4. The peak covers the whole process, server
    // included, and never falls, so a later benchmark also carries the earlier one's peak.
    state.counters["peak_MB"] = static_cast<double>(pavu_bench::peakResidentKb()) * 1024 / 1e6;
}

void BM_LoadAllUnits(benchmark::State& state) {
    loadAllMeasure(state, [](zq_http_kit::ApiService& api) -> std::size_t {
        const auto result = loadAllRun(erp_module::unitRecord(api, 1, erp_module::kErpLoadAllSize, ""));
        // A failed request or an empty result counts as 0 records, which makes the measuring loop
        // report an error.
        return result.isRight() && result.right() ? result.right()->dataOrEmpty().size() : 0;
    });
}
BENCHMARK(BM_LoadAllUnits)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_LoadAllCategories(benchmark::State& state) {
    loadAllMeasure(state, [](zq_http_kit::ApiService& api) -> std::size_t {
        const auto result = loadAllRun(erp_module::categoryRecord(api, 1, erp_module::kErpLoadAllSize, ""));
        return result.isRight() && result.right() ? result.right()->dataOrEmpty().size() : 0;
    });
}
BENCHMARK(BM_LoadAllCategories)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
