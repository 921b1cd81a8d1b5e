#pragma once

#include "core_module/src/ui/paging/paging_state.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace core_module {

// A grid of a fixed number of columns.
struct PavuGridDelegate {
    int crossAxisCount = 3;
    int mainAxisSpacing = 8;
    int crossAxisSpacing = 8;
    int cellHeight = 120;
};

// An endless list of paged data. It loads nothing: the feature's bloc owns the paging state,
// and the list shows it and passes on the user's intents. Items are built as they come near
// the view and released once they are scrolled far from it, so only the cells in and near the
// view are alive (with a rebinder, a released item's widget shows the next item built); a list
// keeps the measured height of every item it reached, a grid's rows are
// all of the cell height. When one of the last four is built while a next page exists, the next
// page is asked for once, and never while a load is under way.
class PavuInfiniteListView : public QWidget {
    Q_OBJECT
public:
    // Shows the item at `index` in a widget released from another item, drawn again only where
    // what it shows differs; false when that widget cannot, and a new one is built.
    using ItemRebinder = std::function<bool(QWidget* item, int index)>;
    struct Params {
        std::function<QWidget*(int index)> itemBuilder;
        ItemRebinder itemRebinder;  // none: released items are deleted
        std::function<void()> onRefresh;
        std::function<void()> onLoadMore;
        std::function<QWidget*(int index)> separatorBuilder;  // between items; default none
        QWidget* emptyView = nullptr;                         // default: "Nothing to see here."
        QWidget* header = nullptr;
        QMargins padding;
        std::optional<PavuGridDelegate> grid;  // set by the grid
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
    // Builds the items again from the builder: the data behind them changed in place.
    void reloadItems();
    // A grid's cells take this height from now on, those built already too.
    void setCellHeight(int height);
    // The items the content makes room for: a grid's every item, a list's items reached so far.
    int builtItemCount() const;
    // The items whose widgets are alive now, those in and near the view.
    int aliveItemCount() const { return int(alive_.size()); }
    // The item's widget while it is alive, else null.
    QWidget* itemWidget(int index) const;
    // The alive items' widgets, in the items' order.
    std::vector<QWidget*> aliveItems() const;
    QScrollArea* scrollArea() const { return scroll_; }
    // The status element below the items (error, empty, loading, end), or null.
    QWidget* statusView() const { return statusView_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void fill();
    void fillOnce();
    void reachFurther(int bottom);
    void keepAlive(Range range);
    Alive buildItem(int index);
    void release(const Alive& alive);
    void releaseAll();
    QWidget* takeSpare(int index);
    void orderBefore(const std::vector<Alive>& built, const Alive& next);
    void measure(int index, const Alive& alive);
    void placeAlive();
    void updateExtent();
    void resizeContent();
    Range itemsWithin(int top, int bottom) const;
    int columns() const;
    int rowCount() const;
    int rowTop(int row) const;
    int rowHeight(int row) const;
    int lastReachedItem() const;
    int aliveEnd() const { return firstAlive_ + int(alive_.size()); }
    void checkThreshold(int index);
    void showStatus();
    void askAfterFrame(PagingStatus situation);

    Params params_;
    PagingSnapshot state_{.hasPages = false, .hasNextPage = true};
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QWidget* itemsBox_;
    QPointer<QWidget> statusView_;
    QPointer<QWidget> emptyView_;
    std::deque<Alive> alive_;      // items firstAlive_ ..., in order
    std::vector<QWidget*> spare_;  // released items kept for the rebinder
    int firstAlive_ = 0;
    std::vector<int> listHeights_;  // a list's reached items, each with its separator
    std::vector<int> listTops_;     // their tops below the padding, one more than heights
    bool filling_ = false;
    bool fillAgain_ = false;
    bool asked_ = false;
    bool askScheduled_ = false;
    PagingStatus askFor_ = PagingStatus::loadingFirstPage;
};

// The grid twin of the list: the same paging, items in cells of a fixed number of columns, no
// end footer of its own.
class PavuInfiniteGridView : public PavuInfiniteListView {
    Q_OBJECT
public:
    struct GridParams {
        std::function<QWidget*(int index)> itemBuilder;
        ItemRebinder itemRebinder;
        PavuGridDelegate gridDelegate;
        std::function<void()> onRefresh;
        std::function<void()> onLoadMore;
        QWidget* emptyView = nullptr;
        bool keepsEveryItem = false;
    };
    explicit PavuInfiniteGridView(GridParams params, QWidget* parent = nullptr);
};

}  // namespace core_module
