// A page of 1,000 transfer records (nested user data, raw fields, quantities) through the ERP
// converter: reading (fromJsonAsT), writing (toJson) and encoding (erpJsonEncode). Goal: at least
// 30 MB/s of JSON on one core for the whole round.

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/json/json_convert_content.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

using erp_module::Json;

Json seedFile(const std::string& name) {
    std::ifstream in(std::string(PAVU_SEED_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

Json thousandTransfers() {
    const Json page = seedFile("transfers_order_record.json");
    Json list = Json::array();
    for (int i = 0; i < 1000; ++i) {
        Json record = page["data"][i % 2];
        record["id"] = 90000 + i;
        list.push_back(std::move(record));
    }
    return list;
}

void BM_TransferRecordsReadWriteEncode(benchmark::State& state) {
    erp_module::initErpJsonConvert();
    const Json list = thousandTransfers();
    const std::string text = list.dump();
    for (auto _ : state) {
        auto records = erp_module::fromJsonAsT<erp_module::List<erp_module::TransferStockRecordEntity>>(
            Json::parse(text));
        Json written = Json::array();
        for (const auto& record : *records.right()) written.push_back(record.toJson());
        std::string encoded = erp_module::erpJsonEncode(std::move(written));
        benchmark::DoNotOptimize(encoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TransferRecordsReadWriteEncode)->Unit(benchmark::kMillisecond);

// 1,000 customers with every nested record (category tree, price grade, currency, default address,
// custom field values): reading (fromJsonAsT) and writing (toJson). Goal: at least 30 MB/s.
void BM_CustomerRecordsReadWrite(benchmark::State& state) {
    erp_module::initErpJsonConvert();
    const Json customer = seedFile("customer_info.json");
    Json list = Json::array();
    for (int i = 0; i < 1000; ++i) {
        Json record = customer;
        record["id"] = 30000 + i;
        list.push_back(std::move(record));
    }
    const std::string text = list.dump();
    for (auto _ : state) {
        auto records =
            erp_module::fromJsonAsT<erp_module::List<erp_module::CustomerEntity>>(Json::parse(text));
        Json written = Json::array();
        for (const auto& record : *records.right()) written.push_back(record.toJson());
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CustomerRecordsReadWrite)->Unit(benchmark::kMillisecond);

}  // namespace
