#pragma once

#include <QAccessible>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace pavu_test {

// Every node a screen reader walks to from `root`, depth first, as the e2e run walks: only those
// shown (neither invisible nor off the screen), children under their parent.
inline void walkShownAccessibles(QAccessibleInterface* root,
                                 const std::function<void(QAccessibleInterface* node)>& visit) {
    if (!root || !root->isValid()) return;
    visit(root);
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child && child->isValid() && !child->state().invisible && !child->state().offscreen)
            walkShownAccessibles(child, visit);
    }
}

// A person acts on it: it has an action (a press, a toggle, taking the focus) or takes text.
inline bool isActionableAccessible(QAccessibleInterface* node) {
    if (node->state().disabled) return false;
    if (QAccessibleActionInterface* actions = node->actionInterface();
        actions && !actions->actionNames().isEmpty())
        return true;
    return node->state().focusable || node->editableTextInterface();
}

inline QString describeAccessible(QAccessibleInterface* node) {
    const QRect r = node->rect();
    QString what = QString::number(int(node->role()), 16);
    if (QObject* object = node->object())
        what = QString::fromLatin1(object->metaObject()->className()) +
               (object->objectName().isEmpty() ? QString() : QLatin1Char('#') + object->objectName());
    return QStringLiteral("%1 %2x%3 at %4,%5").arg(what).arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// What a screen reader can't use on the shown part of `root`: an actionable control without a name,
// and two actionable controls of one role and one name, anywhere on the screen (a reader's list of
// buttons shows them alike).
inline QStringList accessibilityFaultsOf(QWidget& root) {
    QStringList faults;
    QHash<QString, QString> seen;  // the first control of each role and name
    walkShownAccessibles(QAccessible::queryAccessibleInterface(&root), [&](QAccessibleInterface* node) {
        if (!isActionableAccessible(node)) return;
        const QString name = node->text(QAccessible::Name).trimmed();
        if (name.isEmpty()) {
            faults << QStringLiteral("unnamed: ") + describeAccessible(node);
            return;
        }
        const QString key = QString::number(int(node->role())) + QLatin1Char('/') + name;
        if (const auto first = seen.constFind(key); first != seen.constEnd())
            faults << QStringLiteral("twice: \"%1\" (%2; %3)").arg(name, *first, describeAccessible(node));
        else
            seen.insert(key, describeAccessible(node));
    });
    return faults;
}

// The shown actionable controls of `root` narrower or lower than `minimum`, as "name WxH".
inline QStringList smallTouchTargetsOf(QWidget& root, int minimum) {
    QStringList small;
    walkShownAccessibles(QAccessible::queryAccessibleInterface(&root), [&](QAccessibleInterface* node) {
        if (!isActionableAccessible(node) || node->role() == QAccessible::Cell) return;
        const QRect r = node->rect();
        if (r.width() < minimum || r.height() < minimum)
            small << QStringLiteral("%1 %2x%3 (%4)")
                         .arg(node->text(QAccessible::Name))
                         .arg(r.width())
                         .arg(r.height())
                         .arg(describeAccessible(node));
    });
    return small;
}

// The shown actionable controls of `root` that `cover` lies over, wholly or in part (`cover`, what
// holds it and what it holds left out), as describeAccessible writes them.
inline QStringList controlsCoveredBy(QWidget& root, QWidget& cover) {
    QStringList covered;
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&cover);
    if (!top) return covered;
    const QRect over = top->rect();
    walkShownAccessibles(QAccessible::queryAccessibleInterface(&root), [&](QAccessibleInterface* node) {
        if (!isActionableAccessible(node)) return;
        auto* widget = qobject_cast<QWidget*>(node->object());
        if (widget && (widget == &cover || cover.isAncestorOf(widget) || widget->isAncestorOf(&cover)))
            return;
        // what a scroll area clips away is not covered
        QRect shown = node->rect();
        if (widget) {
            const QRect visible = widget->visibleRegion().boundingRect();
            shown = QRect(widget->mapToGlobal(visible.topLeft()), visible.size());
        }
        if (shown.intersects(over)) covered << describeAccessible(node);
    });
    return covered;
}

// The tables under `root` that cut a column, as a screen reader meets them: a column's title or
// first cell that reaches past what the table shows of itself (within its window) while the table
// shows no side scroll bar to reach the rest. One line a column, "table: title".
inline QStringList cutTableColumnsOf(QWidget& root) {
    QStringList cuts;
    const QRect window(root.window()->mapToGlobal(QPoint(0, 0)), root.window()->size());
    walkShownAccessibles(QAccessible::queryAccessibleInterface(&root), [&](QAccessibleInterface* table) {
        QAccessibleTableInterface* cells = table->tableInterface();
        if (table->role() != QAccessible::Table || !cells) return;
        QList<QAccessibleInterface*> columns;
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* child = table->child(i);
            if (!child) continue;
            if (child->role() == QAccessible::ScrollBar && !child->state().invisible) return;  // it scrolls
            if (child->role() == QAccessible::ColumnHeader) columns << child;
        }
        for (int c = 0; columns.isEmpty() && cells->rowCount() > 0 && c < cells->columnCount(); ++c)
            if (QAccessibleInterface* cell = cells->cellAt(0, c)) columns << cell;
        const QRect shown = table->rect() & window;
        for (QAccessibleInterface* column : columns) {
            const QRect r = column->rect();
            if (r.width() <= 0) continue;  // a hidden column
            if (r.left() < shown.left() - 1 || r.right() > shown.right() + 1)
                cuts << QStringLiteral("%1: %2 (%3..%4 outside %5..%6)")
                            .arg(table->text(QAccessible::Name), column->text(QAccessible::Name))
                            .arg(r.left())
                            .arg(r.right())
                            .arg(shown.left())
                            .arg(shown.right());
        }
    });
    return cuts;
}

}  // namespace pavu_test
