#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pos_module {

// The eight key figures of the sales dashboard, in display order.
enum class SalesMetricsSelector {
    salesAmount,
    salesOrderCount,
    averageOrderValue,
    customers,
    newCustomers,
    refundAmount,
    refundOrderCount,
    netSalesAmount,
};

inline constexpr std::array<SalesMetricsSelector, 8> kSalesMetricsSelectors = {
    SalesMetricsSelector::salesAmount,       SalesMetricsSelector::salesOrderCount,
    SalesMetricsSelector::averageOrderValue, SalesMetricsSelector::customers,
    SalesMetricsSelector::newCustomers,      SalesMetricsSelector::refundAmount,
    SalesMetricsSelector::refundOrderCount,  SalesMetricsSelector::netSalesAmount,
};

// The series colours of the charts (ARGB), the i-th selector's line taking the i-th colour.
inline constexpr std::array<uint32_t, 8> chartPalette = {
    0xFF1F77B4, 0xFFFF7F0E, 0xFF2CA02C, 0xFFD62728, 0xFF9467BD, 0xFF8C564B, 0xFFE377C2, 0xFF7F7F7F,
};

// The axis a trend line is drawn against: amounts on the left, counts on the right.
enum class AxisSideType { left, right };

enum class SalesMetricKind { amount, count };

// The figure's localized title (also its `label` on the metric cards).
QString title(SalesMetricsSelector selector);
// The figure's icon asset (also its `icon` on the metric cards).
QString iconPath(SalesMetricsSelector selector);
SalesMetricKind kind(SalesMetricsSelector selector);
// Whether the figure is an amount (otherwise a count).
bool isAmount(SalesMetricsSelector selector);
// Amounts share the left axis, counts the right one.
AxisSideType axisSide(SalesMetricsSelector selector);
// The figure's series colour (ARGB) in the trend chart.
uint32_t seriesColor(SalesMetricsSelector selector);
// The enumeration name ("salesAmount"), as saved in the user's settings; and back.
std::string_view enumName(SalesMetricsSelector selector);
std::optional<SalesMetricsSelector> salesMetricsSelectorNamed(std::string_view name);

// The selector's figure in a period's statistics (the answers name their fields alike): `amount`
// reads an amount's text, `count` a count, both into the caller's kind of value.
template <class Figures, class Amount, class Count>
auto salesMetricFigure(SalesMetricsSelector selector, const Figures& figures, Amount amount, Count count) {
    switch (selector) {
        case SalesMetricsSelector::salesAmount:
            return amount(figures.productActualAmt);
        case SalesMetricsSelector::salesOrderCount:
            return count(figures.orderCnt);
        case SalesMetricsSelector::averageOrderValue:
            return amount(figures.avgProductActualAmt);
        case SalesMetricsSelector::customers:
            return count(figures.trdCusCnt);
        case SalesMetricsSelector::newCustomers:
            return count(figures.trdNewCusCnt);
        case SalesMetricsSelector::refundAmount:
            return amount(figures.returnProductActualAmt);
        case SalesMetricsSelector::refundOrderCount:
            return count(figures.returnOrderCnt);
        case SalesMetricsSelector::netSalesAmount:
            return amount(figures.netProductActualAmt);
    }
    return count(std::optional<int64_t>{});
}

// The period a dashboard shows.
enum class DateRangeTag {
    today,
    yesterday,
    thisWeek,
    thisMonth,
    thisQuarter,
    thisYear,
    last7Days,
    last30Days,
    last90Days,
    last365Days,
    custom,
};

inline constexpr std::array<DateRangeTag, 11> kDateRangeTags = {
    DateRangeTag::today,       DateRangeTag::yesterday,   DateRangeTag::thisWeek,  DateRangeTag::thisMonth,
    DateRangeTag::thisQuarter, DateRangeTag::thisYear,    DateRangeTag::last7Days, DateRangeTag::last30Days,
    DateRangeTag::last90Days,  DateRangeTag::last365Days, DateRangeTag::custom,
};

std::string_view enumName(DateRangeTag tag);
std::optional<DateRangeTag> dateRangeTagNamed(std::string_view name);

// The name of the comparison with the previous period of the tag ("Day-over-Day" ...).
QString comparisonLabel(DateRangeTag tag);

}  // namespace pos_module
