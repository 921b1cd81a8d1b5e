// Orders and order details through the entity readers and writers, built from the devserver's
// seed answers:
//   OrderPage: a page of 100 sale orders with 10 goods lines each
//   OrderDetail: one sale detail with 200 goods lines
// ReadWrite is decoded JSON -> fromJson -> toJson; TextRoundTrip adds parsing and printing the text.
// Bytes processed are the JSON text of the input. Goal: at least 30 MB/s on one core.

#include <benchmark/benchmark.h>

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/order_entity.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using data_module::json::Json;

Json seed(const std::string& file) {
    std::ifstream in(std::string(PAVU_SEED_DIR) + "/" + file);
    if (!in) throw std::runtime_error("no seed " + file);
    return Json::parse(in);
}

// `count` copies of the list's elements in turn, each with its own id.
Json repeated(const Json& elements, int count, int64_t firstId) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) {
        Json element = elements.at(i % elements.size());
        element["id"] = firstId + i;
        out.push_back(std::move(element));
    }
    return out;
}

Json orderPage() {
    const Json sale = seed("pos_order_order_record.json").at("data").at(0);
    Json page = Json::array();
    for (int i = 0; i < 100; ++i) {
        Json order = sale;
        order["id"] = 60000 + i;
        order["infoList"] = repeated(sale.at("infoList"), 10, 700000 + i * 10);
        page.push_back(std::move(order));
    }
    return page;
}

Json orderDetail() {
    Json detail = seed("pos_order_order_info.json");
    detail["infoList"] = repeated(detail.at("infoList"), 200, 800000);
    return detail;
}

Json writeAll(const data_module::List<data_module::OrderEntity>& orders) {
    Json out = Json::array();
    for (const auto& order : orders) out.push_back(order.toJson());
    return out;
}

void OrderPageReadWrite(benchmark::State& state) {
    data_module::initDataJsonConvert();
    const Json page = orderPage();
    for (auto _ : state) {
        auto orders = data_module::fromJsonAsT<data_module::List<data_module::OrderEntity>>(page);
        Json out = writeAll(*orders);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.dump().size()));
}

void OrderPageTextRoundTrip(benchmark::State& state) {
    data_module::initDataJsonConvert();
    const std::string text = orderPage().dump();
    for (auto _ : state) {
        auto orders =
            data_module::fromJsonAsT<data_module::List<data_module::OrderEntity>>(Json::parse(text));
        std::string written = writeAll(*orders).dump();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void OrderDetailReadWrite(benchmark::State& state) {
    data_module::initDataJsonConvert();
    const Json detail = orderDetail();
    for (auto _ : state) {
        auto read = data_module::fromJsonAsT<data_module::OrderDetailEntity>(detail);
        Json out = read->toJson();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(detail.dump().size()));
}

void OrderDetailTextRoundTrip(benchmark::State& state) {
    data_module::initDataJsonConvert();
    const std::string text = orderDetail().dump();
    for (auto _ : state) {
        auto read = data_module::fromJsonAsT<data_module::OrderDetailEntity>(Json::parse(text));
        std::string written = read->toJson().dump();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(OrderPageReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(OrderPageTextRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(OrderDetailReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(OrderDetailTextRoundTrip)->Unit(benchmark::kMillisecond);
