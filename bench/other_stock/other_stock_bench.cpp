// An other stock-in detail of 500 lines, each with its full goods data (specifications, units,
// prices, warehouse), through fromJsonAsT, toJson and erpJsonEncode: goal at least 30 MB/s of
// JSON on one core.

#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/json/json_convert_content.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using erp_module::Json;

// The seed stock-in detail with its lines repeated to the given count, each with its own ids.
Json otherStockDetailWithLines(int count) {
    std::ifstream in(std::string(PAVU_SEED_DIR) + "/other_inbound_order_info.json");
    std::stringstream text;
    text << in.rdbuf();
    Json document = Json::parse(text.str());
    const Json lines = document["info"];
    Json many = Json::array();
    for (int i = 0; i < count; ++i) {
        Json line = lines[static_cast<std::size_t>(i) % lines.size()];
        line["id"] = 300000 + i;
        line["goodSpecificsInfoId"] = 9001 + i;
        many.push_back(std::move(line));
    }
    document["info"] = std::move(many);
    return document;
}

void BM_OtherStockDetailReadWriteEncode(benchmark::State& state) {
    erp_module::initErpJsonConvert();
    const std::string text = otherStockDetailWithLines(500).dump();
    for (auto _ : state) {
        auto detail = erp_module::fromJsonAsT<erp_module::OtherStockOrderDetailEntity>(Json::parse(text));
        std::string encoded = erp_module::erpJsonEncode(detail.right()->toJson());
        benchmark::DoNotOptimize(encoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_OtherStockDetailReadWriteEncode)->Unit(benchmark::kMillisecond);

}  // namespace
