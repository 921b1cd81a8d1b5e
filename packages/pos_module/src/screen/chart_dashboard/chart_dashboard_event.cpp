/*
 * Turns the dashboard's events, and the values they carry, into readable text. Each toString hands
 * a case name and, where the event has data, a "key: value" payload to one helper that adds the
 * shared prefix and the brackets, so the outer shape is decided in one place. Enum lists and
 * date-times go through chartEnumListText and chartDateTimeText, which are exported because the
 * state prints with them too, keeping both texts alike.
 */
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_event.h"

#include <QStringList>

namespace pos_module {

namespace {

// The brackets are written even without a payload, so an event without data ends in "()", as in
// "ChartDashboardEvent.started()". The name is read as Latin-1, which the ASCII literals passed
// below satisfy; the payload is a QString and may hold any text.
QString chartEventText(const char* name, const QString& payload = {}) {
    return QStringLiteral("ChartDashboardEvent.") + QLatin1String(name) + QLatin1Char('(') + payload +
           QLatin1Char(')');
}

QString chartEventBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The type name is a parameter because it is not derived from E, so a caller must keep the two in
// step. An empty vector gives "[]".
template <class E>
QString chartEventEnumList(const char* typeName, const std::vector<E>& values) {
    QStringList names;
    // Order and duplicates are kept, so the text shows the list exactly as the event or state
    // holds it.
    for (const auto value : values)
        names << QLatin1String(typeName) + QLatin1Char('.') +
                     QString::fromLatin1(enumName(value).data(), qsizetype(enumName(value).size()));
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

// A default-constructed QDateTime is invalid and prints as "null"; without the test its text would
// be empty and the value would look blank. The zone is not printed, so equal texts can stand for
// different instants.
QString chartDateTimeText(const QDateTime& dateTime) {
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                              : QStringLiteral("null");
}

QString chartEnumListText(const std::vector<SalesMetricsSelector>& selectors) {
    return chartEventEnumList("SalesMetricsSelector", selectors);
}

QString chartEnumListText(const std::vector<SalesProductField>& fields) {
    return chartEventEnumList("SalesProductField", fields);
}

}  // namespace pos_module

namespace pos_module::chart_event {

QString Started::toString() const {
    return chartEventText("started");
}
QString Refresh::toString() const {
    return chartEventText("refresh");
}
QString UpdateMetricsSelectors::toString() const {
    return chartEventText("updateMetricsSelectors",
                          QStringLiteral("selectors: ") + chartEnumListText(selectors));
}
QString UpdateTrendSelectors::toString() const {
    return chartEventText("updateTrendSelectors",
                          QStringLiteral("selectors: ") + chartEnumListText(selectors));
}
QString UpdateProductFields::toString() const {
    return chartEventText("updateProductFields", QStringLiteral("fields: ") + chartEnumListText(fields));
}
QString JumpToIndexProductPage::toString() const {
    return chartEventText("jumpToIndexProductPage", QStringLiteral("page: ") + QString::number(page));
}
// The qualified name is put together here because chartEnumListText would wrap a single field in
// list brackets.
QString SortByProducts::toString() const {
    return chartEventText("sortByProducts",
                          QStringLiteral("field: SalesProductField.") +
                              QString::fromLatin1(enumName(field).data(), qsizetype(enumName(field).size())));
}
QString RefreshPaymentMethod::toString() const {
    return chartEventText("refreshPaymentMethod");
}
QString RefreshCustomers::toString() const {
    return chartEventText("refreshCustomers");
}
QString RefreshSalesTrend::toString() const {
    return chartEventText("refreshSalesTrend");
}
QString RefreshSalesStatistics::toString() const {
    return chartEventText("refreshSalesStatistics");
}
QString RequestKpiSummary::toString() const {
    return chartEventText("requestKpiSummary");
}
// The text goes in as it is, neither quoted nor escaped, so line breaks and brackets inside it
// appear in the output. That makes the result fit for reading, not for parsing back.
QString UpdateKpiSummary::toString() const {
    return chartEventText("updateKpiSummary", QStringLiteral("text: ") + text);
}
// A date-time that was not set shows as "null", whereas an empty tag leaves nothing after "tag: ".
QString UpdateDateTimeRange::toString() const {
    return chartEventText("updateDateTimeRange",
                          QStringLiteral("startDateTime: ") + chartDateTimeText(startDateTime) +
                              QStringLiteral(", endDateTime: ") + chartDateTimeText(endDateTime) +
                              QStringLiteral(", tag: ") + tag);
}
QString RequestKpiAnalysis::toString() const {
    return chartEventText("requestKpiAnalysis");
}
QString UpdateKpiAnalysis::toString() const {
    return chartEventText("updateKpiAnalysis", QStringLiteral("text: ") + text);
}
QString RequestSalesTrendAnalysis::toString() const {
    return chartEventText("requestSalesTrendAnalysis");
}
QString UpdateSalesTrendAnalysis::toString() const {
    return chartEventText("updateSalesTrendAnalysis", QStringLiteral("text: ") + text);
}
QString RequestProductSalesAnalysis::toString() const {
    return chartEventText("requestProductSalesAnalysis");
}
QString UpdateProductSalesAnalysis::toString() const {
    return chartEventText("updateProductSalesAnalysis", QStringLiteral("text: ") + text);
}
QString UpdateExpandAnalysis::toString() const {
    return chartEventText("updateExpandAnalysis", QStringLiteral("expand: ") + chartEventBool(expand));
}
// The printed case starts with "update" although the type's name does not, and the same holds for
// the other three stream statuses. A search through printed events has to look for
// "updateKpiSummaryStreamStatus".
QString KpiSummaryStreamStatus::toString() const {
    return chartEventText("updateKpiSummaryStreamStatus",
                          QStringLiteral("completed: ") + chartEventBool(completed));
}
QString KpiAnalysisStreamStatus::toString() const {
    return chartEventText("updateKpiAnalysisStreamStatus",
                          QStringLiteral("completed: ") + chartEventBool(completed));
}
QString SalesTrendStreamStatus::toString() const {
    return chartEventText("updateSalesTrendStreamStatus",
                          QStringLiteral("completed: ") + chartEventBool(completed));
}
QString ProductSalesStreamStatus::toString() const {
    return chartEventText("updateProductSalesStreamStatus",
                          QStringLiteral("completed: ") + chartEventBool(completed));
}
QString UpdateThumbsDownStatus::toString() const {
    return chartEventText("updateThumbsDownStatus", QStringLiteral("flag: ") + chartEventBool(flag));
}
QString UpdateThumbsUpStatus::toString() const {
    return chartEventText("updateThumbsUpStatus", QStringLiteral("flag: ") + chartEventBool(flag));
}

}  // namespace pos_module::chart_event
