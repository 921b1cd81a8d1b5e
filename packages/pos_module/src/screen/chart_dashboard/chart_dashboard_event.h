/*
 * Defines the dashboard's events as plain value structs and gathers them in the
 * ChartDashboardEvent variant, the event type ChartDashboardBloc is built on. For each of the four
 * AI texts there is a request without data, an update with the text and a stream status with a
 * completed flag. Equality is memberwise, and variants holding different alternatives are unequal
 * even where both structs are empty. A new event needs its struct, its toString and an entry in
 * the variant.
 */
#pragma once

#include "pos_module/src/api/vo/sales_product_field.h"
#include "pos_module/src/screen/chart_dashboard/sales_metrics_selector.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace pos_module::chart_event {

// Each prints as "ChartDashboardEvent.<case>(<payload>)".
struct Started {
    // Started has no data, so two of them are equal. It is also the variant's first alternative,
    // which makes a default-constructed ChartDashboardEvent a Started.
    bool operator==(const Started&) const = default;
    QString toString() const;
};
struct Refresh {
    bool operator==(const Refresh&) const = default;
    QString toString() const;
};
// Equality compares the vectors element by element, so the same selectors in another order make a
// different event.
struct UpdateMetricsSelectors {
    std::vector<SalesMetricsSelector> selectors;
    bool operator==(const UpdateMetricsSelectors&) const = default;
    QString toString() const;
};
// Carries the same payload type as UpdateMetricsSelectors; only the struct's own type tells the
// two apart in the variant, which is why they are not merged.
struct UpdateTrendSelectors {
    std::vector<SalesMetricsSelector> selectors;
    bool operator==(const UpdateTrendSelectors&) const = default;
    QString toString() const;
};
struct UpdateProductFields {
    std::vector<SalesProductField> fields;
    bool operator==(const UpdateProductFields&) const = default;
    QString toString() const;
};
struct JumpToIndexProductPage {
    // The paginator counts its pages from 0, so its page 0 is page 1 here and its page 4 is page
    // 5. The bloc's productPage_ also starts at 1.
    int64_t page = 1;  // from 1
    bool operator==(const JumpToIndexProductPage&) const = default;
    QString toString() const;
};
struct SortByProducts {
    SalesProductField field = SalesProductField::number;
    bool operator==(const SortByProducts&) const = default;
    QString toString() const;
};
// This and the three refresh events after it have a handler each in the bloc, so one section can
// be asked for without naming the others.
struct RefreshPaymentMethod {
    bool operator==(const RefreshPaymentMethod&) const = default;
    QString toString() const;
};
struct RefreshCustomers {
    bool operator==(const RefreshCustomers&) const = default;
    QString toString() const;
};
struct RefreshSalesTrend {
    bool operator==(const RefreshSalesTrend&) const = default;
    QString toString() const;
};
struct RefreshSalesStatistics {
    bool operator==(const RefreshSalesStatistics&) const = default;
    QString toString() const;
};
// The four request events carry nothing because the kind of text follows from the type. A new
// request cancels the running stream of its own kind and leaves the other kinds alone.
struct RequestKpiSummary {
    bool operator==(const RequestKpiSummary&) const = default;
    QString toString() const;
};
struct UpdateKpiSummary {
    QString text;
    bool operator==(const UpdateKpiSummary&) const = default;
    QString toString() const;
};
// Start, end and tag travel together, so a handler gets a range and its name in one step and does
// not see one without the other.
struct UpdateDateTimeRange {
    // Both date-times are invalid until set, which chartDateTimeText prints as "null".
    QDateTime startDateTime;
    QDateTime endDateTime;
    // A plain text rather than a DateRangeTag, so the compiler does not check its spelling.
    QString tag;
    // QDateTime compares instants: the same moment given in two zones counts as equal, while a
    // differing tag still makes the events unequal.
    bool operator==(const UpdateDateTimeRange&) const = default;
    QString toString() const;
};
struct RequestKpiAnalysis {
    bool operator==(const RequestKpiAnalysis&) const = default;
    QString toString() const;
};
struct UpdateKpiAnalysis {
    QString text;
    bool operator==(const UpdateKpiAnalysis&) const = default;
    QString toString() const;
};
struct RequestSalesTrendAnalysis {
    bool operator==(const RequestSalesTrendAnalysis&) const = default;
    QString toString() const;
};
struct UpdateSalesTrendAnalysis {
    QString text;
    bool operator==(const UpdateSalesTrendAnalysis&) const = default;
    QString toString() const;
};
struct RequestProductSalesAnalysis {
    bool operator==(const RequestProductSalesAnalysis&) const = default;
    QString toString() const;
};
struct UpdateProductSalesAnalysis {
    QString text;
    bool operator==(const UpdateProductSalesAnalysis&) const = default;
    QString toString() const;
};
struct UpdateExpandAnalysis {
    bool expand = false;
    bool operator==(const UpdateExpandAnalysis&) const = default;
    QString toString() const;
};
// Completion is a separate event from the text, so an update by itself does not say whether more
// text follows.
struct KpiSummaryStreamStatus {
    bool completed = false;
    bool operator==(const KpiSummaryStreamStatus&) const = default;
    QString toString() const;
};
struct KpiAnalysisStreamStatus {
    bool completed = false;
    bool operator==(const KpiAnalysisStreamStatus&) const = default;
    QString toString() const;
};
struct SalesTrendStreamStatus {
    bool completed = false;
    bool operator==(const SalesTrendStreamStatus&) const = default;
    QString toString() const;
};
struct ProductSalesStreamStatus {
    bool completed = false;
    bool operator==(const ProductSalesStreamStatus&) const = default;
    QString toString() const;
};
// Thumbs down and thumbs up have an event and a flag each, so nothing in these types makes one
// exclude the other.
struct UpdateThumbsDownStatus {
    bool flag = false;
    bool operator==(const UpdateThumbsDownStatus&) const = default;
    QString toString() const;
};
struct UpdateThumbsUpStatus {
    bool flag = false;
    bool operator==(const UpdateThumbsUpStatus&) const = default;
    QString toString() const;
};

}  // namespace pos_module::chart_event

namespace pos_module {

using ChartDashboardEvent = std::variant<
    chart_event::Started, chart_event::Refresh, chart_event::UpdateMetricsSelectors,
    chart_event::UpdateTrendSelectors, chart_event::UpdateProductFields, chart_event::JumpToIndexProductPage,
    chart_event::SortByProducts, chart_event::RefreshPaymentMethod, chart_event::RefreshCustomers,
    chart_event::RefreshSalesTrend, chart_event::RefreshSalesStatistics, chart_event::RequestKpiSummary,
    chart_event::UpdateKpiSummary, chart_event::UpdateDateTimeRange, chart_event::RequestKpiAnalysis,
    chart_event::UpdateKpiAnalysis, chart_event::RequestSalesTrendAnalysis,
    chart_event::UpdateSalesTrendAnalysis, chart_event::RequestProductSalesAnalysis,
    chart_event::UpdateProductSalesAnalysis, chart_event::UpdateExpandAnalysis,
    chart_event::KpiSummaryStreamStatus, chart_event::KpiAnalysisStreamStatus,
    chart_event::SalesTrendStreamStatus, chart_event::ProductSalesStreamStatus,
    chart_event::UpdateThumbsDownStatus, chart_event::UpdateThumbsUpStatus>;

// The texts the state and events print values with.
QString chartDateTimeText(const QDateTime& dateTime);  // "2024-01-05 10:20:30.000"
// The overload is picked by the element type, which also decides the printed prefix,
// "SalesMetricsSelector." or "SalesProductField.".
QString chartEnumListText(const std::vector<SalesMetricsSelector>& selectors);
QString chartEnumListText(const std::vector<SalesProductField>& fields);

}  // namespace pos_module
