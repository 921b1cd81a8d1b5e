#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/stock/export_history_download.h"
#include "pos_module/src/screen/stock/stock_search_filter.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace core_module {
class LoadingIndicator;
class NumberPaginatorController;
class PaginationWrapper;
class PavuInputField;
class TableView;
}  // namespace core_module

namespace pos_module {

class ExportHistoryBloc;
class NoInputTextField;
struct ExportHistoryState;

using ExportHistorySearch = std::function<void(
    const QString& fileName, const std::optional<QString>& startDate, const std::optional<QString>& endDate)>;

// The filter row: file name, creation-date range and refresh. Typing and date changes search
// 500 ms after the last change; refresh searches at once.
class ExportHistoryFilterView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFileNameMaxLength = 250;

    explicit ExportHistoryFilterView(ExportHistorySearch onSearch,
                                     zq_extensions_kit::DebounceOptions debounce = {},
                                     QWidget* parent = nullptr);

    core_module::PavuInputField* fileNameField() const { return fileName_; }
    NoInputTextField* dateField() const { return date_; }
    QWidget* refreshButton() const { return refresh_; }
    // Opens the range calendar over the field.
    void pickDate();
    // A range from the calendar: the day bounds, and a search after the pause.
    void pickRange(const QDate& first, const QDate& last);
    void clearRange();

private:
    void search();

    ExportHistorySearch onSearch_;
    std::function<void()> onSearchDebounce_;
    core_module::PavuInputField* fileName_ = nullptr;
    NoInputTextField* date_ = nullptr;
    QWidget* refresh_ = nullptr;
    std::optional<QString> startDate_;
    std::optional<QString> endDate_;
};

// The export history: the filter row over the task table (or its empty or loading view) and the
// pager. It owns its bloc and reloads the shown page on RefreshExportHistoryEvent.
class ExportHistoryLayout : public QWidget {
    Q_OBJECT
public:
    explicit ExportHistoryLayout(ExportSaveLocation saveLocation = exportSaveDialog(),
                                 zq_extensions_kit::DebounceOptions debounce = {}, QWidget* parent = nullptr);
    ~ExportHistoryLayout() override;

    ExportHistoryBloc& bloc() const { return *bloc_; }
    ExportHistoryFilterView* filterView() const { return filter_; }
    core_module::TableView* table() const { return table_; }
    QWidget* emptyView() const { return empty_; }
    QWidget* loadingView() const { return loadingBox_; }
    core_module::PaginationWrapper* pager() const { return pager_; }
    core_module::NumberPaginatorController* controller() const { return controller_; }

    void render(const ExportHistoryState& state);

private:
    void onSearch(const QString& fileName, const std::optional<QString>& startDate,
                  const std::optional<QString>& endDate);
    void onPageChanged(int page);
    void searchWithFilters();
    void rebuildPager(int64_t total);

    std::unique_ptr<ExportHistoryBloc> bloc_;
    ExportHistoryFilterView* filter_ = nullptr;
    core_module::TableView* table_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* loadingBox_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    core_module::NumberPaginatorController* controller_ = nullptr;
    StockSearchFilter searched_;
    int64_t shownTotal_ = -1;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription refreshes_;
};

// The export-history tab of the store operations; kept while another tab is shown.
class ExportHistoryPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit ExportHistoryPage(ExportSaveLocation saveLocation = exportSaveDialog(),
                               QWidget* parent = nullptr);

    ExportHistoryLayout* layout() const { return layout_; }

private:
    ExportHistoryLayout* layout_ = nullptr;
};

}  // namespace pos_module
