#include "core_module/src/ui/paging/pavu_infinite_list_view.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetItem>

#include <algorithm>

namespace core_module {

namespace {

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The height a box layout would give the widget at this width.
int preferredHeight(QWidget* widget, int width) {
    const QWidgetItem item(widget);
    if (item.isEmpty()) return 0;
    const int height = item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
    return std::clamp(height, item.minimumSize().height(), item.maximumSize().height());
}

// Sets the geometry as a layout would: within the widget's minimum and maximum sizes.
void placeAt(QWidget* widget, const QRect& rect) {
    QWidgetItem(widget).setGeometry(rect);
}

}  // namespace

std::function<QWidget*(int)> PavuInfiniteListView::gapSeparator(int height) {
    return [height](int) {
        auto* gap = new QWidget;
        gap->setFixedHeight(height);
        return gap;
    };
}

PavuInfiniteListView::PavuInfiniteListView(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), scroll_(new QScrollArea), itemsBox_(new QWidget) {
    emptyView_ = params_.emptyView;
    if (emptyView_) {
        emptyView_->setParent(this);
        emptyView_->hide();
    }
    setProperty(params_.grid ? kCardGridProperty : kCardListProperty, true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // a surface that scrolls, not a stop for the keyboard: the controls in it take the focus
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    column_ = columnLayout(content, {}, 0);
    if (params_.header) column_->addWidget(params_.header);
    // the items are placed by hand: only those alive have widgets, the rest is room
    itemsBox_->installEventFilter(this);
    column_->addWidget(itemsBox_);
    column_->addStretch(1);
    scroll_->setWidget(content);
    updateExtent();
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
    if (lastReachedItem() >= 0) checkThreshold(lastReachedItem());
}

void PavuInfiniteListView::setCellHeight(int height) {
    if (!params_.grid || params_.grid->cellHeight == height) return;
    params_.grid->cellHeight = height;
    for (const Alive& alive : alive_) alive.item->setFixedHeight(height);
    fill();
}

std::vector<QWidget*> PavuInfiniteListView::aliveItems() const {
    std::vector<QWidget*> items;
    items.reserve(alive_.size());
    for (const Alive& alive : alive_) items.push_back(alive.item);
    return items;
}

int PavuInfiniteListView::builtItemCount() const {
    return params_.grid ? state_.itemCount : int(listHeights_.size());
}

QWidget* PavuInfiniteListView::itemWidget(int index) const {
    if (index < firstAlive_ || index >= aliveEnd()) return nullptr;
    return alive_[std::size_t(index - firstAlive_)].item;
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
    if (lastReachedItem() >= 0) checkThreshold(lastReachedItem());
    if (now == PagingStatus::loadingFirstPage) askAfterFrame(now);
}

void PavuInfiniteListView::rebuildItems() {
    releaseAll();
    listHeights_.clear();
    listTops_.assign(1, 0);
    updateExtent();
    asked_ = false;
}

// Passes again while a pass moved what the view shows (an extent that changed the scroll value,
// heights measured anew).
void PavuInfiniteListView::fill() {
    if (filling_) {
        fillAgain_ = true;
        return;
    }
    filling_ = true;
    int passes = 0;
    do {
        fillAgain_ = false;
        fillOnce();
    } while (fillAgain_ && ++passes < 8);
    filling_ = false;
}

// Builds the items within the cache extent of the view and releases those beyond the release
// extent; a list first reaches items until its content passes the view by the cache extent.
void PavuInfiniteListView::fillOnce() {
    if (listTops_.empty()) listTops_.assign(1, 0);
    scroll_->widget()->layout()->activate();
    const int viewTop = scroll_->verticalScrollBar()->value() - itemsBox_->y();
    const int viewBottom = viewTop + scroll_->viewport()->height();
    if (!params_.grid) reachFurther(viewBottom + kCacheExtent);
    const Range wanted = itemsWithin(viewTop - kCacheExtent, viewBottom + kCacheExtent);
    const Range alive{firstAlive_, aliveEnd()};
    Range kept = alive;
    if (!params_.keepsEveryItem) {
        const Range near = itemsWithin(viewTop - kReleaseExtent, viewBottom + kReleaseExtent);
        kept = {std::max(alive.begin, near.begin), std::min(alive.end, near.end)};
    }
    Range next = wanted;
    if (!kept.empty())
        next =
            wanted.empty() ? kept : Range{std::min(kept.begin, wanted.begin), std::max(kept.end, wanted.end)};
    keepAlive(next);
    placeAlive();
    updateExtent();
    scroll_->widget()->layout()->activate();
}

// A list builds the items after the last reached one until its content reaches `bottom`.
void PavuInfiniteListView::reachFurther(int bottom) {
    while (int(listHeights_.size()) < state_.itemCount && params_.padding.top() + listTops_.back() < bottom) {
        const int index = int(listHeights_.size());
        if (aliveEnd() != index) releaseAll();  // the alive items stay one run
        if (alive_.empty()) firstAlive_ = index;
        listHeights_.push_back(0);
        listTops_.push_back(listTops_.back());
        alive_.push_back(buildItem(index));
        measure(index, alive_.back());
    }
}

// Makes exactly the items of `range` alive, building the missing ones in order.
void PavuInfiniteListView::keepAlive(Range range) {
    if (range.empty() || range.end <= firstAlive_ || range.begin >= aliveEnd()) releaseAll();
    while (!alive_.empty() && firstAlive_ < range.begin) {
        release(alive_.front());
        alive_.pop_front();
        ++firstAlive_;
    }
    while (!alive_.empty() && aliveEnd() > range.end) {
        release(alive_.back());
        alive_.pop_back();
    }
    if (range.empty()) return;
    if (alive_.empty()) firstAlive_ = range.begin;
    if (range.begin < firstAlive_) {
        std::vector<Alive> built;
        for (int index = range.begin; index < firstAlive_; ++index) built.push_back(buildItem(index));
        orderBefore(built, alive_.front());
        alive_.insert(alive_.begin(), built.begin(), built.end());
        firstAlive_ = range.begin;
        if (!params_.grid)
            for (int index = range.begin; index < range.begin + int(built.size()); ++index)
                measure(index, alive_[std::size_t(index - firstAlive_)]);
    }
    while (aliveEnd() < range.end) {
        const int index = aliveEnd();
        alive_.push_back(buildItem(index));
        if (!params_.grid) measure(index, alive_.back());
    }
}

PavuInfiniteListView::Alive PavuInfiniteListView::buildItem(int index) {
    Alive alive;
    alive.item = takeSpare(index);
    if (!alive.item && params_.itemBuilder) alive.item = params_.itemBuilder(index);
    if (!alive.item) alive.item = new QWidget;
    if (alive.item->parentWidget() != itemsBox_) alive.item->setParent(itemsBox_);
    alive.item->raise();  // last among the box's children, as a new one: the reading order
    if (params_.grid) {
        alive.item->setFixedHeight(params_.grid->cellHeight);
    } else if (index > 0 && params_.separatorBuilder) {
        alive.separator = params_.separatorBuilder(index - 1);
        if (alive.separator) {
            alive.separator->setParent(itemsBox_);
            alive.separator->show();
        }
    }
    alive.item->show();
    checkThreshold(index);
    return alive;
}

// Later deletion: a released item may be the one whose tap led here.
void PavuInfiniteListView::release(const Alive& alive) {
    for (QWidget* widget : {alive.separator, alive.item}) {
        if (!widget) continue;
        widget->hide();
        if (widget == alive.item && params_.itemRebinder)
            spare_.push_back(widget);
        else
            widget->deleteLater();
    }
}

QWidget* PavuInfiniteListView::takeSpare(int index) {
    while (!spare_.empty()) {
        QWidget* spare = spare_.back();
        spare_.pop_back();
        if (params_.itemRebinder(spare, index)) return spare;
        spare->deleteLater();
    }
    return nullptr;
}

void PavuInfiniteListView::releaseAll() {
    for (const Alive& alive : alive_) release(alive);
    alive_.clear();
    firstAlive_ = 0;
}

// Items built above the alive ones come first among the box's children too: assistive
// technology reads the children in that order.
void PavuInfiniteListView::orderBefore(const std::vector<Alive>& built, const Alive& next) {
    QWidget* anchor = next.separator ? next.separator : next.item;
    for (const Alive& alive : built)
        for (QWidget* widget : {alive.separator, alive.item})
            if (widget) widget->stackUnder(anchor);
}

// A list item's height (with its separator) as the box's width gives it; the tops below follow.
void PavuInfiniteListView::measure(int index, const Alive& alive) {
    const int width = std::max(0, itemsBox_->width() - params_.padding.left() - params_.padding.right());
    int height = preferredHeight(alive.item, width);
    if (alive.separator) height += preferredHeight(alive.separator, width);
    auto& stored = listHeights_[std::size_t(index)];
    if (stored == height) return;
    const int change = height - stored;
    stored = height;
    for (std::size_t row = std::size_t(index) + 1; row < listTops_.size(); ++row) listTops_[row] += change;
    fillAgain_ = true;
}

void PavuInfiniteListView::placeAlive() {
    const QMargins& pad = params_.padding;
    const int width = std::max(0, itemsBox_->width() - pad.left() - pad.right());
    for (int index = firstAlive_; index < aliveEnd(); ++index) {
        const Alive& alive = alive_[std::size_t(index - firstAlive_)];
        if (params_.grid) {
            const int cols = columns();
            const int column = index % cols;
            const int spacing = params_.grid->crossAxisSpacing;
            const int cells = std::max(0, width - (cols - 1) * spacing);
            const int left = cells * column / cols;
            const int right = cells * (column + 1) / cols;
            placeAt(alive.item, QRect(pad.left() + column * spacing + left, rowTop(index / cols),
                                      right - left, params_.grid->cellHeight));
            continue;
        }
        int top = rowTop(index);
        if (alive.separator) {
            const int height = preferredHeight(alive.separator, width);
            placeAt(alive.separator, QRect(pad.left(), top, width, height));
            top += height;
        }
        placeAt(alive.item, QRect(pad.left(), top, width, rowTop(index) + rowHeight(index) - top));
    }
}

// The box is as tall as the rows it makes room for.
void PavuInfiniteListView::updateExtent() {
    const QMargins& pad = params_.padding;
    const int rows = rowCount();
    const int extent =
        pad.top() + pad.bottom() + (rows == 0 ? 0 : rowTop(rows - 1) - pad.top() + rowHeight(rows - 1));
    if (itemsBox_->minimumHeight() == extent && itemsBox_->maximumHeight() == extent) return;
    itemsBox_->setFixedHeight(extent);
    resizeContent();
}

// A height set while the content lays itself out misses that pass, and the scroll area is told of
// none: it sizes its content again, or the end of the list (its bottom room) stays out of reach.
void PavuInfiniteListView::resizeContent() {
    scroll_->setWidgetResizable(true);
}

// The items of the rows that reach between `top` and `bottom` of the box.
PavuInfiniteListView::Range PavuInfiniteListView::itemsWithin(int top, int bottom) const {
    const int rows = rowCount();
    const int first = params_.padding.top();
    int begin = 0;
    int end = 0;
    if (params_.grid) {
        const int step = std::max(1, params_.grid->cellHeight + params_.grid->mainAxisSpacing);
        begin = std::clamp(floorDiv(top - first, step), 0, rows);
        end = std::clamp(floorDiv(bottom - first, step) + 1, 0, rows);
        return {begin * columns(), std::min(end * columns(), state_.itemCount)};
    }
    // a row reaches in when its bottom is below `top` and its top above `bottom`
    const auto tops = listTops_.begin();
    begin = int(std::upper_bound(tops + 1, tops + 1 + rows, top - first) - (tops + 1));
    end = int(std::lower_bound(tops, tops + rows, bottom - first) - tops);
    return {begin, std::max(begin, end)};
}

int PavuInfiniteListView::columns() const {
    return params_.grid ? std::max(1, params_.grid->crossAxisCount) : 1;
}

int PavuInfiniteListView::rowCount() const {
    if (!params_.grid) return int(listHeights_.size());
    return (state_.itemCount + columns() - 1) / columns();
}

int PavuInfiniteListView::rowTop(int row) const {
    if (!params_.grid) return params_.padding.top() + listTops_[std::size_t(row)];
    return params_.padding.top() + row * (params_.grid->cellHeight + params_.grid->mainAxisSpacing);
}

int PavuInfiniteListView::rowHeight(int row) const {
    return params_.grid ? params_.grid->cellHeight : listHeights_[std::size_t(row)];
}

// The last item the content has reached: a list's last built, a grid's last alive.
int PavuInfiniteListView::lastReachedItem() const {
    return params_.grid ? aliveEnd() - 1 : int(listHeights_.size()) - 1;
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
    resizeContent();
}

void PavuInfiniteListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fill();
}

// A new width or a changed size hint of an item: the list measures its alive items anew (a
// grid's cells keep the cell height whatever they hint).
bool PavuInfiniteListView::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down from a row's control that passed them on go to the row above or below
    if (watched == itemsBox_ && event->type() == QEvent::KeyPress && !params_.grid) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
            focusNeighbour(key->key() == Qt::Key_Down ? 1 : -1))
            return true;
    }
    const bool resized = event->type() == QEvent::Resize;
    const bool hinted = event->type() == QEvent::LayoutRequest && !params_.grid;
    if (watched == itemsBox_ && (resized || hinted)) {
        if (!params_.grid)
            for (int index = firstAlive_; index < aliveEnd(); ++index)
                measure(index, alive_[std::size_t(index - firstAlive_)]);
        fill();
    }
    return QWidget::eventFilter(watched, event);
}

int PavuInfiniteListView::itemHolding(const QWidget* w) const {
    for (int index = firstAlive_; index < aliveEnd(); ++index) {
        const QWidget* item = alive_[std::size_t(index - firstAlive_)].item;
        if (item == w || item->isAncestorOf(w)) return index;
    }
    return -1;
}

bool PavuInfiniteListView::focusNeighbour(int step) {
    QWidget* focus = QApplication::focusWidget();
    const int at = focus && !takesTypedText(focus) ? itemHolding(focus) : -1;
    if (at < 0) return false;
    // the alive items reach beyond the view: the neighbour is built already where there is one
    for (int index = at + step; index >= firstAlive_ && index < aliveEnd(); index += step)
        if (focusItem(index)) return true;
    return true;  // the first or the last row keeps the focus rather than scrolling the list
}

bool PavuInfiniteListView::focusItem(int index) {
    QWidget* item = itemWidget(index);
    if (!item || !item->isVisible()) return false;
    const auto stops = keyboardFocusOrder(*item);
    QWidget* stop = !stops.empty() ? stops.front() : (item->focusPolicy() & Qt::TabFocus ? item : nullptr);
    if (!stop) return false;
    stop->setFocus(Qt::TabFocusReason);
    scroll_->ensureWidgetVisible(stop, 0, 0);
    return true;
}

PavuInfiniteGridView::PavuInfiniteGridView(GridParams params, QWidget* parent)
    : PavuInfiniteListView({.itemBuilder = std::move(params.itemBuilder),
                            .itemRebinder = std::move(params.itemRebinder),
                            .onRefresh = std::move(params.onRefresh),
                            .onLoadMore = std::move(params.onLoadMore),
                            .emptyView = params.emptyView,
                            .grid = params.gridDelegate,
                            .keepsEveryItem = params.keepsEveryItem},
                           parent) {}

}  // namespace core_module
