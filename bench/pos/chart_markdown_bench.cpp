// An AI analysis of 20 KB of markdown arriving in 500 pieces: every piece sets the whole text so far
// again on the kept view, shown as in its card, which is then laid out at the card's width. Goal: each
// update, layout included, within one 16 ms frame. The anchor sets the same texts as plain text.
#include "pos_module/src/screen/chart_dashboard/view/chart_section_widgets.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>

#include <string>
#include <vector>

namespace {

constexpr int kMarkdownPieces = 500;
constexpr int kMarkdownWidth = 1200;

// Headings, lists and emphasis as the analyses write them, cut into 500 growing texts.
std::vector<QString> markdownSteps() {
    QString text;
    for (int section = 0; text.size() < 20 * 1024; ++section) {
        text += QStringLiteral("### Section %1\n\n").arg(section);
        text += QStringLiteral("Sales of **week %1** rose by *7.%1%* against the week before; ").arg(section);
        text += QStringLiteral("refunds stayed low and the average order grew.\n\n");
        for (int item = 0; item < 4; ++item)
            text += QStringLiteral("- Product %1.%2 sold **%3** units\n")
                        .arg(section)
                        .arg(item)
                        .arg(section * 7 + item);
        text += QStringLiteral("\n");
    }
    text.truncate(20 * 1024);
    std::vector<QString> steps;
    for (int i = 1; i <= kMarkdownPieces; ++i) steps.push_back(text.left(text.size() * i / kMarkdownPieces));
    return steps;
}

void BM_MarkdownGrowsInPlace(benchmark::State& state) {
    const auto steps = markdownSteps();
    for (auto _ : state) {
        pos_module::ChartMarkdownView view;
        view.resize(kMarkdownWidth, 100);
        view.show();
        for (const auto& step : steps) {
            view.setMarkdownText(step);
            benchmark::DoNotOptimize(view.heightForWidth(kMarkdownWidth));
        }
    }
    state.SetItemsProcessed(state.iterations() * kMarkdownPieces);
    state.counters["ms_per_update"] =
        benchmark::Counter(static_cast<double>(kMarkdownPieces),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MarkdownGrowsInPlace)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorPlainTextGrows(benchmark::State& state) {
    const auto steps = markdownSteps();
    for (auto _ : state) {
        QTextDocument document;
        document.setTextWidth(kMarkdownWidth);
        for (const auto& step : steps) {
            document.setPlainText(step);
            benchmark::DoNotOptimize(document.size().height());
        }
    }
    state.SetItemsProcessed(state.iterations() * kMarkdownPieces);
}
BENCHMARK(BM_AnchorPlainTextGrows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
