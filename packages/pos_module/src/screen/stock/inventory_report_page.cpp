/*
 * Shows the stock report as a filter, a table and a pager on a wide screen, and holds the page
 * that joins this layout with the narrow one. Both layouts draw from the one bloc the page owns. A
 * search is stored in searched_ and sent through the pager's controller, so a new search and a
 * page change both end in onPageChanged, which adds the search event. States come back through
 * render, which updates the table, the empty and loading views and the pager.
 */
#include "pos_module/src/screen/stock/inventory_report_page.h"

#include "core_base/src/base/app_log.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/stock/inventory_report_bloc.h"
#include "pos_module/src/screen/stock/inventory_report_filter_view.h"
#include "pos_module/src/screen/stock/inventory_report_mobile.h"
#include "pos_module/src/screen/stock/stock_pager.h"
#include "pos_module/src/screen/stock/stock_table_area.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

InventoryReportDeskLayout::InventoryReportDeskLayout(InventoryReportBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc), controller_(new core_module::NumberPaginatorController(this)) {
    core_module::TrackingRepository::instance().trackScreen({QStringLiteral("Inventory Report")});
    auto* column = core_module::columnLayout(this, {16, 16, 16, 16}, 12);
    filter_ = new InventoryReportFilterView(
        bloc_,
        [this](const QString& keyword, const std::optional<QString>& start,
               const std::optional<QString>& end) { onSearch(keyword, start, end); },
        [this](const QString& keyword, const std::optional<QString>& start,
               const std::optional<QString>& end) {
            const auto text = [](const std::optional<QString>& value) -> std::optional<std::string> {
                if (!value) return std::nullopt;
                return value->toStdString();
            };
            // Export uses the values the filter view hands over, not searched_, and sends the one
            // keyword as both item number and item name. A missing date stays missing and doesn't
            // become an empty string.
            bloc_.add(PCInventoryReportExportEvent{.itemNo = keyword.toStdString(),
                                                   .itemName = keyword.toStdString(),
                                                   .startTime = text(start),
                                                   .endTime = text(end)});
        });
    column->addWidget(filter_);

    table_ = new core_module::TableViewPro({.onSelected = [this](int rowIdx) { openDetail(rowIdx); }});
    const StockTableArea parts = stockTableArea(table_);
    empty_ = parts.empty;
    loading_ = parts.loading;
    column->addWidget(parts.area, 1);

    auto* pagerRow = new QHBoxLayout;
    pagerRow->addStretch(1);
    pager_ = new core_module::PaginationWrapper(stockPagerParams(
        0, InventoryReportBloc::kPageSize, controller_, [this](int page) { onPageChanged(page); }));
    pagerRow->addWidget(pager_);
    column->addLayout(pagerRow);

    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const InventoryReportState& state) { render(state); });
}

InventoryReportDeskLayout::~InventoryReportDeskLayout() {
    states_.cancel();
}

void InventoryReportDeskLayout::render(const InventoryReportState& state) {
    const bool loading = state.pageStatus == core_module::DataLoadingStatus::loading;
    const bool hasRows = state.data && !state.data->empty();
    table_->setVisible(hasRows && !loading);
    // With rows the table is refilled even while loading hides it. Without rows it is hidden and
    // keeps its last content.
    if (table_->isVisibleTo(this) || hasRows)
        table_->rebuild({.columns = state.columnList.value_or(core_module::PlutoColumnList{}),
                         .rows = state.rowsMaps.value_or(QList<QVariantMap>{}),
                         .onSelected = [this](int rowIdx) { openDetail(rowIdx); }});
    // Needs rowsMaps to be there and empty, so the view doesn't report an empty result before the
    // first load or during one.
    empty_->setVisible(state.pageStatus != core_module::DataLoadingStatus::initial && !loading &&
                       state.rowsMaps && state.rowsMaps->isEmpty());
    loading_->parentWidget()->setVisible(loading);
    if (state.totalSize != shownTotal_) {
        shownTotal_ = state.totalSize;
        pager_->rebuild(stockPagerParams(state.totalSize, InventoryReportBloc::kPageSize, controller_,
                                         [this](int page) { onPageChanged(page); }));
    }
    pager_->setVisible(state.totalSize > 0);
    // a filter change searches from page 1 again: the pager follows without a search of its own
    if (state.pageStatus == core_module::DataLoadingStatus::success && state.page >= 1 &&
        controller_->currentPage() != state.page - 1) {
        // The controller counts pages from 0 and the state from 1, so state page 3 sets 2 here.
        // Unlike onSearch, this doesn't call notifyListeners.
        controller_->setCurrentPage(static_cast<int>(state.page - 1));
        pager_->rebuild(stockPagerParams(state.totalSize, InventoryReportBloc::kPageSize, controller_,
                                         [this](int page) { onPageChanged(page); }));
    }
}

// Adds no event itself: it puts the controller on the first page and tells its listeners.
// searched_ is filled first because onPageChanged builds the event from it.
void InventoryReportDeskLayout::onSearch(const QString& keyword, const std::optional<QString>& startTime,
                                         const std::optional<QString>& endTime) {
    searched_ = {keyword, startTime, endTime};
    controller_->setCurrentPage(0);
    controller_->notifyListeners();
}

// The event carries no page number, so the bloc must be given the page before the event is added.
// Paging reuses the criteria of the last search, not what has since been typed into the filter.
void InventoryReportDeskLayout::onPageChanged(int page) {
    bloc_.setPage(page);
    bloc_.add(PCInventoryReportSearchEvent{.itemNo = stockFilterText(searched_.text),
                                           .itemName = stockFilterText(searched_.text),
                                           .startTime = stockFilterText(searched_.start),
                                           .endTime = stockFilterText(searched_.end)});
}

// A row that is no longer in the data leaves the id empty, and the dialog is opened all the same.
void InventoryReportDeskLayout::openDetail(int rowIdx) {
    const auto& data = bloc_.state().data;
    std::optional<int64_t> id;
    if (data && rowIdx >= 0 && static_cast<size_t>(rowIdx) < data->size())
        id = (*data)[static_cast<size_t>(rowIdx)].id;
    showInventoryReportDetailDialog(id);
}

// The bloc is made before the layouts, which keep a reference to it and read its state while being
// built. With forceDesktop no narrow layout is made.
InventoryReportPage::InventoryReportPage(std::function<void(const std::string&)> onOpenExportHistory,
                                         bool forceDesktop, QWidget* parent)
    : WidthLayoutsPage(parent), bloc_(std::make_unique<InventoryReportBloc>(std::move(onOpenExportHistory))) {
    setObjectName(QStringLiteral("InventoryReportPage"));
    setDesk(new InventoryReportDeskLayout(*bloc_));
    if (!forceDesktop) setMobile(new InventoryReportListMobile(*bloc_));
    initState();
}

InventoryReportPage::~InventoryReportPage() {
    // Left to the base destructor, the layouts would outlive bloc_, which as a member is destroyed
    // earlier, though they still refer to it. Deleting them first also cancels their subscriptions
    // before the bloc closes. Without a narrow layout the second delete does nothing.
    delete desk_;  // both listen to the bloc
    delete mobile_;
    bloc_->close();
}

}  // namespace pos_module
