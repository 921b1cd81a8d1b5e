// The scan-to-add page's bloc: a barcode it already looked up, scanned again and merged into a
// working list of 1,000 lines (the equal line is the last one), through the bloc and its emitted
// state. The first scan is answered by an in-process dev server. Goal: under 5 ms per scan.
#include "core_base/src/di/di.h"
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_bloc.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include "data_module/generated/json/json_convert.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSalesScanLines = 1000;

erp_module::SkuItem salesScanLine(int index) {
    erp_module::SkuItem line;
    line.goodsId = 10000 + index;
    line.skuId = 20000 + index;
    line.unitId = 30;
    line.goodsName = "Goods " + std::to_string(index);
    line.price.price = std::to_string(100 + index % 37) + ".25";
    line.quantity = core_module::QuantityElement::from(1 + index % 9);
    line.taxRate = index % 3 == 0 ? "0" : "16";
    return line;
}

void BM_SalesScanCachedCodeInto1000Lines(benchmark::State& state) {
    data_module::initDataJsonConvert();
    erp_module::initErpJsonConvert();
    devserver::DevServer server;
    if (server.start() <= 0) throw std::runtime_error("the dev server did not start");
    auto api = std::make_shared<zq_http_kit::ApiService>(
        server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);

    std::vector<erp_module::SkuItem> lines;
    for (int i = 0; i < kSalesScanLines - 1; ++i) lines.push_back(salesScanLine(i));
    erp_module::SalesOrderScanItemBloc bloc(0, "1", lines, "Main", 903);
    // the seed's first barcode, looked up once; its line is then the last of the 1,000
    bloc.add(erp_module::SalesOrderScanItemScanEvent{"6001001"});
    QElapsedTimer waited;
    waited.start();
    while (bloc.cachedCodes() == 0 && waited.elapsed() < 10000) QCoreApplication::processEvents();
    if (bloc.state().items.size() != std::size_t(kSalesScanLines))
        throw std::runtime_error("the first scan was not answered");

    for (auto _ : state) {
        bloc.add(erp_module::SalesOrderScanItemScanEvent{"6001001"});
        QCoreApplication::sendPostedEvents();  // the state reaches its listeners
        benchmark::DoNotOptimize(bloc.state().items.back().quantity);
    }
    bloc.close();
    core_module::DI::unregister<zq_http_kit::ApiService>();
    api.reset();
    server.stop();
}
BENCHMARK(BM_SalesScanCachedCodeInto1000Lines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
