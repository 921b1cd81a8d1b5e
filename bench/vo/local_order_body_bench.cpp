// A stored sale of 200 goods lines through the local order table's row: toOrderRow writes the
// body's JSON text, fromOrderRow parses and reads it back. The lines are copies of one seed line,
// each with its own id: /0 the plain line (no promotion, no serials), /1 the full line (add-on,
// bundle and gift parts with their items, serials, two tax components). Goal: well under 5 ms per
// round on one core.

#include <benchmark/benchmark.h>

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/vo/orders_vo.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using data_module::OrdersVo;
using data_module::json::Json;

OrdersVo localOrderBody(int lines, int seedLine) {
    std::ifstream in(std::string(PAVU_SEED_DIR) + "/local_order_body.json");
    if (!in) throw std::runtime_error("no seed local_order_body.json");
    Json body = Json::parse(in);
    const Json line = body["posInfoList"].at(seedLine);
    body["posInfoList"] = Json::array();
    for (int i = 0; i < lines; ++i) {
        Json copy = line;
        copy["id"] = 70000 + i;
        body["posInfoList"].push_back(std::move(copy));
    }
    auto read = OrdersVo::fromJson(body);
    if (read.isLeft()) throw std::runtime_error(read.left().message);
    return read.right();
}

void BM_LocalOrderRowRoundTrip(benchmark::State& state) {
    data_module::initDataJsonConvert();
    const OrdersVo body = localOrderBody(200, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto row = body.toOrderRow(12);
        auto back = OrdersVo::fromOrderRow(row);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(body.toOrderRow(12).value("meta").toText()->size()));
}
BENCHMARK(BM_LocalOrderRowRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LocalOrderToOrderRow(benchmark::State& state) {
    data_module::initDataJsonConvert();
    const OrdersVo body = localOrderBody(200, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(body.toOrderRow(12));
}
BENCHMARK(BM_LocalOrderToOrderRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
