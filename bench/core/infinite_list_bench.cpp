// An ERP list scrolled to its end, its next page of 20 cards arriving, at lengths of 20, 500 and
// 2,000 cards before it: the list shows the loading row, takes the page and is scrolled on to it.
// The append costs the same whatever the list's length. Beside it, its anchor: a bare list page,
// 20 cards of plain labels of the same texts in a new scroll area, shown and laid out.
#include "bench/support/widget_bench_main.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

using core_module::R;
using core_module::TextView;

constexpr int kPage = 20;
constexpr int kAppends = 10;

QString cardNumber(int index) {
    return QStringLiteral("INV-2026-%1").arg(index + 1, 6, 10, QLatin1Char('0'));
}
QString cardCustomer(int index) {
    return QStringLiteral("Customer with a longer trading name no. %1").arg(index + 1);
}
QString cardAmount(int index) {
    return QStringLiteral("KSh%1,345.00").arg(10 + index % 90);
}
QString cardDates() {
    return QStringLiteral("Issued 2026-12-30 10:15, due 2027-01-29, paid in part by M-Wallet and cash");
}

// An ERP card: its number, the customer beside the amount, the dates in two lines at most.
QWidget* listCard(int index) {
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    column->addWidget(new TextView(cardNumber(index), R::style().titleSmall.bold()));
    auto* row = new QHBoxLayout;
    row->addWidget(new TextView(cardCustomer(index), R::style().bodyMedium), 1);
    row->addWidget(new TextView(cardAmount(index), R::style().bodyMedium.bold()));
    column->addLayout(row);
    auto* dates = new TextView(cardDates(), R::style().bodySmall.withColor(R::color().text2));
    dates->setMaxLines(2);
    column->addWidget(dates);
    return card;
}

void scrollToTheEnd(core_module::PavuInfiniteListView& list) {
    QScrollBar* bar = list.scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
}

// Scrolled on until the list has reached its last item (or stops getting further).
void reachTheEnd(core_module::PavuInfiniteListView& list, int count) {
    int before = -1;
    while (list.builtItemCount() < count && list.builtItemCount() != before) {
        before = list.builtItemCount();
        scrollToTheEnd(list);
    }
}

void BM_ListAppendNextPageOf20(benchmark::State& state) {
    const int before = int(state.range(0));
    core_module::PagingSnapshot paging{.hasPages = true, .itemCount = before};
    core_module::PavuInfiniteListView list({.itemBuilder = listCard});
    list.resize(640, 900);
    list.setPagingState(paging);
    list.show();
    QCoreApplication::processEvents();
    reachTheEnd(list, before);
    for (auto _ : state) {
        paging.isLoading = true;  // the end came into view: the list asked for the next page
        list.setPagingState(paging);
        QCoreApplication::processEvents();
        paging.isLoading = false;
        paging.itemCount += kPage;
        list.setPagingState(paging);
        QCoreApplication::processEvents();
        reachTheEnd(list, paging.itemCount);
    }
    if (list.builtItemCount() != paging.itemCount) state.SkipWithError("the page was not reached");
    state.counters["alive"] = list.aliveItemCount();
}
BENCHMARK(BM_ListAppendNextPageOf20)
    ->Arg(20)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(kAppends)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

QWidget* anchorCard(int index) {
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    column->addWidget(new QLabel(cardNumber(index)));
    auto* row = new QHBoxLayout;
    auto* customer = new QLabel(cardCustomer(index));
    customer->setWordWrap(true);
    row->addWidget(customer, 1);
    row->addWidget(new QLabel(cardAmount(index)));
    column->addLayout(row);
    auto* dates = new QLabel(cardDates());
    dates->setWordWrap(true);
    column->addWidget(dates);
    return card;
}

void BM_AnchorBareListPageOf20(benchmark::State& state) {
    for (auto _ : state) {
        auto page = std::make_unique<QScrollArea>();
        page->setWidgetResizable(true);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setSpacing(0);
        for (int i = 0; i < kPage; ++i) column->addWidget(anchorCard(i));
        page->setWidget(content);
        page->resize(640, 900);
        page->show();
        QCoreApplication::processEvents();
        if (column->itemAt(kPage - 1)->geometry().isEmpty()) state.SkipWithError("not laid out");
    }
}
BENCHMARK(BM_AnchorBareListPageOf20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return pavu_bench::runWidgetBenchmarks(argc, argv);
}
