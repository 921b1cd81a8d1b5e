#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace pos_module {

class MetricsTrendViewData;

// A title beside a value axis.
struct ChartAxisTitle {
    double value = 0;
    QString text;
    bool operator==(const ChartAxisTitle&) const = default;
};

// A title under the trend chart at an x position; the last label may ask for room on its left.
struct ChartBottomTitle {
    int position = 0;
    QString text;
    double extraLeft = 0;
    bool operator==(const ChartBottomTitle&) const = default;
};

inline constexpr double kTrendLabelWidth = 130;
inline constexpr double kTrendSideRoom = 80;
inline constexpr double kTrendBottomRoom = 50;
inline constexpr double kTrendLastLabelRoom = 60;

// Labels that fit on a trend chart `width` wide: one per 130, and at least one so that a narrow
// chart still has a step.
int trendLabelsThatFit(double width);
// Every how many positions a bottom title stands.
int trendBottomStep(int labelCount, int fit);
// The bottom titles: every step from 0 and the last position (hidden when more than 10 fit,
// otherwise with 60 of extra room on its left).
std::vector<ChartBottomTitle> trendBottomTitles(const std::vector<QString>& labels, double width);

// The top of the trend chart's value scale: the larger of the two axes' tops.
double trendMaxY(const MetricsTrendViewData& data);
// Titles every maxY / 5, none at the minimum or the maximum: short numbers on the left; on the
// right, only when the right lines are mapped, the value times the ratio cut to a whole number.
std::vector<ChartAxisTitle> trendLeftTitles(const MetricsTrendViewData& data);
std::vector<ChartAxisTitle> trendRightTitles(const MetricsTrendViewData& data);

// The pointer's tooltip at one position: the label, then one entry per line in line order.
struct ChartTrendTooltip {
    struct Entry {
        QString title;
        QString value;
        QColor color;
    };
    QString label;
    std::vector<Entry> entries;
};
ChartTrendTooltip trendTooltip(const MetricsTrendViewData& data, int position);

// The customer chart's bar width and the space between bar groups, for a body `width` wide.
double customerBarWidth(double width);
double customerGroupSpace(double width, int count);

// The payment legend's share ("45.12") and the badge's share ("45"), both without "%".
QString paymentLegendShare(double ratio);
QString paymentBadgeShare(double ratio);

// The slice of a ring at (dx, dy) from its centre (slices from 12 o'clock, clockwise, each as
// large as its share), or -1 in the hole, outside the ring, or without slices.
int pieSliceAt(const std::vector<double>& ratios, double innerRadius, double outerRadius, double dx,
               double dy);

}  // namespace pos_module
