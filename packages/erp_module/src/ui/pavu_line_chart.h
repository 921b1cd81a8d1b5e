#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace erp_module {

struct PavuLineChartData {
    QString label;  // the period, such as a day or a month
    double value = 0;
};

// A compact curve of amounts over labelled periods: a yellow line over a fading fill, horizontal
// grid lines, about six labels under the axis, and a tooltip with the amount of the point nearest
// the pointer. Without points it shows "empty data...".
class PavuLineChart : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kBottomReserved = 22;
    static constexpr qreal kTouchDistance = 10;
    static constexpr qreal kSmoothness = 0.35;
    static constexpr qreal kOvershootThreshold = 3.5;

    PavuLineChart(std::vector<PavuLineChartData> data, qreal height,
                  std::function<QString(const QString&)> labelFormatter, QWidget* parent = nullptr);

    // The step between labelled points: 1 up to 6 points, else (points - 1) / 5.
    static qreal bottomLabelInterval(int pointCount);
    // The curve through the points, smoothed and kept from overshooting between close points.
    static QPainterPath curveThrough(const std::vector<QPointF>& points);

    struct AxisLabel {
        qreal x = 0;  // in points counted from 0
        QString text;
    };
    std::vector<AxisLabel> bottomLabels() const;
    // The point nearest in x within 10, or none.
    std::optional<int> pointNear(const QPointF& position) const;
    QString tooltipText(int index) const;
    // Where the tooltip of a point goes: above it, inside the chart across.
    QRectF tooltipRect(int index) const;
    QPointF pointPosition(int index) const;
    QRectF plotArea() const;

    void showTooltip(std::optional<int> index);
    std::optional<int> touchedIndex() const { return touched_; }
    QWidget* emptyView() const { return empty_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qreal maxValue() const;
    qreal gridInterval() const;

    std::vector<PavuLineChartData> data_;
    std::function<QString(const QString&)> labelFormatter_;
    std::optional<int> touched_;
    QWidget* empty_ = nullptr;
};

}  // namespace erp_module
