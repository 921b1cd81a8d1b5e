/*
 * Holds the dashboard's whole visible state in one value, with its starting values given beside
 * the fields. The bloc changes it piecewise, each handler touching only its own fields, which is
 * why loading and completion are kept per section.
 */
#pragma once

#include "pos_module/src/screen/chart_dashboard/chart_view_data.h"
#include "pos_module/src/screen/chart_dashboard/metrics_view_data.h"
#include "zq_json_kit/src/state_fields.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace pos_module {

// Everything the chart dashboard shows: the user's choices, the figures of the range and the AI texts.
struct ChartDashboardState {
    PAVU_STATE(ChartDashboardState);
    PAVU_FIELD(std::vector<SalesMetricsSelector>, metricsSelectors);
    PAVU_FIELD(std::vector<SalesMetricsSelector>, trendSelectors);
    PAVU_FIELD(std::vector<SalesProductField>, fields);
    PAVU_FIELD(std::vector<MetricsViewData>, metricsData);
    PAVU_FIELD(std::vector<ChartPaymentViewData>, paymentData);
    PAVU_FIELD(std::vector<ChartCustomerViewData>, customerData);
    PAVU_FIELD(std::vector<ChartProductViewData>, productData);
    // One flag per section: loads run side by side, and with a shared flag the first to finish
    // would end the loading display of the rest.
    PAVU_FIELD(bool, isLoadingSalesTrend) = false;
    PAVU_FIELD(bool, isLoadingPayment) = false;
    PAVU_FIELD(bool, isLoadingCustomer) = false;
    PAVU_FIELD(bool, isLoadingProducts) = false;
    PAVU_FIELD(int64_t, productTotalCount) = 0;
    // Empty means there is no trend, which is not the same as a trend without lines.
    PAVU_FIELD(std::optional<MetricsTrendViewData>, trendData);
    // Of the four AI texts only this one has a loading flag; the other three have just a text and
    // a completed flag.
    PAVU_FIELD(bool, isLoadingKpiSummary) = false;
    PAVU_FIELD(QString, kpiSummary);
    PAVU_FIELD(bool, kpiSummaryCompleted) = false;
    PAVU_FIELD(QString, kpiAnalysis);
    PAVU_FIELD(bool, kpiAnalysisCompleted) = false;
    PAVU_FIELD(QString, salesTrendAnalysis);
    PAVU_FIELD(bool, salesTrendCompleted) = false;
    PAVU_FIELD(QString, productSalesAnalysis);
    PAVU_FIELD(bool, productSalesCompleted) = false;
    // Both ends are invalid in a default-constructed state; initial() is what gives them values.
    PAVU_FIELD(QDateTime, startDateTime);
    PAVU_FIELD(QDateTime, endDateTime);
    // Must agree with the range initial() sets, which is today's.
    PAVU_FIELD(QString, dateRangeTag) = QStringLiteral("today");
    PAVU_FIELD(bool, expandAnalysis) = false;
    PAVU_FIELD(std::optional<ProductSortBy>, productSortBy);
    // The two thumbs flags start as true, unlike the other flags here, and also unlike the `flag`
    // of their update events, which is false by default.
    PAVU_FIELD(bool, enableThumbsDownFlag) = true;
    PAVU_FIELD(bool, enableThumbsUpFlag) = true;

    // Today from 00:00 until `now`.
    static ChartDashboardState initial(const QDateTime& now);

    // "ChartDashboardState(metricsSelectors: [...], ...)": every field by name.
    QString toString() const;
};

}  // namespace pos_module
