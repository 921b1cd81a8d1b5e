/*
 * Builds the dashboard page: a bloc that lives as long as the page, and a desktop layout that
 * stacks the sections in a scroll area. The sections share the page's one bloc by raw pointer.
 * Teardown therefore has a fixed order: the widgets are deleted while the bloc is still alive, the
 * dispose bag closes it, and the member's destructor frees it last.
 */
#include "pos_module/src/screen/chart_dashboard/view/chart_dashboard_page.h"

#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_ai_section.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_customer_section.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_metrics_section.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_product_section.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_trend_section.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

ChartDashboardDesktopLayout::ChartDashboardDesktopLayout(ChartDashboardBloc* bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc), paginator_(new core_module::NumberPaginatorController(this)) {
    setObjectName(QStringLiteral("chartDashboardDesktopLayout"));
    bloc_->setPaginatorController(paginator_);

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("chartDashboardColumn"));
    auto* sections = core_module::columnLayout(column, {12, 12, 12, 0}, 8);
    ai_ = new ChartAiSection(bloc_);
    metrics_ = new ChartSalesMetricsSection(bloc_);
    trend_ = new ChartSalesTrendSection(bloc_);
    customer_ = new ChartSalesCustomerSection(bloc_);
    product_ = new ChartSalesProductSection(bloc_, paginator_);
    // The order of this list is the order on screen. The sections are created without a parent,
    // and adding them to the layout hands them over.
    for (QWidget* section : std::initializer_list<QWidget*>{ai_, metrics_, trend_, customer_, product_})
        sections->addWidget(section);
    sections->addStretch(1);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("chartDashboardScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The column follows the viewport's width, and with the horizontal bar off the user only
    // scrolls vertically.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(column);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
}

ChartDashboardDesktopLayout::~ChartDashboardDesktopLayout() {
    // the bloc outlives the layout: it must not keep moving a controller that is gone
    if (bloc_->paginatorController() == paginator_) bloc_->setPaginatorController(nullptr);
}

ChartDashboardPage::ChartDashboardPage(ChartDashboardBlocOptions options, QWidget* parent)
    : core_module::BasePageState(parent), bloc_(std::make_unique<ChartDashboardBloc>(std::move(options))) {
    setObjectName(QStringLiteral("ChartDashboardPage"));
    initState();
    // The raw pointer is still valid when this runs, because the destructor calls dispose() before
    // the bloc_ member is freed.
    disposeBag().add(std::function<void()>([bloc = bloc_.get()] {
        if (!bloc->isClosed()) bloc->close();
    }));
    desktop_ = new ChartDashboardDesktopLayout(bloc_.get());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // the narrow layout is empty: the desktop one shows at every width
    layout->addWidget(new core_module::ResponsiveWrapper(nullptr, desktop_));
}

ChartDashboardPage::~ChartDashboardPage() {
    // the sections listen to the bloc: they go first, then the bag closes the bloc
    delete layout();
    // Direct children only: deeper widgets die with their parent, so a recursive list would hold
    // pointers already deleted.
    for (auto* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    desktop_ = nullptr;
    dispose();
}

// The page has no parent, so the caller takes it over. Nothing is read from the route.
QWidget* buildChartDashboardRoutePage(const core_module::PageRouteInfo&) {
    return new ChartDashboardPage;
}

}  // namespace pos_module
