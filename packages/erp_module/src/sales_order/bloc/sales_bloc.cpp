/*
 * Drives the sales order list: it holds the filter, loads pages and fetches the totals for the
 * same filter. Events from the list and from the bus end in handleRefresh or handleLoadMore, which
 * emit a loading state first and then request, because the queries are built from the current
 * state. cancelToken_ marks the current filter: a refresh renews it, and a coroutine that wakes up
 * with an older token drops its answer. Page and statistics run side by side, so after waiting
 * each copies the state afresh before changing it.
 */
#include "erp_module/src/sales_order/bloc/sales_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/sale_statistics_entity.h"
#include "erp_module/src/sales_order/api/erp_sale_order_record_api.h"
#include "erp_module/src/ui/erp_paging_updates.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

namespace {

// A value that is present but empty still counts as set: an empty customer list in the event
// replaces the state's list.
template <class T>
std::optional<T> salesBlocOr(const std::optional<T>& value, const std::optional<T>& fallback) {
    return value ? value : fallback;
}

// The bus event's values where it has them, the state's elsewhere.
SalesRefreshEvent salesBlocMerged(const SalesRefreshEvent& event, const SalesState& state) {
    // handleRefresh builds its state from the event alone, so a filter field without a line here
    // would be lost on a bus refresh.
    SalesRefreshEvent merged;
    merged.searchContent = salesBlocOr(event.searchContent, state.searchContent);
    merged.startTime = salesBlocOr(event.startTime, state.startTime);
    merged.endTime = salesBlocOr(event.endTime, state.endTime);
    merged.customers = salesBlocOr(event.customers, state.customers);
    merged.persons = salesBlocOr(event.persons, state.persons);
    merged.invoices = salesBlocOr(event.invoices, state.invoices);
    merged.nucleus = salesBlocOr(event.nucleus, state.nucleus);
    merged.statusList = salesBlocOr(event.statusList, state.statusList);
    merged.ments = salesBlocOr(event.ments, state.ments);
    return merged;
}

}  // namespace

SalesBloc::SalesBloc()
    : BaseBloc(SalesState{}), cancelToken_(std::make_shared<zq_http_kit::APIDisposeBag>()) {
    on<SalesRefreshEvent>(&SalesBloc::handleRefresh);
    on<SalesLoadMoreEvent>(&SalesBloc::handleLoadMore);
    disposeBag().add(core_module::EventHub::on<SalesRefreshEvent>().listen(
        [this](const SalesRefreshEvent& event) { handleBusRefresh(event); }));
    // each living list reloads itself with its own filters, as for a bus refresh with nothing set
    disposeBag().add(core_module::EventHub::on<SalesOrdersCreateSuccessEvent>().listen(
        [this](const SalesOrdersCreateSuccessEvent&) { handleBusRefresh(SalesRefreshEvent{}); }));
}

// The fixed customer enters the state only when a refresh or load runs through customersOf, not at
// construction.
SalesBloc::SalesBloc(CustomerEntity fixedCustomer) : SalesBloc() {
    fixedCustomer_ = std::move(fixedCustomer);
}

std::optional<std::vector<CustomerEntity>> SalesBloc::customersOf(
    std::optional<std::vector<CustomerEntity>> asked) const {
    if (fixedCustomer_) return std::vector<CustomerEntity>{*fixedCustomer_};
    return asked;
}

// Cancelling ends the requests still running. Their coroutines then find the bloc gone and return
// without touching its members.
SalesBloc::~SalesBloc() {
    if (!isClosed()) close();
    cancelToken_->cancel();
}

QCoro::Task<ErpResult<PageEntity<SaleRecordEntity>>> SalesBloc::fetchPage(int64_t page) {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) {
        // A missing service is reported as a failed result, so callers handle it like a failed
        // request.
        ErpResult<PageEntity<SaleRecordEntity>> none = core_module::Left(zq_http_kit::APIError());
        co_return none;
    }
    SaleListVo query = state().pageQuery(page);
    auto request = saleOrderRecordForApp(*api, std::move(query), cancelToken_);
    co_return co_await std::move(request);
}

QCoro::Task<> SalesBloc::loadStatistics() {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    const auto token = cancelToken_;
    const auto alive = lifetime();
    SaleListVo query = state().statisticsQuery();
    auto request = saleOrderStatisticsForApp(*api, std::move(query), token);
    const auto result = co_await std::move(request);
    // alive has to be tested first: cancelToken_ is a member and may be read only while the bloc
    // exists.
    if (!alive || token != cancelToken_) co_return;  // a refresh took over
    if (result.isLeft()) {
        // A cancelled request is no failure to the user, so it shows no toast.
        if (result.left().code == zq_http_kit::kCancelledCode) co_return;
        if (!result.left().message.empty())
            core_module::showToast(QString::fromStdString(result.left().message));
        co_return;
    }
    const SaleOrderStatisticsEntity statistics = result.right().value_or(SaleOrderStatisticsEntity{});
    // Copied only now, since the page may have arrived during the wait and an older copy would
    // overwrite its rows.
    auto next = state();
    next.total = statistics.totalCount;
    next.totalAmount =
        currentCompanyMultiCurrency() == 1 ? statistics.localTotalActualAmount : statistics.totalActualAmount;
    emit(std::move(next));
}

QCoro::Task<> SalesBloc::handleRefresh(const SalesRefreshEvent& event) {
    // Renewing comes before anything else, so answers to the previous filter are already outdated
    // when the loading state appears.
    const auto token = erpPagingRenewToken(cancelToken_);
    const auto alive = lifetime();

    // A fresh state made from the event's filter only, so rows and totals of the previous filter
    // do not carry over.
    SalesState loading{{static_cast<const SalesListFilter&>(event)}};
    erpPagingStartRefresh(loading.pagingState);
    loading.customers = customersOf(event.customers);
    // Must precede both requests, which read their filter from state().
    emit(std::move(loading));
    // A QCoro task runs on after its handle is dropped; loadStatistics makes its own lifetime and
    // token checks.
    auto statistics = loadStatistics();
    (void)statistics;  // runs beside the page

    auto request = fetchPage(1);
    auto result = co_await std::move(request);
    if (!alive || token != cancelToken_) co_return;  // a newer refresh owns the list
    if (erpPagingCancelled(result)) co_return;
    auto next = state();
    erpPagingTakeFirst(next.pagingState, result);
    emit(std::move(next));
}

QCoro::Task<> SalesBloc::handleLoadMore(const SalesLoadMoreEvent& event) {
    // Loading more keeps the current token, so a refresh started meanwhile makes this page
    // outdated.
    const auto token = cancelToken_;
    const auto alive = lifetime();
    auto loading = state();
    const int64_t pageNumber = erpPagingStartMore(loading.pagingState);
    // Customers come from the event, the other filters from the state. An absent value means no
    // customer filter, unless a customer is fixed.
    loading.customers = customersOf(event.customers);
    emit(loading);
    // Page 1 means the list starts over, so its totals are fetched again too.
    if (pageNumber == 1) {
        auto statistics = loadStatistics();
        (void)statistics;
    }

    auto request = fetchPage(pageNumber);
    auto result = co_await std::move(request);
    // a page of an earlier filter never reaches the list of a later one
    if (!alive || token != cancelToken_) co_return;
    if (erpPagingCancelled(result)) co_return;
    auto next = state();
    erpPagingTakeMore(next.pagingState, pageNumber, result);
    emit(std::move(next));
}

void SalesBloc::handleBusRefresh(const SalesRefreshEvent& event) {
    if (isClosed()) return;
    // With a customer filter in the state and an event that sets only startTime, the merge keeps
    // the customer, while clearAll drops it.
    if (event.clearAll) {
        SalesRefreshEvent replaced = event;
        replaced.clearAll = false;
        add(std::move(replaced));
        return;
    }
    add(salesBlocMerged(event, state()));
}

}  // namespace erp_module
