/*
 * Loads an order list page by page and publishes it as states grouped by date. Construction
 * registers the handlers and queues a first refresh and an integration check. Refresh and
 * load-more both emit a loading state first, then go through loadPage, which builds the query from
 * that state's search text and the stored filter_, and finally merge the answer with
 * withOrderPage. Each page request cancels the one before it through cancelBag_, and every handler
 * checks that the bloc is alive after its await.
 */
#include "pos_module/src/screen/pos_order/pos_order_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "data_module/src/order_date_groups.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

namespace pos_module {

namespace {

// An explicitly passed repository wins over the registered one; a new one around the registered
// ApiService is the last resort.
std::shared_ptr<OrderRepository> posOrderRepository(std::shared_ptr<OrderRepository> given) {
    if (given) return given;
    if (auto registered = core_module::DI::tryGet<OrderRepository>()) return registered;
    return std::make_shared<OrderRepository>(core_module::DI::tryGet<zq_http_kit::ApiService>());
}

// ceil(total / page size)
int64_t posOrderPageCount(int64_t total) {
    // Adding size - 1 rounds the integer division up: with a page size of 20, a total of 40 gives
    // 2 pages and 41 gives 3. A total of zero or less gives none.
    return total <= 0 ? 0 : (total + PosOrderBloc::kPageSize - 1) / PosOrderBloc::kPageSize;
}

}  // namespace

QString PosOrderState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const data_module::OrderListDataEntity& group) {
                       return QStringLiteral("OrderListDataEntity(datetime: %1, value: %2, orders: %3)")
                           .arg(QString::fromStdString(group.datetime), QString::fromStdString(group.value))
                           .arg(group.orders.size());
                   },
                   [](core_module::DataLoadingStatus status) {
                       return dataLoadingStatusName(status, core_module::DataLoadingStatusName::withType);
                   }});
}

PosOrderBloc::PosOrderBloc(std::shared_ptr<OrderRepository> repository)
    : BaseBloc(PosOrderState{}), repository_(posOrderRepository(std::move(repository))) {
    // Handlers are registered before the events below are added, so that both events find theirs.
    on<PosOrderRefreshEvent>(&PosOrderBloc::refresh);
    on<PosOrderLoadMoreEvent>(&PosOrderBloc::loadmore);
    on<PosOrderLoadEtimsStatusEvent>(&PosOrderBloc::loadEtimsStatus);
    on<PosOrderFilterEvent>(&PosOrderBloc::onOrderFilter);
    add(PosOrderRefreshEvent{});
    add(PosOrderLoadEtimsStatusEvent{});
}

// Cancels the running page request before closing; the isClosed() check avoids closing a second
// time when the owner has already done so.
PosOrderBloc::~PosOrderBloc() {
    if (cancelBag_) cancelBag_->cancel();
    if (!isClosed()) close();
}

// Builds the query from its arguments alone, without reading the bloc's state. The store restricts
// the orders even when there is no filter.
OrderListVo PosOrderBloc::queryOf(int64_t page, const std::optional<std::string>& searchText,
                                  const std::optional<OrderFilterData>& filter, int64_t storeId) {
    OrderListVo query;
    query.page = page;
    query.size = kPageSize;
    query.appSearchKeyword = searchText;
    query.retailerIdList = std::vector<std::string>{std::to_string(storeId)};
    if (filter) {
        // Customers without an id are left out. A filter with no usable customer sends an empty
        // list, while no filter at all leaves the field at its default.
        std::vector<int64_t> ids;
        for (const auto& customer : filter->customers)
            if (customer.id) ids.push_back(*customer.id);
        query.customerIdList = std::move(ids);
        query.paymentStatus = filter->paymentStatus;
        query.orderStatus = filter->orderStatus;
    }
    return query;
}

// Pages count from 1: with 3 pages in all, page 2 has a successor and page 3 has none.
bool PosOrderBloc::hasPageAfter(int64_t page, int64_t total) {
    return page < posOrderPageCount(total);
}

// Callers must emit their loading state first, because the search text is read from state() here.
QCoro::Task<PosOrderBloc::PageAnswer> PosOrderBloc::loadPage(int64_t page) {
    if (cancelBag_) cancelBag_->cancel();
    // A new bag for every request, since the old one has been cancelled and would not serve the
    // next.
    cancelBag_ = std::make_shared<zq_http_kit::APIDisposeBag>();
    const auto repository = repository_;
    auto request =
        repository->getOrderRecord(queryOf(page, state().searchText, filter_, sessionStoreId()), cancelBag_);
    co_return co_await std::move(request);
}

// Empties the list and loads page 1. The event is a reference, so its search text is copied into
// the state before the first suspension.
QCoro::Task<> PosOrderBloc::refresh(const PosOrderRefreshEvent& event) {
    const auto alive = lifetime();
    auto loading = state();
    loading.data.clear();
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    loading.searchText = event.searchText;
    emit(loading);

    auto request = loadPage(1);
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    if (answer.isLeft()) {
        // When failedPageLoad yields nothing, no state is emitted and the present one stays.
        if (auto failed = failedPageLoad(answer.left(), state())) emit(std::move(*failed));
        co_return;
    }
    // An answer without a page is treated as an empty page, so the loading status still gets
    // resolved.
    const auto page = answer.right().value_or(data_module::PageEntity<data_module::OrderEntity>{});
    emit(withOrderPage(state(), 1, page, &data_module::addOrdersByDate));
}

// Keeps the groups already shown and asks for the page after the current one. The page number is
// remembered locally, because the state is advanced before the answer is known.
QCoro::Task<> PosOrderBloc::loadmore(const PosOrderLoadMoreEvent& event) {
    const auto alive = lifetime();
    const int64_t previous = state().page;
    auto loading = state();
    loading.page = previous + 1;
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    loading.searchText = event.searchText;
    emit(loading);

    auto request = loadPage(previous + 1);
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    if (answer.isLeft()) {
        if (auto failed = failedPageLoad(answer.left(), state())) {
            // Puts the page number back so a retry asks for the same page: from page 2 the state
            // moves to 3, a failure returns it to 2, and the next attempt loads 3 again.
            failed->page = previous;
            emit(std::move(*failed));
        }
        co_return;
    }
    const auto page = answer.right().value_or(data_module::PageEntity<data_module::OrderEntity>{});
    emit(withOrderPage(state(), previous + 1, page, &data_module::addOrdersByDate));
}

// Runs outside cancelBag_, so a refresh or a new page does not cancel this check; it changes just
// the showEtims field of the state.
QCoro::Task<> PosOrderBloc::loadEtimsStatus(const PosOrderLoadEtimsStatusEvent&) {
    const auto alive = lifetime();
    const auto repository = repository_;
    auto asking = repository->isDigitaxIntegrated();
    const bool integrated = co_await std::move(asking);
    if (!alive) co_return;
    emitWith(&PosOrderState::showEtims, integrated);
}

// The filter is stored before the refresh is queued, as loadPage reads filter_ and not the event.
// Later pages use it too, until another filter event replaces it.
void PosOrderBloc::onOrderFilter(const PosOrderFilterEvent& event) {
    filter_ = event.filter;
    add(PosOrderRefreshEvent{});
}

}  // namespace pos_module
