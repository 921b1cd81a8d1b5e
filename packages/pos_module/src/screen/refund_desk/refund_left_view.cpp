#include "pos_module/src/screen/refund_desk/refund_left_view.h"

#include "pos_module/src/screen/refund/refund_cubit.h"

namespace pos_module {

RefundLeftView::RefundLeftView(Params params, QWidget* parent)
    : OrderSearchListColumn({.tab = data_module::POSDeskTab::refund,
                             .filterData = params.cubit->state().searchOrderFilterData,
                             .debounce = std::move(params.debounce),
                             .paginator = params.paginator,
                             .pageSize = int(RefundState::kPageSize),
                             .total = params.cubit->state().totalSize},
                            parent),
      params_(std::move(params)) {
    render(params_.cubit->state());
    states_ = params_.cubit->stream().listen([this](const RefundState& next) { render(next); });
}

RefundLeftView::~RefundLeftView() {
    states_.cancel();
}

void RefundLeftView::onSearch(const SearchOrderFilterData& filter) {
    params_.cubit->changeSearchFilter(filter);
    restartAtFirstPage();
}

QCoro::Task<> RefundLeftView::onOrderTapped(QString orderId, int index) {
    if (params_.beforeOrderChosen) params_.beforeOrderChosen();
    const auto cubit = params_.cubit;
    auto opening = cubit->openOrder(std::move(orderId), index);
    co_await std::move(opening);
}

void RefundLeftView::pageChosen(int page) {
    if (params_.beforePageChange) params_.beforePageChange();
    (void)params_.cubit->changePage(page);
}

void RefundLeftView::render(const RefundState& state) {
    // the refund's orders are always a list: an empty one still shows the list cell
    const std::optional<std::vector<data_module::OrderEntity>> orders = state.orderList;
    showOrders({.filterData = state.searchOrderFilterData,
                .loading = state.isLoading,
                .orders = orders,
                .showEtims = state.showEtims,
                .total = state.totalSize});
}

}  // namespace pos_module
