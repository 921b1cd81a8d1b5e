// An other stock-in detail of 500 lines, each with its full goods data (specifications, units,
// prices, warehouse), through fromJsonAsT, toJson and erpJsonEncode: goal at least 30 MB/s of
// JSON on one core. The editor's expense spread and save body over 1,000 lines: goal under 20 ms
// on one core.

#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/json/json_convert_content.h"
#include "erp_module/src/other_stock/model/other_stock_edit_mapper.h"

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

// 1,000 batch lines with costs of several digits, and three expense rows (one in a foreign
// currency without local money).
erp_module::OtherStockEditDocument otherStockEditDocumentOf(int count) {
    erp_module::OtherStockEditDocument document;
    document.dateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 20));
    document.number = "QTRK20240305001";
    document.partyId = 3301;
    for (int i = 0; i < count; ++i) {
        erp_module::SkuItem item;
        item.goodsId = 500 + i;
        item.skuId = 9001 + i;
        item.unitId = 71;
        item.unitName = "Bag";
        item.warehouseId = 903;
        item.cost = std::to_string(10 + i % 97) + ".3" + std::to_string(i % 10);
        item.quantity = core_module::QuantityElement::from(std::to_string(1 + i % 13) + ".5");
        erp_module::BatchEntity batch;
        batch.number = "B" + std::to_string(i);
        batch.expirationDate = 180;
        item.batch = batch;
        document.items.push_back(std::move(item));
    }
    for (const char* money : {"150", "37.25", "12"}) {
        erp_module::CostVO row;
        row.money = money;
        row.localMoney = money;
        document.costs.push_back(row);
    }
    erp_module::ExchangeRateEntity rate;
    rate.rate = "129.5";
    rate.magnifyNum = 1;
    document.costs.back().localMoney.clear();
    document.costs.back().exchangeRate = rate;
    return document;
}

void BM_OtherStockAllocateAndSaveBody1000Lines(benchmark::State& state) {
    const auto document = otherStockEditDocumentOf(1000);
    for (auto _ : state) {
        auto spread = document;
        spread.items = erp_module::OtherStockEditMapper::allocateExpenses(document.items, document.costs);
        auto entity = erp_module::OtherStockEditMapper::toDetailEntity(spread);
        benchmark::DoNotOptimize(entity);
    }
}
BENCHMARK(BM_OtherStockAllocateAndSaveBody1000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
