/*
 * Works out the numbers and texts that the dashboard's charts need around their drawings, without
 * touching a widget. The functions keep no state of their own, so callers can ask again after a
 * resize or new data. Both trend axes take their titles from the same scale values and differ in
 * the text alone. Shares are computed on decimal text, and the pie lookup uses the angles the ring
 * is drawn with.
 */
#include "pos_module/src/screen/chart_dashboard/view/chart_axis_titles.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "pos_module/src/screen/chart_dashboard/chart_view_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace pos_module {

namespace {

// Multiples of the interval strictly between the axis ends (a tick may land a hair off an end).
std::vector<double> axisTitleValues(double min, double max, double interval) {
    std::vector<double> values;
    // Negated comparisons so that NaN fails them too; a zero, negative or infinite interval, or an
    // empty range, gives no titles.
    if (!(interval > 0) || !(max > min) || !std::isfinite(interval)) return values;
    const double epsilon = interval * 1e-9;
    // Each value is a single product, so rounding errors don't add up along the axis; 0 to 100 by
    // 20 gives 20, 40, 60 and 80.
    for (double k = std::ceil(min / interval); k * interval < max - epsilon; k += 1) {
        const double value = k * interval;
        if (value <= min + epsilon) continue;
        values.push_back(value);
    }
    return values;
}

}  // namespace

int trendLabelsThatFit(double width) {
    return std::max(1, static_cast<int>(std::floor(width / kTrendLabelWidth)));
}

int trendBottomStep(int labelCount, int fit) {
    // The cast keeps the fraction for ceil: 12 labels with room for 5 give 2.4, so step 3; integer
    // division would give 2.
    return std::max(1, static_cast<int>(std::ceil(static_cast<double>(labelCount) / std::max(1, fit))));
}

std::vector<ChartBottomTitle> trendBottomTitles(const std::vector<QString>& labels, double width) {
    std::vector<ChartBottomTitle> titles;
    const int n = static_cast<int>(labels.size());
    if (n == 0) return titles;
    const int fit = trendLabelsThatFit(width);
    const int step = trendBottomStep(n, fit);
    const int last = n - 1;
    // Stops before the last position so that it can't get two titles. 12 labels at width 650 fit 5
    // with step 3, giving 0, 3, 6 and 9 here, then 11 below.
    for (int position = 0; position < last; position += step)
        titles.push_back({position, labels[position], 0});
    // the last position always has a title unless many fit, where it would crowd the one before
    if (fit <= 10) titles.push_back({last, labels[last], last > 0 ? kTrendLastLabelRoom : 0});
    return titles;
}

double trendMaxY(const MetricsTrendViewData& data) {
    return std::max(data.leftMax(), data.rightMax());
}

std::vector<ChartAxisTitle> trendLeftTitles(const MetricsTrendViewData& data) {
    const double maxY = trendMaxY(data);
    std::vector<ChartAxisTitle> titles;
    for (const double value : axisTitleValues(data.leftMin(), maxY, maxY / 5))
        titles.push_back({value, chartShortNumberText(value, maxY - data.leftMin())});
    return titles;
}

std::vector<ChartAxisTitle> trendRightTitles(const MetricsTrendViewData& data) {
    std::vector<ChartAxisTitle> titles;
    if (!data.needMapping()) return titles;
    const double maxY = trendMaxY(data);
    // Same values as on the left, so titles line up across the chart; 100 at a ratio of 0.25 reads
    // 25.
    for (const double value : axisTitleValues(data.leftMin(), maxY, maxY / 5))
        titles.push_back({value, QString::number(static_cast<long long>(std::trunc(value * data.ratio())))});
    return titles;
}

ChartTrendTooltip trendTooltip(const MetricsTrendViewData& data, int position) {
    ChartTrendTooltip tooltip;
    if (position >= 0 && position < static_cast<int>(data.labels().size()))
        tooltip.label = data.labels()[position];
    for (const auto& line : data.lineData()) {
        // A line with too few values is skipped, so there can be fewer entries than lines.
        if (position < 0 || position >= static_cast<int>(line.values.size())) continue;
        const double value = line.values[position];
        const QString text = line.side == AxisSideType::right
                                 ? realDecimalText(value)
                                 : core_module::MoneyFormatter::format(realDecimalText(value));
        tooltip.entries.push_back({title(line.selector), text, line.color});
    }
    return tooltip;
}

double customerBarWidth(double width) {
    return std::max(0.0, (width - 144) / 10);
}

double customerGroupSpace(double width, int count) {
    if (count <= 0) return 0;
    // Bars and spaces together fill the width: 644 with 5 customers has bars of 50 and spaces of
    // (644 - 250) / 5 = 78.8.
    return (width - customerBarWidth(width) * count) / count;
}

QString paymentLegendShare(double ratio) {
    // Multiplying decimal text avoids binary tails, such as 0.07 * 100 giving 7.000000000000001 in
    // doubles.
    const std::string text = realDecimalText(ratio).toStdString();
    core_module::CalculatorCore share(text, 2);
    share.multiply("100");
    return core_module::MoneyFormatter::format(QString::fromStdString(share.raw()), {.decimalDigits = 2});
}

QString paymentBadgeShare(double ratio) {
    const std::string text = realDecimalText(ratio).toStdString();
    core_module::CalculatorCore share(text);
    share.multiply("100");
    return QString::fromStdString(core_module::roundDecimalText(share.exactText(), 2));
}

int pieSliceAt(const std::vector<double>& ratios, double innerRadius, double outerRadius, double dx,
               double dy) {
    const double distance = std::hypot(dx, dy);
    if (distance < innerRadius || distance > outerRadius) return -1;
    double total = 0;
    for (const double r : ratios) total += std::max(0.0, r);
    if (!(total > 0)) return -1;
    // clockwise from 12 o'clock, as the ring is drawn
    double angle = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180; a point straight left is -90 and becomes 270.
    if (angle < 0) angle += 360;
    double start = 0;
    for (size_t i = 0; i < ratios.size(); ++i) {
        const double sweep = std::max(0.0, ratios[i]) / total * 360;
        // The start belongs to the slice and the end to the next one. Ratios 0.5, 0.25 and 0.25
        // start at 0, 180 and 270 degrees, so 270 is slice 2; a slice without a share can't match.
        if (angle >= start && angle < start + sweep) return static_cast<int>(i);
        start += sweep;
    }
    return -1;
}

}  // namespace pos_module
