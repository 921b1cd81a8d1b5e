// One key of the settlement's number pad (SettlementNumberPadEvent to the emitted state) on the
// 200-line cart of the allocation benchmark: the key rewrites the current payment line, the
// settlement recalculates and a new state is built. Goal: 0.2 ms a key.
// Measured (Release, loaded 15-core machine): 5 to 9 us a key; a payment change reuses the priced
// lines.

#include "bench/support/mixed_cart.h"
#include "core_base/src/di/di.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zq_http_kit/src/connectivity_client.h"
#include "zq_logger_kit/src/app_logger.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace data_module;

using pavu_bench::mixedCart;

class PadBenchConnectivity : public zq_http_kit::ConnectivityClient {};

QCoro::Task<zq_http_kit::ConnectionCheckerService::LookupOutcome> padBenchLookup(std::string,
                                                                                 zq_http_kit::Duration) {
    co_return zq_http_kit::ConnectionCheckerService::LookupOutcome::found;
}

// Alternates a digit and the delete key on the current line, so that every key changes the state.
void BM_SettlementNumberPadKey200Lines(benchmark::State& state) {
    // as in the application, no sink keeps the debug lines
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    zq_http_kit::ConnectionCheckerService::Options checks;
    checks.targets = {{"primary", ""}};
    checks.lookup = padBenchLookup;
    checks.connectivity = std::make_shared<PadBenchConnectivity>();
    zq_http_kit::ConnectionCheckerService checker(checks);

    pos_module::SettlementPayBlocOptions options;
    options.connectionChecker = &checker;
    options.showMsg = [](const QString&) {};
    pos_module::SettlementParameter parameter(7, mixedCart(200), "", std::nullopt, std::nullopt, std::nullopt,
                                              localNow(), std::nullopt, std::nullopt, false,
                                              std::string("0"));
    pos_module::SettlementPayBloc bloc(std::move(parameter), options);
    for (int i = 0; i < 50 && bloc.state().dataLoadingStatus != core_module::DataLoadingStatus::success; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    service_module::OpenStorePayment cash;
    cash.id = 1;
    cash.name = QStringLiteral("Cash");
    bloc.add(pos_module::SettlementSelectPayment{cash});
    if (bloc.state().payments.empty()) state.SkipWithError("no payment line");

    bool digit = true;
    for (auto _ : state) {
        bloc.add(pos_module::SettlementNumberPadEvent{.key = digit ? "5" : "", .isDelete = !digit});
        digit = !digit;
        benchmark::DoNotOptimize(bloc.state().payments);
    }
    bloc.close();
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_SettlementNumberPadKey200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
