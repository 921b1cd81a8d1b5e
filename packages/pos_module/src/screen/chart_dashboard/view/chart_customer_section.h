#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/chart_dashboard/chart_view_data.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section.h"
#include "pos_module/src/ui/load_state_stack.h"

#include <QChartView>
#include <QWidget>

class QBoxLayout;
class QPieSeries;
class QBarSeries;
class QValueAxis;
class QBarCategoryAxis;

namespace pos_module {

class ChartDashboardBloc;
struct ChartDashboardState;

// A dashed blue circle, 132 across, behind the ring's middle text.
class ChartDashedCircle : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 132;
    explicit ChartDashedCircle(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The payment ring: a hole of 80, a ring of 20, the dashed circle and "Payment Method" in the
// middle. The slice under the pointer is selected and shows its badge outside the ring.
class ChartPaymentRing : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHoleRadius = 80;
    static constexpr double kThickness = 20;

    explicit ChartPaymentRing(QWidget* parent = nullptr);
    void setData(const std::vector<ChartPaymentViewData>& data);
    int selectedIndex() const { return selected_; }
    QWidget* badge() const { return badge_; }
    QString badgeText() const;
    QPieSeries* series() const { return series_; }
    QPointF center() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setSelected(int index);
    void placeRing();

    std::vector<ChartPaymentViewData> data_;
    QChartView* view_ = nullptr;
    QPieSeries* series_ = nullptr;
    QWidget* middle_ = nullptr;
    QWidget* badge_ = nullptr;
    int selected_ = -1;
};

// "Sales by Payment Method": the legend at the left half, the ring at the right.
class ChartPieChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 410;
    explicit ChartPieChart(QWidget* parent = nullptr);
    void render(const ChartDashboardState& state);
    QWidget* loadingView() const { return body_->loadingView(); }
    QWidget* emptyView() const { return body_->emptyView(); }
    QWidget* shownBody() const;
    ChartPaymentRing* ring() const { return ring_; }
    // Each legend row's texts: name, amount, share.
    std::vector<QStringList> legendRows() const;

private:
    LoadStateStack* body_ = nullptr;
    QWidget* legend_ = nullptr;
    ChartPaymentRing* ring_ = nullptr;
    std::vector<ChartPaymentViewData> shown_;
    bool built_ = false;
};

// The customer bars on QtCharts, with the names and the value titles painted beside the plot.
class ChartCustomerBars : public QChartView {
    Q_OBJECT
public:
    explicit ChartCustomerBars(QWidget* parent = nullptr);
    void setData(const std::vector<ChartCustomerViewData>& data);
    double barWidth() const;
    double groupSpace() const;
    // The names' boxes: 100 wide upright up to five customers, else 50 wide turned by -45 radians.
    double nameBoxWidth() const;
    double nameTurnRadians() const;
    double axisMax() const { return axisMax_; }
    QStringList leftTitles() const;
    int hoverIndex() const { return hover_; }
    QBarSeries* series() const { return series_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void placePlotArea();

    std::vector<ChartCustomerViewData> data_;
    QBarSeries* series_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    QBarCategoryAxis* axisX_ = nullptr;
    double axisMax_ = 1;
    int hover_ = -1;
};

// "Sales by Customer".
class ChartBarChart : public QWidget {
    Q_OBJECT
public:
    explicit ChartBarChart(QWidget* parent = nullptr);
    void render(const ChartDashboardState& state);
    QWidget* loadingView() const { return body_->loadingView(); }
    QWidget* emptyView() const { return body_->emptyView(); }
    QWidget* shownBody() const;
    ChartCustomerBars* bars() const { return bars_; }

private:
    LoadStateStack* body_ = nullptr;
    ChartCustomerBars* bars_ = nullptr;
};

// The payment and customer charts: side by side from 1000 wide, else one above the other.
class ChartSalesCustomerSection : public ChartSection {
    Q_OBJECT
public:
    static constexpr int kSideBySideWidth = 1000;
    explicit ChartSalesCustomerSection(ChartDashboardBloc* bloc, QWidget* parent = nullptr);
    void render(const ChartDashboardState& state) override;
    bool sideBySide() const;
    ChartPieChart* pieChart() const { return pie_; }
    ChartBarChart* barChart() const { return bar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* layout_ = nullptr;
    ChartPieChart* pie_ = nullptr;
    ChartBarChart* bar_ = nullptr;
};

}  // namespace pos_module
