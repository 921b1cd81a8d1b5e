// The order body of a checkout on the 200-line cart of the allocation benchmark, mixing every
// promotion kind, with a coupon and deducted points: buildSettlementOrder (what
// SettlementPayBloc::buildOrder runs on its snapshot) plus the body's JSON text as it is stored and
// sent (json:1); json:0 is the build alone, json:2 the build and the body's JSON tree (what the
// upload of a stored order still builds). Goal: 1.5 ms for json:1. Beside it, its anchor: nlohmann
// reading and writing the text of the same body.
// Measured (Release, loaded 15-core machine, one pinned core, median of 3): when json:1 built the
// tree, json:0 1.35 ms and json:1 5.1 ms, half the anchor's 9.5 ms; two thirds of it was the tree,
// one allocation or more per key and value, and its destruction. With the text written straight:
// json:0 1.1 ms, json:1 1.9 ms (0.23x the anchor's 8.1 ms), json:2 2.5 ms. Run alone json:1 takes
// 1.15 to 1.6 ms; from the second repetition on, glibc gives the freed text's pages back after each
// iteration (about 190 page faults an iteration, perf stat -e page-faults), which is most of the
// rest. Of the build, most is the reprice of the 200 lines (calculateSkuVoList).
// The writer cleared its whole guess of the text's length (401.5 KB) before writing; now it only
// reserves it and extends the text as it writes. Back to back, json:1 stays at 2.0 ms (json:0
// 0.8 ms): the page faults stay, about 360 an iteration, as glibc trims the heap's top when the
// text is freed and the next body and text fault their pages in again. With the allocator told to
// keep them (GLIBC_TUNABLES=glibc.malloc.mmap_threshold=4194304:glibc.malloc.trim_threshold=16777216)
// json:1 takes 1.28 ms with the cleared buffer and 1.08 ms without it.
// The program and every benchmark program now keep freed memory for reuse (keepFreedMemoryForReuse:
// heap blocks up to 4 MiB, 32 MiB of free heap top kept). Back to back on one pinned core, median
// of 3: json:1 went from 2.16 ms (86,000 page faults over the run) to 1.12 ms (2,200), the anchor 8.6 ms;
// the peaks at the sign-in page (80.7 MiB), at the dashboard with 100k goods (125 MiB) and of the
// pull of 100k goods (25 MiB) did not move. Of what is left, a third is the reprice of the 200
// lines, a sixth the lines' mapping and a sixth the text.
// The body now sums its lines' tax and discounts as numbers, divides the coupon per unit on numbers,
// writes each line figure's text once, builds each promotion item in its place, and the tax
// snapshots it maps hold numbers: callgrind, one build and its text, 8.45 million instructions
// before, 7.31 million after. On a core shared with a loaded machine (load 30 to 35 on 15 cores),
// 5 alternated runs: best 1.18 ms before, 1.06 ms after; with the core's sibling busy throughout,
// medians 2.28 ms before, 1.99 ms after.
// The reprice inside it lost 300,000 instructions (its values no longer zero-filled, promotion
// items' prices read once, short roundings inline): callgrind, one build and its text, 7.31
// million instructions before, 7.00 million after (the reprice 2.46 and 2.14 million of them).
// Pinned core, load 12 to 20 on 15 cores, CPU time: 1.07 to 1.11 ms before (three runs of 0.5 s),
// best of 10 in three runs 0.90 to 0.98 ms after, the anchor 7.8 to 9.0 ms. Of the rest, the line
// mapping (1.7 million) and the text (2.6 million, a third of it the promotion items' keys).

#include "bench/support/mixed_cart.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/screen/settlement/settlement_order_snapshot.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"
#include "zq_logger_kit/src/app_logger.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace data_module;

using pavu_bench::mixedCart;

// The checkout the figures are built from, with what must outlive the snapshot.
struct Checkout {
    std::vector<SkuItem> cart = mixedCart(200);
    pos_module::SettlementParameter parameter{
        7,          cart,         "",           std::nullopt, std::nullopt,       std::nullopt,
        localNow(), std::nullopt, std::nullopt, false,        std::string("1000")};
    SettlementAggregate aggregate{cart, std::nullopt, std::nullopt};
    pos_module::SettlementPayState payState;
    pos_module::SettlementOrderSnapshot snapshot{
        .aggregate = aggregate, .parameter = parameter, .state = payState};

    Checkout(const Checkout&) = delete;  // the snapshot refers to the members
    Checkout() {
        OrderCoupon coupon;
        coupon.couponId = 71;
        coupon.couponType = 4;
        coupon.deductionAmount = "25";
        coupon.thresholdAmount = "0";
        for (const auto& line : cart)
            if (line.skuId % 2 == 0) coupon.applicableSkuIds.push_back(line.skuId);
        payState.selectedCoupon = coupon;
        aggregate.setCouponAmount("25");
        aggregate.setUsedPoints(500, 100);
        payState.pointsDeductionAmount = aggregate.pointsAmount();
        service_module::OpenStorePayment cash;
        cash.id = 1;
        cash.name = QStringLiteral("Cash");
        aggregate.setPaymentAmount(cash, aggregate.payableAmount());
        snapshot.canDeductPoints = true;
        snapshot.deductRuleId = 31;
        snapshot.orderNumber = "PO202403050001";
        snapshot.now = localNow();
        snapshot.companyDateFormat = QStringLiteral("dd/MM/yyyy");
    }
};

const std::optional<std::string> kServerTime = "2024-03-06 08:00:05";

void BM_SettlementBuildOrder200Lines(benchmark::State& state) {
    // as in the application, no sink keeps the debug lines
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    initDataJsonConvert();
    const Checkout checkout;
    for (auto _ : state) {
        auto order = pos_module::buildSettlementOrder(checkout.snapshot, kServerTime);
        if (order.isLeft()) {
            state.SkipWithError("the body was not built");
            break;
        }
        if (state.range(0) == 1) {
            auto text = order.right().toJsonText();
            benchmark::DoNotOptimize(text);
        } else if (state.range(0) == 2) {
            auto json = order.right().toJson();
            benchmark::DoNotOptimize(json);
        } else {
            benchmark::DoNotOptimize(order);
        }
    }
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_SettlementBuildOrder200Lines)
    ->ArgName("json")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// The anchor: the text of the same body read and written again by nlohmann.
void BM_AnchorOrderBodyParseDump200Lines(benchmark::State& state) {
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    initDataJsonConvert();
    const Checkout checkout;
    auto order = pos_module::buildSettlementOrder(checkout.snapshot, kServerTime);
    if (order.isLeft()) {
        state.SkipWithError("the body was not built");
        return;
    }
    const std::string text = order.right().toJsonText();
    for (auto _ : state) {
        auto json = nlohmann::ordered_json::parse(text);
        auto again = json.dump();
        benchmark::DoNotOptimize(again);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_AnchorOrderBodyParseDump200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
