#pragma once

#include <QCoro/QCoroTask>

class QSize;
class QWidget;

namespace pos_module {

// Shows a shift dialog on the root navigator: a dismissible barrier over a blurred picture of the
// page below, the box fading in. Completes when it is closed; without a navigator it does nothing.
QCoro::Task<> presentShiftHandoverDialog(QWidget* box);

// The size of the window the dialogs open over (the root navigator's), or none without one.
QSize shiftHandoverDialogHostSize();

// Closes the dialog that holds `box`.
void closeShiftHandoverDialog(QWidget* box);

}  // namespace pos_module
