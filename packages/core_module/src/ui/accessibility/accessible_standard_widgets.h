#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace core_module {

// Qt's labels, check boxes, radio buttons and combo boxes as a reader meets them: the roles, names,
// states and actions Qt gives them, and like the shared controls they read as not shown while
// scrolled out of view, a press or focus from a reader brings them into view, and one shown in a
// table cell has that cell as its parent. A press on a check box or radio button is a click, so
// `clicked` handlers hear it as they hear a tap. Null for any other class.
QAccessibleInterface* accessibleStandardWidgetOf(const QString& className, QObject* object);

}  // namespace core_module
