/*
 * Loads the reservations of one goods specification and turns them into rows ready for display.
 * Construction adds the started event, which adds a refresh; the refresh marks the state as
 * loading, fetches, and then emits either the new rows or the old ones with loading switched off.
 * The fetch reads the document types before the reservations, because each row takes its type name
 * from them.
 */
#include "pos_module/src/screen/stock/reserved_stock_bloc.h"

#include "core_base/src/di/di.h"
#include "data_module/src/entity/document_type_entity.h"
#include "data_module/src/entity/reserved_stock_entity.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/api/vo/reserved_stock_vo.h"
#include "zq_http_kit/src/api_service.h"

#include <algorithm>

namespace pos_module {

// The first document type with the same code supplies the name; types without a code are passed
// over. If there is no match, or the match has no name, the row shows "--".
ReservedStockViewModel ReservedStockViewModel::from(
    const data_module::ReservedStockEntity& entity,
    const std::vector<data_module::DocumentTypeEntity>& types) {
    const auto named = std::find_if(
        types.begin(), types.end(),
        [&](const data_module::DocumentTypeEntity& t) { return t.type && *t.type == entity.type; });
    return {.documentId = entity.documentId,
            .date = entity.timeStr,
            .orderTypeName = named != types.end() && named->name ? *named->name : std::string("--"),
            .documentNo = entity.documentNoText(),
            .quantity = entity.reservedQuantity(),
            .orderType = stockOrderTypeOf(entity.type),
            .source = entity.source};
}

// Returns a copy, empty both before the first load and when no page is held.
std::vector<ReservedStockViewModel> ReservedStockState::firstPage() const {
    if (!pageState.pages || pageState.pages->empty()) return {};
    return pageState.pages->front();
}

ReservedStockBloc::ReservedStockBloc(ReservedStockParameter parameter)
    : BaseBloc(ReservedStockState{}),
      parameter_(std::move(parameter)),
      documentTypes_(std::make_shared<std::optional<std::vector<data_module::DocumentTypeEntity>>>()),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    on<ReservedStockStartedEvent>(&ReservedStockBloc::onStarted);
    on<ReservedStockListUpdateEvent>(&ReservedStockBloc::onListUpdate);
    add(ReservedStockStartedEvent{});
}

ReservedStockBloc::~ReservedStockBloc() {
    if (!isClosed()) close();
}

void ReservedStockBloc::onStarted(const ReservedStockStartedEvent&) {
    add(ReservedStockListUpdateEvent{ListUpdateType::refresh});
}

QCoro::Task<> ReservedStockBloc::onListUpdate(const ReservedStockListUpdateEvent& event) {
    const auto alive = lifetime();
    auto loading = state();
    // Emitted before the wait, so the loading mark shows while the rows of the last load are still
    // there.
    loading.pageState.isLoading = true;
    emit(std::move(loading));

    auto fetching = fetch(event.updateType);
    auto result = co_await std::move(fetching);
    if (!alive) co_return;
    // Read again after the wait, so the result is laid over the state as it is now.
    auto next = state();
    next.pageState.isLoading = false;
    if (!result) co_return emit(std::move(next));  // silent: the rows shown stay
    if (event.updateType == ListUpdateType::refresh) {
        next.pageState.pages = std::vector<std::vector<ReservedStockViewModel>>{std::move(result->rows)};
        // Pages and keys are replaced or extended together, so that the key at a position belongs
        // to the page at the same position.
        next.pageState.keys = {result->pageKey};
    } else {
        auto pages = next.pageState.pages.value_or(std::vector<std::vector<ReservedStockViewModel>>{});
        pages.push_back(std::move(result->rows));
        next.pageState.pages = std::move(pages);
        next.pageState.keys.push_back(result->pageKey);
    }
    next.pageState.hasNextPage = result->hasNextPage;
    next.totalSize = result->total;
    emit(std::move(next));
}

QCoro::Task<std::optional<ReservedStockBloc::FetchResult>> ReservedStockBloc::fetch(
    ListUpdateType updateType) {
    // held by the frame: the bloc may go while a request waits
    const auto api = api_;
    // The shared holder lets the fetch store the types even if the bloc has gone meanwhile.
    // Everything else needed from the bloc is copied into the query before the first wait, and no
    // member is touched after it.
    const auto documentTypes = documentTypes_;
    const ReservedStockVo query{
        .page = page_, .size = kPageSize, .goodSpecificsInfoId = parameter_.goodSpecificsInfoId};
    if (!api) co_return std::nullopt;
    // An unset holder means not read yet. A failed request leaves it unset, so the next fetch asks
    // again, while an answer without a body is stored as an empty list and not asked for again.
    if (!*documentTypes) {
        auto asking = getDocumentTypeListForInv(*api);
        auto types = co_await std::move(asking);
        if (types.isLeft()) co_return std::nullopt;
        *documentTypes = types.right().value_or(std::vector<data_module::DocumentTypeEntity>{});
    }
    const int64_t pageKey = updateType == ListUpdateType::refresh ? 1 : query.page;
    auto asking = getReservedStockRecord(*api, query);
    auto answer = co_await std::move(asking);
    if (answer.isLeft()) co_return std::nullopt;
    // If the answer has no body, this result goes back as it is: a successful load with no rows, a
    // total of 0 and no next page.
    FetchResult result{.pageKey = pageKey};
    if (const auto& page = answer.right()) {
        for (const auto& entity : page->data)
            result.rows.push_back(ReservedStockViewModel::from(entity, **documentTypes));
        result.total = page->total.value_or(0);
        // With 3 pages, key 1 gives 1 < 3 and a next page; a missing page count is taken as 0 and
        // gives none.
        result.hasNextPage = pageKey < page->pages.value_or(0);
    }
    co_return result;
}

}  // namespace pos_module
