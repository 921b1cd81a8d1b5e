// Whole ERP documents. A sales order detail of 200 lines (snapshots, nested goods, batches)
// through fromJsonAsT, toJson and erpJsonEncode: goal at least 30 MB/s of JSON on one core. The
// copy of a 500-line transfer detail that the shipping screen edits: goal well inside one frame
// (16 ms).

#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/json/json_convert_content.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using erp_module::Json;

Json documentSeed(const std::string& name) {
    std::ifstream in(std::string(PAVU_SEED_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// The seed document with its lines repeated to the given count, each with its own ids.
Json documentWithLines(const std::string& seed, int count) {
    Json document = documentSeed(seed);
    const Json lines = document["info"];
    Json many = Json::array();
    for (int i = 0; i < count; ++i) {
        Json line = lines[static_cast<std::size_t>(i) % lines.size()];
        line["id"] = 200000 + i;
        line["goodSpecificsInfoId"] = 8801 + i;
        many.push_back(std::move(line));
    }
    document["info"] = std::move(many);
    return document;
}

void BM_SaleDetailReadWriteEncode(benchmark::State& state) {
    erp_module::initErpJsonConvert();
    const std::string text = documentWithLines("sale_outbound_order_info.json", 200).dump();
    for (auto _ : state) {
        auto detail = erp_module::fromJsonAsT<erp_module::SaleDetailInfoEntity>(Json::parse(text));
        std::string encoded = erp_module::erpJsonEncode(detail.right()->toJson());
        benchmark::DoNotOptimize(encoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SaleDetailReadWriteEncode)->Unit(benchmark::kMillisecond);

void BM_TransferDetailCopy(benchmark::State& state) {
    erp_module::initErpJsonConvert();
    const auto detail = erp_module::TransferStockOrderDetailEntity::fromJson(
        documentWithLines("erp_transfers_order_info.json", 500));
    for (auto _ : state) {
        auto copy = detail.copy();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_TransferDetailCopy)->Unit(benchmark::kMillisecond);

}  // namespace
