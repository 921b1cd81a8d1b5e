// The narrow window's goods grid scrolled from the top to the end of a category of 1,000, 10,000 and
// 50,000 goods (its cells kept by the goods' ids and taken again for the goods scrolled in), a
// window's height at a time, its pages of 20 arriving as the grid asks for them; reported beside
// it are the cells alive at the end and at most. The anchor: Qt's own list view in icon mode over
// a model of the same names and prices, scrolled the same way.
#include "bench/support/widget_bench_main.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/ui/keyed_column/keyed_column.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "pos_module/src/screen/cashier/mobile/goods_list_mobile_layout.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"
#include "pos_module/src/screen/goods/sku_grid_cell.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCoroTask>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Measures a scroll through a whole list of goods in two widgets of equal size fed with equal
// data. Both benchmarks repeat one cycle: let Qt handle its events, add goods when they are due,
// stop once all goods are loaded and the bar is at its end, otherwise move one window height down.
// The grid asks for goods through a callback, while for the list view the loop watches the scroll
// bar. The grid's run also counts the live cell widgets.
constexpr int kWidth = 390;
constexpr int kHeight = 844;
constexpr int kSpacing = 8;

// Index i holds id i + 1, so ids are unique and can serve as cell keys. Prices run from "10.5" to
// "99.5" and repeat after 90 goods.
std::vector<data_module::SkuItem> benchGoods(int count) {
    std::vector<data_module::SkuItem> goods;
    goods.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        data_module::SkuItem item;
        item.id = item.goodsId = i + 1;
        item.name = "Mango juice no. " + std::to_string(i + 1);
        item.unitName = "btl";
        item.originPrice = std::to_string(10 + i % 90) + ".5";
        goods.push_back(std::move(item));
    }
    return goods;
}

int aliveCells(const QWidget& grid) {
    // Cells released with deleteLater() stay children until their deferred deletion is delivered,
    // which processEvents() may leave pending. Without this line they would be counted as alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(grid.findChildren<pos_module::SkuGridCell*>().size());
}

void BM_ScrollGoodsGridToTheEnd(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto goods = benchGoods(count);
    const int page = int(pos_module::GoodsListBloc::kPageSize);
    int atEnd = 0;
    int most = 0;
    for (auto _ : state) {
        // Starts with the first page already present; the loop below adds the later ones.
        core_module::PagingSnapshot paging{.hasPages = true, .itemCount = page};
        // Set by the grid's onLoadMore and cleared when a page is added. Like paging it is
        // declared before the grid, so the callback's reference stays valid for the grid's whole
        // life.
        bool asked = false;
        // as the narrow layout does: cells kept by the goods' ids, a cell scrolled out shows the goods
        // scrolled in, drawn from what it shows
        using Cells = core_module::KeyedColumnOf<pos_module::SkuGridCell, pos_module::SkuGridCellView>;
        // The callbacks refer to goods by index and turn an index into an id for the key: index 0
        // has the key "1". A cell is made without goods and gets its content later through show().
        core_module::PavuInfiniteGridView grid(
            {.cells = new Cells(
                 {.make =
                      [] {
                          return new pos_module::SkuGridCell({},
                                                             [](const data_module::SkuItem&, QWidget*) {});
                      },
                  .view = [&](std::size_t index) { return pos_module::SkuGridCell::viewOf(goods[index]); },
                  .draw = [](pos_module::SkuGridCell& cell, const pos_module::SkuGridCellView& view,
                             std::size_t) { cell.show(view); }}),
             .itemKey = [&](int index) { return std::to_string(goods[std::size_t(index)].id); },
             .gridDelegate = {.crossAxisCount = pos_module::GoodsListMobileLayout::kColumns,
                              .mainAxisSpacing = kSpacing,
                              .crossAxisSpacing = kSpacing,
                              .cellHeight = pos_module::GoodsListMobileLayout::cellHeightFor(kWidth)},
             .onLoadMore = [&] { asked = true; }});
        grid.resize(kWidth, kHeight);
        grid.show();
        grid.setPagingState(paging);
        QScrollBar* bar = grid.scrollArea()->verticalScrollBar();
        // Reset for each iteration, so the counters reported at the end describe the last one.
        most = 0;
        // The limit only stops a scroll that makes no progress; 1,000 goods get 4,000 steps of a
        // window height each, far more than the way to the end needs.
        for (int step = 0; step < 4 * count; ++step) {
            QCoreApplication::processEvents();
            // A request is kept until it is served, and ignored once all goods are loaded.
            if (asked && paging.itemCount < count) {  // the bloc's next page
                asked = false;
                // The last page is cut to the goods that remain, so itemCount can equal count
                // exactly, as the end test requires.
                paging.itemCount = std::min(count, paging.itemCount + page);
                paging.hasNextPage = paging.itemCount < count;
                grid.setPagingState(paging);
                // Lets the grid take in the new page before the bar's maximum is read below.
                QCoreApplication::processEvents();
            }
            // Counting walks the grid's whole widget tree, so it is done on one step in 16; the
            // maximum is thus a sampled one.
            if (step % 16 == 0) most = std::max(most, aliveCells(grid));
            // Both conditions are needed: the bar also reaches its maximum at the end of the pages
            // loaded so far.
            if (paging.itemCount == count && bar->value() == bar->maximum()) break;
            // QScrollBar limits the value to its maximum, so a step past the end lands on the end.
            bar->setValue(bar->value() + kHeight);
        }
        // Reached with goods missing only when the step limit ran out; the run is then reported as
        // an error instead of a time.
        if (paging.itemCount != count) state.SkipWithError("the grid did not reach its end");
        atEnd = aliveCells(grid);
        most = std::max(most, atEnd);
    }
    state.counters["cells_alive"] = atEnd;
    state.counters["cells_most"] = most;
}
BENCHMARK(BM_ScrollGoodsGridToTheEnd)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AnchorScrollListViewToTheEnd(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto goods = benchGoods(count);
    const int cellHeight = pos_module::GoodsListMobileLayout::cellHeightFor(kWidth);
    for (auto _ : state) {
        QStandardItemModel model;
        QListView view;
        view.setViewMode(QListView::IconMode);
        // Tells the view that its items share one size, so it need not measure them one by one.
        view.setUniformItemSizes(true);
        view.setResizeMode(QListView::Adjust);
        // The width is a whole-number division: (390 - 16) / 3 gives 124 pixels, so three columns
        // fit the window. The height adds the spacing to the cell, because Qt's grid size covers
        // the item together with its gap.
        view.setGridSize(QSize((kWidth - 2 * kSpacing) / 3, cellHeight + kSpacing));
        view.setModel(&model);
        view.resize(kWidth, kHeight);
        view.show();
        const int page = int(pos_module::GoodsListBloc::kPageSize);
        QScrollBar* bar = view.verticalScrollBar();
        for (int step = 0; step < 4 * count; ++step) {
            if (model.rowCount() < count && bar->value() >= bar->maximum() - kHeight) {
                for (int i = model.rowCount(); i < std::min(count, model.rowCount() + page); ++i) {
                    const auto& item = goods[std::size_t(i)];
                    // The model takes ownership of the item. Name and price share one text of two
                    // lines, such as "Mango juice no. 1" above "10.5/btl".
                    model.appendRow(new QStandardItem(
                        QString::fromStdString(item.name + "\n" + item.originPrice + "/" + item.unitName)));
                }
            }
            // Gives the view the chance to lay out new items, so that the bar's range is up to
            // date for the end test.
            QCoreApplication::processEvents();
            if (model.rowCount() == count && bar->value() == bar->maximum()) break;
            bar->setValue(bar->value() + kHeight);
        }
        if (model.rowCount() != count) state.SkipWithError("the view did not reach its end");
    }
}
// The same counts, unit and wall-clock timing as the grid's benchmark, so that each size has a
// direct counterpart.
BENCHMARK(BM_AnchorScrollListViewToTheEnd)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return pavu_bench::runWidgetBenchmarks(argc, argv);
}
