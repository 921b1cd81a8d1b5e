#pragma once

#include <QAccessibleWidget>

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace core_module {

// A table view as a screen reader meets it: the titles of a shown header, then one cell per model
// cell with its text, and inside a cell the control the screen puts there (its index widget), so
// a link or button drawn in a table is pressed like any other. A cell's press is a tap on it (the
// view's pressed, clicked and, where taps activate, activated). Cells are made when asked for and
// dropped whenever the model's rows or columns change; a cell whose row went away reads as gone.
// Null for anything but a `QTableView`.
QAccessibleInterface* accessibleTableOf(const QString& className, QObject* object);

// A plain widget; when it is a table view's index widget, its parent is its cell. Null for anything
// but a plain `QWidget`.
QAccessibleInterface* accessiblePlainWidgetOf(const QString& className, QObject* object);

// A widget's accessible side that a table view may hold in a cell (its parent is then the cell) and
// that reads as not shown while scrolled out of view.
class AccessibleCellChildWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessibleInterface* parent() const override;
    QAccessible::State state() const override;
};

// The cell of the table view that shows `widget` as its index widget, or null. Asked each time: a
// widget may become an index widget after its accessible side was made.
QAccessibleInterface* accessibleCellHolding(QWidget* widget);

}  // namespace core_module
