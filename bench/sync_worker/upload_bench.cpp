// A backlog of 1,000 orders stored offline, uploaded by the order worker on the real sync thread
// to an in-process dev server, beside a bare loop that posts the same bodies to the same server
// with as many posts in flight. Each case reports orders per second.
#include "bench/support/sync_bench_session.h"
#include "core_base/src/base/event_hub.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "data_module/src/sync_worker/worker/upload_order_worker.h"
#include "data_module/src/sync_worker/worker_control_handlers.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>

#include <fstream>

namespace {

using namespace data_module;
using Json = nlohmann::ordered_json;

constexpr int kBacklog = 1000;
// The session, the insert messages and each order's retailerId all use this one id.
constexpr int64_t kUploadStore = 7;
constexpr const char* kSavePath = "/api/pos/posOrder/order/save";

// A sale made offline, numbered apart from every other.
Json backlogOrder(const std::string& number) {
    // The seed is read from disk for every order, so callers build their orders before starting a
    // timer.
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "local_order_body.json");
    Json order = Json::parse(in);
    auto& form = order["form"];
    form["id"] = nullptr;
    form["number"] = number;
    // Both values derive from the number: "UP-0-5" gives "R-UP-0-5" and "12-UP-0-5", so they are
    // as distinct as the numbers themselves.
    form["subNumber"] = "R-" + number;
    form["paymentRequestId"] = "12-" + number;
    form["retailerId"] = kUploadStore;
    form["serverTime"] = nullptr;
    form["uploadAt"] = nullptr;
    form["customer"] = nullptr;
    form["customerId"] = nullptr;
    return order;
}

MessageHandlerMap uploadBenchHandlers() {
    MessageHandlerMap map = syncMessageHandlers();
    StartSchedulingSyncDataHandler::Params params;
    // The list holds the upload worker alone, so a cycle started through this handler spends no
    // time on pulls.
    params.workers = [] {
        return std::vector<std::shared_ptr<AbsWorker>>{std::make_shared<UploadOrderWorker>()};
    };
    map.add(std::make_shared<StartSchedulingSyncDataHandler>(params));
    return map;
}

// A sync thread over fresh files with a session on one store, and the dev server it sends to.
class UploadRig : public pavu_bench::SyncBenchSession {
public:
    UploadRig() : SyncBenchSession(kUploadStore, SyncWorkerOptions{.syncHandlers = &uploadBenchHandlers}) {}

    // The prefix must differ between rounds, since the index starts at 0 each time: "UP-0-" and
    // "UP-1-" keep order 37 of two rounds apart.
    void storeBacklog(const std::string& prefix) {
        for (int i = 0; i < kBacklog; ++i) {
            OrderInsertOrderMessage message;
            message.storeId = kUploadStore;
            message.order = JsonMap(backlogOrder(prefix + std::to_string(i)));
            // Each insert is awaited before the next is sent, so the whole backlog has been
            // answered for when this returns and a cycle can start.
            auto stored = pavu_test::await(worker.sendMessage<bool>(std::move(message)));
            if (stored.isLeft() || !stored.right()) throw std::runtime_error("order not stored");
        }
    }

    // One upload cycle until the worker is done; its wall time in seconds.
    double cycleSeconds() {
        // Set by the listener and never cleared within a cycle, so a later progress value below
        // 1.0 cannot undo it. The listener is attached before the start message goes out, or an
        // early report could be missed.
        bool done = false;
        auto progress = core_module::EventHub::on<SyncDataProgressMessage>().listen(
            [&done](const SyncDataProgressMessage& e) { done = done || e.progress >= 1.0; });
        QElapsedTimer timer;
        timer.start();
        send(StartSchedulingSyncDataMessage{});
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Read before the listener is cancelled and the stop message sent, which keeps both out of
        // the result. The cancel must come before the return because the listener refers to the
        // local flag.
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        progress.cancel();
        send(StopSchedulingSyncDataMessage{});
        return seconds;
    }
};

void BM_UploadBacklogOf1000Orders(benchmark::State& state) {
    UploadRig rig;
    int round = 0;
    for (auto _ : state) {
        // Storing the orders happens outside the manual time; only the upload cycle is reported.
        rig.storeBacklog("UP-" + std::to_string(round++) + "-");
        state.SetIterationTime(rig.cycleSeconds());
    }
    // One server serves all rounds and its ledger is compared with their total: after three rounds
    // it must hold 3,000 orders.
    if (rig.server.orderLedger().size() != static_cast<std::size_t>(kBacklog) * round)
        state.SkipWithError("the server did not book every order once");
    // Together with the manual time this yields the rate: 1,000 orders in 0.5 s would show as
    // 2,000 items per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBacklog);
}
BENCHMARK(BM_UploadBacklogOf1000Orders)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The same bodies posted by a bare network manager, as many in flight as the worker keeps.
void BM_AnchorBarePostLoop1000Orders(benchmark::State& state) {
    devserver::DevServer server;
    server.start();
    QNetworkAccessManager network;
    const QUrl url(QString::fromStdString(server.origin()) + QString::fromUtf8(kSavePath));
    int round = 0;
    for (auto _ : state) {
        // All bodies are serialised before the timer starts, so the loop measures posting alone.
        std::vector<QByteArray> bodies;
        for (int i = 0; i < kBacklog; ++i)
            bodies.push_back(QByteArray::fromStdString(
                backlogOrder("BARE-" + std::to_string(round) + "-" + std::to_string(i)).dump()));
        ++round;
        QElapsedTimer timer;
        timer.start();
        std::size_t next = 0;
        int inFlight = 0;
        int answered = 0;
        // Sends the next body and, when its reply finishes, calls itself for another. The first
        // calls fill the window up to the worker's limit, then each finished reply frees one place
        // and refills it until the bodies run out. The lambdas hold references to this round's
        // locals, so the round must not end before all replies are in.
        std::function<void()> post = [&] {
            QNetworkRequest request(url);
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
            QNetworkReply* reply = network.post(request, bodies[next++]);
            ++inFlight;
            QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
                reply->readAll();
                // The reply is still emitting its signal here, so its deletion is left to the
                // event loop.
                reply->deleteLater();
                --inFlight;
                // Failed posts count too, as finished is also emitted on errors; otherwise the
                // wait below would never end. The ledger check after the rounds is what reveals
                // them.
                ++answered;
                if (next < bodies.size()) post();
            });
        };
        while (inFlight < UploadOrderWorker::kMaxConcurrentUploads && next < bodies.size()) post();
        while (answered < kBacklog) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    // Here round has already been raised past the last one, so it equals the number of rounds run.
    if (server.orderLedger().size() != static_cast<std::size_t>(kBacklog) * round)
        state.SkipWithError("the server did not book every post");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBacklog);
    server.stop();
}
BENCHMARK(BM_AnchorBarePostLoop1000Orders)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Must exist before the benchmarks run, as they process Qt events and use the network.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
