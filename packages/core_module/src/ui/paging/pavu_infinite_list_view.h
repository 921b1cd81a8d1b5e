#pragma once

#include "core_module/src/ui/paging/paging_state.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace core_module {

class KeyedColumn;

// A grid of a fixed number of columns.
struct PavuGridDelegate {
    int crossAxisCount = 3;
    int mainAxisSpacing = 8;
    int crossAxisSpacing = 8;
    int cellHeight = 120;
};

// An endless list of paged data. It loads nothing: the feature's bloc owns the paging state,
// and the list shows it and passes on the user's intents. Items are built as they come near
// the view and released once they are scrolled far from it, so only the items in and near the
// view are alive; a list keeps the measured height of every item it reached. When one of the last
// four is built while a next page exists, the next page is asked for once, and never while a load
// is under way.
class PavuInfiniteListView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<QWidget*(int index)> itemBuilder;
        std::function<void()> onRefresh;
        std::function<void()> onLoadMore;
        std::function<QWidget*(int index)> separatorBuilder;  // between items; default none
        QWidget* emptyView = nullptr;                         // default: "Nothing to see here."
        QWidget* header = nullptr;
        QMargins padding;
        // Every item built stays alive, for owners that read their rows back.
        bool keepsEveryItem = false;
    };

    static constexpr int kInvisibleItemsThreshold = 3;
    // Items are built this far beyond the view, and released only beyond twice as far.
    static constexpr int kCacheExtent = 250;
    static constexpr int kReleaseExtent = 2 * kCacheExtent;

    explicit PavuInfiniteListView(Params params, QWidget* parent = nullptr);
    // A separatorBuilder of plain gaps `height` high.
    static std::function<QWidget*(int index)> gapSeparator(int height);

    void setPagingState(const PagingSnapshot& state);
    const PagingSnapshot& pagingState() const { return state_; }
    PagingStatus status() const { return pagingStatus(state_); }
    // The pull-to-refresh action: asks the owner to reload and completes at once.
    void refresh();
    // Shows the items again: the data behind them changed in place.
    void reloadItems();
    // The items the content makes room for: a list's items reached so far.
    virtual int builtItemCount() const;
    // The items whose widgets are alive now, those in and near the view.
    virtual int aliveItemCount() const { return int(alive_.size()); }
    // The item's widget while it is alive, else null.
    virtual QWidget* itemWidget(int index) const;
    // The alive items' widgets, in the items' order.
    virtual std::vector<QWidget*> aliveItems() const;
    QScrollArea* scrollArea() const { return scroll_; }
    // The status element below the items (error, empty, loading, end), or null.
    QWidget* statusView() const { return statusView_; }

protected:
    // A view whose `items` widget places the items itself (the grid), in the place of the list's.
    PavuInfiniteListView(Params params, QWidget* items, QWidget* parent);

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shows the items of the paging state in and near the view.
    virtual void fill();
    // Lets go of every item shown: a state of fewer items, or other data.
    virtual void clearItems();
    // The last item the content has reached.
    virtual int lastReachedItem() const;
    void checkThreshold(int index);

private:
    // An alive item with the separator above it (a list's, from its second item on).
    struct Alive {
        QWidget* item = nullptr;
        QWidget* separator = nullptr;
    };
    struct Range {
        int begin = 0;
        int end = 0;
        bool empty() const { return begin >= end; }
    };

    void loadMore();
    int itemHolding(const QWidget* w) const;
    bool focusNeighbour(int step);
    bool focusItem(int index);
    void rebuildItems();
    void fillOnce();
    void reachFurther(int bottom);
    void keepAlive(Range range);
    Alive buildItem(int index);
    void release(const Alive& alive);
    void releaseAll();
    void orderBefore(const std::vector<Alive>& built, const Alive& next);
    void measure(int index, const Alive& alive);
    void placeAlive();
    void updateExtent();
    void resizeContent();
    Range itemsWithin(int top, int bottom) const;
    int rowCount() const;
    int rowTop(int row) const;
    int rowHeight(int row) const;
    int aliveEnd() const { return firstAlive_ + int(alive_.size()); }
    void showStatus();
    void askAfterFrame(PagingStatus situation);

    Params params_;
    const bool itemsPlaceThemselves_;  // a grid: no end line, no empty text of its own
    PagingSnapshot state_{.hasPages = false, .hasNextPage = true};
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QWidget* itemsBox_;
    QPointer<QWidget> statusView_;
    QPointer<QWidget> emptyView_;
    std::deque<Alive> alive_;  // items firstAlive_ ..., in order
    int firstAlive_ = 0;
    std::vector<int> listHeights_;  // a list's reached items, each with its separator
    std::vector<int> listTops_;     // their tops below the padding, one more than heights
    bool filling_ = false;
    bool fillAgain_ = false;
    bool asked_ = false;
    bool askScheduled_ = false;
    PagingStatus askFor_ = PagingStatus::loadingFirstPage;
};

// The grid twin of the list: the same paging, items in cells of a fixed number of columns placed
// by a keyed column (keyed_column.h), no end footer of its own. Its cells are made only in the view
// and within the cache extent beyond it, a cell scrolled out is taken for the next one, and each cell stays
// with its item's key and is drawn again only when the value it shows differs; the cell holding the focus
// stays with its item while the grid scrolls.
class PavuInfiniteGridView : public PavuInfiniteListView {
    Q_OBJECT
public:
    struct GridParams {
        // The cells: a KeyedColumnOf<Cell, View> whose view(index) is what the item's cell shows.
        KeyedColumn* cells = nullptr;
        // The key of the item at an index, one per item (its id); default the index.
        std::function<std::string(int index)> itemKey;
        PavuGridDelegate gridDelegate;
        std::function<void()> onRefresh;
        std::function<void()> onLoadMore;
        QWidget* emptyView = nullptr;
    };
    explicit PavuInfiniteGridView(GridParams params, QWidget* parent = nullptr);

    // The cells take this height from now on, those made already too.
    void setCellHeight(int height);
    // Every item: the grid makes room for them all.
    int builtItemCount() const override;
    int aliveItemCount() const override;
    QWidget* itemWidget(int index) const override;
    std::vector<QWidget*> aliveItems() const override;
    KeyedColumn* cells() const { return cells_; }

protected:
    void fill() override;
    void clearItems() override;
    int lastReachedItem() const override;

private:
    std::vector<std::string> keysOf(int begin, int end) const;

    KeyedColumn* cells_;
    std::function<std::string(int index)> itemKey_;
    PavuGridDelegate delegate_;
};

}  // namespace core_module
