// The sales-order editor: one line edit of a 500-line order through the bloc (recalculation,
// totals rows and the emitted state), and the tax summary of a saved document of 1,000 lines.
// Goal: each well under one frame (16 ms) on one core.

#include "erp_module/src/entity/sale_document_saved_tax_fact.h"
#include "erp_module/src/pricing/sale_document_tax_summary_builder.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_bloc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>
#include <vector>

namespace {

erp_module::SkuItem benchLine(int index) {
    erp_module::SkuItem line;
    line.goodsId = 500 + index;
    line.skuId = 9000 + index;
    line.unitId = 30;
    line.goodsName = "Goods " + std::to_string(index);
    line.price = erp_module::SkuPrice{.price = std::to_string(100 + index % 37) + ".25",
                                      .discount = {.rate = index % 4 == 0 ? "5" : "0"}};
    line.sellerPrice = line.price.price;
    line.quantity = core_module::QuantityElement::from(1 + index % 9);
    line.taxRate = index % 3 == 0 ? "0" : "16";
    return line;
}

void BM_SalesOrderLineEditOf500Lines(benchmark::State& state) {
    erp_module::SalesOrdersCreationBloc bloc(erp_module::SalesOrdersCreation{});
    std::vector<erp_module::SkuItem> lines;
    for (int i = 0; i < 500; ++i) lines.push_back(benchLine(i));
    // The whole list goes in before the loop, so loading it isn't timed. The event gets a copy,
    // and lines stays as the source of every edit below.
    bloc.add(erp_module::SalesOrdersUpdateSkuList{lines});
    int round = 0;
    for (auto _ : state) {
        const std::size_t index = static_cast<std::size_t>(round % 500);
        // Starts from the original line, not the bloc's current one, so edits don't pile up over
        // the rounds.
        erp_module::SkuItem edited = lines[index];
        edited.quantity = core_module::QuantityElement::from(2 + round % 7);
        bloc.add(erp_module::SalesOrdersUpdateIndexSkuItem{index, std::move(edited)});
        benchmark::DoNotOptimize(bloc.state().staticList.size());
        ++round;
    }
    bloc.close();
}
BENCHMARK(BM_SalesOrderLineEditOf500Lines)->Unit(benchmark::kMillisecond);

// The 1,000 facts share five tax types, 200 facts each. Fact 7 has id "3", name "Tax 2" and rate
// "10" (7 % 5 = 2), with tax "7.37" on "107.5". The facts are made before the loop, so only the
// build of the rows is timed.
void BM_TaxSummaryOf1000SavedFacts(benchmark::State& state) {
    std::vector<erp_module::SaleDocumentSavedTaxFact> facts;
    for (int i = 0; i < 1000; ++i) {
        erp_module::TaxTypeEntity tax{.id = std::to_string(1 + i % 5),
                                      .taxName = "Tax " + std::to_string(i % 5),
                                      .taxRate = std::to_string(8 + i % 5)};
        facts.push_back({.legacyTaxType = tax,
                         .legacyTaxAmount = std::to_string(i % 97) + ".37",
                         .legacyTaxableAmount = std::to_string(100 + i) + ".5"});
    }
    for (auto _ : state) {
        auto rows = erp_module::SaleDocumentTaxSummaryBuilder::build(facts);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_TaxSummaryOf1000SavedFacts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the bloc's streams deliver on an event loop's thread
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
