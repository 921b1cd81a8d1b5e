#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/stock/stock_search_filter.h"
#include "pos_module/src/ui/width_layouts_page.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace core_module {
class LoadingIndicator;
class NumberPaginatorController;
class PaginationWrapper;
class TableViewPro;
}  // namespace core_module

namespace pos_module {

class InventoryReportBloc;
class InventoryReportFilterView;
class InventoryReportListMobile;
struct InventoryReportState;

// The desk report: the filter bar over the table (or its empty or loading view) and the pager.
class InventoryReportDeskLayout : public QWidget {
    Q_OBJECT
public:
    explicit InventoryReportDeskLayout(InventoryReportBloc& bloc, QWidget* parent = nullptr);
    ~InventoryReportDeskLayout() override;

    InventoryReportFilterView* filterView() const { return filter_; }
    core_module::TableViewPro* table() const { return table_; }
    QWidget* emptyView() const { return empty_; }
    core_module::LoadingIndicator* loadingView() const { return loading_; }
    core_module::PaginationWrapper* pager() const { return pager_; }
    core_module::NumberPaginatorController* controller() const { return controller_; }
    const std::optional<QString>& keyword() const { return searched_.text; }

    void render(const InventoryReportState& state);
    // A tap on a table row: the movements of its record.
    void openDetail(int rowIdx);

private:
    void onSearch(const QString& keyword, const std::optional<QString>& startTime,
                  const std::optional<QString>& endTime);
    void onPageChanged(int page);

    InventoryReportBloc& bloc_;
    InventoryReportFilterView* filter_ = nullptr;
    core_module::TableViewPro* table_ = nullptr;
    QWidget* empty_ = nullptr;
    core_module::LoadingIndicator* loading_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    core_module::NumberPaginatorController* controller_ = nullptr;
    StockSearchFilter searched_;
    int64_t shownTotal_ = -1;
    core_module::StreamSubscription states_;
};

// The inventory report: one bloc for as long as the page lives, so rows, page and filters survive
// a switch to another tab. `onOpenExportHistory` is the export notice's link (the export task's
// number). Narrower than kNarrowWidth it shows the card list, unless forceDesktop.
class InventoryReportPage : public WidthLayoutsPage<InventoryReportDeskLayout, InventoryReportListMobile> {
    Q_OBJECT
public:
    explicit InventoryReportPage(std::function<void(const std::string&)> onOpenExportHistory,
                                 bool forceDesktop = false, QWidget* parent = nullptr);
    ~InventoryReportPage() override;

    InventoryReportBloc& bloc() const { return *bloc_; }

private:
    std::unique_ptr<InventoryReportBloc> bloc_;
};

// The stock movements of one row of the report, as a dialog; filled in by the movement dialog.
void showInventoryReportDetailDialog(std::optional<int64_t> goodStockId);

}  // namespace pos_module
