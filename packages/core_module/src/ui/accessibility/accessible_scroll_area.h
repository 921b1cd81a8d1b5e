#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace core_module {

// A scroll area as a screen reader meets it: its viewport, then the containers of the scroll bars
// shown and the widgets beside them, then a shown corner widget. A reader that counted the children
// before a scroll bar went away and then asks for the last one gets none. Null for anything but a
// `QScrollArea` or `QAbstractScrollArea`.
QAccessibleInterface* accessibleScrollAreaOf(const QString& className, QObject* object);

}  // namespace core_module
