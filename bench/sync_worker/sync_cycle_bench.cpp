// Whole cycles of the fourteen data workers on the real sync thread against an in-process dev
// server: the first cycle of a store with 10,000 goods, 20,000 serial numbers and 5,000 members,
// and a cycle in which nothing has changed. Each case reports its wall time in milliseconds.
#include "bench/support/sync_bench_session.h"
#include "core_base/src/base/event_hub.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <fstream>

namespace {

using namespace data_module;
using Json = nlohmann::ordered_json;

constexpr int kCycleGoods = 10000;
constexpr int kCycleSerials = 20000;
constexpr int kCycleMembers = 5000;
constexpr int kCyclePageSize = 100;
constexpr int64_t kCycleStore = 311;

Json cycleBenchSeed(const char* file) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    return Json::parse(in);
}

std::string cycleBenchEnvelope(const Json& info) {
    return Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// `count` records made from a seed's first ones by `vary`, in pages.
std::vector<Json> generatedPages(const char* seedFile, int count,
                                 const std::function<void(Json&, int)>& vary) {
    const Json seed = cycleBenchSeed(seedFile)["offlineData"];
    std::vector<Json> pages;
    for (int i = 0; i < count; ++i) {
        if (i % kCyclePageSize == 0)
            pages.push_back(Json{{"serverTime", "2024-03-05 10:00:00"}, {"offlineData", Json::array()}});
        Json record = seed[static_cast<std::size_t>(i) % seed.size()];
        vary(record, i);
        pages.back()["offlineData"].push_back(std::move(record));
    }
    return pages;
}

// A sync thread over fresh files in a folder of its own, with a session on one store.
class CycleRig : public pavu_bench::SyncBenchSession {
public:
    CycleRig() : SyncBenchSession(kCycleStore, SyncWorkerOptions{.syncHandlers = &syncMessageHandlers}) {}

    // The generated store: its pages once each, then nothing new.
    void serveStore() {
        const auto goods =
            generatedPages("store_goods_offline_record_v3.json", kCycleGoods, [](Json& g, int i) {
                g["spuData"]["id"] = 200000 + i;
                g["spuData"]["goodsId"] = 600000 + i;
                g["spuData"]["name"] = "Generated goods " + std::to_string(i);
            });
        const auto serials =
            generatedPages("pos_inv_serial_stock_v2.json", kCycleSerials, [](Json& s, int i) {
                s["id"] = 300000 + i;
                s["number"] = "SN" + std::to_string(10000000 + i);
            });
        const auto members = generatedPages("incr_pull_member_v2.json", kCycleMembers, [](Json& m, int i) {
            m["id"] = 800000 + i;
            m["phone"] = "07" + std::to_string(20000000 + i);
        });
        serve("/api/pos/posPull/storeGoodsOfflineRecordV3", goods);
        serve("/api/pos/posPull/getPosInvSerialStockV2", serials);
        serve("/api/user/posMember/incrPullMemberV2", members);
        serve("/api/pos/posPull/offlinePriceAndPublishRecordV3", {});
    }
    // Every pull answers nothing new.
    void serveNothingNew() {
        server.clearFaults();
        for (const char* path :
             {"/api/pos/posPull/storeGoodsOfflineRecordV3", "/api/pos/posPull/getPosInvSerialStockV2",
              "/api/user/posMember/incrPullMemberV2", "/api/pos/posPull/offlinePriceAndPublishRecordV3"})
            serve(path, {});
    }

    // One cycle from StartSchedulingSyncDataMessage until every worker is done; its wall time in ms.
    double cycleMs() {
        bool done = false;
        auto progress = core_module::EventHub::on<SyncDataProgressMessage>().listen(
            [&done](const SyncDataProgressMessage& e) { done = done || e.progress >= 1.0; });
        QElapsedTimer timer;
        timer.start();
        send(StartSchedulingSyncDataMessage{});
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        progress.cancel();
        send(StopSchedulingSyncDataMessage{});
        return ms;
    }

    // The rows a table of the store ("store.db") or enterprise ("enterprise.db") file holds.
    double rowsOf(const char* file, const char* table) const {
        auto db = zq_database_kit::Database::open((dir.path() + "/" + file).toStdString());
        return static_cast<double>(
            *db->rawQuery(std::string("SELECT COUNT(*) AS n FROM `") + table + "`")[0].value("n").toInt());
    }

private:
    void serve(const char* path, const std::vector<Json>& pages) {
        for (const auto& page : pages)
            server.addFault({.path = path, .body = cycleBenchEnvelope(page), .times = 1});
        server.addFault({.path = path,
                         .body = cycleBenchEnvelope(
                             Json{{"serverTime", "2024-03-05 12:00:00"}, {"offlineData", Json::array()}})});
    }
};

void BM_FirstFullCycle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CycleRig rig;
        rig.serveStore();
        state.ResumeTiming();
        state.SetIterationTime(rig.cycleMs() / 1000.0);
        state.counters["goods"] = rig.rowsOf("store.db", "goods");
        state.counters["serials"] = rig.rowsOf("store.db", "serial");
        state.counters["members"] = rig.rowsOf("enterprise.db", "member");
    }
}
BENCHMARK(BM_FirstFullCycle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_CycleWithoutChanges(benchmark::State& state) {
    CycleRig rig;
    rig.serveStore();
    rig.cycleMs();
    rig.serveNothingNew();
    for (auto _ : state) state.SetIterationTime(rig.cycleMs() / 1000.0);
}
BENCHMARK(BM_CycleWithoutChanges)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
