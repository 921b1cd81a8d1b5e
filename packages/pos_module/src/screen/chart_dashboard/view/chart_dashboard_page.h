#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_bloc.h"

#include <QWidget>

#include <memory>

class QScrollArea;

namespace core_module {
class NumberPaginatorController;
class PageRouteInfo;
}  // namespace core_module

namespace pos_module {

class ChartAiSection;
class ChartSalesMetricsSection;
class ChartSalesTrendSection;
class ChartSalesCustomerSection;
class ChartSalesProductSection;

// The five sections in one scrolling column, 8 apart. It hands its page bar's controller to the
// bloc, which sets it back to the first page when the whole dashboard reloads.
class ChartDashboardDesktopLayout : public QWidget {
    Q_OBJECT
public:
    explicit ChartDashboardDesktopLayout(ChartDashboardBloc* bloc, QWidget* parent = nullptr);
    ~ChartDashboardDesktopLayout() override;

    core_module::NumberPaginatorController* paginatorController() const { return paginator_; }
    QScrollArea* scrollArea() const { return scroll_; }
    ChartAiSection* aiSection() const { return ai_; }
    ChartSalesMetricsSection* metricsSection() const { return metrics_; }
    ChartSalesTrendSection* trendSection() const { return trend_; }
    ChartSalesCustomerSection* customerSection() const { return customer_; }
    ChartSalesProductSection* productSection() const { return product_; }

private:
    ChartDashboardBloc* bloc_;
    core_module::NumberPaginatorController* paginator_;
    QScrollArea* scroll_ = nullptr;
    ChartAiSection* ai_ = nullptr;
    ChartSalesMetricsSection* metrics_ = nullptr;
    ChartSalesTrendSection* trend_ = nullptr;
    ChartSalesCustomerSection* customer_ = nullptr;
    ChartSalesProductSection* product_ = nullptr;
};

// The sales chart dashboard, the page of the dashboard's first tab. It owns one bloc for its whole
// life and closes it when it goes.
class ChartDashboardPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit ChartDashboardPage(ChartDashboardBlocOptions options = {}, QWidget* parent = nullptr);
    ~ChartDashboardPage() override;

    ChartDashboardBloc* bloc() const { return bloc_.get(); }
    ChartDashboardDesktopLayout* desktopLayout() const { return desktop_; }

private:
    std::unique_ptr<ChartDashboardBloc> bloc_;
    ChartDashboardDesktopLayout* desktop_ = nullptr;
};

// The builder of "ChartDashboardRoute".
QWidget* buildChartDashboardRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
