// The serial number editor: a pasted text of 10,000 lines committed into a list of 10,000 serials
// (goal: under 50 ms), and the input laying out 2,000 chips (goal: under 200 ms).

#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_chip.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QStringList>
#include <QTextDocument>

namespace {

QStringList transferSerialBenchList(int count, const QString& prefix) {
    QStringList serials;
    serials.reserve(count);
    for (int i = 0; i < count; ++i) serials << prefix + QString::number(100000 + i);
    return serials;
}

void BM_SerialCommit10000LinesInto10000(benchmark::State& bench) {
    const QStringList current = transferSerialBenchList(10000, QStringLiteral("SN-"));
    // half of the pasted lines are listed already
    QStringList pasted = transferSerialBenchList(5000, QStringLiteral("SN-"));
    pasted << transferSerialBenchList(5000, QStringLiteral("NEW-"));
    const QString text = pasted.join(QLatin1Char('\n'));
    for (auto _ : bench) {
        auto commit = erp_module::commitSerialText(text, current);
        benchmark::DoNotOptimize(commit);
    }
}
BENCHMARK(BM_SerialCommit10000LinesInto10000)->Unit(benchmark::kMillisecond);

void BM_SerialChipsLayout2000(benchmark::State& bench) {
    const QStringList serials = transferSerialBenchList(2000, QStringLiteral("IMEI-35800012"));
    for (auto _ : bench) {
        erp_module::TransferStockSerialNumbersField field(serials, {});
        field.resize(360, 80);
        // the whole document laid out, as the grown input shows it
        benchmark::DoNotOptimize(field.document()->documentLayout()->documentSize());
        benchmark::DoNotOptimize(field.chipRect(1999));
    }
}
BENCHMARK(BM_SerialChipsLayout2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
