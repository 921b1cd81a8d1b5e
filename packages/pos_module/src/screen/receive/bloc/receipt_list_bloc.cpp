/*
 * Feeds a paged list of transfer orders together with its filters and the counts per status. Page,
 * search and list events change the filter or page members, and loadPage() turns those members
 * into one request whose result the handler merges into a fresh copy of the state. Loads may
 * overlap: a running number marks the newest, and the results of older ones are dropped. After a
 * search or a receipt the bloc just moves the page controller to its first page and leaves the
 * reload to the controller's listeners.
 */
#include "pos_module/src/screen/receive/bloc/receipt_list_bloc.h"

#include "core_base/src/base/behavior_subject.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "data_module/src/api/receipt_api.h"
#include "data_module/src/entity/receipt_list_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

// Keeps a missing text apart from an empty one: no value gives "null", an empty string stays
// empty.
QString receiptOptionalText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("null");
}

}  // namespace

// Titles are read from the texts current at the call, so onUpdatePageIndex() builds the columns
// anew with each page it loads.
std::vector<ReceiptTableColumn> receiptTableColumns() {
    const auto s = pos_module::PosTexts::current();
    return {{"date", s.date(), 125},
            {"transferNo", s.transcation_no(), 141},
            {"fromTo", s.from_to(), 144},
            {"status", s.status(), 140},
            {"requestedQty", s.requested_qty(), 120},
            {"shippedQty", s.shipped_qty(), 120},
            {"receivedQty", s.received_qty(), 120},
            {"requestedDate", s.requested_date(), 140},
            {"createBy", s.create_by(), 112},
            {"operation", s.operation(), 118, true}};
}

// A field left out here can change without two states looking different, so a new one belongs in
// the tie or in the checks below it. The tie holds references, so the rows are not copied to be
// compared.
bool ReceiptListState::operator==(const ReceiptListState& other) const {
    const auto fields = [](const ReceiptListState& s) {
        return std::tie(s.totalOrdersNum, s.submittedNum, s.approvedNum, s.inTransitNum, s.completedNum,
                        s.totalSize, s.rowsMaps, s.pagingState.keys, s.pagingState.hasNextPage,
                        s.pagingState.isLoading);
    };
    return fields(*this) == fields(other) && columnList.has_value() == other.columnList.has_value() &&
           pagingState.items().size() == other.pagingState.items().size();
}

QString ReceiptListState::toString() const {
    // the columns and rows by their counts
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const std::vector<ReceiptTableColumn>& columns) { return QString::number(columns.size()); },
            [](const std::vector<nlohmann::ordered_json>& rows) { return QString::number(rows.size()); }});
}

QString ReceiptRefreshStatisticsEvent::toString() const {
    return QStringLiteral("ReceiptRefreshStatisticsEvent()");
}
QString ReceiptPageIndexEvent::toString() const {
    return QStringLiteral("ReceiptPageIndexEvent(page: %1)").arg(page);
}
QString ReceiptSearchEvent::toString() const {
    return QStringLiteral("ReceiptSearchEvent(keyword: %1, status: %2, start: %3, end: %4)")
        .arg(receiptOptionalText(keyword))
        .arg(status ? QString::number(data_module::code(*status)) : QStringLiteral("null"))
        .arg(startDate ? startDate->toString(Qt::ISODate) : QStringLiteral("null"))
        .arg(endDate ? endDate->toString(Qt::ISODate) : QStringLiteral("null"));
}
QString ReceiptListUpdateEvent::toString() const {
    return QStringLiteral("ReceiptListUpdateEvent(%1)")
        .arg(type == ListUpdateType::refresh ? QStringLiteral("refresh") : QStringLiteral("loadMore"));
}

ReceiptListBloc::ReceiptListBloc(std::optional<data_module::ReceiptStatus> status,
                                 core_module::BehaviorSubject<std::optional<std::string>>* searchSubject)
    : BaseBloc(ReceiptListState{}), status_(status) {
    // There are three levels: no subject, a subject without a value, and a value that is an empty
    // optional. The keyword is taken before the first page event is added, so the first load is
    // already filtered by it.
    if (searchSubject && searchSubject->value() && *searchSubject->value())
        keyword_ = **searchSubject->value();
    on<ReceiptRefreshStatisticsEvent>(&ReceiptListBloc::onRefreshStatisticsData);
    on<ReceiptPageIndexEvent>(&ReceiptListBloc::onUpdatePageIndex);
    on<ReceiptSearchEvent>(&ReceiptListBloc::onSearch);
    on<ReceiptListUpdateEvent>(&ReceiptListBloc::onUpdateList);
    add(ReceiptPageIndexEvent{1});
    disposeBag().add(core_module::EventHub::on<TransferOrderReceivedEvent>().listen(
        [this](const TransferOrderReceivedEvent&) { backToFirstPage(); }));
    if (searchSubject) {
        if (auto stream = searchSubject->stream()) {
            disposeBag().add(stream->listen([this](const std::optional<std::string>& text) {
                // The event carries no dates, so a new search text drops a date range set earlier,
                // while the status is passed along and stays.
                if (text && !isClosed()) add(ReceiptSearchEvent{.keyword = *text, .status = status_});
            }));
        }
    }
}

ReceiptListBloc::~ReceiptListBloc() {
    if (!isClosed()) close();
}

void ReceiptListBloc::attachPageController(core_module::NumberPaginatorController* controller) {
    pageController_ = controller;
}

// The controller counts pages from 0, the events and the request from 1. The pointer is null
// before a controller is attached and again once it is destroyed; then nothing moves.
void ReceiptListBloc::backToFirstPage() {
    if (!pageController_) return;
    pageController_->setCurrentPage(0);
    pageController_->notifyListeners();
}

// Reports its outcome instead of emitting it: ok false means no new data, stale means the caller
// must leave the state alone. A refresh asks for page 1, loadMore for pageIndex_.
QCoro::Task<ReceiptListBloc::PageResult> ReceiptListBloc::loadPage(ListUpdateType type) {
    const auto alive = lifetime();
    // If load 4 starts while load 3 waits, load 3 comes back to find 3 != 4 and is stale.
    const int64_t number = ++loadNumber_;
    PageResult result;
    result.page = type == ListUpdateType::refresh ? 1 : pageIndex_;
    data_module::ReceiptListVo request{.number = keyword_,
                                       .page = result.page,
                                       .size = kPageSize,
                                       .status = status_,
                                       .startDate = startDate_,
                                       .endDate = endDate_};
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return result;
    auto call = data_module::getTransfersOrderRecordApp(*api, request);
    const auto answer = co_await std::move(call);
    // Must come before loadNumber_ is read, since the bloc may be gone after the wait. The stale
    // mark makes the handler return without touching its members.
    if (!alive) co_return PageResult{.stale = true};
    result.stale = number != loadNumber_;
    if (answer.isLeft()) {
        if (!result.stale) core_module::showToast(QString::fromStdString(answer.left().message));
        co_return result;
    }
    const auto& page = answer.right();
    // A successful answer without a page counts as zero orders and no further page.
    const int64_t pages = page ? page->pages.value_or(0) : 0;
    result.ok = true;
    result.total = page ? page->total.value_or(0) : 0;
    result.hasNext = result.page < pages;
    if (page)
        for (const auto& order : page->data)
            result.models.push_back(ReceiptModel::fromEntity(&order, nullptr));
    // Moves on after a success with more to come. If the server reports 3 pages, loading page 1
    // sets 2, page 2 sets 3, and page 3 leaves it at 3. After a failure the same page is asked for
    // again.
    if (!result.stale && result.hasNext) pageIndex_ = result.page + 1;
    co_return result;
}

QCoro::Task<> ReceiptListBloc::onUpdatePageIndex(const ReceiptPageIndexEvent& event) {
    add(ReceiptRefreshStatisticsEvent{});
    // Set before loadPage(), which takes the page number from here in loadMore mode.
    pageIndex_ = event.page;
    auto loading = state();
    loading.pagingState.isLoading = true;
    emit(std::move(loading));
    auto call = loadPage(ListUpdateType::loadMore);
    const auto result = co_await std::move(call);
    // The loading flag stays set on this path; the newer load clears it when it ends.
    if (result.stale) co_return;
    // Read again after the wait: the counts may have arrived meanwhile, and the copy taken before
    // would undo them. On failure the former rows stay and just the flag is cleared.
    auto next = state();
    next.pagingState.isLoading = false;
    if (result.ok) {
        std::vector<nlohmann::ordered_json> rows;
        for (const auto& model : result.models) rows.push_back(model.toJson());
        next.columnList = receiptTableColumns();
        next.rowsMaps = std::move(rows);
        next.pagingState = ReceiptPagingState{.pages = std::vector<std::vector<ReceiptModel>>{result.models},
                                              .keys = {1},
                                              .hasNextPage = result.hasNext,
                                              .isLoading = false};
        next.totalSize = result.total;
    }
    emit(std::move(next));
}

QCoro::Task<> ReceiptListBloc::onUpdateList(const ReceiptListUpdateEvent& event) {
    auto call = loadPage(event.type);
    const auto result = co_await std::move(call);
    if (result.stale) co_return;
    auto next = state();
    next.pagingState.isLoading = false;
    if (result.ok) {
        auto& paging = next.pagingState;
        // A refresh restarts the list and loadMore appends one page with its key, so pages and
        // keys stay in step. A loadMore with no pages yet starts the list too.
        if (event.type == ListUpdateType::refresh || !paging.pages) {
            paging.pages = std::vector<std::vector<ReceiptModel>>{result.models};
            paging.keys = {result.page};
        } else {
            paging.pages->push_back(result.models);
            paging.keys.push_back(result.page);
        }
        paging.hasNextPage = result.hasNext;
        paging.error.reset();
    }
    emit(std::move(next));
}

// Replaces the whole filter: a field missing from the event clears the stored one, so the sender
// must pass along what should stay. The filter is stored before the page moves, because a reload
// started by that move reads it.
QCoro::Task<> ReceiptListBloc::onSearch(const ReceiptSearchEvent& event) {
    keyword_ = event.keyword.value_or("");
    status_ = event.status;
    startDate_ = event.startDate;
    endDate_ = event.endDate;
    backToFirstPage();
    co_return;
}

QCoro::Task<> ReceiptListBloc::onRefreshStatisticsData(const ReceiptRefreshStatisticsEvent&) {
    const auto alive = lifetime();
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto call = data_module::getTransferOrderStatistics(*api);
    const auto answer = co_await std::move(call);
    // A failure or an empty answer keeps the former counts and shows no message.
    if (!alive || answer.isLeft() || !answer.right()) co_return;
    const auto& counts = *answer.right();
    auto next = state();
    next.totalOrdersNum = counts.totalOrders;
    next.submittedNum = counts.submittedCount;
    next.approvedNum = counts.approvedCount;
    next.inTransitNum = counts.inTransitCount;
    next.completedNum = counts.completedCount;
    emit(std::move(next));
}

}  // namespace pos_module
