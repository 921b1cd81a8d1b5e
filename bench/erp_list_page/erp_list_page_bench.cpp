// A sales list page of 65,536 rows (the most one answer's list may hold, 40 MB of the seed's rows)
// through the list pages' post: the window's longest gap while it is fetched, parsed and its records
// read, as the time of each run; goal under 50 ms (three frames). And an answer of 60 MiB of
// numbers in lists under the row limit: refused from its text, the process's peak memory beside
// the 60 MiB it arrived as; goal 400 MiB.

#include "bench/support/peak_memory.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/sales_order/api/erp_sale_order_record_api.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <fstream>
#include <sstream>

namespace {

using erp_module::Json;

constexpr int kPageRows = 65536;

std::string envelope(const std::string& info) {
    return R"({"code":"1","message":"ok","info":)" + info + "}";
}

// The seed's list rows repeated, each with its own id and number.
std::string salesPageText(int rows) {
    std::ifstream in(std::string(PAVU_SEED_DIR) + "/sale_orders_list_page1.json");
    std::stringstream text;
    text << in.rdbuf();
    const Json seed = Json::parse(text.str());
    const Json& seedRows = seed["data"];
    Json page = {{"total", rows}, {"size", rows}, {"current", 1}, {"pages", 1}, {"data", Json::array()}};
    for (int i = 0; i < rows; ++i) {
        Json row = seedRows[static_cast<std::size_t>(i) % seedRows.size()];
        row["id"] = 700000 + i;
        row["number"] = "SO" + std::to_string(2700000 + i);
        page["data"].push_back(std::move(row));
    }
    return envelope(page.dump());
}

// The longest time the event loop did not turn while the task ran, in ms, through a 1 ms timer.
template <class T>
double longestGapMs(QCoro::Task<T> task) {
    QTimer tick;
    QElapsedTimer clock;
    qint64 longest = 0;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, clock.restart()); });
    clock.start();
    tick.start();
    auto result = pavu_test::await(std::move(task));
    benchmark::DoNotOptimize(result);
    return static_cast<double>(std::max(longest, clock.elapsed()));
}

class ListPageServer {
public:
    ListPageServer() {
        server.start();
        api = std::make_unique<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }
    void answer(const std::string& path, std::string body) {
        server.clearFaults();
        server.addFault({.path = "/api" + path, .body = std::move(body)});
    }
    devserver::DevServer server;
    std::unique_ptr<zq_http_kit::ApiService> api;
};

void BM_SixtyMiBOfScalarsRefused(benchmark::State& state) {
    ListPageServer served;
    std::string row = "1";
    for (int i = 1; i < 60000; ++i) row += ",1";
    std::string info = "[";
    while (info.size() < 60u * 1024 * 1024) info += (info.size() == 1 ? "[" : ",[") + row + "]";
    served.answer("/business/saleOrder/recordForApp", envelope(info + "]"));
    info = {};
    const long before = pavu_bench::peakResidentKb();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto page = pavu_test::await(
            erp_module::saleOrderRecordForApp(*served.api, erp_module::SaleListVo{}, nullptr));
        if (page.isRight()) state.SkipWithError("the answer was read");
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["peak_MiB"] = static_cast<double>(pavu_bench::peakResidentKb()) / 1024.0;
    state.counters["before_MiB"] = static_cast<double>(before) / 1024.0;
}
BENCHMARK(BM_SixtyMiBOfScalarsRefused)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_SalesListPageOf65536RowsLongestGap(benchmark::State& state) {
    ListPageServer served;
    served.answer("/business/saleOrder/recordForApp", salesPageText(kPageRows));
    for (auto _ : state) {
        const double gap =
            longestGapMs(erp_module::saleOrderRecordForApp(*served.api, erp_module::SaleListVo{}, nullptr));
        state.SetIterationTime(gap / 1000.0);
    }
}
BENCHMARK(BM_SalesListPageOf65536RowsLongestGap)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    erp_module::initErpJsonConvert();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
