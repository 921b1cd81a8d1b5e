#pragma once

#include <QEasingCurve>

class QWidget;

namespace core_module {

// Fades `widget` in from transparent over `durationMs`. The opacity effect costs every repaint, so
// it is dropped (with its animation) once the widget is fully shown; a newer fade of the same
// widget replaces a running one.
void fadeIn(QWidget* widget, int durationMs, QEasingCurve curve = QEasingCurve::Linear);

}  // namespace core_module
