#pragma once

#include <QString>

#include <array>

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

// The figure's localized title.
QString title(SalesMetricsSelector selector);
// The figure's icon asset.
QString iconPath(SalesMetricsSelector selector);
// Whether the figure is an amount (otherwise a count).
bool isAmount(SalesMetricsSelector selector);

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

// The name of the comparison with the previous period of the tag ("Day-over-Day" ...).
QString comparisonLabel(DateRangeTag tag);

}  // namespace pos_module
