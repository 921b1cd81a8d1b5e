#pragma once

#include "core_module/src/ui/paging/paging_state.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

class QGridLayout;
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
// the view; when one of the last four is built while a next page exists, the next page is asked
// for once, and never while a load is under way.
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
        std::optional<PavuGridDelegate> grid;  // set by the grid
    };

    static constexpr int kInvisibleItemsThreshold = 3;
    static constexpr int kCacheExtent = 250;

    explicit PavuInfiniteListView(Params params, QWidget* parent = nullptr);

    void setPagingState(const PagingSnapshot& state);
    const PagingSnapshot& pagingState() const { return state_; }
    PagingStatus status() const { return pagingStatus(state_); }
    // The pull-to-refresh action: asks the owner to reload and completes at once.
    void refresh();
    // Builds the items again from the builder: the data behind them changed in place.
    void reloadItems();
    // A grid's cells take this height from now on, those built already too.
    void setCellHeight(int height);
    int builtItemCount() const { return int(items_.size()); }
    QScrollArea* scrollArea() const { return scroll_; }
    // The status element below the items (error, empty, loading, end), or null.
    QWidget* statusView() const { return statusView_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadMore();
    void rebuildItems();
    void fill();
    void buildItem(int index);
    void checkThreshold(int index);
    void showStatus();
    void askAfterFrame(PagingStatus situation);

    Params params_;
    PagingSnapshot state_{.hasPages = false, .hasNextPage = true};
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QWidget* itemsBox_;
    QVBoxLayout* listLayout_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QPointer<QWidget> statusView_;
    QPointer<QWidget> emptyView_;
    std::vector<QWidget*> items_;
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
        PavuGridDelegate gridDelegate;
        std::function<void()> onRefresh;
        std::function<void()> onLoadMore;
        QWidget* emptyView = nullptr;
    };
    explicit PavuInfiniteGridView(GridParams params, QWidget* parent = nullptr);
};

}  // namespace core_module
