#include "pos_module/src/screen/chart_dashboard/chart_dashboard_state.h"

#include "core_base/src/helper/app_date_format.h"
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_event.h"

#include <QStringList>

namespace pos_module {

namespace {

QString chartStateBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template <class T, class F>
QString chartStateList(const std::vector<T>& items, F text) {
    QStringList parts;
    for (const auto& item : items) parts << text(item);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString chartStateMetric(const MetricsViewData& card) {
    return QStringLiteral("MetricsViewData(title: %1, value: %2, trend: %3, changeRate: %4)")
        .arg(card.title, card.value, QString::number(card.trend), card.changeRate);
}

QString chartStatePayment(const ChartPaymentViewData& slice) {
    return QStringLiteral("ChartPaymentViewData(name: %1, amount: %2, ratio: %3)")
        .arg(slice.name, slice.amount, QString::number(slice.ratio));
}

QString chartStateCustomer(const ChartCustomerViewData& row) {
    return QStringLiteral("ChartCustomerViewData(name: %1, amount: %2, ratio: %3)")
        .arg(row.name, QString::number(row.amount), QString::number(row.ratio));
}

QString chartStateProduct(const ChartProductViewData& row) {
    return QStringLiteral("ChartProductViewData(rank: %1, name: %2)")
        .arg(QString::number(row.rank), row.name);
}

QString chartStateTrend(const std::optional<MetricsTrendViewData>& trend) {
    if (!trend) return QStringLiteral("null");
    return QStringLiteral("MetricsTrendViewData(labels: %1, lines: %2)")
        .arg(chartStateList(trend->labels(), [](const QString& label) { return label; }),
             QString::number(trend->lineData().size()));
}

QString chartStateSort(const std::optional<ProductSortBy>& sort) {
    if (!sort) return QStringLiteral("null");
    const auto field = enumName(sortField(*sort));
    return (isAscending(*sort) ? QStringLiteral("ProductSortBy.ascending(field: SalesProductField.")
                               : QStringLiteral("ProductSortBy.descending(field: SalesProductField.")) +
           QString::fromLatin1(field.data(), qsizetype(field.size())) + QLatin1Char(')');
}

}  // namespace

ChartDashboardState ChartDashboardState::initial(const QDateTime& now) {
    ChartDashboardState state;
    state.startDateTime = core_module::startOfDay(now);
    state.endDateTime = now;
    return state;
}

QString ChartDashboardState::toString() const {
    const std::pair<const char*, QString> parts[] = {
        {"metricsSelectors", chartEnumListText(metricsSelectors)},
        {"trendSelectors", chartEnumListText(trendSelectors)},
        {"fields", chartEnumListText(fields)},
        {"metricsData", chartStateList(metricsData, chartStateMetric)},
        {"paymentData", chartStateList(paymentData, chartStatePayment)},
        {"customerData", chartStateList(customerData, chartStateCustomer)},
        {"productData", chartStateList(productData, chartStateProduct)},
        {"isLoadingSalesTrend", chartStateBool(isLoadingSalesTrend)},
        {"isLoadingPayment", chartStateBool(isLoadingPayment)},
        {"isLoadingCustomer", chartStateBool(isLoadingCustomer)},
        {"isLoadingProducts", chartStateBool(isLoadingProducts)},
        {"productTotalCount", QString::number(productTotalCount)},
        {"trendData", chartStateTrend(trendData)},
        {"isLoadingKpiSummary", chartStateBool(isLoadingKpiSummary)},
        {"kpiSummary", kpiSummary},
        {"kpiSummaryCompleted", chartStateBool(kpiSummaryCompleted)},
        {"kpiAnalysis", kpiAnalysis},
        {"kpiAnalysisCompleted", chartStateBool(kpiAnalysisCompleted)},
        {"salesTrendAnalysis", salesTrendAnalysis},
        {"salesTrendCompleted", chartStateBool(salesTrendCompleted)},
        {"productSalesAnalysis", productSalesAnalysis},
        {"productSalesCompleted", chartStateBool(productSalesCompleted)},
        {"startDateTime", chartDateTimeText(startDateTime)},
        {"endDateTime", chartDateTimeText(endDateTime)},
        {"dateRangeTag", dateRangeTag},
        {"expandAnalysis", chartStateBool(expandAnalysis)},
        {"productSortBy", chartStateSort(productSortBy)},
        {"enableThumbsDownFlag", chartStateBool(enableThumbsDownFlag)},
        {"enableThumbsUpFlag", chartStateBool(enableThumbsUpFlag)},
    };
    QStringList fieldsText;
    for (const auto& [name, value] : parts) fieldsText << QLatin1String(name) + QStringLiteral(": ") + value;
    return QStringLiteral("ChartDashboardState(") + fieldsText.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace pos_module
