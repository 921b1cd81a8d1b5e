#include "core_module/src/ui/paging/pavu_infinite_list_view.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/keyed_column/keyed_column.h"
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
    : PavuInfiniteListView(std::move(params), nullptr, parent) {}

PavuInfiniteListView::PavuInfiniteListView(Params params, QWidget* items, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      itemsPlaceThemselves_(items != nullptr),
      scroll_(new QScrollArea),
      itemsBox_(items ? items : new QWidget) {
    emptyView_ = params_.emptyView;
    if (emptyView_) {
        emptyView_->setParent(this);
        emptyView_->hide();
    }
    setProperty(itemsPlaceThemselves_ ? kCardGridProperty : kCardListProperty, true);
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
    if (!itemsPlaceThemselves_) itemsBox_->installEventFilter(this);
    column_->addWidget(itemsBox_);
    column_->addStretch(1);
    scroll_->setWidget(content);
    if (!itemsPlaceThemselves_) updateExtent();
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

std::vector<QWidget*> PavuInfiniteListView::aliveItems() const {
    std::vector<QWidget*> items;
    items.reserve(alive_.size());
    for (const Alive& alive : alive_) items.push_back(alive.item);
    return items;
}

int PavuInfiniteListView::builtItemCount() const {
    return int(listHeights_.size());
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
    clearItems();
    asked_ = false;
}

void PavuInfiniteListView::clearItems() {
    releaseAll();
    listHeights_.clear();
    listTops_.assign(1, 0);
    updateExtent();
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
    reachFurther(viewBottom + kCacheExtent);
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
        for (int index = range.begin; index < range.begin + int(built.size()); ++index)
            measure(index, alive_[std::size_t(index - firstAlive_)]);
    }
    while (aliveEnd() < range.end) {
        const int index = aliveEnd();
        alive_.push_back(buildItem(index));
        measure(index, alive_.back());
    }
}

PavuInfiniteListView::Alive PavuInfiniteListView::buildItem(int index) {
    Alive alive;
    if (params_.itemBuilder) alive.item = params_.itemBuilder(index);
    if (!alive.item) alive.item = new QWidget;
    if (alive.item->parentWidget() != itemsBox_) alive.item->setParent(itemsBox_);
    alive.item->raise();  // last among the box's children, as a new one: the reading order
    if (index > 0 && params_.separatorBuilder) {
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
        widget->deleteLater();
    }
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
    // a row reaches in when its bottom is below `top` and its top above `bottom`
    const auto tops = listTops_.begin();
    const int begin = int(std::upper_bound(tops + 1, tops + 1 + rows, top - first) - (tops + 1));
    const int end = int(std::lower_bound(tops, tops + rows, bottom - first) - tops);
    return {begin, std::max(begin, end)};
}

int PavuInfiniteListView::rowCount() const {
    return int(listHeights_.size());
}

int PavuInfiniteListView::rowTop(int row) const {
    return params_.padding.top() + listTops_[std::size_t(row)];
}

int PavuInfiniteListView::rowHeight(int row) const {
    return listHeights_[std::size_t(row)];
}

// A list's last built item.
int PavuInfiniteListView::lastReachedItem() const {
    return int(listHeights_.size()) - 1;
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
            else if (!itemsPlaceThemselves_)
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
            if (!itemsPlaceThemselves_) {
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

// A new width or a changed size hint of an item: the list measures its alive items anew.
bool PavuInfiniteListView::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down from a row's control that passed them on go to the row above or below
    if (watched == itemsBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
            focusNeighbour(key->key() == Qt::Key_Down ? 1 : -1))
            return true;
    }
    const bool resized = event->type() == QEvent::Resize;
    const bool hinted = event->type() == QEvent::LayoutRequest;
    if (watched == itemsBox_ && (resized || hinted)) {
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

namespace {

KeyedColumn::Grid gridOf(const PavuGridDelegate& delegate) {
    return {.columns = delegate.crossAxisCount,
            .columnSpacing = delegate.crossAxisSpacing,
            .lineSpacing = delegate.mainAxisSpacing,
            .rowHeight = delegate.cellHeight,
            .reach = PavuInfiniteListView::kCacheExtent};
}

}  // namespace

PavuInfiniteGridView::PavuInfiniteGridView(GridParams params, QWidget* parent)
    : PavuInfiniteListView({.onRefresh = std::move(params.onRefresh),
                            .onLoadMore = std::move(params.onLoadMore),
                            .emptyView = params.emptyView},
                           params.cells, parent),
      cells_(params.cells),
      itemKey_(std::move(params.itemKey)),
      delegate_(params.gridDelegate) {
    cells_->setGrid(gridOf(delegate_));
    connect(cells_, &KeyedColumn::rowMade, this, [this](std::size_t index) { checkThreshold(int(index)); });
}

void PavuInfiniteGridView::setCellHeight(int height) {
    if (delegate_.cellHeight == height) return;
    delegate_.cellHeight = height;
    cells_->setGrid(gridOf(delegate_));
}

int PavuInfiniteGridView::builtItemCount() const {
    return pagingState().itemCount;
}

int PavuInfiniteGridView::aliveItemCount() const {
    return int(cells_->rowWidgets().size());
}

QWidget* PavuInfiniteGridView::itemWidget(int index) const {
    return index < 0 ? nullptr : cells_->rowWidget(std::size_t(index));
}

std::vector<QWidget*> PavuInfiniteGridView::aliveItems() const {
    return cells_->rowWidgets();
}

std::vector<std::string> PavuInfiniteGridView::keysOf(int begin, int end) const {
    std::vector<std::string> keys;
    keys.reserve(std::size_t(std::max(0, end - begin)));
    for (int index = begin; index < end; ++index)
        keys.push_back(itemKey_ ? itemKey_(index) : std::to_string(index));
    return keys;
}

// The items a new page added come after those shown; the column makes the cells near the view.
void PavuInfiniteGridView::fill() {
    const int shown = int(cells_->count());
    const int count = pagingState().itemCount;
    if (count > shown)
        cells_->appendKeys(keysOf(shown, count));
    else if (count < shown)
        cells_->setKeys(keysOf(0, count));
}

// The cells stay with the keys still there; each shows its item's value anew.
void PavuInfiniteGridView::clearItems() {
    cells_->setKeys(keysOf(0, pagingState().itemCount));
}

int PavuInfiniteGridView::lastReachedItem() const {
    int last = -1;
    for (QWidget* cell : cells_->rowWidgets()) last = std::max(last, cells_->indexOf(cell));
    return last;
}

}  // namespace core_module
