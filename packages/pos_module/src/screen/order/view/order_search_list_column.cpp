/*
 * Lays out the search panel, the order list and the page bar, and turns their reports into the
 * virtual calls a tab implements. Data comes back through showOrders(), which passes the filter to
 * the panel, swaps the list for the loading mark and refreshes the bar. Page reports, from the bar
 * or from a restart, run through onPageChanged(), whose counter tells a restart whether the bar
 * has spoken.
 */
#include "pos_module/src/screen/order/view/order_search_list_column.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "pos_module/src/screen/order/view/search_order_head_page.h"
#include "pos_module/src/ui/cell/order_list_cell.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// A cheap fingerprint of what the list shows. The first number tells a missing list from an empty
// one: {0} against {1}. Each order then adds its id doubled, plus 1 if selected, so 7 selected and
// 9 not give {1, 15, 18}. A change in other order fields leaves the key as it was.
std::vector<int64_t> orderSearchListShownKey(
    const std::optional<std::vector<data_module::OrderEntity>>& orders) {
    std::vector<int64_t> key{orders ? 1 : 0};
    if (orders)
        for (const auto& order : *orders) key.push_back(order.id.value_or(0) * 2 + (order.selected ? 1 : 0));
    return key;
}

}  // namespace

OrderSearchListColumn::OrderSearchListColumn(Frame frame, QWidget* parent)
    : QWidget(parent), tab_(frame.tab), paginator_(frame.paginator), pageSize_(frame.pageSize) {
    auto* column = core_module::columnLayout(this, {}, 0);
    searchHead_ =
        new SearchOrderHeadPage({.onSearch = [this](const SearchOrderFilterData& f) { searchChanged(f); },
                                 .tab = frame.tab,
                                 .filterData = std::move(frame.filterData),
                                 .debounce = std::move(frame.debounce)});
    column->addWidget(searchHead_);
    auto* list = new QWidget;
    listHolder_ = new QVBoxLayout(list);
    listHolder_->setContentsMargins(0, 0, 0, 0);
    loading_ = new core_module::LoadingIndicator;
    // Mark and list share this holder; showOrders() keeps one of them visible at a time.
    listHolder_->addWidget(loading_, 0, Qt::AlignCenter);
    column->addWidget(list, 1);

    pageRow_ = new QWidget;
    auto* row = new QHBoxLayout(pageRow_);
    row->setContentsMargins(0, 8, 0, 8);
    row->addStretch(1);
    pagination_ =
        new core_module::PaginationWrapper({.total = int(frame.total),
                                            .pageSize = pageSize_,
                                            .controller = paginator_,
                                            .onPageChanged = [this](int page) { onPageChanged(page); },
                                            .showPageInput = true,
                                            .showShadow = true});
    row->addWidget(pagination_);
    column->addWidget(pageRow_);
}

OrderSearchListColumn::~OrderSearchListColumn() = default;

void OrderSearchListColumn::onPageChanged(int page) {
    ++pageReports_;
    pageChosen(page);
}

void OrderSearchListColumn::restartAtFirstPage() {
    // With no controller there is no bar position to reset, so page 1 is simply asked for.
    if (!paginator_) {
        onPageChanged(1);
        return;
    }
    // The count is compared after notifyListeners() returns, so a report made during that call is
    // noticed and page 1 is not loaded twice. The controller counts pages from 0, the reports from
    // 1.
    const int before = pageReports_;
    paginator_->setCurrentPage(0);
    paginator_->notifyListeners();
    // a bar without pages does not report: page 1 is asked for here
    if (pageReports_ == before) onPageChanged(1);
}

void OrderSearchListColumn::showOrders(const Shown& shown) {
    searchHead_->setFilterData(shown.filterData);
    loading_->setVisible(shown.loading);
    auto key = orderSearchListShownKey(shown.orders);
    // Both remembered values start unset, so the first call always builds the list and orderList_
    // can be used without a check further down.
    if (shownOrders_ != key || shownEtims_ != shown.showEtims) {
        shownOrders_ = std::move(key);
        shownEtims_ = shown.showEtims;
        // Deletion waits for the event loop, since this call can come from a tap handler of the
        // very list being replaced.
        if (orderList_) orderList_->deleteLater();
        // The handler may run when the column is gone; the guarded pointer then makes it do
        // nothing.
        QPointer<OrderSearchListColumn> self(this);
        orderList_ = new OrderListCell({.orderList = shown.orders,
                                        .onTap =
                                            [self](const QString& id, int index) {
                                                if (self) self->chooseOrder(id, index);
                                            },
                                        .tab = tab_,
                                        .showEtims = shown.showEtims});
        listHolder_->addWidget(orderList_, 1);
    }
    orderList_->setVisible(!shown.loading);
    rebuildPageBar(shown.total);
    pageRow_->setVisible(shown.total > 0);
}

// The table keeps the focus only while the keyboard works in it: a click leaves the focus elsewhere.
void OrderSearchListColumn::chooseOrder(const QString& orderId, int index) {
    if (orderList_ && orderList_->table() && orderList_->table()->hasFocus())
        Q_EMIT orderChosenByKeyboard(orderId.toLongLong());
    orderChosen(orderId, index);
}

// Repeats the constructor's settings with a new total, so a change to one set belongs in the other
// too.
void OrderSearchListColumn::rebuildPageBar(int64_t total) {
    pagination_->rebuild({.total = int(total),
                          .pageSize = pageSize_,
                          .controller = paginator_,
                          .onPageChanged = [this](int page) { onPageChanged(page); },
                          .showPageInput = true,
                          .showShadow = true});
}

}  // namespace pos_module
