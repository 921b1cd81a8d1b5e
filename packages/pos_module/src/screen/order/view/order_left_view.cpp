#include "pos_module/src/screen/order/view/order_left_view.h"

#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "data_module/src/entity/pos_desk_tab.h"
#include "pos_module/src/screen/cell/order_list_cell.h"
#include "pos_module/src/screen/order/bloc/order_cubit.h"
#include "pos_module/src/screen/order/view/search_order_head_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// What decides whether the list cell is built again: the orders, their highlight and eTIMS.
std::vector<int64_t> orderLeftViewShownKey(const OrderState& state) {
    std::vector<int64_t> key{state.orderList ? 1 : 0};
    if (state.orderList)
        for (const auto& order : *state.orderList)
            key.push_back(order.id.value_or(0) * 2 + (order.selected ? 1 : 0));
    return key;
}

}  // namespace

OrderLeftView::OrderLeftView(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    const auto& state = params_.cubit->state();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    searchHead_ =
        new SearchOrderHeadPage({.onSearch = [this](const SearchOrderFilterData& f) { onSearch(f); },
                                 .tab = data_module::POSDeskTab::orders,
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
                                            .pageSize = int(OrderState::kPageSize),
                                            .controller = params_.paginator,
                                            .onPageChanged = [this](int page) { onPageChanged(page); },
                                            .showPageInput = true,
                                            .showShadow = true});
    row->addWidget(pagination_);
    column->addWidget(pageRow_);

    render(state);
    states_ = params_.cubit->stream().listen([this](const OrderState& next) { render(next); });
}

OrderLeftView::~OrderLeftView() {
    states_.cancel();
}

void OrderLeftView::onSearch(const SearchOrderFilterData& filter) {
    if (filter.clearData()) params_.cubit->clearOrders();
    params_.cubit->applyFilter(filter);
    restartAtFirstPage();
}

void OrderLeftView::restartAtFirstPage() {
    if (!params_.paginator) {
        onPageChanged(1);
        return;
    }
    const int before = pageReports_;
    params_.paginator->setCurrentPage(0);
    params_.paginator->notifyListeners();
    // a bar without pages does not report: page 1 is asked for here
    if (pageReports_ == before) onPageChanged(1);
}

void OrderLeftView::onOrderTapped(const QString& orderId, int index) {
    (void)params_.cubit->selectOrder(orderId, index);
}

void OrderLeftView::onPageChanged(int page) {
    ++pageReports_;
    (void)params_.cubit->changePage(page);
}

void OrderLeftView::render(const OrderState& state) {
    searchHead_->setFilterData(state.searchOrderFilterData);
    loading_->setVisible(state.isLoading);
    auto key = orderLeftViewShownKey(state);
    if (shownOrders_ != key || shownEtims_ != state.showEtims) {
        shownOrders_ = std::move(key);
        shownEtims_ = state.showEtims;
        if (orderList_) orderList_->deleteLater();
        QPointer<OrderLeftView> self(this);
        orderList_ = new OrderListCell({.orderList = state.orderList,
                                        .onTap =
                                            [self](const QString& id, int index) {
                                                if (self) self->onOrderTapped(id, index);
                                            },
                                        .tab = data_module::POSDeskTab::orders,
                                        .showEtims = state.showEtims});
        listHolder_->addWidget(orderList_, 1);
    }
    orderList_->setVisible(!state.isLoading);
    pagination_->rebuild({.total = int(state.totalSize),
                          .pageSize = int(OrderState::kPageSize),
                          .controller = params_.paginator,
                          .onPageChanged = [this](int page) { onPageChanged(page); },
                          .showPageInput = true,
                          .showShadow = true});
    pageRow_->setVisible(state.totalSize > 0);
}

}  // namespace pos_module
