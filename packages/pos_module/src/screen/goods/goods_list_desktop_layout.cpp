/*
 * Shows the bloc's state as one of three stacked views: loading, empty or a scrolling grid of
 * goods cells. Each state goes through render, which picks the view and, unless it is loading,
 * hands the goods to showGoods. That method reuses the cells of goods already shown, and
 * placeCells spreads them over as many columns as the width calls for. columns_ remembers the last
 * placement, and 0 forces a new one.
 */
#include "pos_module/src/screen/goods/goods_list_desktop_layout.h"

#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"
#include "pos_module/src/ui/bloc_state_rendering.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <tuple>

namespace pos_module {

namespace {

constexpr int kGoodsGridSpacing = 8;

// A goods of the grid: its store SKU in its unit.
using GoodsCellKey = std::tuple<int64_t, int64_t, int64_t>;

GoodsCellKey goodsCellKey(const data_module::SkuItem& goods) {
    return {goods.goodsId, goods.id, goods.unitId};
}

QWidget* goodsGridCentred(QWidget* child) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

}  // namespace

GoodsListDesktopLayout::GoodsListDesktopLayout(GoodsListBloc& bloc, Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    // render uses the View value as the index in this stack, so pages must be added in the order
    // loading, empty, grid.
    stack_ = new QStackedLayout(this);
    stack_->addWidget(goodsGridCentred(new core_module::LoadingIndicator()));
    core_module::ListEmptyView::Params empty;
    empty.text = pos_module::PosTexts::current().nothing_to_see_here();
    stack_->addWidget(goodsGridCentred(new core_module::ListEmptyView(empty)));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("goodsGrid"));
    // a surface that scrolls, not a stop for the keyboard: the controls in it take the focus
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->verticalScrollBar()->setAccessibleName(pos_module::PosTexts::current().items());
    gridPage_ = new QWidget;
    gridPage_->setProperty(core_module::kCardGridProperty, true);  // one stop, the arrows inside
    grid_ = new QGridLayout(gridPage_);
    grid_->setContentsMargins(kGoodsGridSpacing, kGoodsGridSpacing, kGoodsGridSpacing, kGoodsGridSpacing);
    grid_->setSpacing(kGoodsGridSpacing);
    grid_->setAlignment(Qt::AlignTop);
    scroll->setWidget(gridPage_);
    stack_->addWidget(scroll);
    // Comes last because render needs the stack, the grid and its page to exist.
    states_ = renderBlocStates(this, bloc, &GoodsListDesktopLayout::render);
}

GoodsListDesktopLayout::~GoodsListDesktopLayout() {
    // Ends the subscription before the members that render uses are destroyed.
    states_.cancel();
}

void GoodsListDesktopLayout::render(const GoodsListState& state) {
    const auto& paging = state.pagingState;
    if (paging.isLoading) {
        view_ = View::loading;
    } else {
        view_ = paging.itemCount() == 0 ? View::empty : View::grid;
    }
    stack_->setCurrentIndex(static_cast<int>(view_));
    // the cells stay under a reload: the goods it brings back keep theirs
    if (view_ == View::loading) return;
    // An empty list in the empty view makes showGoods remove the cells left from before.
    showGoods(view_ == View::grid ? paging.items() : std::vector<data_module::SkuItem>{});
}

void GoodsListDesktopLayout::showGoods(const std::vector<data_module::SkuItem>& goodsList) {
    // A multimap, as the same key may occur twice in a list. Each reuse erases its entry, so no
    // cell is placed twice, and what remains at the end is no longer needed.
    std::multimap<GoodsCellKey, SkuGridDeskLayoutCell*> shown;
    for (auto* cell : cells_) shown.emplace(goodsCellKey(cell->goods()), cell);
    std::vector<SkuGridDeskLayoutCell*> cells;
    cells.reserve(goodsList.size());
    for (const auto& goods : goodsList) {
        SkuGridDeskLayoutCell::Params params{goods, goods.stock, params_.onTap, params_.onStock};
        const auto kept = shown.find(goodsCellKey(goods));
        if (kept == shown.end()) {
            cells.push_back(new SkuGridDeskLayoutCell(std::move(params), gridPage_));
            continue;
        }
        kept->second->setParams(std::move(params));
        cells.push_back(kept->second);
        shown.erase(kept);
    }
    for (const auto& [key, cell] : shown) {
        grid_->removeWidget(cell);
        // Deletion waits for the event loop, so a cell whose own tap led here is not destroyed
        // while its handler runs.
        cell->deleteLater();
    }
    // Compares pointers: if the same cells stand in the same order, only their contents changed
    // and the layout is left alone.
    if (cells != cells_) columns_ = 0;  // placed again in the new order
    cells_ = std::move(cells);
    placeCells();
}

// One gap is added to both sides of the division because n columns have n - 1 gaps. If the maximum
// were 192, a width of 1000 would leave 984 inside, and 992 / 200 = 4.96 rounds up to 5 columns of
// about 190 each. Rounding down would make cells too wide.
int GoodsListDesktopLayout::columnsFor(int width) const {
    const int inner = std::max(1, width - 2 * kGoodsGridSpacing);
    // as many columns as fit with no cell wider than its maximum
    return std::max(
        1, static_cast<int>(std::ceil(double(inner + kGoodsGridSpacing) /
                                      double(SkuGridDeskLayoutCell::kMaxWidth + kGoodsGridSpacing))));
}

void GoodsListDesktopLayout::placeCells() {
    const int columns = columnsFor(width());
    // Most resizes keep the column count and stop here; after showGoods set columns_ to 0 the test
    // cannot match, as columnsFor gives at least 1.
    if (columns == columns_) return;
    columns_ = columns;
    for (auto* cell : cells_) grid_->removeWidget(cell);
    // QGridLayout does not drop emptied columns, so going from 5 to 4 would leave the fifth its
    // stretch and a blank strip.
    for (int column = 0; column < grid_->columnCount(); ++column) grid_->setColumnStretch(column, 0);
    // Filled row by row: with 4 columns, index 5 goes to row 1, column 1.
    for (size_t i = 0; i < cells_.size(); ++i)
        grid_->addWidget(cells_[i], int(i) / columns, int(i) % columns);
    for (int column = 0; column < columns; ++column) grid_->setColumnStretch(column, 1);
}

void GoodsListDesktopLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCells();
}

}  // namespace pos_module
