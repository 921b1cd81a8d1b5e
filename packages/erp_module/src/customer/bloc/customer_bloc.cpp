/*
 * Runs the customer list and picker: a refresh puts its filter into a fresh state, then loads the
 * first page, the receivables total and the price grades from it. Requests read their filter from
 * the state, so the state must be set before they start. Each load remembers the generation it
 * began in and drops its answer once a newer refresh has taken over. Events from other screens
 * come in through EventHub: changes and refreshes are queued as ordinary events, while deletions
 * edit the loaded pages directly.
 */
#include "erp_module/src/customer/bloc/customer_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/customer/api/erp_customer_api.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/http/erp_base_api.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include <algorithm>

namespace erp_module {

namespace {

// Writes an optional filter value for the event's text, with "null" for an unset one.
template <class T>
QString customerBlocValue(const std::optional<T>& value) {
    if (!value) return QStringLiteral("null");
    // The bool case needs its own branch, as QString::number would print true as 1.
    if constexpr (std::is_same_v<T, bool>)
        return *value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, std::string>)
        return QString::fromStdString(*value);
    else
        return QString::number(*value);
}

// The ids 3 and 7 give "[3, 7]"; an empty list gives "[]", which keeps it apart from an unset one.
QString customerBlocIds(const std::optional<std::vector<int64_t>>& ids) {
    if (!ids) return QStringLiteral("null");
    QStringList texts;
    for (int64_t id : *ids) texts << QString::number(id);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Carries filters of different types into the query's JSON fields: true stays a JSON true and 2
// stays a number.
template <class T>
zq_json_kit::JsonValue customerBlocJson(const std::optional<T>& value) {
    return value ? zq_json_kit::JsonValue(zq_json_kit::Json(*value)) : zq_json_kit::JsonValue();
}

bool customerBlocCancelled(const zq_http_kit::APIError& error) {
    return error.code == zq_http_kit::kCancelledCode;
}

// Whether a total or price-grade answer carries a value; a failure other than a cancellation is
// shown as a toast.
template <class T>
bool customerBlocSideAnswer(const ErpResult<T>& result) {
    // Success with nothing inside also counts as an answer, so callers must still expect an empty
    // value.
    if (result.isRight()) return true;
    if (!customerBlocCancelled(result.left()))
        core_module::showToast(QString::fromStdString(result.left().message));
    return false;
}

// A loaded page's customers with the one of `id` replaced (or dropped); none when no page holds it.
std::optional<core_module::PagingPages<CustomerEntity>> customerBlocPagesWith(
    const CustomerPagingState& paging, std::optional<int64_t> id, const CustomerEntity* replacement) {
    if (!paging.pages) return std::nullopt;
    auto pages = *paging.pages;
    for (auto& page : pages) {
        // Both ids are optional, so a missing `id` would match a row that has none.
        const auto hit = std::find_if(page.begin(), page.end(),
                                      [&](const CustomerEntity& customer) { return customer.id == id; });
        if (hit == page.end()) continue;
        // The position is kept as a number because `edited` hands the lambda its own vector, which
        // `hit` does not point into.
        const auto at = hit - page.begin();
        page = page.edited([&](std::vector<CustomerEntity>& rows) {
            if (replacement)
                rows[std::size_t(at)] = *replacement;
            else
                rows.erase(rows.begin() + at);
        });
        // The search ends at the first match; the same id on a later page stays untouched.
        return pages;
    }
    return std::nullopt;
}

// An unset value means "keep the current one", so this merge can change a filter but can't clear
// it.
template <class T>
std::optional<T> customerBlocOr(const std::optional<T>& given, const std::optional<T>& current) {
    return given ? given : current;
}

}  // namespace

QString CustomerRefreshEvent::toString() const {
    return QStringLiteral(
               "CustomerRefreshEvent(searchContent: %1, state: %2, priceGradeIds: %3, auditStatus: %4, "
               "orderPlace: %5, visit: %6, applyAsGiven: %7)")
        .arg(customerBlocValue(searchContent), customerBlocValue(state), customerBlocIds(priceGradeIds),
             customerBlocValue(auditStatus), customerBlocValue(orderPlace), customerBlocValue(visit),
             applyAsGiven ? QStringLiteral("true") : QStringLiteral("false"));
}

CustomerRefreshEvent CustomerState::refreshEvent() const {
    // The values follow the field order of the event; the last one, applyAsGiven, is false because
    // the event already holds the full filter.
    return {searchContent, state, priceGradeIds, auditStatus, orderPlace, visit, false};
}

bool CustomerState::hasFilter() const {
    // An empty list of price grades filters nothing and doesn't count. A new state starts with
    // `state` true, so this is true until the status filter is cleared.
    return state.has_value() || (priceGradeIds && !priceGradeIds->empty()) || visit.has_value() ||
           orderPlace.has_value();
}

// Compares ids only, so a row reloaded with other details still shows as picked.
bool CustomerState::isSelected(const CustomerEntity& customer) const {
    if (!selected) return false;
    return std::any_of(selected->begin(), selected->end(),
                       [&](const CustomerEntity& picked) { return picked.id == customer.id; });
}

QString CustomerState::toString() const {
    // long lists of records by their counts
    const auto count = [](const auto& records) { return QString::number(records.size()); };
    return core_module::stateText(
        *this, core_module::StateWords{
                   [count](const std::vector<PriceGradeEntity>& grades) { return count(grades); },
                   [count](const std::vector<CustomerEntity>& customers) { return count(customers); }});
}

bool CustomerState::operator==(const CustomerState& other) const {
    // a customer equal by id but replaced must still count as a change
    const auto sameCustomers = [](const std::optional<std::vector<CustomerEntity>>& a,
                                  const std::optional<std::vector<CustomerEntity>>& b) {
        // Unset and empty differ: a list not loaded yet is not the same as one without customers.
        if (a.has_value() != b.has_value()) return false;
        if (!a) return true;
        // Passing both ends lets std::equal answer false for lists of different length instead of
        // reading past the shorter one.
        return std::equal(
            a->begin(), a->end(), b->begin(), b->end(),
            [](const CustomerEntity& x, const CustomerEntity& y) { return x.toJson() == y.toJson(); });
    };
    const auto samePages = [&](const CustomerPagingState& a, const CustomerPagingState& b) {
        // The page counts are compared first, because the loop below indexes both sides by the
        // first one's size.
        if (a.pages.has_value() != b.pages.has_value()) return false;
        if (a.pages) {
            if (a.pages->size() != b.pages->size()) return false;
            for (std::size_t i = 0; i < a.pages->size(); ++i)
                if (!sameCustomers((*a.pages)[i], (*b.pages)[i])) return false;
        }
        return a.keys == b.keys && a.error == b.error && a.hasNextPage == b.hasNextPage &&
               a.isLoading == b.isLoading;
    };
    // Each field is listed by hand. A field added to the state must be added here too, or two
    // states that differ only in it would compare equal.
    return samePages(pagingState, other.pagingState) && total == other.total &&
           searchContent == other.searchContent && state == other.state &&
           priceGradeIds == other.priceGradeIds && priceGrades == other.priceGrades &&
           sameCustomers(selected, other.selected) && totalBalance == other.totalBalance &&
           auditStatus == other.auditStatus && orderPlace == other.orderPlace && visit == other.visit;
}

CustomerBloc::CustomerBloc(std::optional<CustomerSelectorMode> selectedMode,
                           std::vector<CustomerEntity> selected)
    : ErpPagedListBloc([&] {
          // The starting state is built inside a lambda because the base class needs it before
          // this class's own members exist. The picks are set even when empty, so `selected`
          // begins as an empty list.
          CustomerState initial;
          if (selectedMode) initial.auditStatus = 1;
          initial.selected = std::move(selected);
          return initial;
      }()),
      selectedMode_(selectedMode) {
    on<CustomerRefreshEvent>(&CustomerBloc::handleRefresh);
    on<CustomerLoadMoreEvent>(&CustomerBloc::handleLoadMore);
    on<CustomerChangeEvent>(&CustomerBloc::handleChange);
    on<CustomerSelectedEvent>(&CustomerBloc::handleSelected);
    // Must follow the initial state, since the total is asked for with its filter, for a picker
    // already with auditStatus 1.
    startSideLoads();
    // The listeners capture `this`, so their subscriptions go into the bloc's dispose bag.
    disposeBag().add(
        core_module::EventHub::on<CustomerChangeEvent>().listen([this](const CustomerChangeEvent& e) {
            if (!isClosed()) add(e);
        }));
    disposeBag().add(core_module::EventHub::on<CustomerRefreshEvent>().listen(
        [this](const CustomerRefreshEvent& e) { handleBusRefresh(e); }));
    disposeBag().add(core_module::EventHub::on<CustomerDeleteEvent>().listen(
        [this](const CustomerDeleteEvent& e) { handleBusDelete(e); }));
}

CustomerBloc::~CustomerBloc() {
    if (!isClosed()) close();
}

QCoro::Task<CustomerBloc::PageAnswer> CustomerBloc::requestPage(zq_http_kit::ApiService& api, int64_t page,
                                                                Token token) {
    return customerAppRecord(api, query(page), std::move(token));
}

// Each page brings the total anew, the later ones as well as the first, so the last loaded page
// decides it.
void CustomerBloc::takePage(CustomerState& next, const PageEntity<CustomerEntity>& page, bool) {
    next.total = page.total;
}

// Reads the filter at the moment of the call. Set values go in as they are: with `state` true and
// no visit filter, only the former is sent with a value.
CustomerListVo CustomerBloc::query(int64_t page) const {
    const CustomerState& current = state();
    CustomerListVo vo;
    vo.page = page;
    vo.size = kPageSize;
    vo.appQuery = current.searchContent;
    vo.state = customerBlocJson(current.state);
    vo.priceGradeId = current.priceGradeIds;
    vo.auditStatus = customerBlocJson(current.auditStatus);
    vo.orderPlace = customerBlocJson(current.orderPlace);
    vo.visit = customerBlocJson(current.visit);
    return vo;
}

// Neither load is waited for, so the pages don't depend on them; dropping a QCoro task doesn't
// stop its coroutine. Both must therefore check for themselves whether their answer is still
// wanted.
void CustomerBloc::startSideLoads() {
    auto total = loadTotalBalance();
    (void)total;
    auto grades = loadPriceGrades();
    (void)grades;
}

// Runs in the current generation, so a refresh during the wait discards this answer as well.
QCoro::Task<> CustomerBloc::reloadPriceGrades() {
    auto loading = loadPriceGrades();
    co_await std::move(loading);
}

QCoro::Task<> CustomerBloc::loadTotalBalance() {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    // The generation and the lifetime guard are taken before the wait; afterwards they show
    // whether the bloc is still there and no refresh has replaced this load.
    const auto token = generation();
    const auto alive = lifetime();
    auto request = customerTotalBalance(*api, query(1), token);
    const auto result = co_await std::move(request);
    if (!alive || token != generation() || token->isCancelled()) co_return;  // a refresh took over
    if (!customerBlocSideAnswer(result)) co_return;
    // An answer without a value clears the total, while a failure above leaves it as it was.
    emitWith(&CustomerState::totalBalance, result.right());
}

QCoro::Task<> CustomerBloc::loadPriceGrades() {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    const auto token = generation();
    const auto alive = lifetime();
    auto request = priceGradeListAll(*api, token);
    const auto result = co_await std::move(request);
    if (!alive || token != generation() || token->isCancelled()) co_return;  // a refresh took over
    if (!customerBlocSideAnswer(result)) co_return;
    // A missing list becomes an empty one, so an unset `priceGrades` means that no answer has
    // arrived.
    emitWith(&CustomerState::priceGrades, result.right().value_or(std::vector<PriceGradeEntity>{}));
}

QCoro::Task<> CustomerBloc::handleRefresh(const CustomerRefreshEvent& event) {
    // Starting from a blank state drops the pages, totals and price grades. The filters are copied
    // even when unset, which is how the default `state` of true gets cleared.
    CustomerState loading;
    loading.searchContent = event.searchContent;
    loading.state = event.state;
    loading.priceGradeIds = event.priceGradeIds;
    loading.auditStatus = event.auditStatus;
    loading.orderPlace = event.orderPlace;
    loading.visit = event.visit;
    loading.selected = state().selected;  // the picks outlive a search or a pull
    // The order matters: the new filter has to be in the state before the side loads begin,
    // because query() reads it there and both loads take the current generation().
    const auto token = showRefreshing(std::move(loading));
    startSideLoads();
    auto showing = loadFirstPage(token);
    co_await std::move(showing);
}

QCoro::Task<> CustomerBloc::handleLoadMore(const CustomerLoadMoreEvent&) {
    auto loadingMore = loadNextPage();
    co_await std::move(loadingMore);
}

// Replaces the row in place, without checking it against the filter: a customer just deactivated
// stays in a list of active ones until the next refresh. The picks keep their earlier copy. A
// customer on none of the loaded pages changes nothing.
void CustomerBloc::handleChange(const CustomerChangeEvent& event) {
    auto pages = customerBlocPagesWith(state().pagingState, event.customer.id, &event.customer);
    if (!pages) return;
    auto next = state();
    next.pagingState.pages = std::move(pages);
    emit(std::move(next));
}

void CustomerBloc::handleSelected(const CustomerSelectedEvent& event) {
    auto selected = state().selected.value_or(std::vector<CustomerEntity>{});
    // by id: a preselected customer or one reloaded by a search is the same pick
    const auto hit = std::find_if(selected.begin(), selected.end(), [&](const CustomerEntity& picked) {
        return picked.id == event.customer.id;
    });
    // A second tap removes the pick. Removing the last one leaves an empty list, not an unset one.
    if (hit != selected.end())
        selected.erase(hit);
    else
        selected.push_back(event.customer);
    emitWith(&CustomerState::selected, std::move(selected));
}

void CustomerBloc::handleBusRefresh(const CustomerRefreshEvent& event) {
    if (isClosed()) return;
    // Here an unset value clears its filter instead of keeping it. With the search "abc" shown, an
    // event without a search text lists without it; the same event without this flag would keep
    // "abc".
    if (event.applyAsGiven) {
        auto given = event;
        given.applyAsGiven = false;
        add(std::move(given));
        return;
    }
    const CustomerState& current = state();
    // Fills the gaps from what is shown: an event with only auditStatus 1 keeps the search, status
    // and other filters. The order must match the event's fields.
    add(CustomerRefreshEvent{customerBlocOr(event.searchContent, current.searchContent),
                             customerBlocOr(event.state, current.state),
                             customerBlocOr(event.priceGradeIds, current.priceGradeIds),
                             customerBlocOr(event.auditStatus, current.auditStatus),
                             customerBlocOr(event.orderPlace, current.orderPlace),
                             customerBlocOr(event.visit, current.visit), false});
}

void CustomerBloc::handleBusDelete(const CustomerDeleteEvent& event) {
    if (isClosed()) return;
    auto pages = customerBlocPagesWith(state().pagingState, event.id, nullptr);
    if (!pages) return;  // total stays as it was until the next refresh
    auto next = state();
    // Only the rows change; the paging keys and hasNextPage stay, so loading more goes on from the
    // same page. A deleted customer that was picked remains in the picks.
    next.pagingState.pages = std::move(pages);
    emit(std::move(next));
}

}  // namespace erp_module
