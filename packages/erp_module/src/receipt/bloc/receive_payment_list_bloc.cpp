/*
 * Runs the payment receipt list: the constructor binds one handler to each event and asks for a
 * first refresh. A refresh puts the new keyword into the state, then loads the totals and the
 * first page, both asked for with the query built from that state. A filter is stored and then
 * goes through the same refresh. Pages and totals are requested independently, so a handler that
 * resumes after a wait has to build on the state as it is then.
 */
#include "erp_module/src/receipt/bloc/receive_payment_list_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "erp_module/src/receipt/api/erp_receipt_api.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace erp_module {

namespace {

// Lists appear by size only, so filters with different customers but equal counts read the same.
QString receiptListFilterText(const std::optional<ReceivePaymentFilterData>& filter) {
    if (!filter) return QStringLiteral("null");
    return QStringLiteral(
               "ReceivePaymentFilterData(customerType: %1, startTime: %2, endTime: %3, customers: %4, "
               "stores: %5, statusList: %6, nucleus: %7)")
        .arg(filter->customerType)
        .arg(filter->startTime ? filter->startTime->toString(Qt::ISODateWithMs) : QStringLiteral("null"),
             filter->endTime ? filter->endTime->toString(Qt::ISODateWithMs) : QStringLiteral("null"))
        .arg(filter->customers.size())
        .arg(filter->stores.size())
        .arg(filter->statusList.size())
        .arg(filter->nucleus ? QString::number(*filter->nucleus) : QStringLiteral("null"));
}

}  // namespace

QString ReceivePaymentListRefresh::toString() const {
    return QStringLiteral("ReceivePaymentListEvent.refresh(searchKeyword: %1)")
        .arg(searchKeyword ? QString::fromStdString(*searchKeyword) : QStringLiteral("null"));
}

// Also the initial value of pagingState, so the list counts as loading before the first refresh
// has run.
ReceivePaymentPagingState ReceivePaymentListState::loadingPages() {
    ReceivePaymentPagingState paging;
    paging.hasNextPage = true;
    paging.isLoading = true;
    return paging;
}

ReceiptOrderQuery ReceivePaymentListState::query() const {
    return receiptOrderQuery(searchKeyword, filterData);
}

QString ReceivePaymentListState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{[](const std::optional<ReceivePaymentFilterData>& f) {
            return receiptListFilterText(f);
        }});
}

// The handlers are registered before the first refresh is added, so that it finds its own.
ReceivePaymentListBloc::ReceivePaymentListBloc() : ErpPagedListBloc(ReceivePaymentListState{}) {
    on<ReceivePaymentListRefresh>(&ReceivePaymentListBloc::handleRefresh);
    on<ReceivePaymentListLoadMore>(&ReceivePaymentListBloc::handleLoadMore);
    on<ReceivePaymentListLoadStat>(&ReceivePaymentListBloc::handleLoadStat);
    on<ReceivePaymentListFilter>(&ReceivePaymentListBloc::handleFilter);
    add(ReceivePaymentListRefresh{});
    disposeBag().add(core_module::EventHub::on<ReceivePaymentListRefreshEvent>().listen(
        [this](const ReceivePaymentListRefreshEvent&) {
            // The hub event may come after the bloc was closed; nothing is added then.
            if (!isClosed()) add(ReceivePaymentListRefresh{});
        }));
}

ReceivePaymentListBloc::~ReceivePaymentListBloc() {
    if (!isClosed()) close();
}

QCoro::Task<ReceivePaymentListBloc::PageAnswer> ReceivePaymentListBloc::requestPage(
    zq_http_kit::ApiService& api, int64_t page, Token token) {
    return receiptOrderRecord(api, state().query(), page, std::move(token));
}

// A first page without a total sets 0; with 45 shown, a second page without one leaves 45.
void ReceivePaymentListBloc::takePage(ReceivePaymentListState& next,
                                      const PageEntity<ReceivePaymentRecordEntity>& page, bool first) {
    // a further page without a total keeps the one shown
    if (first || page.total) next.total = page.total.value_or(0);
}

QCoro::Task<> ReceivePaymentListBloc::handleRefresh(const ReceivePaymentListRefresh& event) {
    auto loading = state();
    loading.total = 0;
    loading.totalOffsetAmount = "0";
    // An empty keyword is a value and clears the search; only an absent one keeps the current
    // keyword.
    if (event.searchKeyword) loading.searchKeyword = *event.searchKeyword;
    // the requests of the earlier generation answer "-1002"; what still arrives is dropped
    const auto token = showRefreshing(std::move(loading));
    // Added after showRefreshing(), because handleLoadStat() reads the keyword and filter from the
    // state.
    add(ReceivePaymentListLoadStat{});
    auto showing = loadFirstPage(token);
    co_await std::move(showing);
}

QCoro::Task<> ReceivePaymentListBloc::handleLoadMore(const ReceivePaymentListLoadMore&) {
    auto loadingMore = loadNextPage();
    co_await std::move(loadingMore);
}

QCoro::Task<> ReceivePaymentListBloc::handleLoadStat(const ReceivePaymentListLoadStat&) {
    // an older total never replaces the one of the keyword and filter shown now
    auto asking = askFigure([query = state().query()](zq_http_kit::ApiService& api, Token token) {
        return receiptOrderGetTotalAmount(api, query, std::move(token));
    });
    const auto answer = co_await std::move(asking);
    // Without an answer the totals shown stay as they are.
    if (!answer) co_return;
    // Copied after the wait: a copy taken before it would put back the old pages and lose one that
    // arrived meanwhile.
    auto next = state();
    const auto& stat = answer->right();
    // A missing answer body or a missing figure shows as "0", so the totals are never left empty
    // by this step.
    next.totalAmount = stat && stat->localTotal ? *stat->localTotal : std::string("0");
    next.totalOffsetAmount = stat && stat->localAmount ? *stat->localAmount : std::string("0");
    emit(std::move(next));
}

void ReceivePaymentListBloc::handleFilter(const ReceivePaymentListFilter& event) {
    // The filter must be in the state before the refresh, which builds its query from there.
    emitWith(&ReceivePaymentListState::filterData, event.data);
    add(ReceivePaymentListRefresh{});
}

}  // namespace erp_module
