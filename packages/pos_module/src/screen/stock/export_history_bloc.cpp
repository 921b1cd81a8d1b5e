/*
 * Loads the user's export tasks a page at a time, turns them into table rows and columns, and
 * saves a finished task's file. Construction runs start(), which asks for the status names and
 * then queues the first search; later searches arrive as events and use the page set on the bloc.
 * search() puts names in place of status codes in the rows, and the renderers from columns() find
 * the code again from the name, so both must work from the same names. A download event carries an
 * index into the state's data, which search() emits together with the rows.
 */
#include "pos_module/src/screen/stock/export_history_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/entity/page_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/api/vo/export_history_vo.h"
#include "pos_module/src/screen/stock/export_history_cells.h"
#include "pos_module/src/screen/stock/inventory_report_cells.h"
#include "pos_module/src/screen/stock/stock_answer.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace pos_module {

std::optional<std::string> exportStatusName(const std::optional<ExportStatusNames>& names,
                                            const std::string& code) {
    if (!names) return std::nullopt;
    for (const auto& [k, v] : *names)
        if (k == code) return v;
    return std::nullopt;
}

// The reverse look-up, needed because a cell holds the shown name and not the code. Where two
// codes share a name, the earlier entry's code is the answer for both.
std::optional<std::string> exportStatusCode(const std::optional<ExportStatusNames>& names,
                                            const std::string& name) {
    if (!names) return std::nullopt;
    for (const auto& [k, v] : *names)
        if (v == name) return k;
    return std::nullopt;
}

ExportHistoryState ExportHistoryState::copyWith(ExportHistoryChanges changes) const {
    ExportHistoryState next = *this;
    if (changes.totalSize) next.totalSize = changes.totalSize;
    // Assigned without a check, unlike the other fields: a copy that names no status clears it.
    // After takeStatusNames() the state is thus neither initial nor loading.
    next.pageStatus = changes.pageStatus;
    if (changes.data) next.data = std::move(changes.data);
    if (changes.columnList) next.columnList = std::move(*changes.columnList);
    if (changes.rowsMaps) next.rowsMaps = std::move(changes.rowsMaps);
    if (changes.downLoadType) next.downLoadType = std::move(changes.downLoadType);
    return next;
}

ExportHistoryBloc::ExportHistoryBloc(ExportSaveLocation saveLocation)
    : BaseBloc(ExportHistoryState{}),
      saveLocation_(std::move(saveLocation)),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    // The handlers are registered before start(), which without an api_ adds its search event
    // while still inside this constructor.
    on<ExportHistorySearchEvent>(&ExportHistoryBloc::search);
    on<ExportHistoryDownloadEvent>(&ExportHistoryBloc::download);
    on<ExportHistoryDownloadTypeEvent>(&ExportHistoryBloc::takeStatusNames);
    auto starting = start();
    (void)starting;  // runs on by itself; it checks the bloc after each wait
}

ExportHistoryBloc::~ExportHistoryBloc() {
    // The owner may have closed the bloc already, as the layout does; close() is then not called a
    // second time.
    if (!isClosed()) close();
}

QCoro::Task<> ExportHistoryBloc::start() {
    const auto alive = lifetime();
    // The counter rises before the comparison: with a maximum of 3, the values 1 and 2 each send a
    // request and 3 ends the loop. A success leaves the loop early through the break.
    while (++statusAttempts_ < kMaxStatusAttempts) {
        // A shared copy of its own keeps the service alive during the wait, even if the bloc goes
        // away meanwhile.
        const auto api = api_;
        if (!api) break;
        auto asking = getDownloadStatus(*api);
        auto answer = co_await std::move(asking);
        if (!alive) co_return;
        // A failed request is repeated at once. If the last one fails too, no names event is added
        // and the list is still searched, without names.
        if (stockRequestFailed(answer)) continue;
        add(ExportHistoryDownloadTypeEvent{answer.right().value_or(ExportStatusNames{})});
        break;
    }
    add(ExportHistorySearchEvent{});
}

void ExportHistoryBloc::takeStatusNames(const ExportHistoryDownloadTypeEvent& event) {
    emit(state().copyWith({.downLoadType = event.names}));
}

core_module::PlutoColumnList ExportHistoryBloc::columns() {
    const auto s = pos_module::PosTexts::current();
    using Context = core_module::PlutoColumnRendererContext;
    const auto column = [](const QString& title, const char* field, auto renderer) {
        return std::make_shared<core_module::PlutoColumn>(core_module::PlutoColumn::Params{
            .title = title, .field = QString::fromLatin1(field), .renderer = std::move(renderer)});
    };
    const auto text = [](const Context& c) { return inventoryTextCell(c.value); };
    const auto date = [](const Context& c) { return inventoryDateCell(c.value); };
    const auto tooltip = [](const Context& c) { return exportTooltipTextCell(c.value); };
    // Copied into the renderers, so cells drawn later still match the names their rows were built
    // with, whatever the state holds by then.
    const auto names = state().downLoadType;
    const auto status = [names](const Context& c) {
        return exportStatusCell(c.value, exportStatusCode(names, c.value.toStdString()));
    };
    const auto alive = lifetime();
    const auto operation = [this, alive, names](const Context& c) -> QWidget* {
        const int index = c.rowIdx;
        // With an entry {"4", "Done"}, a cell "Done" gives "4" and the link is active. Without
        // names, or with a name not in the list, there is no code and the link stays inactive.
        const bool downloadable = exportStatusCode(names, c.value.toStdString()) == "4";
        // A link can outlive the bloc, so the press checks the lifetime before touching it. The
        // row index is fixed when the cell is built.
        return new ExportDownloadLink(downloadable, [this, alive, index] {
            if (alive) add(ExportHistoryDownloadEvent{index});
        });
    };
    return {column(s.no_t(), "id", text),
            column(s.creation_time(), "gmtCreatedStr", date),
            column(s.completion_time(), "gmtModifiedStr", date),
            column(s.type_t(), "taskCodeName", tooltip),
            column(s.status(), "taskStatus", status),
            column(s.file_name(), "fileName", tooltip),
            column(s.operation(), "operation", operation)};
}

QCoro::Task<> ExportHistoryBloc::search(const ExportHistorySearchEvent& event) {
    const auto alive = lifetime();
    emit(state().copyWith({.pageStatus = core_module::DataLoadingStatus::loading}));
    const auto api = api_;
    if (!api) co_return;
    // Page and filters are copied into the query before the wait; the event is not read after it.
    ExportHistoryVo query{.page = page_,
                          .size = kPageSize,
                          .fileName = event.fileName,
                          .startDate = event.startDate,
                          .endDate = event.endDate};
    auto asking = getPcDownloadTaskList(*api, std::move(query));
    auto answer = co_await std::move(asking);
    if (!alive) co_return;
    // The copy changes the status alone, so the rows and total of the last successful search stay
    // in the state.
    if (stockRequestFailed(answer))
        co_return emit(state().copyWith({.pageStatus = core_module::DataLoadingStatus::failure}));
    const auto& names = state().downLoadType;
    // An empty list counts as no names: the rows then keep the status as the record gives it.
    const bool named = names && !names->empty();
    std::vector<data_module::ExportHistoryEntity> records;
    int64_t total = 0;
    // A successful answer without a page ends as an empty list with total 0, not as a failure.
    if (const auto& page = answer.right()) {
        records = page->data;
        total = page->total.value_or(0);
    }
    QList<QVariantMap> rows;
    for (const auto& record : records) {
        QVariantMap row = stockRowMap(record.toJson());
        if (named) {
            const QString code = record.taskStatus ? QString::number(*record.taskStatus) : QString();
            const auto name = exportStatusName(names, code.toStdString());
            // A code missing from the names, or a record without a status, gives an empty value in
            // both cells instead of the bare code.
            const QVariant shown = name ? QVariant(QString::fromStdString(*name)) : QVariant();
            row.insert(QStringLiteral("taskStatus"), shown);
            row.insert(QStringLiteral("operation"), shown);
        }
        rows.append(std::move(row));
    }
    // Rows, records, columns and total go out in one state, so that a row index always points at
    // the matching record.
    emit(state().copyWith({.totalSize = total,
                           .pageStatus = core_module::DataLoadingStatus::success,
                           .data = std::move(records),
                           .columnList = columns(),
                           .rowsMaps = std::move(rows)}));
}

QCoro::Task<> ExportHistoryBloc::download(const ExportHistoryDownloadEvent& event) {
    const auto& data = state().data;
    // Without data, or with an index outside it, the event is dropped: for 20 records, 0 to 19 are
    // accepted.
    if (!data || event.index < 0 || static_cast<size_t>(event.index) >= data->size()) co_return;
    const auto& record = (*data)[static_cast<size_t>(event.index)];
    // Address and file name are copied out of the record before the save dialog, as the record
    // belongs to a state that a later search replaces.
    const QString url =
        exportDownloadBaseUrl() + QString::fromStdString(record.uploadFilePath.value_or(std::string()));
    const QString suggested = QString::fromStdString(record.fileName.value_or(std::string()));
    core_module::ToastUtils::showLoading(true);
    const std::optional<QString> path = saveLocation_ ? saveLocation_(suggested) : std::nullopt;
    core_module::ToastUtils::dismissLoading();
    const auto s = pos_module::PosTexts::current();
    if (!path || path->isEmpty()) {
        core_module::showToast(s.save_canceled());
        co_return;
    }
    auto fetching = downloadExportFile(url, *path);
    const auto failure = co_await std::move(fetching);
    // The result is the failure's text, so a value here means the download failed and none means
    // the file is in place.
    if (failure)
        core_module::showToast(s.download_failed() + QStringLiteral("\uFF1A ") + *failure);
    else
        core_module::showToast(s.download_success_tips() + QStringLiteral("\uFF1A") + *path);
}

}  // namespace pos_module
