// The transfer editor's arithmetic and body: expenses allocated over 2,000 lines and the save body
// of 500 lines written to JSON. Goal: each under 10 ms on one core.

#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_bloc.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

// Fills a state with distinct lines, three costs and a source warehouse. Ids count up from fixed
// bases, so no two lines share a saved line, goods or SKU id.
erp_module::TransferStockCreateState transferBenchState(int lines) {
    erp_module::TransferStockCreateState state;
    for (int i = 0; i < lines; ++i) {
        erp_module::SkuItem item;
        item.savedLineId = 500000 + i;
        item.goodsId = 3000 + i;
        item.skuId = 8000 + i;
        item.unitId = 50;
        item.quantity = core_module::QuantityElement::from(std::to_string(1 + i % 7) + ".25");
        item.note = "line " + std::to_string(i);
        state.items.push_back(std::move(item));
    }
    // Together the costs come to 1570.74, the sum to be spread over the lines.
    for (const char* money : {"350.75", "1200", "19.99"}) {
        erp_module::CostVO cost;
        cost.money = money;
        state.costs.push_back(std::move(cost));
    }
    erp_module::WarehouseEntity source;
    source.id = 903;
    source.name = "Central Warehouse";
    state.sourceWarehouse = source;
    return state;
}

// The state is built once outside the loop, so only the allocation is timed.
void BM_TransferAllocate2000Lines(benchmark::State& bench) {
    const auto state = transferBenchState(2000);
    for (auto _ : bench) {
        auto items = erp_module::TransferStockCreateBloc::allocatedItems(state);
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_TransferAllocate2000Lines)->Unit(benchmark::kMillisecond);

void BM_TransferSaveBody500Lines(benchmark::State& bench) {
    erp_module::initErpJsonConvert();
    auto state = transferBenchState(500);
    // The lines are allocated once up front, which leaves building the body and encoding it as the
    // timed work. The encoding stays inside the loop because the goal covers the JSON text too.
    state.items = erp_module::TransferStockCreateBloc::allocatedItems(state);
    for (auto _ : bench) {
        const auto body = erp_module::TransferStockCreateBloc::buildOrderDetail(state, {}, 6601);
        std::string text = erp_module::erpJsonEncode(body.toJson());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_TransferSaveBody500Lines)->Unit(benchmark::kMillisecond);

}  // namespace
