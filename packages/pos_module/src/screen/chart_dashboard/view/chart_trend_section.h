#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/chart_dashboard/chart_view_data.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_axis_titles.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section.h"
#include "pos_module/src/ui/load_state_stack.h"

#include <QChartView>
#include <QWidget>

class QScrollArea;
class QLineSeries;
class QValueAxis;

namespace pos_module {

class ChartDashboardBloc;
struct ChartDashboardState;
class ChartFieldChooser;

// The trend lines on QtCharts. The chart draws the lines, the grid and the base line; the axis
// titles, the pointer's marker and its tooltip are painted beside and over the plot area, as
// the chart's own axes cannot leave out the ends or keep the right axis's room without numbers.
class ChartTrendChart : public QChartView {
    Q_OBJECT
public:
    explicit ChartTrendChart(QWidget* parent = nullptr);

    void setData(const MetricsTrendViewData& data);
    const MetricsTrendViewData& data() const { return data_; }
    QRectF plotArea() const;
    std::vector<ChartBottomTitle> bottomTitles() const;
    std::vector<ChartAxisTitle> leftTitles() const { return trendLeftTitles(data_); }
    std::vector<ChartAxisTitle> rightTitles() const { return trendRightTitles(data_); }
    std::vector<QLineSeries*> lineSeries() const { return series_; }
    // The position the pointer touches, or -1.
    int hoverIndex() const { return hoverIndex_; }
    // Where the x position and value are drawn, in the view's coordinates.
    QPointF pointAt(double x, double y) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void placePlotArea();
    void setHoverIndex(int index);

    MetricsTrendViewData data_;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    std::vector<QLineSeries*> series_;
    int hoverIndex_ = -1;
};

// "Sales Trends": the legend, the chooser of the lines and the chart, 280 high.
class ChartSalesTrendSection : public ChartSection {
    Q_OBJECT
public:
    static constexpr int kChartHeight = 280;

    explicit ChartSalesTrendSection(ChartDashboardBloc* bloc, QWidget* parent = nullptr);

    void render(const ChartDashboardState& state) override;

    ChartFieldChooser* chooser() const { return chooser_; }
    QWidget* loadingView() const { return body_->loadingView(); }
    QWidget* emptyView() const { return body_->emptyView(); }
    ChartTrendChart* chart() const { return chart_; }
    // The legend's entries (text of each) in order.
    QStringList legendTexts() const;
    QScrollArea* legendScroll() const { return legendScroll_; }
    // The one shown of loading, empty and chart.
    QWidget* shownBody() const;

private:
    ChartFieldChooser* chooser_ = nullptr;
    QScrollArea* legendScroll_ = nullptr;
    QWidget* legend_ = nullptr;
    LoadStateStack* body_ = nullptr;
    ChartTrendChart* chart_ = nullptr;
    std::optional<MetricsTrendViewData> legendData_;
    bool legendBuilt_ = false;
};

}  // namespace pos_module
