// One refund quantity changed on a 200-line order: the quantity map copied and the three totals
// recomputed through the coupon shares of every line, as the refund cubit does on each change.
// Goal: well under one frame (16 ms).
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/screen/refund/refund_cubit.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace pos_module;

data_module::OrderDetailEntity benchRefundOrder(int lines) {
    data_module::OrderDetailEntity order;
    data_module::OrderDetailForm form;
    form.id = 1;
    form.refundStatus = 0;
    form.orderType = 1;
    form.orderStatus = 2;
    form.paymentStatus = 2;
    order.form = form;
    order.infoList = std::vector<data_module::OrderDetailInfoList>{};
    for (int i = 1; i <= lines; ++i) {
        data_module::OrderDetailInfoList line;
        line.id = i;
        line.nums = core_module::QuantityElement::from(std::string("3"));
        line.couponAmount = "1.25";
        line.finalPriceIncludingTax = "12.40";
        line.finalPriceTaxIncluded = "37.20";
        order.infoList->push_back(line);
    }
    return order;
}

void BM_ChangeRefundQuantity200Lines(benchmark::State& state) {
    const auto order = benchRefundOrder(200);
    auto start = RefundCubit::buildRefundQuantityState(&order, {});
    int64_t line = 1;
    for (auto _ : state) {
        auto map = start.refundQuantityMap;  // each change builds a new map
        map[line] = (line % 2) ? "1" : "2";
        const auto totals = RefundCubit::computeRefundTotals(&order, map);
        benchmark::DoNotOptimize(totals.amount);
        line = line % 200 + 1;
    }
}
BENCHMARK(BM_ChangeRefundQuantity200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
