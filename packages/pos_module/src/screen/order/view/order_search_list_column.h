#pragma once

#include "data_module/src/entity/order_entity.h"
#include "data_module/src/entity/pos_desk_tab.h"
#include "pos_module/src/screen/search_order_filter_data.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class NumberPaginatorController;
class PaginationWrapper;
}  // namespace core_module

namespace pos_module {

class OrderListCell;
class SearchOrderHeadPage;

// The left column of the order and refund tabs: the search panel, the orders of the page (a loading
// mark in their place while a page loads) and the page bar, shown only while the filter matches
// something (hidden, it keeps its page). What a search, a tap or a page choice does is the tab's.
class OrderSearchListColumn : public QWidget {
    Q_OBJECT
public:
    ~OrderSearchListColumn() override;

    SearchOrderHeadPage* searchHead() const { return searchHead_; }
    OrderListCell* orderList() const { return orderList_; }
    QWidget* loadingIndicator() const { return loading_; }
    core_module::PaginationWrapper* pagination() const { return pagination_; }
    QWidget* pageRow() const { return pageRow_; }

    // What the page bar reports.
    void onPageChanged(int page);

Q_SIGNALS:
    // An order chosen with the keyboard (Enter on its row), told before the choice is made: the
    // pane beside the list takes the focus once it shows that order.
    void orderChosenByKeyboard(int64_t orderId);

protected:
    struct Frame {
        data_module::POSDeskTab tab = data_module::POSDeskTab::orders;
        SearchOrderFilterData filterData;
        zq_extensions_kit::DebounceOptions debounce;                  // the search panel's
        core_module::NumberPaginatorController* paginator = nullptr;  // the page's, outlives the view
        int pageSize = 0;
        int64_t total = 0;
    };
    struct Shown {
        const SearchOrderFilterData& filterData;
        bool loading = false;
        const std::optional<std::vector<data_module::OrderEntity>>& orders;
        bool showEtims = false;
        int64_t total = 0;
    };

    OrderSearchListColumn(Frame frame, QWidget* parent);

    virtual void searchChanged(const SearchOrderFilterData& filter) = 0;
    virtual void orderChosen(const QString& orderId, int index) = 0;
    virtual void pageChosen(int page) = 0;

    // The page bar back at its first page, which loads page 1.
    void restartAtFirstPage();
    // The list cell is built again only when the orders, their highlight or eTIMS changed.
    void showOrders(const Shown& shown);

private:
    void chooseOrder(const QString& orderId, int index);
    void rebuildPageBar(int64_t total);

    data_module::POSDeskTab tab_;
    core_module::NumberPaginatorController* paginator_;
    int pageSize_;
    SearchOrderHeadPage* searchHead_ = nullptr;
    QVBoxLayout* listHolder_ = nullptr;
    OrderListCell* orderList_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* pageRow_ = nullptr;
    core_module::PaginationWrapper* pagination_ = nullptr;
    int pageReports_ = 0;
    std::optional<std::vector<int64_t>> shownOrders_;
    std::optional<bool> shownEtims_;
};

}  // namespace pos_module
