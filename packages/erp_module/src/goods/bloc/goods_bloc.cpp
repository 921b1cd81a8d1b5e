/*
 * Turns the goods list's filters into page requests and the answers into list state. A refresh
 * puts its filters into a fresh state first, and every page request then builds its filter from
 * the current state, so later pages are read with the same filters as the first. The paging itself
 * is left to the base class, which calls back into requestPage and takePage. Refreshes fired on
 * EventHub enter through the same event handler, but with the filters already held in the state.
 */
#include "erp_module/src/goods/bloc/goods_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

namespace erp_module {

namespace {

int64_t goodsBlocId(const BrandEntity& brand) {
    return brand.id.value_or(0);
}
int64_t goodsBlocId(const BaseCategoryEntity& category) {
    return category.id.isSet() ? *category.id : 0;
}
QString goodsBlocName(const BrandEntity& brand) {
    return QString::fromStdString(brand.name.value_or(""));
}
QString goodsBlocName(const BaseCategoryEntity& category) {
    return category.name.isSet() ? QString::fromStdString(*category.name) : QString();
}

// Keeps "no filter" and "empty filter" apart: an absent list stays absent and an empty list stays
// empty. A record without an id still takes a place, as 0, so ids 5, absent and 7 become 5, 0, 7.
template <class T>
std::optional<std::vector<int64_t>> goodsBlocIds(const std::optional<std::vector<T>>& records) {
    if (!records) return std::nullopt;
    std::vector<int64_t> ids;
    for (const auto& record : *records) ids.push_back(goodsBlocId(record));
    return ids;
}

// The page number comes from the caller while the filters come from the state, so the state must
// already hold the wanted filters when this runs.
GoodsListVoEntity goodsBlocFilter(const GoodsState& state, int64_t page) {
    GoodsListVoEntity filter;
    filter.keyword = state.searchContent;
    filter.category = goodsBlocIds(state.category);
    filter.brand = goodsBlocIds(state.brands);
    filter.displayOutOfStock = state.displayOutOfStock;
    filter.page = page;
    filter.size = GoodsBloc::kPageSize;
    filter.status = state.status;
    return filter;
}

// Absent prints as "null" and an empty list as "[]". A record without a name leaves an empty
// entry: A, nameless, B gives "[A, , B]".
template <class T>
QString goodsBlocNames(const std::optional<std::vector<T>>& records) {
    if (!records) return QStringLiteral("null");
    QStringList names;
    for (const auto& record : *records) names << goodsBlocName(record);
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The figure is the first record's total stock, not a sum over the records; an empty page gives 0.
QuantityElement goodsBlocInventory(const std::vector<SkuEntity>& records) {
    return records.empty() ? QuantityElement::from(0) : records.front().totalStock;
}

}  // namespace

// The braces fill the event by position. Status and displayOutOfStock are optionals that convert
// into each other, so swapping them would still compile.
GoodsRefreshEvent GoodsState::refreshEvent() const {
    return {status, displayOutOfStock, searchContent, brands, category};
}

// The search text does not count. An out-of-stock value of false does, since its presence is
// tested and not its value, and the initial status of 1 makes this true from the start.
bool GoodsState::hasFilter() const {
    return status.has_value() || (category && !category->empty()) || (brands && !brands->empty()) ||
           displayOutOfStock.has_value();
}

QString GoodsState::toString() const {
    // categories and brands by their names
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const std::optional<std::vector<BaseCategoryEntity>>& c) { return goodsBlocNames(c); },
                   [](const std::optional<std::vector<BrandEntity>>& b) { return goodsBlocNames(b); }});
}

GoodsBloc::GoodsBloc() : ErpPagedListBloc(GoodsState{}) {
    on<GoodsRefreshEvent>(&GoodsBloc::handleRefresh);
    on<GoodsLoadMoreEvent>(&GoodsBloc::handleLoadMore);
    // an outside refresh keeps the user's search and filters
    disposeBag().add(core_module::EventHub::on<GoodsRefreshEvent>().listen([this](const GoodsRefreshEvent&) {
        // The event is queued on the bloc rather than handled here, so an outside refresh takes
        // the same path as one from the user.
        if (!isClosed()) add(state().refreshEvent());
    }));
}

GoodsBloc::~GoodsBloc() {
    if (!isClosed()) close();
}

// With 20 per page and a total of 41, page 2 gives 40 < 41 and another page follows; with a total
// of 40 it does not. An absent total ends the paging.
bool GoodsBloc::hasNextPage(std::optional<int64_t> current, std::optional<int64_t> size,
                            std::optional<int64_t> total) {
    return current.value_or(0) * size.value_or(0) < total.value_or(0);
}

QCoro::Task<GoodsBloc::PageAnswer> GoodsBloc::requestPage(zq_http_kit::ApiService& api, int64_t page,
                                                          Token token) {
    return crmAppGoodsPage(api, goodsBlocFilter(state(), page), std::move(token));
}

// Relies on the new rows already being the last entry of the paging state; without a page there,
// back() would have nothing to return.
void GoodsBloc::takePage(GoodsState& next, const PageEntity<SkuEntity>& page, bool) {
    next.total = page.total;
    next.inventory = goodsBlocInventory(next.pagingState.pages->back());  // the rows moved there
}

QCoro::Task<> GoodsBloc::handleRefresh(const GoodsRefreshEvent& event) {
    // Starting from a new state drops the old pages, total and inventory. The status is
    // overwritten even when the event carries none, so the default of 1 does not slip back in.
    GoodsState loading;
    loading.status = event.status;
    loading.displayOutOfStock = event.displayOutOfStock;
    loading.searchContent = event.searchContent;
    loading.brands = event.brands;
    loading.category = event.category;
    // a newer refresh takes the list over
    const auto token = showRefreshing(std::move(loading));
    auto showing = loadFirstPage(token);
    co_await std::move(showing);
}

QCoro::Task<> GoodsBloc::handleLoadMore(const GoodsLoadMoreEvent&) {
    auto loadingMore = loadNextPage();
    co_await std::move(loadingMore);
}

}  // namespace erp_module
