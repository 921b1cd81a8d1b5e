/*
 * Builds the readable text of the shift events and states. An event's text is put together from
 * small helpers, one for the frame, one for a named field and two for optional values, so the
 * events share one format. The states leave their layout to core_module::stateText, and the two
 * detail lists add a short wording for their lines.
 */
#include "pos_module/src/screen/operations/bloc/shift_handover_state.h"
#include "core_base/src/bloc/state_text.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_event.h"

#include <QStringList>

namespace pos_module {

namespace {

// Keeps an absent value apart from an empty one: no value gives "null", an empty text gives
// nothing after the field's name. A value that is itself the text "null" reads the same as an
// absent one.
QString shiftTextOf(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("null");
}

// The same rule for optional values that bring their own toString.
template <class T>
QString shiftTextOfRecord(const std::optional<T>& value) {
    return value ? value->toString() : QStringLiteral("null");
}

// "ShiftHandoverEvent.<name>(<fields>)"
QString shiftEventText(const char* name, const QStringList& fields = {}) {
    // One field gives "ShiftHandoverEvent.recordPageChanged(pageIndex: 3)"; without fields the
    // brackets stay, as in "ShiftHandoverEvent.started()".
    return QStringLiteral("ShiftHandoverEvent.") + QLatin1String(name) + QLatin1Char('(') +
           fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Names are read as Latin-1, so they should stay plain ASCII literals; values arrive as QString
// and may hold any characters.
QString shiftField(const char* name, const QString& value) {
    return QLatin1String(name) + QStringLiteral(": ") + value;
}

// A details line in a state's text: "number/payment method/amount".
template <class Detail>
QString shiftDetailText(const Detail& detail) {
    // Number "A1", method "Cash" and amount "12.50" give "A1/Cash/12.50". Slashes inside a value
    // are not escaped, so the text is for reading and not for parsing back.
    return QString::fromStdString(detail.number) + QLatin1Char('/') +
           QString::fromStdString(detail.paymentMethod) + QLatin1Char('/') +
           QString::fromStdString(detail.amount);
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
// The typed text is not optional, so an emptied input shows as "value: " and never as "null" of
// its own accord.
QString ShiftOpeningCashChanged::toString() const {
    return shiftEventText("openingCashChanged", {shiftField("value", QString::fromStdString(value))});
}
QString ShiftActualCashChanged::toString() const {
    return shiftEventText("actualCashChanged", {shiftField("value", QString::fromStdString(value))});
}
QString ShiftHandoverReasonChanged::toString() const {
    return shiftEventText("handoverReasonChanged", {shiftField("value", QString::fromStdString(value))});
}
// The filter is optional here, and "null" means that the search falls back on the filter in the
// state.
QString ShiftRecordSearchRequested::toString() const {
    return shiftEventText("recordSearchRequested", {shiftField("filter", shiftTextOfRecord(filter))});
}
QString ShiftRecordFilterChanged::toString() const {
    return shiftEventText("recordFilterChanged", {shiftField("filter", filter.toString())});
}
QString ShiftRecordPageChanged::toString() const {
    return shiftEventText("recordPageChanged", {shiftField("pageIndex", QString::number(pageIndex))});
}
// The request key is part of the text, so repeated requests for one shift can be told apart by it.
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
    return core_module::stateText(*this);
}

// The lambda tells stateText how to word one ShiftOrderDetail; its parameter type ties the wording
// to that type.
QString ShiftHandoverOrderDetailsState::toString() const {
    return core_module::stateText(*this, core_module::StateWords{[](const ShiftOrderDetail& detail) {
        return shiftDetailText(detail);
    }});
}

// A lambda of its own is needed because refund lines are a separate type, though both share the
// shiftDetailText template.
QString ShiftHandoverRefundDetailsState::toString() const {
    return core_module::stateText(*this, core_module::StateWords{[](const ShiftRefundDetail& detail) {
        return shiftDetailText(detail);
    }});
}

QString ShiftHandoverState::toString() const {
    return core_module::stateText(*this);
}

}  // namespace pos_module
