// The tax summary of a large receipt: 500 goods lines, each with bundle, add-on and gift items,
// mixing legacy tax types and component lists. Goal: well under 5 ms on one core.

#include "pos_module/src/receipt/render/pos_tax_summary_resolver.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

namespace {

using Json = nlohmann::ordered_json;

Json promotionItem(int n, bool components) {
    Json item = {{"id", n}, {"excludingTaxAmount", "10.345"}, {"goodTaxAmount", "1.655"}};
    if (components) {
        item["taxSelectionType"] = "SINGLE_RATE";
        item["taxComponents"] = Json::array({{{"taxItemId", 7},
                                              {"taxName", "Levy"},
                                              {"rate", "2"},
                                              {"sortNo", 1},
                                              {"taxableAmount", "10.345"},
                                              {"taxAmount", "0.207"}}});
    } else {
        item["goodsTaxType"] = {{"id", 3}, {"taxName", "VAT"}, {"taxRate", "16"}};
        item["goodTaxRate"] = "16";
        if (n % 3 == 0) {
            item["returnExcludingTaxAmount"] = "5.17";
            item["returnGoodTaxAmount"] = "0.83";
        }
    }
    return item;
}

std::vector<pos_module::PosTaxSummaryLine> receiptLines(int count) {
    std::vector<pos_module::PosTaxSummaryLine> lines;
    for (int i = 0; i < count; ++i) {
        Json line = {{"taxType", {{"id", 3}, {"taxName", "VAT"}, {"taxRate", "16"}}},
                     {"taxableAmount", "86.21"},
                     {"goodTaxAmount", "13.79"}};
        // Bundle, add-on and gift together give each line two legacy and two component items. With
        // the line's own tax, 500 lines hold 2,500 taxed entries.
        line["promotionBundledSale"] = {
            {"actId", 1},
            {"bundledPrice", "20"},
            {"bundledItems", Json::array({promotionItem(i, false), promotionItem(i + 1, true)})}};
        line["promotionAddPurchase"] = {
            {"actId", 2}, {"addPrice", "3"}, {"bundledItems", Json::array({promotionItem(i, true)})}};
        line["promotionGiftPurchase"] = {
            {"actId", 3}, {"giftPrice", "0"}, {"bundledItems", Json::array({promotionItem(i, false)})}};
        // The JSON is converted here, ahead of the timed loop, so the benchmark measures the
        // summary alone.
        lines.push_back(pos_module::PosTaxSummaryLine::fromPosInfoJson(line, "16"));
    }
    return lines;
}

// Ignores the tax type and returns the bare rate, which keeps translated label texts out of the
// measurement.
QString benchLabel(const std::optional<data_module::TaxTypeEntity>&, const std::string& rate) {
    return QString::fromStdString(rate);
}

void BM_ResolveTaxSummaryOf500Lines(benchmark::State& state) {
    const auto lines = receiptLines(500);
    for (auto _ : state) {
        auto rows = pos_module::PosTaxSummaryResolver::resolve(lines, benchLabel);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ResolveTaxSummaryOf500Lines)->Unit(benchmark::kMillisecond);

}  // namespace
