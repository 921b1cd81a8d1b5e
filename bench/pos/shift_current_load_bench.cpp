// The cashier's current shift as the shift page loads it after every sale and refund: the shift and
// its live figures from tools/devserver, then the store's waiting local orders read through the real
// sync thread and merged into the figures. Goal: with 1,000 waiting orders the whole load under
// 200 ms and the merge itself under 20 ms.
// Measured (Release, loaded 15-core machine, both threads on one pinned core, median of 3): the
// merge 27.6 ms and the load 61 ms while the sync thread answered a list of maps (each parsed,
// then copied whole into the answer and again out of it); 15.1 ms and 26 ms with the bodies
// answered as their texts and parsed once on the reading side.
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/screen/operations/repository/shift_handover_remote_repository.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace {

// One store per size: the waiting orders are the store's own.
int64_t shiftBenchStoreOf(int64_t waiting) {
    return waiting == 1000 ? 311 : 312;
}

struct ShiftBenchWorld {
    QTemporaryDir dir;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::map<int64_t, std::shared_ptr<pos_module::ShiftHandoverRemoteRepository>> repositories;
    bool ok = false;

    ShiftBenchWorld() {
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        data_module::initDataJsonConvert();
        pavu_test::await(worker.start());
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        if (pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(flavor))).isLeft()) return;
        if (pavu_test::await(worker.sendMessage<data_module::JsonValue>(data_module::InitDbMessage{}))
                .isLeft())
            return;
        const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / "db";
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = (folder / "enterprise.db").string();
        init.storeDbPath = (folder / "store.db").string();
        if (pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isLeft()) return;
        if (server.start() <= 0) return;
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        auto shared =
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {});
        for (const int64_t waiting : {1000, 10000}) {
            const auto store = shiftBenchStoreOf(waiting);
            if (!fill(store, waiting)) return;
            repositories[waiting] = std::make_shared<pos_module::ShiftHandoverRemoteRepository>(
                api, shared,
                pos_module::ShiftHandoverSession{.storeId = store,
                                                 .userId = 88,
                                                 .storeName = "Main",
                                                 .userName = "Ana",
                                                 .cashierId = "88"});
        }
        ok = true;
    }
    ~ShiftBenchWorld() {
        repositories.clear();
        api.reset();
        server.stop();
        worker.stop();
    }

    // `count` sales of the seed's open shift waiting for upload, two payment lines each.
    bool fill(int64_t store, int64_t count) {
        std::ifstream in(devserver::DevServer::defaultSeedDir() / "local_order_body.json");
        const auto seed = nlohmann::ordered_json::parse(in);
        for (int64_t i = 0; i < count; ++i) {
            auto body = seed;
            const auto number = "SB" + std::to_string(store) + "-" + std::to_string(i);
            body["form"]["number"] = number;
            body["form"]["paymentRequestId"] = "req-" + number;
            body["form"]["shiftId"] = "5120";
            body["form"]["shiftHandoverId"] = "5120";
            data_module::OrderInsertOrderMessage insert;
            insert.storeId = store;
            insert.order = data_module::JsonMap(body);
            if (pavu_test::await(worker.sendMessage<bool>(std::move(insert))).isLeft()) return false;
        }
        return true;
    }
};

// Made on the first case that runs, so that listing or filtering the cases builds no orders.
ShiftBenchWorld*& madeShiftBenchWorld() {
    static ShiftBenchWorld* made = nullptr;
    return made;
}

ShiftBenchWorld& shiftBenchWorld() {
    auto*& made = madeShiftBenchWorld();
    if (!made) made = new ShiftBenchWorld;
    return *made;
}

void BM_ShiftLoadCurrent(benchmark::State& state) {
    auto& world = shiftBenchWorld();
    if (!world.ok) {
        state.SkipWithError("the databases or the dev server did not start");
        return;
    }
    auto& repository = *world.repositories.at(state.range(0));
    int64_t orders = 0;
    for (auto _ : state) {
        auto loaded = pavu_test::await(repository.loadCurrentShift());
        if (loaded.isLeft() || !loaded.right()) {
            state.SkipWithError("no current shift");
            return;
        }
        orders = loaded.right()->orderCount;
    }
    state.counters["orderCount"] = static_cast<double>(orders);
}
BENCHMARK(BM_ShiftLoadCurrent)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The merge alone: the waiting orders read through the sync thread and added to the figures.
void BM_ShiftMergeWaitingOrders(benchmark::State& state) {
    auto& world = shiftBenchWorld();
    if (!world.ok) {
        state.SkipWithError("the databases or the dev server did not start");
        return;
    }
    auto& repository = *world.repositories.at(state.range(0));
    pos_module::ShiftHandoverRecord shift;
    shift.id = "5120";
    shift.status = pos_module::ShiftStatus::opened;
    for (auto _ : state) benchmark::DoNotOptimize(pavu_test::await(repository.mergeLocalOrders(shift)));
}
BENCHMARK(BM_ShiftMergeWaitingOrders)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete madeShiftBenchWorld();
    benchmark::Shutdown();
    return 0;
}
