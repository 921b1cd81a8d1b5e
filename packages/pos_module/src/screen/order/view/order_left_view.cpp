/*
 * Joins the search list column to the order cubit: searches, taps and page choices become calls on
 * the cubit, and the states it sends back are shown in the column.
 */
#include "pos_module/src/screen/order/view/order_left_view.h"

#include "pos_module/src/screen/order/bloc/order_cubit.h"

namespace pos_module {

// The base is initialised before cubit_, so it can still read params.cubit; the pointer is moved
// away only afterwards.
OrderLeftView::OrderLeftView(Params params, QWidget* parent)
    : OrderSearchListColumn({.tab = data_module::POSDeskTab::orders,
                             .filterData = params.cubit->state().searchOrderFilterData,
                             .debounce = std::move(params.debounce),
                             .paginator = params.paginator,
                             .pageSize = int(OrderState::kPageSize),
                             .total = params.cubit->state().totalSize},
                            parent),
      cubit_(std::move(params.cubit)) {
    render(cubit_->state());
    states_ = cubit_->stream().listen([this](const OrderState& next) { render(next); });
}

OrderLeftView::~OrderLeftView() {
    // Ends the listener, which holds a bare this.
    states_.cancel();
}

// The filter goes to the cubit before the restart, because the restart ends in pageChosen() and so
// in a page change that must find the new filter in place.
void OrderLeftView::onSearch(const SearchOrderFilterData& filter) {
    if (filter.clearData()) cubit_->clearOrders();
    cubit_->applyFilter(filter);
    restartAtFirstPage();
}

void OrderLeftView::onOrderTapped(const QString& orderId, int index) {
    (void)cubit_->selectOrder(orderId, index);
}

void OrderLeftView::pageChosen(int page) {
    (void)cubit_->changePage(page);
}

void OrderLeftView::render(const OrderState& state) {
    showOrders({.filterData = state.searchOrderFilterData,
                .loading = state.isLoading,
                .orders = state.orderList,
                .showEtims = state.showEtims,
                .total = state.totalSize});
}

}  // namespace pos_module
