#include "pos_module/src/screen/stock/inventory_report_page.h"

#include "core_base/src/base/app_log.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/stock/inventory_report_bloc.h"
#include "pos_module/src/screen/stock/inventory_report_filter_view.h"
#include "pos_module/src/screen/stock/inventory_report_mobile.h"
#include "pos_module/src/ui/cell/empty_page.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

InventoryReportDeskLayout::InventoryReportDeskLayout(InventoryReportBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc), controller_(new core_module::NumberPaginatorController(this)) {
    core_module::TrackingRepository::instance().trackScreen({QStringLiteral("Inventory Report")});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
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
            bloc_.add(PCInventoryReportExportEvent{.itemNo = keyword.toStdString(),
                                                   .itemName = keyword.toStdString(),
                                                   .startTime = text(start),
                                                   .endTime = text(end)});
        });
    column->addWidget(filter_);

    auto* area = new QWidget;
    auto* stack = new QStackedLayout(area);
    stack->setStackingMode(QStackedLayout::StackAll);
    table_ = new core_module::TableViewPro({.onSelected = [this](int rowIdx) { openDetail(rowIdx); }});
    // the table is as tall as its rows: it starts at the top of the area
    auto* tableBox = new QWidget;
    auto* tableColumn = new QVBoxLayout(tableBox);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->addWidget(table_);
    tableColumn->addStretch(1);
    stack->addWidget(tableBox);
    empty_ = new EmptyPage(80, QStringLiteral("images/order_empty.svg"),
                           pos_module::PosTexts::current().nothing_to_see_here());
    stack->addWidget(empty_);
    auto* loadingBox = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loadingBox);
    loading_ = new core_module::LoadingIndicator;
    loadingColumn->addWidget(loading_, 0, Qt::AlignCenter);
    stack->addWidget(loadingBox);
    column->addWidget(area, 1);

    auto* pagerRow = new QHBoxLayout;
    pagerRow->addStretch(1);
    pager_ = new core_module::PaginationWrapper({.total = 0,
                                                 .pageSize = static_cast<int>(InventoryReportBloc::kPageSize),
                                                 .controller = controller_,
                                                 .onPageChanged = [this](int page) { onPageChanged(page); },
                                                 .showPageInput = true,
                                                 .showShadow = true});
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
    if (table_->isVisibleTo(this) || hasRows)
        table_->rebuild({.columns = state.columnList.value_or(core_module::PlutoColumnList{}),
                         .rows = state.rowsMaps.value_or(QList<QVariantMap>{}),
                         .onSelected = [this](int rowIdx) { openDetail(rowIdx); }});
    empty_->setVisible(state.pageStatus != core_module::DataLoadingStatus::initial && !loading &&
                       state.rowsMaps && state.rowsMaps->isEmpty());
    loading_->parentWidget()->setVisible(loading);
    if (state.totalSize != shownTotal_) {
        shownTotal_ = state.totalSize;
        pager_->rebuild({.total = static_cast<int>(state.totalSize),
                         .pageSize = static_cast<int>(InventoryReportBloc::kPageSize),
                         .controller = controller_,
                         .onPageChanged = [this](int page) { onPageChanged(page); },
                         .showPageInput = true,
                         .showShadow = true});
    }
    pager_->setVisible(state.totalSize > 0);
    // a filter change searches from page 1 again: the pager follows without a search of its own
    if (state.pageStatus == core_module::DataLoadingStatus::success && state.page >= 1 &&
        controller_->currentPage() != state.page - 1) {
        controller_->setCurrentPage(static_cast<int>(state.page - 1));
        pager_->rebuild({.total = static_cast<int>(state.totalSize),
                         .pageSize = static_cast<int>(InventoryReportBloc::kPageSize),
                         .controller = controller_,
                         .onPageChanged = [this](int page) { onPageChanged(page); },
                         .showPageInput = true,
                         .showShadow = true});
    }
}

void InventoryReportDeskLayout::onSearch(const QString& keyword, const std::optional<QString>& startTime,
                                         const std::optional<QString>& endTime) {
    keyword_ = keyword;
    startTime_ = startTime;
    endTime_ = endTime;
    controller_->setCurrentPage(0);
    controller_->notifyListeners();
}

void InventoryReportDeskLayout::onPageChanged(int page) {
    const auto text = [](const std::optional<QString>& value) -> std::optional<std::string> {
        if (!value) return std::nullopt;
        return value->toStdString();
    };
    bloc_.setPage(page);
    bloc_.add(PCInventoryReportSearchEvent{.itemNo = text(keyword_),
                                           .itemName = text(keyword_),
                                           .startTime = text(startTime_),
                                           .endTime = text(endTime_)});
}

void InventoryReportDeskLayout::openDetail(int rowIdx) {
    const auto& data = bloc_.state().data;
    std::optional<int64_t> id;
    if (data && rowIdx >= 0 && static_cast<size_t>(rowIdx) < data->size())
        id = (*data)[static_cast<size_t>(rowIdx)].id;
    showInventoryReportDetailDialog(id);
}

InventoryReportPage::InventoryReportPage(std::function<void(const std::string&)> onOpenExportHistory,
                                         bool forceDesktop, QWidget* parent)
    : BasePageState(parent), bloc_(std::make_unique<InventoryReportBloc>(std::move(onOpenExportHistory))) {
    setObjectName(QStringLiteral("InventoryReportPage"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    desk_ = new InventoryReportDeskLayout(*bloc_);
    stack_->addWidget(desk_);
    if (!forceDesktop) {
        mobile_ = new InventoryReportListMobile(*bloc_);
        stack_->addWidget(mobile_);
    }
    stack_->setCurrentWidget(desk_);
    initState();
}

InventoryReportPage::~InventoryReportPage() {
    delete desk_;  // both listen to the bloc
    delete mobile_;
    bloc_->close();
}

QWidget* InventoryReportPage::shownLayout() const {
    return stack_->currentWidget();
}

void InventoryReportPage::resizeEvent(QResizeEvent* event) {
    BasePageState::resizeEvent(event);
    if (!mobile_) return;
    QWidget* fits = event->size().width() < kNarrowWidth ? static_cast<QWidget*>(mobile_) : desk_;
    if (stack_->currentWidget() != fits) stack_->setCurrentWidget(fits);
}

}  // namespace pos_module
