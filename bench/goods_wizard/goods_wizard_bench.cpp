// The goods wizard's heaviest work on the UI thread, at 1,000 SKUs and 4 units (4,000 price and
// barcode rows): both row rebuilds with every key carried over, the equality and hash of two
// such states, and the save body. Goals: well under 10 ms for each rebuild and the comparison,
// well under 50 ms for the body, on one core.

#include "erp_module/src/goods_wizard/bloc/goods_create_edit_save.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"
#include "erp_module/src/goods_wizard/bloc/goods_wizard_rows.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using namespace erp_module;

// Times the form rebuilds, the state comparison and the save body on one large, filled-in wizard
// state. bigState builds that state by running goodsSyncPriceForm and goodsSyncInventoryForm once,
// so its rows exist and carry typed prices. The rebuild benchmarks then pass the same state to
// those two functions again, while the others compare, hash or serialise it. The state is built
// before each timed loop and not changed inside it, so every iteration does the same work.
constexpr int kSkus = 1000;

// A multi-specification goods of 1,000 SKUs in 4 units, per-SKU and per-level prices typed in.
GoodsCreateEditState bigState(int skus = kSkus) {
    auto s = GoodsCreateEditState::initial(77);
    s.basicForm =
        makeImmutable<GoodsBasicFormData>("Tea", "G-1", makeImmutable<GoodsCreateEditOptionData>(5, "Drinks"),
                                          nullptr, makeImmutable<GoodsCreateEditOptionData>(7, "Pcs"), "");
    s.enableMultiUnits = true;
    s.enableMultiSpecification = true;
    // Three conversions plus the basic form's own unit give the 4 units that the item counts below
    // multiply by. Adding or removing one here means changing that 4 too.
    s.unitConversions = {
        makeImmutable<GoodsUnitConversionFormData>(makeImmutable<GoodsCreateEditOptionData>(8, "Box"), "12"),
        makeImmutable<GoodsUnitConversionFormData>(makeImmutable<GoodsCreateEditOptionData>(9, "Case"), "24"),
        makeImmutable<GoodsUnitConversionFormData>(makeImmutable<GoodsCreateEditOptionData>(10, "Pallet"),
                                                   "480")};
    s.priceLevelOptions = {makeImmutable<GoodsCreateEditOptionData>(1, "Retail"),
                           makeImmutable<GoodsCreateEditOptionData>(2, "Wholesale")};
    for (int i = 0; i < skus; ++i) {
        GoodsSpecificationSkuFormData sku;
        sku.skuId = 100000 + i;
        sku.skuCode = "G-1-" + std::to_string(i);
        sku.barcode = "69" + std::to_string(1000000 + i);
        // Tens pick the colour and the last digit the size, so no two SKUs share a pair: SKU 237
        // gets colour 1023 "C23" and size 5007 "S7". At 1,000 SKUs that makes 100 colours by 10
        // sizes, and the colour ids 1000 to 1099 stay clear of the size ids from 5000.
        sku.attributes = {makeImmutable<GoodsSpecificationSkuAttributeFormData>(
                              1000 + i / 10, "C" + std::to_string(i / 10), 3, "Color"),
                          makeImmutable<GoodsSpecificationSkuAttributeFormData>(
                              5000 + i % 10, "S" + std::to_string(i % 10), 5, "Size")};
        s.specificationSkus.push_back(std::make_shared<const GoodsSpecificationSkuFormData>(std::move(sku)));
    }
    // Both switches are set before the sync because it takes this price form as input; set
    // afterwards, they could not shape the rows it returns.
    s.priceForm = s.priceForm->copyWith({.setPriceBySpecification = true, .setPriceByLevel = true});
    s.priceForm = goodsSyncPriceForm({.basicForm = *s.basicForm,
                                      .enableMultiUnits = true,
                                      .priceForm = s.priceForm,
                                      .priceLevelOptions = s.priceLevelOptions,
                                      .specificationSkus = s.specificationSkus,
                                      .unitConversions = s.unitConversions});
    // This is a copy of the row list, and the loop takes each entry by reference so that the
    // assignment replaces it in the copy. The state sees the new rows only when copyWith puts them
    // into a new price form.
    auto rows = s.priceForm->rows;
    // The level prices are keyed 1 and 2, the ids of the Retail and Wholesale options above;
    // another id would belong to no level of this state.
    for (auto& row : rows)
        row = row->copyWith({.purchasePrice = "80",
                             .wholesalePrice = "95.5",
                             .retailPrice = "120",
                             .levelPrices = GoodsLevelPrices{{1, "110"}, {2, "100.5"}}});
    s.priceForm = s.priceForm->copyWith({.rows = std::move(rows)});
    // Run once here so that the barcode benchmark starts from a form that already has its rows,
    // and measures a rebuild rather than a first fill.
    s.inventoryForm = goodsSyncInventoryForm({.basicForm = *s.basicForm,
                                              .enableMultiSpecification = true,
                                              .enableMultiUnits = true,
                                              .inventoryForm = s.inventoryForm,
                                              .specificationSkus = s.specificationSkus,
                                              .unitConversions = s.unitConversions});
    return s;
}

void BM_GoodsWizardPriceRebuild1000Skus4Units(benchmark::State& state) {
    const auto s = bigState();
    for (auto _ : state) {
        // The result is dropped, not fed back, so each iteration starts from the same typed rows
        // in s.priceForm.
        auto form = goodsSyncPriceForm({.basicForm = *s.basicForm,
                                        .enableMultiUnits = true,
                                        .priceForm = s.priceForm,
                                        .priceLevelOptions = s.priceLevelOptions,
                                        .specificationSkus = s.specificationSkus,
                                        .unitConversions = s.unitConversions});
        benchmark::DoNotOptimize(form);
    }
    // 1,000 SKUs by 4 units is 4,000 rows per iteration, so the item rate reads as rows per
    // second.
    state.SetItemsProcessed(state.iterations() * kSkus * 4);
}
BENCHMARK(BM_GoodsWizardPriceRebuild1000Skus4Units)->Unit(benchmark::kMillisecond);

void BM_GoodsWizardBarcodeRebuild1000Skus4Units(benchmark::State& state) {
    const auto s = bigState();
    for (auto _ : state) {
        // As with the prices, the existing form goes in as input and the new one is dropped, which
        // keeps the carried-over rows the same for each iteration.
        auto form = goodsSyncInventoryForm({.basicForm = *s.basicForm,
                                            .enableMultiSpecification = true,
                                            .enableMultiUnits = true,
                                            .inventoryForm = s.inventoryForm,
                                            .specificationSkus = s.specificationSkus,
                                            .unitConversions = s.unitConversions});
        benchmark::DoNotOptimize(form);
    }
    state.SetItemsProcessed(state.iterations() * kSkus * 4);
}
BENCHMARK(BM_GoodsWizardBarcodeRebuild1000Skus4Units)->Unit(benchmark::kMillisecond);

void BM_GoodsWizardStateEqualityAndHash(benchmark::State& state) {
    const auto a = bigState();
    auto b = a;
    b.isDirty = !a.isDirty;  // equal up to the last field: every list is walked
    // One iteration is a comparison and two hashes, and the reported time is the sum of all three.
    for (auto _ : state) {
        benchmark::DoNotOptimize(a == b);
        benchmark::DoNotOptimize(std::hash<GoodsCreateEditState>{}(a));
        benchmark::DoNotOptimize(std::hash<GoodsCreateEditState>{}(b));
    }
}
BENCHMARK(BM_GoodsWizardStateEqualityAndHash)->Unit(benchmark::kMillisecond);

void BM_GoodsWizardSaveBody1000Skus4Units(benchmark::State& state) {
    // The SKU count comes from the registered argument, so despite the name this runs at 100 SKUs
    // as well as 1,000. Setting the two times side by side shows whether the cost grows in step
    // with the rows.
    const auto s = bigState(static_cast<int>(state.range(0)));
    const std::vector<std::string> images = {"http://127.0.0.1/a.png"};
    for (auto _ : state) {
        auto body = goodsBuildSavePayload(s, images);
        benchmark::DoNotOptimize(body);
    }
    // Counts rows by the argument, not kSkus: 400 per iteration for the small run and 4,000 for
    // the large one, so the two rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_GoodsWizardSaveBody1000Skus4Units)->Arg(100)->Arg(kSkus)->Unit(benchmark::kMillisecond);

}  // namespace
