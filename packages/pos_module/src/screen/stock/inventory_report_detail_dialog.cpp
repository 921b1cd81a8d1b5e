/*
 * Shows the stock movements of one item in a dialog with a filter, a table and a pager. Filter
 * changes and page turns share one route: the filter stores its values in lastFilter_ and resets
 * the page controller, and onPageChanged hands page and filter to the bloc. The bloc's states come
 * back through its stream to render, which picks the visible widget and rebuilds the filter or
 * pager when their data changed.
 */
#include "pos_module/src/screen/stock/inventory_report_detail_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/stock/inventory_report_filter_view.h"
#include "pos_module/src/screen/stock/inventory_report_page.h"
#include "pos_module/src/screen/stock/stock_pager.h"
#include "pos_module/src/screen/stock/stock_search_filter.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "pos_module/src/ui/dialog/centred_dialog_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

InventoryReportDetailDeskLayout::InventoryReportDetailDeskLayout(InventoryReportParameter parameter,
                                                                 QWidget* parent)
    : BasePageState(parent),
      bloc_(std::make_unique<InventoryReportDetailBloc>(parameter)),
      controller_(new core_module::NumberPaginatorController(this)) {
    const auto s = pos_module::PosTexts::current();
    const auto [box, column] =
        centredDialogBox(this, QStringLiteral("inventoryDetailBox"), s.inventory_details());
    box_ = box;
    // The width may range from 800 to 1200 and the height from 400 to 500; the box opens at 1000
    // by 500, so it can still grow wider but not taller.
    box_->setMinimumSize(800, 400);
    box_->setMaximumSize(1200, 500);
    box_->resize(1000, 500);
    column->setContentsMargins(0, 0, 0, 12);
    // The filter gets a layout of its own, so that a rebuilt one lands in the same place above the
    // table.
    filterSlot_ = new QVBoxLayout;
    column->addLayout(filterSlot_);

    auto* area = new QWidget;
    auto* stack = new QStackedLayout(area);
    // By default a stacked layout shows just its current widget. StackAll lifts that, which lets
    // render switch table, empty page and loading sign by visibility.
    stack->setStackingMode(QStackedLayout::StackAll);
    table_ = new core_module::TableView({});
    stack->addWidget(table_);
    empty_ = new EmptyPage(40, QStringLiteral("images/order_empty.svg"), s.nothing_to_see_here());
    stack->addWidget(empty_);
    loading_ = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    stack->addWidget(loading_);
    auto* areaBox = new QVBoxLayout;
    areaBox->setContentsMargins(16, 0, 16, 0);
    areaBox->addWidget(area);
    column->addLayout(areaBox, 1);

    auto* pagerRow = new QHBoxLayout;
    pagerRow->setContentsMargins(16, 8, 16, 0);
    pagerRow->addStretch(1);
    pager_ = new core_module::PaginationWrapper(stockPagerParams(
        0, InventoryReportDetailBloc::kPageSize, controller_, [this](int page) { onPageChanged(page); }));
    pagerRow->addWidget(pager_);
    column->addLayout(pagerRow);

    // The first filter has to be made here, because render builds one only when the type lists
    // differ from those shown. The bloc has been working since its construction, so its current
    // state is drawn by hand before listening for later ones.
    rebuildFilter(bloc_->state());
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const InventoryReportDetailState& state) { render(state); });
    initState();
}

InventoryReportDetailDeskLayout::~InventoryReportDetailDeskLayout() {
    // Listening ends before the bloc closes, so nothing emitted while closing can reach render
    // during teardown.
    states_.cancel();
    bloc_->close();
}

void InventoryReportDetailDeskLayout::rebuildFilter(const InventoryReportDetailState& state) {
    // Remembers which lists the filter was built from; render compares against them.
    shownTypes_ = state.documentTypeList;
    shownOperations_ = state.operationType;
    // Deleting a widget also takes it out of its layout, so the slot holds one filter at a time.
    // The new filter starts with fresh inputs, while lastFilter_ keeps the values of the last
    // search.
    delete filter_;
    filter_ = new InventoryReportDetailFilterView(
        QMargins(16, 12, 16, 12),
        [this](const QString& number, const std::optional<QString>& start, const std::optional<QString>& end,
               const std::optional<QString>& type, const std::optional<QString>& operation) {
            // The values are kept so that turning a page later searches with the same filter.
            lastFilter_ = {.number = number.toStdString(),
                           .startTime = stockFilterText(start),
                           .endTime = stockFilterText(end),
                           .type = stockFilterText(type),
                           .operationType = stockFilterText(operation)};
            // A new filter can give fewer pages than the old one, so it starts at the first, which
            // is index 0 in the controller. The listeners are told in each case, also when that
            // page was already the current one.
            controller_->setCurrentPage(0);
            controller_->notifyListeners();
        },
        state.documentTypeList, state.operationType);
    filterSlot_->addWidget(filter_);
}

void InventoryReportDetailDeskLayout::render(const InventoryReportDetailState& state) {
    // The filter is rebuilt only for changed lists; doing it for each state would wipe the user's
    // input whenever a search starts or ends.
    if (state.documentTypeList != shownTypes_ || state.operationType != shownOperations_)
        rebuildFilter(state);
    const bool loading = state.pageStatus == core_module::DataLoadingStatus::loading;
    const bool hasRows = state.pcEntity && !state.pcEntity->empty();
    if (hasRows)
        table_->rebuild({.columns = state.columnList.value_or(core_module::PlutoColumnList{}),
                         .rows = state.rowsMaps.value_or(QList<QVariantMap>{})});
    table_->setVisible(hasRows && !loading);
    // Empty is shown only after an answer that really had no records. Before the first answer, or
    // when the first search failed, pcEntity is unset and this page stays hidden.
    empty_->setVisible(state.pageStatus && !loading && state.pcEntity && state.pcEntity->empty());
    loading_->setVisible(loading);
    const int64_t total = state.totalSize.value_or(0);
    // The pager is rebuilt only when the total changes, for example from 45 to 12; turning pages
    // within the same result leaves it alone.
    if (total != shownTotal_) {
        shownTotal_ = total;
        pager_->rebuild(stockPagerParams(total, InventoryReportDetailBloc::kPageSize, controller_,
                                         [this](int page) { onPageChanged(page); }));
    }
    pager_->setVisible(total > 0);
}

void InventoryReportDetailDeskLayout::onPageChanged(int page) {
    // The page must be set before the event is added, because the search reads it from the bloc.
    // Until the filter is first used, lastFilter_ holds no values and the search is unfiltered.
    bloc_->setPage(page);
    bloc_->add(lastFilter_);
}

void showInventoryReportDetailDialog(std::optional<int64_t> goodStockId) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // The id is captured by value, since the builder may run after this function has returned.
    // Without a navigator no dialog is opened.
    auto shown = navigator->showDialog([goodStockId] {
        return new InventoryReportDetailDeskLayout(InventoryReportParameter{.goodStockId = goodStockId});
    });
    (void)shown;  // the dialog runs on by itself
}

}  // namespace pos_module
