#pragma once

#include "pos_module/src/screen/chart_dashboard/sales_metrics_selector.h"

#include <QString>

#include <optional>
#include <vector>

namespace data_module {
struct SaleStatisticsInfo;
}

namespace pos_module {

// One key-figure card: the current figure and its change against the previous period.
struct MetricsViewData {
    QString title;
    QString iconPath;
    QString value;
    int trend = 0;  // -1 lower, 0 equal, 1 higher than the previous period
    QString changeRate;
    QString comparisonLabel;
    SalesMetricsSelector selector = SalesMetricsSelector::salesAmount;

    // The names the dashboard's card grid uses for the same two fields.
    const QString& label() const { return title; }
    const QString& icon() const { return iconPath; }

    bool operator==(const MetricsViewData& other) const {
        return title == other.title && iconPath == other.iconPath && value == other.value &&
               trend == other.trend && changeRate == other.changeRate && selector == other.selector;
    }
};

// All eight cards in selector order; an absent period counts as all zeros.
std::vector<MetricsViewData> buildMetricCards(DateRangeTag tag,
                                              const std::optional<data_module::SaleStatisticsInfo>& current,
                                              const std::optional<data_module::SaleStatisticsInfo>& previous);

}  // namespace pos_module
