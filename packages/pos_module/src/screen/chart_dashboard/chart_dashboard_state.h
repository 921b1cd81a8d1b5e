#pragma once

#include "pos_module/src/screen/chart_dashboard/chart_view_data.h"
#include "pos_module/src/screen/chart_dashboard/metrics_view_data.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace pos_module {

// Everything the chart dashboard shows: the user's choices, the figures of the range and the AI texts.
struct ChartDashboardState {
    std::vector<SalesMetricsSelector> metricsSelectors;
    std::vector<SalesMetricsSelector> trendSelectors;
    std::vector<SalesProductField> fields;
    std::vector<MetricsViewData> metricsData;
    std::vector<ChartPaymentViewData> paymentData;
    std::vector<ChartCustomerViewData> customerData;
    std::vector<ChartProductViewData> productData;
    bool isLoadingSalesTrend = false;
    bool isLoadingPayment = false;
    bool isLoadingCustomer = false;
    bool isLoadingProducts = false;
    int64_t productTotalCount = 0;
    std::optional<MetricsTrendViewData> trendData;
    bool isLoadingKpiSummary = false;
    QString kpiSummary;
    bool kpiSummaryCompleted = false;
    QString kpiAnalysis;
    bool kpiAnalysisCompleted = false;
    QString salesTrendAnalysis;
    bool salesTrendCompleted = false;
    QString productSalesAnalysis;
    bool productSalesCompleted = false;
    QDateTime startDateTime;
    QDateTime endDateTime;
    QString dateRangeTag = QStringLiteral("today");
    bool expandAnalysis = false;
    std::optional<ProductSortBy> productSortBy;
    bool enableThumbsDownFlag = true;
    bool enableThumbsUpFlag = true;

    // Today from 00:00 until `now`.
    static ChartDashboardState initial(const QDateTime& now);

    bool operator==(const ChartDashboardState&) const = default;
    // "ChartDashboardState(metricsSelectors: [...], ...)": every field by name.
    QString toString() const;
};

}  // namespace pos_module
