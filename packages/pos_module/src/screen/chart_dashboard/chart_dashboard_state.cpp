/*
 * Builds the dashboard's first state and prints a state as text. The small helpers each word one
 * kind of value, and toString hands them to stateText as a set of lambdas from which the one
 * fitting a field's type is used. The wording is a summary in places: a trend, for example, shows
 * how many lines it has and not their points.
 */
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_state.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/helper/app_date_format.h"
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_event.h"

#include <QStringList>

namespace pos_module {

namespace {

// Joins the items with ", " in their given order and yields "[]" for an empty vector; the callable
// supplies the wording of one item.
template <class T, class F>
QString chartStateList(const std::vector<T>& items, F text) {
    QStringList parts;
    for (const auto& item : items) parts << text(item);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// All values go into one arg call, which fills the places in a single pass. With chained calls, a
// title that itself contains "%2" would be taken for a place and filled with the next value. That
// form takes strings only, hence QString::number around the trend.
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

// Only the rank and the name reach the text, so two rows that agree in both print alike.
QString chartStateProduct(const ChartProductViewData& row) {
    return QStringLiteral("ChartProductViewData(rank: %1, name: %2)")
        .arg(QString::number(row.rank), row.name);
}

// Labels are written out but lines are only counted: labels Mon and Tue with three lines give
// "MetricsTrendViewData(labels: [Mon, Tue], lines: 3)". No trend at all prints as "null", which
// differs from a trend with empty lists.
QString chartStateTrend(const std::optional<MetricsTrendViewData>& trend) {
    if (!trend) return QStringLiteral("null");
    return QStringLiteral("MetricsTrendViewData(labels: %1, lines: %2)")
        .arg(chartStateList(trend->labels(), [](const QString& label) { return label; }),
             QString::number(trend->lineData().size()));
}

// No chosen sort prints as "null". Otherwise the direction picks the opening words and the field's
// name completes them; its length is passed along, so no terminating zero is relied on.
QString chartStateSort(const std::optional<ProductSortBy>& sort) {
    if (!sort) return QStringLiteral("null");
    const auto field = enumName(sortField(*sort));
    return (isAscending(*sort) ? QStringLiteral("ProductSortBy.ascending(field: SalesProductField.")
                               : QStringLiteral("ProductSortBy.descending(field: SalesProductField.")) +
           QString::fromLatin1(field.data(), qsizetype(field.size())) + QLatin1Char(')');
}

}  // namespace

// The caller supplies the clock reading, so both ends come from the same moment. The end is `now`
// itself and not the end of the day, and the range agrees with the default tag "today". All other
// fields keep their defaults.
ChartDashboardState ChartDashboardState::initial(const QDateTime& now) {
    ChartDashboardState state;
    state.startDateTime = core_module::startOfDay(now);
    state.endDateTime = now;
    return state;
}

QString ChartDashboardState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const std::vector<SalesMetricsSelector>& selectors) { return chartEnumListText(selectors); },
            [](const std::vector<SalesProductField>& fields) { return chartEnumListText(fields); },
            [](const MetricsViewData& card) { return chartStateMetric(card); },
            [](const ChartPaymentViewData& slice) { return chartStatePayment(slice); },
            [](const ChartCustomerViewData& row) { return chartStateCustomer(row); },
            [](const ChartProductViewData& row) { return chartStateProduct(row); },
            [](const std::optional<MetricsTrendViewData>& trend) { return chartStateTrend(trend); },
            [](const QDateTime& dateTime) { return chartDateTimeText(dateTime); },
            [](const std::optional<ProductSortBy>& sort) { return chartStateSort(sort); }});
}

}  // namespace pos_module
