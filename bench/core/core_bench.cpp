/*
 * Times decimal arithmetic on CalculatorCore, from single chained operations up to a whole cart,
 * together with the parsing and formatting of quantities and money. The benchmarks are
 * independent: each builds its own inputs, keeps no state between runs and passes its results to
 * DoNotOptimize, so that the compiler can't drop the work. Where one pass of the loop performs
 * many operations, SetItemsProcessed multiplies the iterations by that number, so the reported
 * rate is per operation and not per pass. The money benchmark reports how its time grows with the
 * length of the amount instead of a rate.
 */
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/value_object/quantity_element.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using core_module::CalculatorCore;
using core_module::QuantityElement;

namespace {

void BM_CalculatorAdd(benchmark::State& state) {
    for (auto _ : state) {
        // A new calculator for each pass keeps the passes equal: every one climbs from 0 to 100 x
        // 12.35 = 1235 and none inherits a longer number from the last.
        CalculatorCore c("0");
        for (int i = 0; i < 100; ++i) c.add("12.35");
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CalculatorAdd);

void BM_CalculatorMultiply(benchmark::State& state) {
    for (auto _ : state) {
        // Starting again from 1 bounds the growth. Each factor adds two decimal places, so an
        // exact product has 200 of them after 100 steps; carried into the next pass it would make
        // every pass slower than the one before.
        CalculatorCore c("1");
        for (int i = 0; i < 100; ++i) c.multiply("1.01");  // decimal places grow with each step
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CalculatorMultiply);

void BM_CalculatorDivide(benchmark::State& state) {
    for (auto _ : state) {
        CalculatorCore c("1000");
        for (int i = 0; i < 100; ++i) c.divide("3");  // non-terminating: cut at 36 places each time
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CalculatorDivide);

void BM_CalculatorRaw(benchmark::State& state) {
    CalculatorCore c("1", 2);
    // Done once before the loop, so only raw() is timed.
    c.divide("3").multiply("1234.5678");
    for (auto _ : state) benchmark::DoNotOptimize(c.raw());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculatorRaw);

// A 200-line cart: line amount, tax at 16 %, running totals, stored as rounded text.
// About 2,000 calculator operations per iteration.
void BM_CartOf200Lines(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (int i = 0; i < 200; ++i)
        lines.emplace_back(std::to_string(10 + i % 37) + ".99", std::to_string(1 + i % 5));
    for (auto _ : state) {
        CalculatorCore total("0"), taxTotal("0");
        for (const auto& [price, qty] : lines) {
            CalculatorCore amount(price, 2);
            const std::string lineAmount = amount.multiply(qty).raw();  // 2 ops
            CalculatorCore tax(lineAmount, 9);
            const std::string lineTax = tax.multiply("16").divide("100").raw();               // 3 ops
            const CalculatorCore net = CalculatorCore(lineAmount) - CalculatorCore(lineTax);  // 1 op
            total.add(net.raw());                                                             // 2 ops
            taxTotal.add(lineTax);                                                            // 1 op
            benchmark::DoNotOptimize(net);
        }
        benchmark::DoNotOptimize(total.raw());
        benchmark::DoNotOptimize(taxTotal.raw());
    }
    state.SetItemsProcessed(state.iterations() * 200 * 10);
}
BENCHMARK(BM_CartOf200Lines)->Unit(benchmark::kMicrosecond);

void BM_QuantityParse(benchmark::State& state) {
    const char* texts[] = {"1.23456", "12", "0.0001", "-3.5", "1000.25"};
    int i = 0;
    // The index walks the five texts in turn, so the figure is a mean over long, whole, tiny and
    // negative values.
    for (auto _ : state) benchmark::DoNotOptimize(QuantityElement::from(texts[i++ % 5]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuantityParse);

void BM_QuantityFormat(benchmark::State& state) {
    const QuantityElement q(123456789, false);
    for (auto _ : state) benchmark::DoNotOptimize(q.toJson());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuantityFormat);

// An amount of n digits with two places, grouped: the work grows with n, not with its square.
void BM_MoneyFormatDigits(benchmark::State& state) {
    const std::string amount = std::string(static_cast<std::size_t>(state.range(0)), '7') + ".25";
    for (auto _ : state) benchmark::DoNotOptimize(core_module::MoneyFormatter::format(amount));
    // Complexity() fits its curve against this number; it is the count of digits before the point,
    // not the length of the text.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MoneyFormatDigits)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
