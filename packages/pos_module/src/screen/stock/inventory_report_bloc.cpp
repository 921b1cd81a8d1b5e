/*
 * Loads the inventory report page by page, keeps its filters and starts its export. Searches,
 * reloads and further pages all go through fetchPage, which takes the brand, category and
 * zero-stock filters from the current state and cancels the previous list request. A handler must
 * therefore emit a changed filter before it fetches. Filter changes emit first and then queue the
 * last search again from page one. Answers are merged into the state as it is after the wait, and
 * only while the bloc is alive. The export runs apart from the list requests.
 */
#include "pos_module/src/screen/stock/inventory_report_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/api/vo/inventory_report_vo.h"
#include "pos_module/src/screen/stock/inventory_report_cells.h"
#include "pos_module/src/ui/pavu_notify.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

using InventoryRecords = std::vector<data_module::InventoryReportEntity>;

// A text filter goes out as a one-element list, as typed; an empty one not at all.
std::optional<std::vector<std::string>> inventoryOneOf(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return std::vector<std::string>{*text};
}

// The record's own map, with the in-transit quantity of its first warehouse under the list's key.
QVariantMap inventoryRowMap(const data_module::InventoryReportEntity& record) {
    // Inserting under an existing key replaces its value, so the table gets one quantity in place
    // of the list. Only the first warehouse counts: with 3 and 4 in transit the cell shows 3. A
    // missing or empty list shows the default quantity.
    QVariantMap row = stockRowMap(record.toJson());
    const auto& warehouses = record.warehouseStockList;
    row.insert(QStringLiteral("warehouseStockList"), warehouses && !warehouses->empty()
                                                         ? warehouses->front().inTransitStock.toString()
                                                         : core_module::QuantityElement{}.toString());
    return row;
}

// Tells a request dropped in favour of a newer one from a real failure, so that callers can end
// without a toast.
bool inventoryCancelled(const zq_http_kit::APIError& error) {
    return error.code == zq_http_kit::kCancelledCode;
}

void inventoryToast(const zq_http_kit::APIError& error) {
    core_module::showToast(QString::fromStdString(error.message));
}

}  // namespace

QString InventoryReportState::toString() const {
    // the loaded lists and the table by their counts
    const auto count = [](const auto& list) { return QString::number(list.size()); };
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [count](const std::vector<data_module::InventoryReportEntity>& rows) { return count(rows); },
            [count](const std::vector<data_module::CategoryBrandEntity>& picks) { return count(picks); },
            [count](const core_module::PlutoColumnList& columns) { return count(columns); },
            [count](const QList<QVariantMap>& rows) { return count(rows); }});
}

// The API client is optional here. Without it a list request ends in an error answer that is shown
// as a failure, and an export ends silently.
InventoryReportBloc::InventoryReportBloc(std::function<void(const std::string&)> onOpenExportHistory)
    : BaseBloc(InventoryReportState{}),
      onOpenExportHistory_(std::move(onOpenExportHistory)),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    emit(InventoryReportState{});
    on<InventoryReportLoadMoreEvent>(&InventoryReportBloc::onLoadMore);
    on<InventoryReportRefreshEvent>(&InventoryReportBloc::onRefresh);
    on<InventoryReportFilterEvent>(&InventoryReportBloc::onFilter);
    on<PCInventoryReportSearchEvent>(&InventoryReportBloc::onSearch);
    on<PCInventoryReportCategoryModifyEvent>(&InventoryReportBloc::onCategoryModify);
    on<PCInventoryReportBrandModifyEvent>(&InventoryReportBloc::onBrandModify);
    on<InventoryReportShowZeroEvent>(&InventoryReportBloc::onShowZero);
    on<PCInventoryReportExportEvent>(&InventoryReportBloc::onExport);
    // The first load is queued last, when the handlers are registered. It carries no text or
    // times, and onSearch stores it as the search that filter changes repeat.
    add(PCInventoryReportSearchEvent{});
}

// Cancels the list request in flight. A handler that is resumed later sees through its lifetime
// token that the bloc is gone and leaves the members alone.
InventoryReportBloc::~InventoryReportBloc() {
    if (cancelBag_) cancelBag_->cancel();
    if (!isClosed()) close();
}

// Rounds up, so a part-filled last page counts. If a page held 20 records, 40 would give 2 pages
// and 41 would give (41 + 19) / 20 = 3. A missing, zero or negative total gives 0, which makes
// every "has next page" test false.
int64_t InventoryReportBloc::pageCount(std::optional<int64_t> total) {
    const int64_t all = total.value_or(0);
    return all <= 0 ? 0 : (all + kPageSize - 1) / kPageSize;
}

QCoro::Task<InventoryReportBloc::PageResult> InventoryReportBloc::fetchPage(
    int64_t page, std::optional<std::vector<std::string>> itemNo,
    std::optional<std::vector<std::string>> itemName, std::optional<std::string> startTime,
    std::optional<std::string> endTime) {
    // only the last list request may answer: the one in flight is cancelled first
    if (cancelBag_) cancelBag_->cancel();
    // Each request gets its own bag, so cancelling the old one cannot touch the new one. The local
    // copies of bag and client keep both alive across the wait, even if the members change or the
    // bloc goes.
    cancelBag_ = std::make_shared<zq_http_kit::APIDisposeBag>();
    const auto bag = cancelBag_;
    const auto api = api_;
    // This reference is used only to fill the query, before the coroutine waits; later emits
    // cannot affect the request.
    const auto& state = this->state();
    InventoryReportVo query{.page = page,
                            .size = kPageSize,
                            .showSpec = true,
                            .showZeroStock = state.showZeroInventoryItem,
                            .brandIdList = state.brandIdList,
                            .categoryIdList = state.categoryIdList,
                            .goodsName = std::move(itemName),
                            .goodsNoList = std::move(itemNo),
                            .startTime = std::move(startTime),
                            .endTime = std::move(endTime)};
    // This error carries no code, so it is not taken for a cancellation and reaches the user as a
    // toast.
    if (!api) co_return PageResult(core_module::Left{zq_http_kit::APIError(std::nullopt, "No API client")});
    auto request = getPosStockRecord(*api, std::move(query), bag);
    co_return co_await std::move(request);
}

// Loads the page in page_ and replaces the table: records, columns and row maps are set together
// from one answer. This differs from onLoadMore, which appends to the records.
QCoro::Task<> InventoryReportBloc::onSearch(const PCInventoryReportSearchEvent& event) {
    const auto alive = lifetime();
    // Kept so that a later filter change can repeat the search with the same text and times.
    lastSearch_ = event;
    const int64_t page = page_;
    auto loading = state();
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    emit(std::move(loading));

    // The event is read for the last time here, before the wait, so nothing depends on how long it
    // lives.
    auto fetching = fetchPage(page, inventoryOneOf(event.itemNo), inventoryOneOf(event.itemName),
                              event.startTime, event.endTime);
    auto answer = co_await std::move(fetching);
    // The lifetime test must come first, as loadFailed emits and so needs a living bloc.
    if (!alive || loadFailed(answer)) co_return;
    const auto& result = answer.right();
    // The columns are given this shared list, while the state gets its own copy. An answer without
    // a result counts as an empty page with a total of 0.
    auto records = std::make_shared<InventoryRecords>(result ? result->data : InventoryRecords{});
    const int64_t total = result ? result->total.value_or(0) : 0;
    QList<QVariantMap> rows;
    for (const auto& record : *records) rows.append(inventoryRowMap(record));
    // The state is read again after the wait, so a change made meanwhile, such as a new filter, is
    // not overwritten by the copy from before.
    auto next = state();
    next.page = page;
    // With 3 pages, page 2 has a next one and page 3 has not.
    next.hasNextPage = page < pageCount(total);
    next.totalSize = total;
    next.clickSearch = true;
    next.pageStatus = core_module::DataLoadingStatus::success;
    next.data = *records;
    next.columnList = inventoryReportColumns(records);
    next.rowsMaps = std::move(rows);
    emit(std::move(next));
}

// Returns true when the caller has to stop. A cancelled request leaves the state untouched,
// because the newer request has its own loading status there. Other errors show a toast and set
// the failure status, with the loaded data left as it is.
bool InventoryReportBloc::loadFailed(const PageResult& answer) {
    if (!answer.isLeft()) return false;
    if (inventoryCancelled(answer.left())) return true;
    inventoryToast(answer.left());
    auto failed = state();
    failed.pageStatus = core_module::DataLoadingStatus::failure;
    emit(std::move(failed));
    return true;
}

// Not a coroutine itself: it copies what it needs from the event and returns the task of
// reloadFirstPage, so the event is not needed after the call.
QCoro::Task<> InventoryReportBloc::onRefresh(const InventoryReportRefreshEvent& event) {
    auto loading = state();
    loading.searchText = event.searchText;
    return reloadFirstPage(std::move(loading));
}

// An event without a value keeps the current zero-stock setting and just reloads.
QCoro::Task<> InventoryReportBloc::onFilter(const InventoryReportFilterEvent& event) {
    auto loading = state();
    if (event.showZero) loading.showZeroInventoryItem = *event.showZero;
    return reloadFirstPage(std::move(loading));
}

// Takes the state with the caller's change already in it. It is emitted before fetchPage runs,
// since fetchPage reads the filters from the current state and would otherwise send the old ones.
QCoro::Task<> InventoryReportBloc::reloadFirstPage(InventoryReportState loading) {
    const auto alive = lifetime();
    // Clearing the records here is what makes the append below yield just the new page instead of
    // adding it to the old list.
    loading.data = InventoryRecords{};
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    emit(std::move(loading));
    const auto text = state().searchText;
    // One search text serves as both the item number and the item name; no time range is sent.
    auto fetching = fetchPage(1, inventoryOneOf(text), inventoryOneOf(text), std::nullopt, std::nullopt);
    auto answer = co_await std::move(fetching);
    if (!alive || loadFailed(answer)) co_return;
    const auto& result = answer.right();
    const InventoryRecords records = result ? result->data : InventoryRecords{};
    auto next = state();
    next.page = 1;
    next.hasNextPage = pageCount(result ? result->total : std::nullopt) > 1;
    // the records after what is shown; none when the page is empty
    InventoryRecords shown = records.empty() ? InventoryRecords{} : next.data.value_or(InventoryRecords{});
    shown.insert(shown.end(), records.begin(), records.end());
    next.data = std::move(shown);
    next.pageStatus = core_module::DataLoadingStatus::success;
    emit(std::move(next));
}

// Moves the state to the next page at once and appends the answer to the records already there.
// The search text comes from the event and is stored in the state.
QCoro::Task<> InventoryReportBloc::onLoadMore(const InventoryReportLoadMoreEvent& event) {
    const auto alive = lifetime();
    const int64_t previous = state().page;
    const int64_t page = previous + 1;
    auto loading = state();
    loading.page = page;
    loading.searchText = event.searchText;
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    emit(std::move(loading));

    auto fetching = fetchPage(page, inventoryOneOf(event.searchText), inventoryOneOf(event.searchText),
                              std::nullopt, std::nullopt);
    auto answer = co_await std::move(fetching);
    if (!alive) co_return;
    // Handled here and not by loadFailed, because a failure must also take back the page number.
    if (answer.isLeft()) {
        if (inventoryCancelled(answer.left())) co_return;
        inventoryToast(answer.left());
        auto failed = state();
        // After page 2 a failed request for page 3 puts the state back to 2, so the next attempt
        // asks for 3 again and skips nothing.
        failed.page = previous;
        failed.pageStatus = core_module::DataLoadingStatus::failure;
        co_return emit(std::move(failed));
    }
    const auto& result = answer.right();
    auto next = state();
    next.page = page;
    next.hasNextPage = page < pageCount(result ? result->total : std::nullopt);
    auto rows = next.data.value_or(InventoryRecords{});
    if (result) rows.insert(rows.end(), result->data.begin(), result->data.end());
    next.data = std::move(rows);
    next.pageStatus = core_module::DataLoadingStatus::success;
    emit(std::move(next));
}

void InventoryReportBloc::searchAgainFromFirstPage() {
    // a changed filter keeps the bar's text and times, from the first page of the new result
    page_ = 1;
    // Queues the stored event instead of calling onSearch, so the repeat takes the same path as a
    // search from the bar. Callers emit their new filter first.
    add(lastSearch_);
}

// Stores the opposite of the value in the event, or of the current setting when there is none: an
// event with true switches the setting off.
void InventoryReportBloc::onShowZero(const InventoryReportShowZeroEvent& event) {
    emitWith(&InventoryReportState::showZeroInventoryItem,
             !event.value.value_or(state().showZeroInventoryItem));
    searchAgainFromFirstPage();
}

namespace {

// The chosen entries' ids, or none when nothing in the list is chosen.
std::optional<std::vector<std::string>> inventorySelectedIds(
    const std::vector<data_module::CategoryBrandEntity>& list) {
    // A chosen entry without an id cannot be sent as a filter and is passed over. If that leaves
    // no ids, the result is the same as for no choice.
    std::vector<std::string> ids;
    for (const auto& entry : list)
        if (entry.isSelected && entry.id) ids.push_back(*entry.id);
    if (ids.empty()) return std::nullopt;
    return ids;
}

}  // namespace

void InventoryReportBloc::onCategoryModify(const PCInventoryReportCategoryModifyEvent& event) {
    chooseFilterEntries(&InventoryReportState::categoryIdList, &InventoryReportState::categoryData,
                        event.list);
}

void InventoryReportBloc::onBrandModify(const PCInventoryReportBrandModifyEvent& event) {
    chooseFilterEntries(&InventoryReportState::brandIdList, &InventoryReportState::brandData, event.list);
}

// The member pointers let categories and brands share the same rules. The ids go into the
// requests, while the full list with its marks is kept beside them: with A chosen and B not, the
// ids hold A and the data holds both.
void InventoryReportBloc::chooseFilterEntries(
    std::optional<std::vector<std::string>> InventoryReportState::*ids,
    std::optional<std::vector<data_module::CategoryBrandEntity>> InventoryReportState::*data,
    const std::optional<std::vector<data_module::CategoryBrandEntity>>& list) {
    auto next = state();
    // No list or an empty one removes the filter, and the search then runs without it.
    if (!list || list->empty()) {
        next.*ids = std::nullopt;
        next.*data = std::nullopt;
    } else {
        auto chosen = inventorySelectedIds(*list);
        // A list with nothing chosen is ignored: the former filter stays and no search starts.
        // Clearing takes an empty list.
        if (!chosen) return;
        next.*ids = std::move(chosen);
        next.*data = *list;
    }
    // Must come before the search is queued, as the request takes its ids from the state.
    emit(std::move(next));
    searchAgainFromFirstPage();
}

// Exports with the texts and times of the event and the filters of the state. The query sets no
// page or size. It has no cancel bag either, so a new list search does not stop a running export.
QCoro::Task<> InventoryReportBloc::onExport(const PCInventoryReportExportEvent& event) {
    const auto& state = this->state();
    InventoryReportVo query{.showSpec = true,
                            .showZeroStock = state.showZeroInventoryItem,
                            .brandIdList = state.brandIdList,
                            .categoryIdList = state.categoryIdList,
                            .goodsName = inventoryOneOf(event.itemName),
                            .goodsNoList = inventoryOneOf(event.itemNo),
                            .startTime = event.startTime,
                            .endTime = event.endTime};
    const auto api = api_;
    // After the wait only local values are used, so no lifetime check is needed here.
    auto open = onOpenExportHistory_;  // the notice may outlive the bloc
    if (!api) co_return;
    auto request = exportPosStock(*api, std::move(query));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return inventoryToast(answer.left());
    // An answer without a task text is still reported as a success, with nothing in place of the
    // "%s".
    const std::string task = answer.right().value_or(std::string());
    const auto s = pos_module::PosTexts::current();
    QString message = s.export_success_tips();
    message.replace(QStringLiteral("%s"), QString::fromStdString(task));
    PavuNotify::show(
        message,
        [open, task] {
            if (open) open(task);
        },
        s.tips_t());
}

}  // namespace pos_module
