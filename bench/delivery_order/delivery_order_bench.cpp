// The delivery order's totals: figures, expense amount and rows of 500 lines and 50 costs in
// three currencies. Goal: well under one frame (16 ms) on one core.

#include "erp_module/src/delivery/bloc/delivery_orders_creation_state.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_totals.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

erp_module::SkuItem benchLine(int index) {
    erp_module::SkuItem line;
    line.goodsId = 500 + index;
    line.skuId = 9000 + index;
    line.unitId = 30;
    line.goodsName = "Goods " + std::to_string(index);
    line.price = erp_module::SkuPrice{.price = std::to_string(100 + index % 37) + ".25",
                                      .discount = {.rate = index % 4 == 0 ? "5" : "0"}};
    line.quantity = core_module::QuantityElement::from(1 + index % 9);
    // Set before taxType, which copies it. Both test the same index % 3, which keeps the line's
    // rate and its tax type in agreement.
    line.taxRate = index % 3 == 0 ? "0" : "16";
    line.taxType = erp_module::TaxTypeEntity{.id = index % 3 == 0 ? "1" : "2",
                                             .taxName = index % 3 == 0 ? "Zero" : "VAT",
                                             .taxRate = line.taxRate};
    return line;
}

erp_module::CostVO benchCost(int index) {
    const erp_module::CurrencyEntity currencies[] = {
        {.id = 840, .currencySymbol = "$", .currencyCode = "USD"},
        {.id = 978, .currencySymbol = "E", .currencyCode = "EUR"},
        {.id = 404, .currencySymbol = "KSh", .currencyCode = "KES"}};
    erp_module::CostVO cost;
    cost.exp = 12 + index % 6;
    cost.money = std::to_string(10 + index) + ".5";
    // The currencies take turns: cost 0 is in USD, cost 1 in EUR, cost 2 in KES, cost 3 in USD
    // again.
    cost.currency = currencies[index % 3];
    cost.exchangeRate =
        erp_module::ExchangeRateEntity{.rate = std::to_string(100 + index), .magnifyNum = 100};
    return cost;
}

void BM_DeliveryOrderTotalsOf500LinesAnd50Costs(benchmark::State& state) {
    erp_module::DeliveryOrderCreationState document;
    // USD is also the currency of costs 0, 3, 6 and so on up to 48, so 17 of the 50 costs share
    // the document's currency and 33 are in another.
    document.currency = erp_module::CurrencyEntity{.id = 840, .currencySymbol = "$", .currencyCode = "USD"};
    document.rateOperation = erp_module::ExChangeRateCustomOperation{.rate = "129.35"};
    document.goodPriceInTax = false;
    for (int i = 0; i < 500; ++i) document.skuList.push_back(benchLine(i));
    for (int i = 0; i < 50; ++i) document.costs.push_back(benchCost(i));
    const erp_module::DeliveryOrderFigures figures{.adjustment = "12.5"};
    for (auto _ : state) {
        // The document and the figures are built once above, so the loop times the calculation
        // alone.
        auto totals = erp_module::deliveryOrderTotals(document, figures);
        benchmark::DoNotOptimize(totals.isRight());
    }
}
BENCHMARK(BM_DeliveryOrderTotalsOf500LinesAnd50Costs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
