/*
 * Drives the transfer list: its filter, its pages and the expense total shown with them. A refresh
 * event puts the new filter into the state first; the page request and the total request then both
 * read the filter from that state. Loading more continues with the same filter and asks for the
 * total again. A created or edited transfer, announced through the event hub, triggers a refresh
 * with the current filter.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_stock_record_api.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_order_create_or_edit_event.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

QString transferStockBlocText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("null");
}

template <class Entity>
QString transferStockBlocName(const std::optional<Entity>& entity) {
    return entity ? transferStockBlocText(entity->name) : QStringLiteral("null");
}

QString transferStockBlocTime(const std::optional<QDateTime>& time) {
    return time ? time->toString(Qt::ISODate) : QStringLiteral("null");
}

QString transferStockBlocNumber(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// Keeps "nothing chosen" apart from "chosen without an id": the first gives no value and is sent
// as null, the second gives 0.
template <class Entity>
std::optional<int64_t> transferStockBlocId(const std::optional<Entity>& entity) {
    if (!entity) return std::nullopt;
    return entity->id.value_or(0);  // a chosen record without an id still filters, by 0
}

}  // namespace

// All seven texts go into one arg call, which replaces the markers in a single pass, so a keyword
// containing "%2" is printed as typed.
QString TransferStockRefreshEvent::toString() const {
    return QStringLiteral(
               "TransferStockRefreshEvent(keyword: %1, sourceWarehouse: %2, destinationWarehouse: %3, "
               "startDateTime: %4, endDateTime: %5, userElect: %6, examine: %7)")
        .arg(transferStockBlocText(keyword), transferStockBlocName(sourceWarehouse),
             transferStockBlocName(destinationWarehouse), transferStockBlocTime(startDateTime),
             transferStockBlocTime(endDateTime), transferStockBlocName(userElect),
             transferStockBlocNumber(examine));
}

// Repeats the current filter as an event, for reloading the list unchanged. The values are
// positional and must follow the order of the event's members.
TransferStockRefreshEvent TransferStockState::refreshEvent() const {
    return {keyword, sourceWarehouse, destinationWarehouse, startDateTime, endDateTime, userElect, examine};
}

// The keyword is left out on purpose of the test: a search text alone does not count as a filter.
// An examine value of 0 does count, since only its presence is tested.
bool TransferStockState::hasFilter() const {
    return sourceWarehouse || destinationWarehouse || startDateTime || endDateTime || userElect || examine;
}

// The order must match TransferStockRecordFilter. The destination is the incoming warehouse and
// comes before the source; both are optional ids, so swapping them would still compile and filter
// the wrong way round.
TransferStockRecordFilter TransferStockState::filter() const {
    return {startDateTime,
            endDateTime,
            transferStockBlocId(destinationWarehouse),
            transferStockBlocId(sourceWarehouse),
            examine,
            transferStockBlocId(userElect),
            keyword};
}

QString TransferStockState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const WarehouseEntity& warehouse) { return transferStockBlocText(warehouse.name); },
                   [](const UserElectEntity& user) { return transferStockBlocText(user.name); },
               });
}

TransferStockBloc::TransferStockBloc() : ErpPagedListBloc(TransferStockState{}) {
    on<TransferStockRefreshEvent>(&TransferStockBloc::handleRefresh);
    on<TransferStockLoadMoreEvent>(&TransferStockBloc::handleLoadMore);
    on<TransferStockLoadStatisticsEvent>(&TransferStockBloc::handleLoadStatistics);
    // The listener captures this, so its subscription is put in the dispose bag to end with the
    // bloc.
    disposeBag().add(core_module::EventHub::on<TransferStockOrderCreateOrEditEvent>().listen(
        [this](const TransferStockOrderCreateOrEditEvent&) {
            if (!isClosed()) add(state().refreshEvent());
        }));
}

// Closes a bloc its owner has not closed yet, while the members of this class still exist.
TransferStockBloc::~TransferStockBloc() {
    if (!isClosed()) close();
}

// Reads the filter from the state at the time of the call, so a new filter must be in the state
// before a page is requested.
QCoro::Task<TransferStockBloc::PageAnswer> TransferStockBloc::requestPage(zq_http_kit::ApiService& api,
                                                                          int64_t page, Token token) {
    return transfersOrderRecord(api, page, kPageSize, state().filter(), std::move(token));
}

// Each page answer replaces the total, and one without a total sets it to 0.
void TransferStockBloc::takePage(TransferStockState& next, const PageEntity<TransferStockRecordEntity>& page,
                                 bool) {
    next.total = page.total.value_or(0);
}

QCoro::Task<> TransferStockBloc::handleRefresh(const TransferStockRefreshEvent& event) {
    // Starts from a default state, so only what is copied below survives the refresh. The old
    // total and expense are kept so that the figures stand until new answers arrive.
    TransferStockState loading;
    loading.total = state().total;
    loading.totalExpense = state().totalExpense;
    loading.sourceWarehouse = event.sourceWarehouse;
    loading.destinationWarehouse = event.destinationWarehouse;
    loading.startDateTime = event.startDateTime;
    loading.endDateTime = event.endDateTime;
    loading.userElect = event.userElect;
    loading.examine = event.examine;
    // An absent keyword keeps the current one, whereas an absent warehouse, date, user or examine
    // value clears that filter.
    loading.keyword = event.keyword.value_or(state().keyword);
    // the requests of the earlier generation answer "-1002" and are dropped
    const auto token = showRefreshing(std::move(loading));
    // Added after the new state is shown, because the handler takes its filter from the state.
    add(TransferStockLoadStatisticsEvent{});
    auto showing = loadFirstPage(token);
    co_await std::move(showing);
}

QCoro::Task<> TransferStockBloc::handleLoadMore(const TransferStockLoadMoreEvent&) {
    add(TransferStockLoadStatisticsEvent{});
    auto loadingMore = loadNextPage();
    co_await std::move(loadingMore);
}

QCoro::Task<> TransferStockBloc::handleLoadStatistics(const TransferStockLoadStatisticsEvent&) {
    // The filter is copied when the request is set up, so later state changes do not alter it.
    auto asking = askFigure([filter = state().filter()](zq_http_kit::ApiService& api, Token token) {
        return transfersOrderRecordCostSum(api, filter, std::move(token));
    });
    const auto answer = co_await std::move(asking);
    // Without an answer the expense shown so far stays.
    if (!answer) co_return;
    emitWith(&TransferStockState::totalExpense, answer->right().value_or("0"));
}

}  // namespace erp_module
