// Goods receiving's serial work: the input dialog's text of 10,000 lines parsed, and 1,000 entered
// numbers matched against lines that shipped 10,000 serial numbers. Goals: under 5 ms and 20 ms.

#include "pos_module/src/screen/receive/model/receipt_goods_info.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string serialNumber(int n) {
    return "SN-" + std::to_string(1000000 + n);
}

void BM_ReceiptParse10000SerialLines(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += " " + serialNumber(i % 9000) + " \r\n";
    for (auto _ : state) benchmark::DoNotOptimize(pos_module::parseSerials(text));
}
BENCHMARK(BM_ReceiptParse10000SerialLines)->Unit(benchmark::kMillisecond);

void BM_ReceiptMatch1000SerialsOn10000Shipped(benchmark::State& state) {
    std::vector<pos_module::ReceiptGoodsInfo> goods(10);
    for (int line = 0; line < 10; ++line) {
        goods[line].id = line + 1;
        goods[line].isSerial = true;
        for (int i = 0; i < 1000; ++i) goods[line].shippedSerials.push_back(serialNumber(line * 1000 + i));
    }
    std::vector<std::string> entered;
    for (int i = 0; i < 1000; ++i) entered.push_back(serialNumber((i * 37) % 10500));  // a few match nothing
    for (auto _ : state) benchmark::DoNotOptimize(pos_module::applySerialEntry(goods, 1, entered));
}
BENCHMARK(BM_ReceiptMatch1000SerialsOn10000Shipped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
