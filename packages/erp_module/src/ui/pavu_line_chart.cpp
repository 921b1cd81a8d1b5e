/*
 * Draws a series of amounts as a smoothed, filled curve and tracks which point the pointer is
 * near. The data is handed over once in the constructor, and every position is computed afresh
 * from the widget's current size, so nothing needs recalculating on resize. Mouse events go
 * through pointNear to showTooltip, which stores the index in touched_ and asks for a repaint.
 * paintEvent then draws grid, fill, curve, labels and tooltip in that order, later layers covering
 * earlier ones. Painting, hit testing and tooltip placement share pointPosition, which keeps them
 * aligned.
 */
#include "erp_module/src/ui/pavu_line_chart.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace erp_module {

namespace {

const QColor kLineChartLine = QColor::fromRgba(0xFFFFCC00u);
const QColor kLineChartFillTop = QColor::fromRgba(0x80FFCC00u);
const QColor kLineChartFillEnd = QColor::fromRgba(0x00FFCC00u);
const QColor kLineChartGrid = QColor::fromRgba(0xFFDFE3E8u);
const QColor kLineChartLabel = QColor::fromRgba(0xFF98A2B3u);
const QColor kLineChartTooltip = QColor(0, 0, 0, 97);  // black at 38 %
constexpr qreal kLineChartTooltipPadding = 4;
constexpr qreal kLineChartTooltipMaxWidth = 180;
constexpr qreal kLineChartLabelGap = 4;
constexpr qreal kLineChartGridPixels = 40;

QFont lineChartFont(int pixelSize) {
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

// A step of 1, 2, 2.5 or 5 times a power of ten, at least the given one.
qreal lineChartNiceStep(qreal rough) {
    if (rough <= 0) return 1;
    const qreal scale = std::pow(10.0, std::floor(std::log10(rough)));
    for (const qreal factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (rough <= factor * scale + 1e-12) return factor * scale;
    return 10 * scale;
}

}  // namespace

PavuLineChart::PavuLineChart(std::vector<PavuLineChartData> data, qreal height,
                             std::function<QString(const QString&)> labelFormatter, QWidget* parent)
    : QWidget(parent), data_(std::move(data)), labelFormatter_(std::move(labelFormatter)) {
    setFixedHeight(int(height));
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // no tooltip.
    setMouseTracking(true);
    // The empty view and its layout exist only when there is no data; otherwise empty_ stays null
    // and paintEvent does all the drawing.
    if (data_.empty()) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        empty_ = new core_module::ListEmptyView({.text = erp_module::ErpTexts().empty_data(), .gap = 10});
        column->addWidget(empty_, 0, Qt::AlignCenter);
    }
}

qreal PavuLineChart::bottomLabelInterval(int pointCount) {
    return pointCount <= 6 ? 1.0 : qreal(pointCount - 1) / 5.0;
}

QPainterPath PavuLineChart::curveThrough(const std::vector<QPointF>& points) {
    QPainterPath path;
    if (points.empty()) return path;
    path.moveTo(points.front());
    // temp carries the tangent of one point into the next segment, so the curve enters and leaves
    // a point in the same direction. It starts at zero, which puts the first control point on the
    // first point itself.
    QPointF temp(0, 0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF current = points[i];
        const QPointF previous = points[i - 1];
        // The last point stands in as its own successor. Its step is then zero, the checks below
        // clear the tangent, and the curve ends without a handle.
        const QPointF next = points[i + 1 < points.size() ? i + 1 : i];
        const QPointF control1 = previous + temp;
        temp = (next - previous) / 2 * kSmoothness;
        // The differences are signed and y grows downwards, so the vertical part survives only
        // where both steps go down the screen by more than 3.5. For (0,100), (50,80), (100,20) the
        // middle tangent is (17.5, 0), giving control points at x 32.5 and 67.5, both at y 80.
        if ((next - current).y() <= kOvershootThreshold || (current - previous).y() <= kOvershootThreshold)
            temp.setY(0);
        if ((next - current).x() <= kOvershootThreshold || (current - previous).x() <= kOvershootThreshold)
            temp.setX(0);
        const QPointF control2 = current - temp;
        path.cubicTo(control1, control2, current);
    }
    return path;
}

QRectF PavuLineChart::plotArea() const {
    return QRectF(0, 0, width(), std::max<qreal>(0, height() - kBottomReserved));
}

// Falls back to 1 when no value is above zero, because the result is used as a divisor.
qreal PavuLineChart::maxValue() const {
    qreal top = 0;
    for (const auto& point : data_) top = std::max(top, qreal(point.value));
    return top > 0 ? top : 1;
}

// Allows one line per 40 pixels of plot height. With a height of 160 and a maximum of 120, four
// lines are allowed, the rough step is 30 and the rounded one 50, so lines appear at 50 and 100.
qreal PavuLineChart::gridInterval() const {
    const int allowed = std::max(1, int(plotArea().height() / kLineChartGridPixels));
    return lineChartNiceStep(maxValue() / allowed);
}

// The largest value touches the top of the plot and zero lies on its bottom edge. A single point
// is centred, which also avoids dividing by zero. The index must be valid, as it is not checked
// here.
QPointF PavuLineChart::pointPosition(int index) const {
    const QRectF plot = plotArea();
    const int last = int(data_.size()) - 1;
    const qreal x = last > 0 ? plot.left() + plot.width() * index / last : plot.center().x();
    const qreal y = plot.bottom() - plot.height() * data_[std::size_t(index)].value / maxValue();
    return {x, y};
}

std::vector<PavuLineChart::AxisLabel> PavuLineChart::bottomLabels() const {
    std::vector<AxisLabel> labels;
    if (data_.empty()) return labels;
    const qreal interval = bottomLabelInterval(int(data_.size()));
    const qreal last = qreal(data_.size() - 1);
    // Eight points give an interval of 1.4 and labels at 0, 1.4, 2.8, 4.2, 5.6 and 7, with texts
    // from points 0, 1, 3, 4, 6 and 7. The label keeps the fractional x, so spacing stays even.
    // The tolerance saves the last label from rounding.
    for (int k = 0; k * interval <= last + 1e-9; ++k) {
        const qreal x = k * interval;
        const int index = int(std::lround(x));
        QString text;
        if (index >= 0 && index < int(data_.size()))
            text = labelFormatter_ ? labelFormatter_(data_[std::size_t(index)].label)
                                   : data_[std::size_t(index)].label;
        labels.push_back({x, text});
    }
    return labels;
}

std::optional<int> PavuLineChart::pointNear(const QPointF& position) const {
    std::optional<int> nearest;
    qreal best = kTouchDistance;
    for (int i = 0; i < int(data_.size()); ++i) {
        const qreal distance = std::abs(pointPosition(i).x() - position.x());
        // Only the horizontal distance counts, and on a tie the later point wins.
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

QString PavuLineChart::tooltipText(int index) const {
    const auto& point = data_[std::size_t(index)];
    // Fixed notation keeps large or tiny amounts out of exponent form before they reach the
    // formatter.
    const QString amount = core_module::MoneyFormatter::format(QString::number(point.value, 'f', 8));
    return point.label + QStringLiteral("\n") + erp_module::ErpTexts().sales_amount() + QStringLiteral(":") +
           amount;
}

QRectF PavuLineChart::tooltipRect(int index) const {
    const QFontMetricsF metrics(lineChartFont(12));
    // Measures with the same font, flags and wrapping width of 172 that paintEvent uses, so the
    // box fits the drawn text; change them together.
    const QRectF text =
        metrics.boundingRect(QRectF(0, 0, kLineChartTooltipMaxWidth - 2 * kLineChartTooltipPadding, 1000),
                             Qt::TextWordWrap | Qt::AlignCenter, tooltipText(index));
    const QSizeF size(text.width() + 2 * kLineChartTooltipPadding,
                      text.height() + 2 * kLineChartTooltipPadding);
    const QPointF point = pointPosition(index);
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow, when the tooltip is wider than the chart.
    const qreal left = std::clamp(point.x() - size.width() / 2, 0.0, std::max(0.0, width() - size.width()));
    const qreal top = std::max(0.0, point.y() - 8 - size.height());
    return {QPointF(left, top), size};
}

void PavuLineChart::showTooltip(std::optional<int> index) {
    // An index out of range counts as no point, so paintEvent can use touched_ without checking it
    // again.
    if (index && (*index < 0 || *index >= int(data_.size()))) index.reset();
    if (touched_ == index) return;
    touched_ = index;
    update();
}

void PavuLineChart::mouseMoveEvent(QMouseEvent* event) {
    showTooltip(pointNear(event->position()));
}

void PavuLineChart::mousePressEvent(QMouseEvent* event) {
    showTooltip(pointNear(event->position()));
}

void PavuLineChart::leaveEvent(QEvent*) {
    showTooltip(std::nullopt);
}

void PavuLineChart::paintEvent(QPaintEvent*) {
    if (data_.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotArea();

    QPen gridPen(kLineChartGrid, 0.5);
    p.setPen(gridPen);
    const qreal step = gridInterval();
    // Starts one step up because the zero line is drawn separately after the loop.
    for (qreal value = step; value <= maxValue() + 1e-9; value += step) {
        const qreal y = plot.bottom() - plot.height() * value / maxValue();
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    p.drawLine(plot.bottomLeft(), plot.bottomRight());

    std::vector<QPointF> points;
    for (int i = 0; i < int(data_.size()); ++i) points.push_back(pointPosition(i));
    const QPainterPath curve = curveThrough(points);
    QPainterPath area = curve;
    // Closes the curve along the bottom edge for the fill only; the stroke uses the untouched
    // curve, so no yellow line runs down the sides.
    area.lineTo(points.back().x(), plot.bottom());
    area.lineTo(points.front().x(), plot.bottom());
    area.closeSubpath();
    QLinearGradient fill(0, plot.top(), 0, plot.top() + plot.height() * 0.95);
    fill.setColorAt(0, kLineChartFillTop);
    fill.setColorAt(1, kLineChartFillEnd);
    p.fillPath(area, fill);
    QPen line(kLineChartLine, 1);
    line.setCapStyle(Qt::RoundCap);
    p.strokePath(curve, line);

    p.setFont(lineChartFont(10));
    p.setPen(kLineChartLabel);
    const QFontMetricsF labelMetrics(p.font());
    const int last = int(data_.size()) - 1;
    for (const auto& label : bottomLabels()) {
        if (label.text.isEmpty()) continue;
        // Uses the same mapping as pointPosition, but with a fractional index.
        const qreal x = last > 0 ? plot.left() + plot.width() * label.x / last : plot.center().x();
        const qreal w = labelMetrics.horizontalAdvance(label.text);
        const qreal left = std::clamp(x - w / 2, 0.0, std::max(0.0, width() - w));
        p.drawText(QPointF(left, plot.bottom() + kLineChartLabelGap + labelMetrics.ascent()), label.text);
    }

    if (!touched_) return;
    const QPointF point = pointPosition(*touched_);
    p.setPen(QPen(kLineChartLine, 2));
    p.drawLine(QPointF(point.x(), plot.bottom()), point);
    p.setPen(Qt::NoPen);
    p.setBrush(kLineChartLine);
    p.drawEllipse(point, 4, 4);
    const QRectF box = tooltipRect(*touched_);
    p.setBrush(kLineChartTooltip);
    p.drawRoundedRect(box, 4, 4);
    p.setPen(Qt::white);
    p.setFont(lineChartFont(12));
    p.drawText(box.marginsRemoved(QMarginsF(kLineChartTooltipPadding, kLineChartTooltipPadding,
                                            kLineChartTooltipPadding, kLineChartTooltipPadding)),
               Qt::TextWordWrap | Qt::AlignCenter, tooltipText(*touched_));
}

}  // namespace erp_module
