// The serial redemption dialog's three table values, computed on every state, for a goods with
// 10,000 serial numbers of which 100 are chosen. Goal: the three together under 2 ms.
#include "pos_module/src/screen/redemption/redeem_serial_bloc.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace pos_module;

// Serial numbers run from "SN100000" to "SN109999", odd n on SKU 12 and even n on SKU 11, so each
// SKU holds half of them. The config asks 100 points and deducts "1", and both SKUs have a retail
// price.
RedeemSerialState redemptionBenchState() {
    RedeemSerialState state;
    state.item.spuData = data_module::GoodsSpuData{};
    data_module::RedeemConfigEntity config;
    config.spuId = 1;
    config.pointsRequired = 100;
    config.deductibleAmount = "1";
    state.item.spuData->redeemConfig = config;
    std::vector<data_module::GoodsSkuData> skus(2);
    skus[0].skuId = 11;
    skus[0].retailPrice = "9.50";
    skus[1].skuId = 12;
    skus[1].retailPrice = "13.00";
    state.item.skuData = skus;
    for (int n = 0; n < 10000; ++n) {
        data_module::SerialGoodsEntity serial;
        serial.number = "SN" + std::to_string(100000 + n);
        serial.goodSpecificsInfoId = n % 2 ? 12 : 11;
        state.serialGoods.push_back(serial);
    }
    // Steps of 97 spread the choices over the whole list: the last is n = 99, "SN109603", so each
    // chosen number exists among the serials. As 97 is odd, the choices alternate between the two
    // SKUs, 50 each.
    for (int n = 0; n < 100; ++n) state.serials.push_back("SN" + std::to_string(100000 + n * 97));
    state.searchText = QStringLiteral("sn1");
    state.page = 40;
    return state;
}

// The state is built once, outside the timed loop.
void BM_RedeemSerialPagerOf10000Serials(benchmark::State& bench) {
    const auto state = redemptionBenchState();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(RedeemSerialPager::filteredSerialGoods(state));
        benchmark::DoNotOptimize(RedeemSerialPager::pageSerialGoods(state));
        benchmark::DoNotOptimize(RedeemSerialPager::totalRedeemPoints(state));
    }
}
BENCHMARK(BM_RedeemSerialPagerOf10000Serials)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
