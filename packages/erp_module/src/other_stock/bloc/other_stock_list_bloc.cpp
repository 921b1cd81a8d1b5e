/*
 * Loads one document kind's list page by page and publishes it as a sequence of whole states. A
 * refresh emits a loading state, requests page 1 and the totals, and replaces the list; loading
 * more appends the next page to what is there; clearing the filters only queues a refresh. Both
 * coroutines keep the generation they started with and compare it with generation_ after waiting,
 * so an answer is written only into the list it was requested for.
 */
#include "erp_module/src/other_stock/bloc/other_stock_list_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/text_or_dashes.h"
#include "erp_module/src/entity/other_stock_record_entity.h"
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"
#include "erp_module/src/ui/erp_paging_updates.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

std::vector<OtherStockListItemViewModel> otherStockItemsOf(const PageEntity<OtherStockRecordEntity>& page,
                                                           const OtherStockDocumentType& kind) {
    std::vector<OtherStockListItemViewModel> items;
    for (const auto& record : page.dataOrEmpty())
        items.push_back(OtherStockListItemViewModel::of(record, kind));
    return items;
}

}  // namespace

QString OtherStockListRefreshEvent::toString() const {
    return QStringLiteral("OtherStockListEvent.refresh(keyword: %1, filter: %2)")
        .arg(keyword ? QString::fromStdString(*keyword) : QStringLiteral("null"),
             filter ? filter->toString() : QStringLiteral("null"));
}

QString OtherStockListState::toString() const {
    return core_module::stateText(*this);
}

OtherStockListBloc::OtherStockListBloc(OtherStockDocumentType type)
    : BaseBloc(OtherStockListState{}),
      type_(type),
      generation_(std::make_shared<zq_http_kit::APIDisposeBag>()) {
    on<OtherStockListRefreshEvent>(&OtherStockListBloc::handleRefresh);
    on<OtherStockListLoadMoreEvent>(&OtherStockListBloc::handleLoadMore);
    on<OtherStockListClearFiltersEvent>(&OtherStockListBloc::handleClearFilters);
}

// Closing is skipped if the bloc is closed already; cancelling the generation ends the requests
// still under way.
OtherStockListBloc::~OtherStockListBloc() {
    if (!isClosed()) close();
    generation_->cancel();
}

QCoro::Task<> OtherStockListBloc::handleRefresh(const OtherStockListRefreshEvent& event) {
    // the requests of the earlier generation end cancelled and write nothing
    const auto token = erpPagingRenewToken(generation_);
    const auto alive = lifetime();
    // The filter is copied before the first co_await and event is not read after it, so the event
    // need not outlive the wait.
    OtherStockFilterData filter = event.filter.value_or(state().filter);
    if (!event.filter && event.keyword) filter.keyword = *event.keyword;

    // A new state instead of a copy drops the pages of the old query; the filter and the amounts
    // are carried over by hand, so the old totals stay in place during loading.
    OtherStockListState loading;
    erpPagingStartRefresh(loading.pagingState);
    loading.filter = filter;
    loading.totalAmount = state().totalAmount;
    loading.totalExpenses = state().totalExpenses;
    emit(loading);

    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    // both start now; the page is shown once the totals have answered as well
    auto records = otherStockOrderRecord(*api, OtherStockListVo(type_, 1, filter), token);
    auto totals = otherStockOrderTotalAmount(*api, OtherStockListVo(type_, 1, filter), token);
    const auto page = co_await std::move(records);
    const auto total = co_await std::move(totals);
    // alive comes first because generation_ is a member and may be read only while the bloc
    // exists.
    if (!alive || token != generation_) co_return;  // a newer refresh owns the list
    // A cancelled request is not an error to show, so it is sorted out before the isLeft() branch.
    if (erpPagingCancelled(page)) co_return;

    auto next = state();
    if (page.isLeft()) {
        erpPagingFail(next.pagingState, page.left(), true);
        emit(std::move(next));
        co_return;
    }
    const auto answered = page.right().value_or(PageEntity<OtherStockRecordEntity>{});
    next.pagingState.pages =
        std::vector<std::vector<OtherStockListItemViewModel>>{otherStockItemsOf(answered, type_)};
    next.pagingState.keys = {1};
    // An answer without a body gives one empty page and ends the paging.
    next.pagingState.hasNextPage = page.right().has_value() && answered.hasNextPage();
    next.pagingState.error.reset();
    next.pagingState.isLoading = false;
    // Failed totals do not fail the page: the amounts taken over into the loading state remain.
    if (total.isRight()) {
        const auto stat = total.right().value_or(OtherStockStatEntity{});
        next.totalAmount = core_module::textOrDashes(stat.localTotal);
        next.totalExpenses = core_module::textOrDashes(stat.localCost);
    }
    emit(std::move(next));
}

QCoro::Task<> OtherStockListBloc::handleLoadMore(const OtherStockListLoadMoreEvent&) {
    // While a page is loading a further event does nothing, so no page is requested or appended
    // twice.
    if (!state().pagingState.hasNextPage || state().pagingState.isLoading) co_return;
    // Loading more joins the current generation instead of renewing it, so a later refresh cancels
    // this request.
    const auto token = generation_;
    const auto alive = lifetime();
    auto loading = state();
    const int64_t pageNumber = erpPagingStartMore(loading.pagingState);
    emit(loading);

    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto request = otherStockOrderRecord(*api, OtherStockListVo(type_, pageNumber, loading.filter), token);
    const auto page = co_await std::move(request);
    // a page of an earlier generation never reaches the list of a later one
    if (!alive || token != generation_) co_return;
    if (erpPagingCancelled(page)) co_return;
    auto next = state();
    if (page.isLeft()) {
        erpPagingFail(next.pagingState, page.left(), false);
        emit(std::move(next));
        co_return;
    }
    const auto answered = page.right().value_or(PageEntity<OtherStockRecordEntity>{});
    auto pages = next.pagingState.pages.value_or(std::vector<std::vector<OtherStockListItemViewModel>>{});
    pages.push_back(otherStockItemsOf(answered, type_));
    next.pagingState.pages = std::move(pages);
    // keys grows in step with pages, one number for each page.
    next.pagingState.keys.push_back(pageNumber);
    next.pagingState.hasNextPage = page.right().has_value() && answered.hasNextPage();
    next.pagingState.error.reset();
    next.pagingState.isLoading = false;
    emit(std::move(next));
}

void OtherStockListBloc::handleClearFilters(const OtherStockListClearFiltersEvent&) {
    // Passing a filter makes the refresh ignore the current one; the keyword may stay unset, as it
    // is read only when no filter is given.
    add(OtherStockListRefreshEvent{.keyword = std::nullopt, .filter = OtherStockFilterData::empty()});
}

}  // namespace erp_module
