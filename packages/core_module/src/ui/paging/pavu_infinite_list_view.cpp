#include "core_module/src/ui/paging/pavu_infinite_list_view.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace core_module {

PavuInfiniteListView::PavuInfiniteListView(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), scroll_(new QScrollArea), itemsBox_(new QWidget) {
    emptyView_ = params_.emptyView;
    if (emptyView_) {
        emptyView_->setParent(this);
        emptyView_->hide();
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    if (params_.header) column_->addWidget(params_.header);
    if (params_.grid) {
        gridLayout_ = new QGridLayout(itemsBox_);
        gridLayout_->setContentsMargins(params_.padding);
        gridLayout_->setHorizontalSpacing(params_.grid->crossAxisSpacing);
        gridLayout_->setVerticalSpacing(params_.grid->mainAxisSpacing);
    } else {
        listLayout_ = new QVBoxLayout(itemsBox_);
        listLayout_->setContentsMargins(params_.padding);
        listLayout_->setSpacing(0);
    }
    column_->addWidget(itemsBox_);
    column_->addStretch(1);
    scroll_->setWidget(content);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
    showStatus();
    askAfterFrame(PagingStatus::loadingFirstPage);
}

void PavuInfiniteListView::refresh() {
    if (params_.onRefresh) params_.onRefresh();
}

void PavuInfiniteListView::reloadItems() {
    rebuildItems();
    fill();
    if (!items_.empty()) checkThreshold(int(items_.size()) - 1);
}

void PavuInfiniteListView::setCellHeight(int height) {
    if (!params_.grid || params_.grid->cellHeight == height) return;
    params_.grid->cellHeight = height;
    for (QWidget* item : items_) item->setFixedHeight(height);
    fill();
}

void PavuInfiniteListView::loadMore() {
    // a load under way (a refresh among them) is never doubled
    if (!state_.isLoading && params_.onLoadMore) params_.onLoadMore();
}

// The ask goes out after the frame, and only when the situation that made it still holds.
void PavuInfiniteListView::askAfterFrame(PagingStatus situation) {
    askFor_ = situation;  // the latest reason wins
    if (askScheduled_) return;
    askScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        askScheduled_ = false;
        if (status() == askFor_) loadMore();
    });
}

void PavuInfiniteListView::setPagingState(const PagingSnapshot& state) {
    const PagingStatus before = status();
    const bool fewer = state.itemCount < state_.itemCount || !state.hasPages;
    const bool grew = state.itemCount != state_.itemCount;
    const bool loadEnded = state_.isLoading && !state.isLoading;
    state_ = state;
    const PagingStatus now = status();
    if ((now == PagingStatus::ongoing && before != PagingStatus::ongoing) || grew || loadEnded)
        asked_ = false;
    if (fewer) rebuildItems();
    showStatus();
    fill();
    // items already built may be past the threshold of the new state
    if (!items_.empty()) checkThreshold(int(items_.size()) - 1);
    if (now == PagingStatus::loadingFirstPage) askAfterFrame(now);
}

void PavuInfiniteListView::rebuildItems() {
    for (QWidget* w : items_) w->deleteLater();
    items_.clear();
    QLayout* layout = listLayout_ ? static_cast<QLayout*>(listLayout_) : gridLayout_;
    while (auto* item = layout->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    asked_ = false;
}

// Builds items until the content reaches past the view by the cache extent.
void PavuInfiniteListView::fill() {
    const int viewportEnd =
        scroll_->verticalScrollBar()->value() + scroll_->viewport()->height() + kCacheExtent;
    while (int(items_.size()) < state_.itemCount) {
        scroll_->widget()->layout()->activate();
        const int built = itemsBox_->mapTo(scroll_->widget(), QPoint(0, itemsBox_->sizeHint().height())).y();
        if (!items_.empty() && built >= viewportEnd) break;
        buildItem(int(items_.size()));
    }
}

void PavuInfiniteListView::buildItem(int index) {
    QWidget* item = params_.itemBuilder ? params_.itemBuilder(index) : nullptr;
    if (!item) item = new QWidget;
    if (gridLayout_) {
        const int columns = std::max(1, params_.grid->crossAxisCount);
        item->setFixedHeight(params_.grid->cellHeight);
        gridLayout_->addWidget(item, index / columns, index % columns);
    } else {
        if (index > 0) {
            QWidget* separator = params_.separatorBuilder ? params_.separatorBuilder(index - 1) : nullptr;
            if (separator) {
                listLayout_->addWidget(separator);
                separator->show();
            }
        }
        listLayout_->addWidget(item);
    }
    item->show();  // a layout counts only shown children
    items_.push_back(item);
    checkThreshold(index);
}

void PavuInfiniteListView::checkThreshold(int index) {
    if (status() == PagingStatus::ongoing && !asked_ &&
        index >= state_.itemCount - 1 - kInvisibleItemsThreshold) {
        asked_ = true;
        askAfterFrame(PagingStatus::ongoing);
    }
}

void PavuInfiniteListView::showStatus() {
    if (statusView_) {
        column_->removeWidget(statusView_);
        if (statusView_ == emptyView_)
            statusView_->hide();
        else
            statusView_->deleteLater();
        statusView_ = nullptr;
    }
    const S s;
    QWidget* view = nullptr;
    switch (status()) {
        case PagingStatus::loadingFirstPage:
            view = new LoadingIndicator;
            break;
        case PagingStatus::firstPageError:
            view = new ListEmptyView(
                {.text = pagingErrorText(state_.error), .buttonText = s.retry(), .onButtonTap = [this] {
                     if (params_.onRefresh) params_.onRefresh();
                 }});
            break;
        case PagingStatus::noItemsFound:
            if (state_.isLoading)
                view = new LoadingIndicator;
            else if (emptyView_)
                view = emptyView_;
            else if (!params_.grid)
                view = new ListEmptyView({.text = s.nothing_to_see_here()});
            else
                view = new QWidget;
            break;
        case PagingStatus::ongoing:
            if (state_.isLoading) view = new LoadingIndicator;
            break;
        case PagingStatus::subsequentPageError: {
            auto* text = new TextView(pagingErrorText(state_.error),
                                      R::style().bodyMedium.withColor(R::color().text2));
            text->setAlignment(Qt::AlignCenter);
            view = new TWOutlineButton(text,
                                       {.onTap = [this] { loadMore(); }, .padding = QMargins(12, 8, 12, 8)});
            view->setAccessibleName(s.retry());
            break;
        }
        case PagingStatus::completed:
            if (!params_.grid) {
                auto* end = new TextView(s.no_more_data(), R::style().bodyMedium.withColor(R::color().text2));
                end->setAlignment(Qt::AlignCenter);
                end->setContentsMargins(0, 8, 0, 8);
                view = end;
            }
            break;
    }
    if (!view) return;
    statusView_ = view;
    column_->insertWidget(column_->count() - 1, view, 0, Qt::AlignHCenter);
    view->show();
}

void PavuInfiniteListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fill();
}

PavuInfiniteGridView::PavuInfiniteGridView(GridParams params, QWidget* parent)
    : PavuInfiniteListView({.itemBuilder = std::move(params.itemBuilder),
                            .onRefresh = std::move(params.onRefresh),
                            .onLoadMore = std::move(params.onLoadMore),
                            .emptyView = params.emptyView,
                            .grid = params.gridDelegate},
                           parent) {}

}  // namespace core_module
