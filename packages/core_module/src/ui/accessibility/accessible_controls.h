#pragma once

class QObject;
class QWidget;
class QString;

namespace core_module {

// Makes the shared controls usable through assistive technology (AT-SPI on Linux), once for the
// whole program; call it before the first window is shown. Safe to call again.
//
// - The shared buttons (`ButtonBox`) and free tap areas (`SingleGestureDetector`) are buttons whose
//   press action is a tap; without an onTap they read as disabled. A tap area that declares the
//   "accessibleRole" "pageTab" is a tab of its row, selected while its bool property "selected" holds.
// - Text boxes (`QLineEdit`) take text set through the interface as typed text: the field's
//   `textEdited` handlers run, and the box's length limit and validator apply.
// - Painted text (`TextView`) reads as a label with its text.
// - Other painted controls opt in with the dynamic property or class info "accessibleRole":
//   "button" (press runs the invokable `press()` or `tap()`), "checkBox" (also reads the bool property
//   "checked"), "text" (the QString property "text"), or "alert" (a message like a toast).
//   A control without an accessible name is named by its "text" property or its children's texts.
// - A widget that paints several texts (`PaintedTexts`) holds them as static text children.
// - Plain scroll areas (`QScrollArea`) without a name take no focus: the controls in them do.
//   A control focused by the keyboard or a reader, or pressed or typed into through the
//   interface, is scrolled into view first.
// - A scroll bar without a name of its own is named by its area's name or first text.
// - A dialog's or sheet's barrier reads as a dialog named by its content's name or first text.
// - Table views read as tables of their cells' texts, and a control shown in a cell is that cell's
//   child (accessible_table.h).
// - A control or container scrolled out of what its ancestors show reads as not shown
//   (accessible_shown.h), Qt's own labels, check boxes, radio buttons and combo boxes too
//   (accessible_standard_widgets.h).
void installAccessibleControls();

// The "accessibleRole" a painted control declares (dynamic property or class info), else empty.
QString declaredRoleOf(const QObject& object);

// The text a person sees in `widget`: its labels and painted texts, in order, blank-separated.
QString visibleTextOf(const QWidget& widget);

}  // namespace core_module
