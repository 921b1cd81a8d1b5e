// One full reprice of a 200-line point-of-sale cart: every promotion kind, an order discount, an
// order coupon and lines sold under a tax contract. Goal: well under 1 ms per reprice.
// Measured (Release, shared 8-core machine): about 1.75 ms, a third of it in the tax snapshots;
// about 1.2 ms without contract lines.

#include "bench/support/mixed_cart.h"
#include "core_base/src/di/di.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "zq_logger_kit/src/app_logger.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace data_module;

using pavu_bench::mixedCart;

void BM_CalculateSkuVoList200Lines(benchmark::State& state) {
    // the debug lines are built as in the application; the log files are not part of the figure
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    const auto cart = mixedCart(200);
    OrderCoupon coupon;
    coupon.couponType = 2;
    coupon.deductionAmount = "10";
    for (int i = 0; i < 200; i += 2) coupon.applicableSkuIds.push_back(1000 + i);
    for (auto _ : state) {
        auto values = FinanceUtils::calculateSkuVoList(cart, "123.45", &coupon);
        if (values.isLeft()) state.SkipWithError(values.left().what());
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * 200);
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_CalculateSkuVoList200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The step most chained figures go through: a quotient cut after 18 places, as text.
void BM_PricingQuotient(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(data_module::pricingQuotient("29.99", "41.21"));
}
BENCHMARK(BM_PricingQuotient);

}  // namespace
