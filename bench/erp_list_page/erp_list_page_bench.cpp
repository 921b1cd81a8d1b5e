// A sales list page of 65,536 rows (the most one answer's list may hold, 40 MB of the seed's rows)
// through the list pages' post: the window's longest gap while it is fetched, parsed and its records
// read, as the time of each run; goal under 50 ms (three frames). The same page of 1,000, 10,000 and
// 65,536 rows as the user waits for it: the sales list page opened, its bloc's emission of the rows
// and the list's first cards drawn, in wall time and as the window's longest gap; beside a plain
// anchor, the same answer fetched by Qt's bare client, parsed on the pool and its first 20 rows
// drawn as plain labels. And
// an answer of 60 MiB of numbers in lists under the row limit: refused from its text, the process's
// peak memory beside the 60 MiB it arrived as; goal 400 MiB.

#include "bench/support/peak_memory.h"
#include "bench/support/widget_bench_main.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/sales_order/api/erp_sale_order_record_api.h"
#include "erp_module/src/sales_order/bloc/sales_bloc.h"
#include "erp_module/src/sales_order/screen/sales_orders_page.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollArea>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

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

// The event loop's longest stall from its start on, in ms, through a 1 ms timer.
class GapWatch {
public:
    GapWatch() {
        tick_.setInterval(1);
        QObject::connect(&tick_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, clock_.restart()); });
        clock_.start();
        tick_.start();
    }
    double longestMs() const { return static_cast<double>(std::max(longest_, clock_.elapsed())); }

private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

// Turns the event loop until `done`; false after a minute.
template <class F>
bool turnUntil(F done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class ListPageServer {
public:
    ListPageServer() {
        server.start();
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }
    void answer(const std::string& path, std::string body) {
        server.clearFaults();
        server.addFault({.path = "/api" + path, .body = std::move(body)});
    }
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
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

// A window of a phone's size, shown, holding one page at a time.
class ListWindow {
public:
    ListWindow() {
        window.resize(390, 760);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.show();
        turnUntil([&] { return window.isVisible(); });
    }
    QWidget window;
};

// What the user waits for: from the page opened (its refresh asks for the first page) until the bloc
// has emitted the rows and the list shows its first cards, drawn. Timed as the wait, or as the
// window's longest gap during it (`timeTheGap`).
void salesListPageShown(benchmark::State& state, bool timeTheGap) {
    const int rows = int(state.range(0));
    ListPageServer served;
    served.answer("/business/saleOrder/recordForApp", salesPageText(rows));
    core_module::DI::registerSingleton<zq_http_kit::ApiService>(served.api);
    ListWindow shown;
    double longestGap = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        GapWatch gap;
        auto* page = new erp_module::SalesOrdersPage();
        shown.window.layout()->addWidget(page);
        const bool drawn = turnUntil([&] {
            const auto& paging = page->bloc()->state().pagingState;
            return !paging.isLoading && paging.itemCount() == rows && !page->cards().empty();
        });
        shown.window.repaint();
        const double waitedS = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(timeTheGap ? gap.longestMs() / 1000.0 : waitedS);
        longestGap = std::max(longestGap, gap.longestMs());
        if (!drawn) state.SkipWithError("the rows were not shown");
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // the answer is freed on the pool after the rows are handed back: not on the next run's time
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longestGap;
    core_module::DI::unregister<zq_http_kit::ApiService>();
}
void BM_SalesListPageOf65536RowsShown(benchmark::State& state, bool timeTheGap) {
    salesListPageShown(state, timeTheGap);
}
BENCHMARK_CAPTURE(BM_SalesListPageOf65536RowsShown, wait, false)
    ->Arg(kPageRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_SalesListPageOf65536RowsShown, longest_gap, true)
    ->Arg(kPageRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
// The same at the sizes a shop's lists have.
void BM_SalesListPageShown(benchmark::State& state, bool timeTheGap) {
    salesListPageShown(state, timeTheGap);
}
BENCHMARK_CAPTURE(BM_SalesListPageShown, wait, false)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_SalesListPageShown, longest_gap, true)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// The anchor: the same answer through Qt's bare client, parsed on the pool, its first 20 rows drawn
// as plain labels in a scroll area.
void BM_AnchorBareSalesListPageShown(benchmark::State& state) {
    ListPageServer served;
    served.answer("/business/saleOrder/recordForApp", salesPageText(int(state.range(0))));
    const QUrl url(QString::fromStdString(served.server.baseUrl() + "/business/saleOrder/recordForApp"));
    QNetworkAccessManager client;
    ListWindow shown;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = client.post(request, QByteArray(R"({"page":1,"size":20})"));
        turnUntil([&] { return reply->isFinished(); });
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        QFuture<Json> parsed =
            QtConcurrent::run([body] { return Json::parse(body.constBegin(), body.constEnd()); });
        turnUntil([&] { return parsed.isFinished(); });
        const Json page = parsed.result();
        auto* list = new QScrollArea;
        auto* rows = new QWidget;
        auto* column = new QVBoxLayout(rows);
        const Json& data = page["info"]["data"];
        for (std::size_t i = 0; i < 20 && i < data.size(); ++i) {
            column->addWidget(new QLabel(QString::fromStdString(data[i].value("number", ""))));
            column->addWidget(new QLabel(QString::fromStdString(data[i].value("customerName", ""))));
        }
        list->setWidget(rows);
        shown.window.layout()->addWidget(list);
        turnUntil([&] { return list->isVisible(); });
        shown.window.repaint();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnchorBareSalesListPageShown)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(kPageRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    data_module::initDataJsonConvert();
    erp_module::initErpJsonConvert();
    return pavu_bench::runWidgetBenchmarks(argc, argv);
}
