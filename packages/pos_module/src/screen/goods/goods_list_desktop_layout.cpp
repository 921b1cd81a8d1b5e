#include "pos_module/src/screen/goods/goods_list_desktop_layout.h"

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

namespace pos_module {

namespace {

constexpr int kGoodsGridSpacing = 8;

QWidget* goodsGridCentred(QWidget* child) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

}  // namespace

GoodsListDesktopLayout::GoodsListDesktopLayout(GoodsListBloc& bloc, Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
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
    grid_ = new QGridLayout(gridPage_);
    grid_->setContentsMargins(kGoodsGridSpacing, kGoodsGridSpacing, kGoodsGridSpacing, kGoodsGridSpacing);
    grid_->setSpacing(kGoodsGridSpacing);
    grid_->setAlignment(Qt::AlignTop);
    scroll->setWidget(gridPage_);
    stack_->addWidget(scroll);
    states_ = renderBlocStates(this, bloc, &GoodsListDesktopLayout::render);
}

GoodsListDesktopLayout::~GoodsListDesktopLayout() {
    states_.cancel();
}

void GoodsListDesktopLayout::render(const GoodsListState& state) {
    const auto& paging = state.pagingState;
    if (paging.isLoading) {
        view_ = View::loading;
    } else {
        view_ = paging.items().empty() ? View::empty : View::grid;
    }
    stack_->setCurrentIndex(static_cast<int>(view_));
    for (auto* cell : cells_) cell->deleteLater();
    cells_.clear();
    if (view_ != View::grid) return;
    for (const auto& goods : paging.items()) {
        SkuGridDeskLayoutCell::Params cell{goods, goods.stock, params_.onTap, params_.onStock};
        cells_.push_back(new SkuGridDeskLayoutCell(std::move(cell), gridPage_));
    }
    columns_ = 0;
    placeCells();
}

int GoodsListDesktopLayout::columnsFor(int width) const {
    const int inner = std::max(1, width - 2 * kGoodsGridSpacing);
    // as many columns as fit with no cell wider than its maximum
    return std::max(
        1, static_cast<int>(std::ceil(double(inner + kGoodsGridSpacing) /
                                      double(SkuGridDeskLayoutCell::kMaxWidth + kGoodsGridSpacing))));
}

void GoodsListDesktopLayout::placeCells() {
    const int columns = columnsFor(width());
    if (columns == columns_) return;
    columns_ = columns;
    for (auto* cell : cells_) grid_->removeWidget(cell);
    for (int column = 0; column < grid_->columnCount(); ++column) grid_->setColumnStretch(column, 0);
    for (size_t i = 0; i < cells_.size(); ++i)
        grid_->addWidget(cells_[i], int(i) / columns, int(i) % columns);
    for (int column = 0; column < columns; ++column) grid_->setColumnStretch(column, 1);
}

void GoodsListDesktopLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCells();
}

}  // namespace pos_module
