/*
 * Lays out the search panel, the order list and the page bar, then keeps them in step with the
 * cubit's state through render. User input goes the other way: searches, taps and page changes
 * call the cubit, and the state it emits comes back as the next render. Page reports are counted,
 * which lets a search tell whether the page bar has already asked for page 1.
 */
#include "pos_module/src/screen/refund/view/refund_left_view.h"

#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "data_module/src/entity/pos_desk_tab.h"
#include "pos_module/src/screen/cell/order_list_cell.h"
#include "pos_module/src/screen/order/view/search_order_head_page.h"
#include "pos_module/src/screen/refund/refund_cubit.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

// The debounce options are moved out of params_ into the search panel, so params_.debounce must
// not be read afterwards. The direct render call draws the state at hand; the subscription draws
// the later ones.
RefundLeftView::RefundLeftView(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    const auto& state = params_.cubit->state();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    searchHead_ =
        new SearchOrderHeadPage({.onSearch = [this](const SearchOrderFilterData& f) { onSearch(f); },
                                 .tab = data_module::POSDeskTab::refund,
                                 .filterData = state.searchOrderFilterData,
                                 .debounce = std::move(params_.debounce)});
    column->addWidget(searchHead_);
    auto* list = new QWidget;
    listHolder_ = new QVBoxLayout(list);
    listHolder_->setContentsMargins(0, 0, 0, 0);
    loading_ = new core_module::LoadingIndicator;
    listHolder_->addWidget(loading_, 0, Qt::AlignCenter);
    column->addWidget(list, 1);

    pageRow_ = new QWidget;
    auto* row = new QHBoxLayout(pageRow_);
    row->setContentsMargins(0, 8, 0, 8);
    row->addStretch(1);
    pagination_ =
        new core_module::PaginationWrapper({.total = int(state.totalSize),
                                            .pageSize = int(RefundState::kPageSize),
                                            .controller = params_.paginator,
                                            .onPageChanged = [this](int page) { onPageChanged(page); },
                                            .showPageInput = true,
                                            .showShadow = true});
    row->addWidget(pagination_);
    column->addWidget(pageRow_);

    render(state);
    states_ = params_.cubit->stream().listen([this](const RefundState& next) { render(next); });
}

// The stream callback holds a bare this, so it is cancelled before the members it draws into go
// away.
RefundLeftView::~RefundLeftView() {
    states_.cancel();
}

void RefundLeftView::onSearch(const SearchOrderFilterData& filter) {
    // The filter goes into the cubit first, so the load of page 1 that follows runs with it.
    params_.cubit->changeSearchFilter(filter);
    if (!params_.paginator) {
        onPageChanged(1);
        return;
    }
    // With pageReports_ at 4, a bar that reports during notifyListeners makes it 5 and nothing
    // more is asked. If it is still 4, page 1 is requested below. This counts on the bar reporting
    // before notifyListeners returns.
    const int before = pageReports_;
    params_.paginator->setCurrentPage(0);
    params_.paginator->notifyListeners();
    // a bar without pages does not report: page 1 is asked for here
    if (pageReports_ == before) onPageChanged(1);
}

QCoro::Task<> RefundLeftView::onOrderTapped(QString orderId, int index) {
    if (params_.beforeOrderChosen) params_.beforeOrderChosen();
    // The local shared pointer keeps the cubit alive while the order loads, even if the view is
    // deleted meanwhile. For the same reason orderId is taken by value and no member is touched
    // after the co_await.
    const auto cubit = params_.cubit;
    auto opening = cubit->openOrder(std::move(orderId), index);
    co_await std::move(opening);
}

void RefundLeftView::onPageChanged(int page) {
    ++pageReports_;
    if (params_.beforePageChange) params_.beforePageChange();
    (void)params_.cubit->changePage(page);
}

void RefundLeftView::render(const RefundState& state) {
    searchHead_->setFilterData(state.searchOrderFilterData);
    loading_->setVisible(state.isLoading);
    // One number per order holds its id and its selection: order 7 gives 14, or 15 when selected,
    // so a changed selection alone also builds a new list. A missing id counts as 0.
    std::vector<int64_t> ids;
    for (const auto& order : state.orderList)
        ids.push_back(order.id.value_or(0) * 2 + (order.selected ? 1 : 0));
    if (shownOrders_ != ids || shownEtims_ != state.showEtims) {
        shownOrders_ = ids;
        shownEtims_ = state.showEtims;
        // Deleted later, not at once: this render may have been set off by a tap whose handler in
        // the old list is still running.
        if (orderList_) orderList_->deleteLater();
        QPointer<RefundLeftView> self(this);
        orderList_ = new OrderListCell({.orderList = state.orderList,
                                        .onTap =
                                            [self](const QString& id, int index) {
                                                if (self) (void)self->onOrderTapped(id, index);
                                            },
                                        .tab = data_module::POSDeskTab::refund,
                                        .showEtims = state.showEtims});
        listHolder_->addWidget(orderList_, 1);
    }
    // orderList_ is set by now: shownOrders_ starts unset, so the first render builds a list even
    // for zero orders.
    orderList_->setVisible(!state.isLoading);
    pagination_->rebuild({.total = int(state.totalSize),
                          .pageSize = int(RefundState::kPageSize),
                          .controller = params_.paginator,
                          .onPageChanged = [this](int page) { onPageChanged(page); },
                          .showPageInput = true,
                          .showShadow = true});
    // hidden, not rebuilt: the bar keeps its page
    pageRow_->setVisible(state.totalSize > 0);
}

}  // namespace pos_module
