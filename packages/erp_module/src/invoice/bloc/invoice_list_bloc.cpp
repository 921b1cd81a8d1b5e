/*
 * Drives the invoice list through events: a refresh puts a blank loading state in place and loads
 * the first page, a loadmore loads the next one, and both queue a separate request for the balance
 * due. The paging base class calls back into requestPage to fetch and takePage to record the
 * result. All requests build their query from the current state, so the state has to be replaced
 * before anything is asked for.
 */
#include "erp_module/src/invoice/bloc/invoice_list_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/invoice/api/erp_invoice_api.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace erp_module {

namespace {

// A full page promises another one; the next may come back empty and end the list.
bool invoiceListHasNextPage(std::size_t pageRows) {
    // With a page size of 30 the test is "more than 29": 30 rows give true, 29 rows end the list.
    return int64_t(pageRows) > InvoiceListBloc::kPageSize - 1;
}

QString invoiceListFilterText(const std::optional<InvoiceFilterData>& filter) {
    if (!filter) return QStringLiteral("null");
    // Each arg call fills the lowest-numbered markers still left, so the calls have to keep the
    // order of the text. Lists appear only as their sizes.
    return QStringLiteral(
               "InvoiceFilterData(expire: %1, customers: %2, startTime: %3, endTime: %4, persons: %5, "
               "statusList: %6, nucleus: %7, minAmount: %8, maxAmount: %9, creators: %10)")
        .arg(filter->expire ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(filter->customers.size())
        .arg(filter->startTime ? filter->startTime->toString(Qt::ISODateWithMs) : QStringLiteral("null"),
             filter->endTime ? filter->endTime->toString(Qt::ISODateWithMs) : QStringLiteral("null"))
        .arg(filter->persons.size())
        .arg(filter->statusList.size())
        .arg(filter->nucleus ? QString::number(*filter->nucleus) : QStringLiteral("null"),
             QString::fromStdString(filter->minAmount), QString::fromStdString(filter->maxAmount))
        .arg(filter->creators.size());
}

}  // namespace

QString InvoiceListRefresh::toString() const {
    // Both values go into one arg call, so a keyword that itself contains "%2" is printed as
    // typed.
    return QStringLiteral("InvoiceListEvent.refresh(keyword: %1, filterData: %2)")
        .arg(keyword ? QString::fromStdString(*keyword) : QStringLiteral("null"),
             invoiceListFilterText(filterData));
}

InvoiceRecordQuery InvoiceListState::query() const {
    return invoiceRecordQuery(keyword, filterData);
}

QString InvoiceListState::toString() const {
    return core_module::stateText(*this, core_module::StateWords{[](const InvoiceFilterData& filter) {
        return invoiceListFilterText(filter);
    }});
}

InvoiceListBloc::InvoiceListBloc() : ErpPagedListBloc(InvoiceListState{}) {
    on<InvoiceListRefresh>(&InvoiceListBloc::handleRefresh);
    on<InvoiceListLoadmore>(&InvoiceListBloc::handleLoadmore);
    on<InvoiceListLoadStat>(&InvoiceListBloc::handleLoadStat);
    disposeBag().add(
        core_module::EventHub::on<InvoiceListRefreshEvent>().listen([this](const InvoiceListRefreshEvent&) {
            // The handler captures this, hence the subscription's place in the dispose bag and the
            // check that keeps a closed bloc from being given another event.
            if (!isClosed()) add(InvoiceListRefresh{std::nullopt, state().filterData});
        }));
}

InvoiceListBloc::~InvoiceListBloc() {
    if (!isClosed()) close();
}

QCoro::Task<InvoiceListBloc::PageAnswer> InvoiceListBloc::requestPage(zq_http_kit::ApiService& api,
                                                                      int64_t page, Token token) {
    return saleOrderInvoiceRecord(api, state().query(), page, std::move(token));
}

void InvoiceListBloc::takePage(InvoiceListState& next, const PageEntity<InvoiceRecordEntity>& page, bool) {
    // Reads the last entry of pages, so the new page must have been appended before this runs.
    // First and later pages are treated alike.
    next.pagingState.hasNextPage = invoiceListHasNextPage(next.pagingState.pages->back().size());  // its rows
    next.total = page.total.value_or(0);
}

QCoro::Task<> InvoiceListBloc::handleRefresh(const InvoiceListRefresh& event) {
    // Built from defaults and not copied from the current state, so the old pages, total and
    // balance due do not carry over. A keyword "  A 7 " is kept as "A 7".
    InvoiceListState loading;
    loading.keyword = QString::fromStdString(event.keyword.value_or("")).trimmed().toStdString();
    loading.filterData = event.filterData;
    // the requests of the earlier generation answer "-1002"; what still arrives is dropped
    const auto token = showRefreshing(std::move(loading));
    // Queued only after showRefreshing, because handleLoadStat takes its query from the state.
    add(InvoiceListLoadStat{});
    auto showing = loadFirstPage(token);
    co_await std::move(showing);
}

QCoro::Task<> InvoiceListBloc::handleLoadmore(const InvoiceListLoadmore&) {
    add(InvoiceListLoadStat{});  // the balance due comes again with every page
    auto loadingMore = loadNextPage();
    co_await std::move(loadingMore);
}

QCoro::Task<> InvoiceListBloc::handleLoadStat(const InvoiceListLoadStat&) {
    // an older total never replaces the one of the keyword and filter shown now
    auto asking = askFigure([query = state().query()](zq_http_kit::ApiService& api, Token token) {
        return saleOrderInvoiceTotalAmount(api, query, std::move(token));
    });
    const auto answer = co_await std::move(asking);
    // Without an answer the balance on show stays as it is.
    if (!answer) co_return;
    // The state is copied after the wait, not before it: a page may have arrived meanwhile, and
    // emitting an older copy would take it off the list again.
    auto next = state();
    const auto& stat = answer->right();
    // An answer without the figure gives an empty string, which differs from the "0" a fresh state
    // starts with.
    next.balanceDue = stat && stat->localUat ? *stat->localUat : std::string();
    emit(std::move(next));
}

}  // namespace erp_module
