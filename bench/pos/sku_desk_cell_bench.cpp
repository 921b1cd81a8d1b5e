// Building and laying out a cart of 200 desktop cart lines, as the cart panel does on a full cart;
// beside it, its anchor: bare Qt labels in a grid per line showing the same texts.
#include "pos_module/src/ui/cell/sku_desk_cell.h"

#include "bench/support/widget_bench_main.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/app_theme.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCoroTask>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// Times two ways of building the same 200-line cart into a scrolling column, so that the cost of
// the real cell can be read against plain labels. Both cases take their lines from one generator,
// called before the timed loop, and then follow the same steps: fill a column, put it in a scroll
// area, size and show it, run the pending events and check that the last line got a geometry. The
// two loops have to stay alike except for the widget made per line, or the comparison no longer
// isolates the cell.
constexpr int kCartLines = 200;

// Any kind outside 0 to 2 gives a price drop. The add-on and the price drop are filled through a
// pointer of their own type first; what is set after the switch goes through the base pointer and
// applies to whichever kind was made.
std::shared_ptr<const data_module::PromotionAction> benchPromotion(int kind) {
    std::shared_ptr<data_module::PromotionAction> promotion;
    switch (kind) {
        case 0:
            promotion = std::make_shared<data_module::PromotionGift>();
            break;
        case 1: {
            auto addOn = std::make_shared<data_module::PromotionAddOn>();
            addOn->addPrice = "15";
            promotion = addOn;
            break;
        }
        case 2:
            promotion = std::make_shared<data_module::PromotionBundle>();
            break;
        default: {
            auto drop = std::make_shared<data_module::PromotionPriceDrop>();
            // The rate and the price agree with the retail price set below: 120.5 less 20 % is
            // 96.4.
            drop->discountRate = 20;
            drop->activePrice = "96.4";
            promotion = drop;
            break;
        }
    }
    promotion->retailPrice = "120.5";
    // A price drop keeps an empty list of bundled items.
    if (kind < 3) {
        for (const char* name : {"Cup", "Lid"}) {
            data_module::PromotionBundledItem bundled;
            bundled.name = name;
            bundled.qty = 1;
            bundled.unitName = "pc";
            promotion->bundledItems.push_back(bundled);
        }
    }
    return promotion;
}

// Every third line plain, every third offering promotions in its strip, the rest with a chosen one.
std::vector<data_module::SkuItem> benchCart() {
    std::vector<data_module::SkuItem> lines;
    for (int i = 0; i < kCartLines; ++i) {
        data_module::SkuItem item;
        item.id = i + 1;
        item.name = "Mango juice no. " + std::to_string(i + 1);
        item.specificationAttribute = i % 2 ? "500 ml" : "";
        item.unitName = "btl";
        item.unitId = item.baseUnitId = 7;
        item.originPrice = "120.5";
        // Quantities run from 1 to 5 and start over: i = 6 gives 2.
        item.quantity = core_module::QuantityElement::from(std::to_string(1 + i % 5));
        if (i % 3 == 1) item.isBundle = item.isPriceDrop = true;
        if (i % 3 == 2) {
            item.priceDropRate = 20;
            // Here i is 2, 5, 8, 11 and so on, so i % 4 runs 2, 1, 0, 3: bundle, add-on, gift and
            // price drop in turn, repeating every 12 lines.
            item.promotion = benchPromotion(i % 4);
        }
        lines.push_back(std::move(item));
    }
    return lines;
}

// The cart panel scrolls: a window's height of it is painted, all 200 lines are laid out.
void BM_Build200SkuDeskCells(benchmark::State& state) {
    const auto cart = benchCart();
    for (auto _ : state) {
        // The panel owns the list and the list owns its cells, so the end of the iteration frees
        // the whole tree, and that teardown is timed too.
        auto panel = std::make_unique<QScrollArea>();
        panel->setWidgetResizable(true);
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        column->setSpacing(8);
        for (const auto& line : cart) column->addWidget(new pos_module::SkuDeskCell({.item = line}));
        panel->setWidget(list);
        panel->resize(640, 900);
        panel->show();
        // Qt delivers layout requests and paints as events; running them here brings that work
        // into the measured time.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(column->itemAt(kCartLines - 1)->geometry());
        if (column->itemAt(kCartLines - 1)->geometry().isEmpty()) state.SkipWithError("not laid out");
    }
}
BENCHMARK(BM_Build200SkuDeskCells)->Unit(benchmark::kMillisecond)->UseRealTime();

// A line of bare labels: name and specification, unit, price, quantity, amount and, for a
// promotion, its strip of bundled items.
QWidget* anchorCell(const data_module::SkuItem& line) {
    auto* cell = new QWidget;
    auto* grid = new QGridLayout(cell);
    auto* name = new QLabel(QString::fromStdString(line.name));
    name->setWordWrap(true);
    grid->addWidget(name, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QString::fromStdString(line.specificationAttribute)), 1, 0);
    grid->addWidget(new QLabel(QString::fromStdString(line.unitName)), 1, 1);
    grid->addWidget(new QLabel(QString::fromStdString(line.originPrice)), 0, 3);
    grid->addWidget(new QLabel(QString::fromStdString(line.quantity.toJson())), 1, 2);
    // The amount is only spelled out as price and quantity, so the anchor does no arithmetic.
    grid->addWidget(new QLabel(QString::fromStdString(line.originPrice + " x " + line.quantity.toJson())), 1,
                    3);
    // A price drop has a promotion but no bundled items, so its label in this row is empty.
    if (line.promotion) {
        QString items;
        for (const auto& bundled : line.promotion->bundledItems)
            items += QString::fromStdString(bundled.name + " x" + std::to_string(bundled.qty) + " ");
        grid->addWidget(new QLabel(items), 2, 0, 1, 4);
    }
    return cell;
}

void BM_AnchorBuild200BareCells(benchmark::State& state) {
    const auto cart = benchCart();
    for (auto _ : state) {
        auto panel = std::make_unique<QScrollArea>();
        panel->setWidgetResizable(true);
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        column->setSpacing(8);
        // The cell comes back without a parent; adding it to the column hands it to the list,
        // which frees it.
        for (const auto& line : cart) column->addWidget(anchorCell(line));
        panel->setWidget(list);
        panel->resize(640, 900);
        panel->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(column->itemAt(kCartLines - 1)->geometry());
        if (column->itemAt(kCartLines - 1)->geometry().isEmpty()) state.SkipWithError("not laid out");
    }
}
BENCHMARK(BM_AnchorBuild200BareCells)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return pavu_bench::runWidgetBenchmarks(argc, argv);
}
