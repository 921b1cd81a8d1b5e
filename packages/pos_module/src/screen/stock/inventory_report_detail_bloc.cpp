/*
 * Loads the stock movements of one stock item and turns them into table rows. The constructor
 * starts a chain that fetches the document types, then the operation types, and then adds a search
 * event; onSearch uses both lists from the state, to turn a chosen label into its key and to put
 * labels into the rows. The page is not part of the event, so it must be set before a search is
 * added. Each coroutine takes a lifetime guard first and checks it after each wait, before it
 * touches a member again.
 */
#include "pos_module/src/screen/stock/inventory_report_detail_bloc.h"

#include "core_base/src/di/di.h"
#include "data_module/src/api/data_module_api.h"
#include "data_module/src/entity/inventory_report_detail_vo.h"
#include "data_module/src/entity/page_entity.h"
#include "data_module/src/entity/request_body_helpers.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/screen/stock/inventory_report_cells.h"
#include "pos_module/src/screen/stock/stock_answer.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

namespace pos_module {

namespace {

core_module::PlutoColumnList detailColumns() {
    const auto s = pos_module::PosTexts::current();
    using Context = core_module::PlutoColumnRendererContext;
    const auto text = [](const Context& c) { return inventoryTextCell(c.value); };
    const std::vector<std::pair<const char*, QString>> fields{{"timeStr", s.date()},
                                                              {"type", s.type_t()},
                                                              {"documentNo", s.document_no()},
                                                              {"direction", s.operation_type()}};
    core_module::PlutoColumnList columns;
    const auto date = [](const Context& c) { return inventoryDateCell(c.value); };
    // The field is a C string, so it is compared through string_view; a plain == would compare
    // addresses. The two lambdas have different types, and both are converted to std::function to
    // give the conditional one common type.
    for (const auto& [field, title] : fields)
        columns.append(std::make_shared<core_module::PlutoColumn>(core_module::PlutoColumn::Params{
            .title = title,
            .field = QString::fromLatin1(field),
            .renderer = std::string_view(field) == "timeStr"
                            ? std::function<QWidget*(const Context&)>(date)
                            : std::function<QWidget*(const Context&)>(text)}));
    columns.append(std::make_shared<core_module::PlutoColumn>(core_module::PlutoColumn::Params{
        .title = s.quantity_t(), .field = QStringLiteral("nums"), .renderer = [](const Context& c) {
            return inventoryQuantityCell(c.value);
        }}));
    return columns;
}

}  // namespace

// Walks the entries in order, so the first one wins if a key is repeated. The entries are a list,
// not a map, which keeps "all" in front for the filter.
std::optional<std::string> lookupValueByKey(const InventoryOperationTypes& map, const std::string& key) {
    for (const auto& [k, v] : map)
        if (k == key) return v;
    return std::nullopt;
}

InventoryReportDetailBloc::InventoryReportDetailBloc(InventoryReportParameter parameter)
    : BaseBloc(InventoryReportDetailState{}),
      parameter_(parameter),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    emit(InventoryReportDetailState{});
    // The handler must be registered before the chain starts: without a service the chain never
    // has to wait, and it adds its search event while this constructor is still running.
    on<InventoryReportDetailSearchEvent>(&InventoryReportDetailBloc::onSearch);
    auto chain = startChain();
    (void)chain;  // runs on by itself; it checks the bloc after each wait
}

InventoryReportDetailBloc::~InventoryReportDetailBloc() {
    // The owner may have closed the bloc already, as the detail dialog does in its destructor.
    if (!isClosed()) close();
}

QCoro::Task<> InventoryReportDetailBloc::startChain() {
    const auto alive = lifetime();
    while (true) {
        // The counter goes up before the test, so with a limit of 3 the rounds with 1 and 2 run
        // and 3 ends the loop. A round whose operation types fail starts over with the document
        // types. The search below is added even when both rounds failed, so the rows can still
        // load without the filter lists.
        if (++initAttempts_ >= kMaxInitAttempts) break;
        auto types = loadDocumentTypes();
        const bool typesLoaded = co_await std::move(types);
        if (!alive) co_return;
        if (!typesLoaded) continue;
        auto operations = loadOperationTypes();
        const bool operationsLoaded = co_await std::move(operations);
        if (!alive) co_return;
        if (operationsLoaded) break;
    }
    add(InventoryReportDetailSearchEvent{});
}

QCoro::Task<bool> InventoryReportDetailBloc::loadDocumentTypes() {
    const auto alive = lifetime();
    const auto api = api_;
    if (!api) co_return false;
    auto asking = getDocumentTypeListForInv(*api);
    auto answer = co_await std::move(asking);
    if (!alive) co_return false;
    if (stockRequestFailed(answer)) co_return false;
    // An answer without a list still counts as loaded: the state stays as it is and no further
    // round is started for it.
    if (auto list = answer.right()) {
        data_module::DocumentTypeEntity all;
        all.name = pos_module::PosTexts::current().all().toStdString();
        all.selected = true;
        list->insert(list->begin(), all);
        // The state is read after the wait, not before, so that changes emitted in the meantime
        // are kept.
        auto next = state();
        next.documentTypeList = std::move(*list);
        emit(std::move(next));
    }
    co_return true;
}

QCoro::Task<bool> InventoryReportDetailBloc::loadOperationTypes() {
    const auto alive = lifetime();
    const auto api = api_;
    if (!api) co_return false;
    auto asking = getInvDirectionType(*api);
    auto answer = co_await std::move(asking);
    if (!alive) co_return false;
    if (stockRequestFailed(answer)) co_return false;
    // An empty map also counts as loaded but leaves operationType unset, so the filter is never
    // given a list with "all" as its single entry.
    if (const auto& map = answer.right(); map && !map->empty()) {
        InventoryOperationTypes types{{"all", pos_module::PosTexts::current().all().toStdString()}};
        types.insert(types.end(), map->begin(), map->end());
        auto next = state();
        next.operationType = std::move(types);
        emit(std::move(next));
    }
    co_return true;
}

QCoro::Task<> InventoryReportDetailBloc::onSearch(const InventoryReportDetailSearchEvent& event) {
    const auto alive = lifetime();
    std::optional<std::string> direction;
    // The event carries the label the user saw, while the request needs its key. Without a label
    // or a loaded list there is nothing to look up and no direction is sent.
    if (event.operationType && !event.operationType->empty() && state().operationType &&
        !state().operationType->empty())
        direction = data_module::keyForValue(*state().operationType, *event.operationType);
    // "all" is a key added by loadOperationTypes, not one from the server, so it is turned into no
    // direction at all.
    if (direction == "all") direction.reset();
    // Only the status changes here; the rows and total of the previous page stay in the state
    // while the new one loads.
    auto loading = state();
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    emit(std::move(loading));

    data_module::InventoryReportDetailVo query;
    query.goodStockId = parameter_.goodStockId;
    query.page = page_;
    query.size = kPageSize;
    // An empty text means no filter and is left out of the query, as is an empty type below.
    if (event.number && !event.number->empty()) query.number = event.number;
    query.startTime = event.startTime;
    query.endTime = event.endTime;
    if (event.type && !event.type->empty()) query.type = event.type;
    query.direction = direction;
    const auto api = api_;
    if (!api) co_return;
    auto asking = data_module::posPcRecordDetailPage(*api, std::move(query));
    auto answer = co_await std::move(asking);
    if (!alive) co_return;
    if (stockRequestFailed(answer)) {
        // A failed search keeps the earlier rows and total and changes the status alone.
        auto failed = state();
        failed.pageStatus = core_module::DataLoadingStatus::failure;
        co_return emit(std::move(failed));
    }
    auto next = state();
    next.pageStatus = core_module::DataLoadingStatus::success;
    next.columnList = detailColumns();
    // a copy keeps what it is not given: an answer without a page leaves the rows shown
    if (const auto& page = answer.right()) {
        QList<QVariantMap> rows;
        for (const auto& record : page->data) {
            QVariantMap row = stockRowMap(record.toJson());
            // Replaces the type code with its name. If no entry matches, the row keeps the code
            // from the record.
            if (const auto& types = next.documentTypeList; types && record.type) {
                for (const auto& type : *types)
                    if (type.type == record.type) {
                        row.insert(QStringLiteral("type"),
                                   QString::fromStdString(type.name.value_or(std::string())));
                        break;
                    }
            }
            // The keys are texts, so the number is converted first: direction 2 looks for "2".
            // Unlike the type above, a direction without an entry gives an empty cell, not the raw
            // code.
            if (const auto& operations = next.operationType; operations && record.direction) {
                const auto label = lookupValueByKey(*operations, std::to_string(*record.direction));
                row.insert(QStringLiteral("direction"),
                           label ? QVariant(QString::fromStdString(*label)) : QVariant());
            }
            rows.append(std::move(row));
        }
        // Records, total and rows are replaced together, so that the table, the empty page and the
        // pager all describe the same answer. A missing total counts as 0.
        next.pcEntity = page->data;
        next.totalSize = page->total.value_or(0);
        next.rowsMaps = std::move(rows);
    }
    emit(std::move(next));
}

}  // namespace pos_module
