#include "pos_module/src/screen/operations/bloc/shift_handover_state.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_event.h"

#include <QStringList>

namespace pos_module {

namespace {

QString shiftTextOf(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("null");
}

template <class T>
QString shiftTextOfRecord(const std::optional<T>& value) {
    return value ? value->toString() : QStringLiteral("null");
}

QString shiftTextOfBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// "ShiftHandoverEvent.<name>(<fields>)"
QString shiftEventText(const char* name, const QStringList& fields = {}) {
    return QStringLiteral("ShiftHandoverEvent.") + QLatin1String(name) + QLatin1Char('(') +
           fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString shiftField(const char* name, const QString& value) {
    return QLatin1String(name) + QStringLiteral(": ") + value;
}

template <class Detail>
QString shiftDetailsText(const std::vector<Detail>& details) {
    QStringList lines;
    for (const auto& detail : details)
        lines << QString::fromStdString(detail.number) + QLatin1Char('/') +
                     QString::fromStdString(detail.paymentMethod) + QLatin1Char('/') +
                     QString::fromStdString(detail.amount);
    return QLatin1Char('[') + lines.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

QString ShiftHandoverStarted::toString() const {
    return shiftEventText("started");
}
QString ShiftOpenRequested::toString() const {
    return shiftEventText("openRequested", {shiftField("openingCash", shiftTextOf(openingCash))});
}
QString ShiftHandoverRequested::toString() const {
    return shiftEventText("handoverRequested", {shiftField("actualCash", shiftTextOf(actualCash)),
                                                shiftField("reason", shiftTextOf(reason))});
}
QString ShiftOpeningCashChanged::toString() const {
    return shiftEventText("openingCashChanged", {shiftField("value", QString::fromStdString(value))});
}
QString ShiftActualCashChanged::toString() const {
    return shiftEventText("actualCashChanged", {shiftField("value", QString::fromStdString(value))});
}
QString ShiftHandoverReasonChanged::toString() const {
    return shiftEventText("handoverReasonChanged", {shiftField("value", QString::fromStdString(value))});
}
QString ShiftRecordSearchRequested::toString() const {
    return shiftEventText("recordSearchRequested", {shiftField("filter", shiftTextOfRecord(filter))});
}
QString ShiftRecordFilterChanged::toString() const {
    return shiftEventText("recordFilterChanged", {shiftField("filter", filter.toString())});
}
QString ShiftRecordPageChanged::toString() const {
    return shiftEventText("recordPageChanged", {shiftField("pageIndex", QString::number(pageIndex))});
}
QString ShiftRecordDetailRequested::toString() const {
    return shiftEventText("recordDetailRequested",
                          {shiftField("handoverId", QString::fromStdString(handoverId)),
                           shiftField("requestKey", shiftTextOf(requestKey))});
}
QString ShiftRetailOrderDetailsRequested::toString() const {
    return shiftEventText("retailOrderDetailsRequested",
                          {shiftField("handoverId", QString::fromStdString(handoverId)),
                           shiftField("requestKey", shiftTextOf(requestKey)),
                           shiftField("createdByKeyword", shiftTextOf(createdByKeyword)),
                           shiftField("paymentMethod", shiftTextOf(paymentMethod))});
}
QString ShiftRefundDetailsRequested::toString() const {
    return shiftEventText("refundDetailsRequested",
                          {shiftField("handoverId", QString::fromStdString(handoverId)),
                           shiftField("requestKey", shiftTextOf(requestKey)),
                           shiftField("refundByKeyword", shiftTextOf(refundByKeyword)),
                           shiftField("paymentMethod", shiftTextOf(paymentMethod))});
}

QString ShiftHandoverRecordDetailState::toString() const {
    return QStringLiteral("ShiftHandoverRecordDetailState(loading: ") + shiftTextOfBool(loading) +
           QStringLiteral(", handoverId: ") + shiftTextOf(handoverId) + QStringLiteral(", requestKey: ") +
           shiftTextOf(requestKey) + QStringLiteral(", record: ") + shiftTextOfRecord(record) +
           QLatin1Char(')');
}

QString ShiftHandoverOrderDetailsState::toString() const {
    return QStringLiteral("ShiftHandoverOrderDetailsState(loading: ") + shiftTextOfBool(loading) +
           QStringLiteral(", handoverId: ") + shiftTextOf(handoverId) + QStringLiteral(", requestKey: ") +
           shiftTextOf(requestKey) + QStringLiteral(", paymentMethod: ") + shiftTextOf(paymentMethod) +
           QStringLiteral(", details: ") + shiftDetailsText(details) + QLatin1Char(')');
}

QString ShiftHandoverRefundDetailsState::toString() const {
    return QStringLiteral("ShiftHandoverRefundDetailsState(loading: ") + shiftTextOfBool(loading) +
           QStringLiteral(", handoverId: ") + shiftTextOf(handoverId) + QStringLiteral(", requestKey: ") +
           shiftTextOf(requestKey) + QStringLiteral(", paymentMethod: ") + shiftTextOf(paymentMethod) +
           QStringLiteral(", details: ") + shiftDetailsText(details) + QLatin1Char(')');
}

QString ShiftHandoverState::toString() const {
    QStringList rows;
    for (const auto& record : records) rows << record.toString();
    const QStringList fields{
        shiftField("errorMessage", shiftTextOf(errorMessage)),
        shiftField("currentShift", shiftTextOfRecord(currentShift)),
        shiftField("records", QLatin1Char('[') + rows.join(QStringLiteral(", ")) + QLatin1Char(']')),
        shiftField("pageIndex", QString::number(pageIndex)),
        shiftField("totalSize", QString::number(totalSize)),
        shiftField("hasMoreData", shiftTextOfBool(hasMoreData)),
        shiftField("filter", filter.toString()),
        shiftField("selectedRecordDetail", selectedRecordDetail.toString()),
        shiftField("retailOrderDetails", retailOrderDetails.toString()),
        shiftField("refundDetails", refundDetails.toString()),
        shiftField("openingCashInput", QString::fromStdString(openingCashInput)),
        shiftField("actualCashInput", QString::fromStdString(actualCashInput)),
        shiftField("handoverReasonInput", QString::fromStdString(handoverReasonInput)),
    };
    return QStringLiteral("ShiftHandoverState(dataStatus: ") + dataLoadingStatusName(dataStatus) +
           QStringLiteral(", ") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace pos_module
