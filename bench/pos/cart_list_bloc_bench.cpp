// One line added to a cart of 200 lines through the cashier's cart bloc, up to the emitted state
// with its quantity and amount sums. Goal: well under 1 ms.
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>

namespace {

using namespace pos_module;

data_module::SkuItem benchCartLine(int64_t id) {
    data_module::SkuItem line;
    line.id = id;
    line.goodsId = id;
    line.name = "Goods " + std::to_string(id);
    line.originPrice = "12.50";
    line.quantity = core_module::QuantityElement::from(1);
    return line;
}

void BM_AddLineToCartOf200(benchmark::State& state) {
    auto carts = std::make_shared<CartDataManager>(
        1, 1, data_module::localNow(), data_module::CartLocalRepository(), std::chrono::milliseconds(0));
    for (int64_t id = 1; id <= 200; ++id) carts->currentCart().items.push_back(benchCartLine(id));
    // no sync worker: zero-price sales count as not allowed and the answer comes at once
    CartListBloc bloc(carts, std::make_shared<GoodsRepository>());
    const auto line = benchCartLine(1);  // the oldest line: the merge looks through all 200
    for (auto _ : state) {
        bloc.add(CartListAddSkuItemEvent{line});
        benchmark::DoNotOptimize(bloc.state().totalQuantity);
        benchmark::DoNotOptimize(bloc.state().totalAmount);
    }
    if (bloc.state().skuCount != 200) state.SkipWithError("the line was not merged");
    bloc.close();
}
BENCHMARK(BM_AddLineToCartOf200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
