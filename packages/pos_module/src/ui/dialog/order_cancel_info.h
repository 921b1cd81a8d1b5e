#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace pos_module {

// The parts the order cancellation dialogs share: the warning line, the grey box of label and
// value rows and its divider.
QWidget* makeOrderCancelWarning(const QString& text);
// The box; rows go into `rows`.
QWidget* makeOrderCancelInfoBox(QVBoxLayout** rows);
// Label on the left, value right-aligned; read out as both.
QWidget* makeOrderCancelInfoRow(const QString& label, const QString& value, bool bold);
QWidget* makeOrderCancelDivider();

}  // namespace pos_module
