/*
 * Gives a plain scroll area an accessible whose children are the parts visible at the moment of
 * the question. Counting, lookup by index, reverse lookup and hit testing all start from one list
 * builder, which keeps their order the same. Nothing is stored between calls, so an index holds
 * only as long as the bars and the corner stay as they are.
 */
#include "core_module/src/ui/accessibility/accessible_scroll_area.h"

#include "core_module/src/ui/accessibility/accessible_shown.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QScrollArea>
#include <QScrollBar>

namespace core_module {

namespace {

// The children are listed afresh on every question, as the screen shows them now: the lists a
// reader asked for a moment ago may be one scroll bar longer.
class AccessibleScrollArea : public QAccessibleWidget {
public:
    explicit AccessibleScrollArea(QAbstractScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    bool isValid() const override { return QAccessibleWidget::isValid() && area() && area()->viewport(); }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        markClippedAway(s, *widget());
        return s;
    }

    int childCount() const override { return int(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const QWidgetList children = shownChildren();
        // With a viewport and two bar containers, index 2 is the last; once one bar hides, the
        // same index gives null.
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Some interfaces, such as table cells, have no object behind them. The widget test is
        // what permits the static cast below.
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return int(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!area() || !area()->isVisible()) return nullptr;
        for (QWidget* child : shownChildren()) {
            // Both the rectangle and the point asked for are in screen coordinates.
            const QRect global(child->mapToGlobal(QPoint(0, 0)), child->size());
            if (child->isVisible() && global.contains(x, y))
                return QAccessible::queryAccessibleInterface(child);
        }
        return nullptr;
    }

private:
    // The cast holds because the constructor takes nothing but a scroll area.
    QAbstractScrollArea* area() const { return static_cast<QAbstractScrollArea*>(widget()); }

    QWidgetList shownChildren() const {
        QWidgetList children;
        QAbstractScrollArea* scroll = area();
        if (!scroll) return children;
        if (QWidget* viewport = scroll->viewport()) children << viewport;
        const auto addBar = [&](QScrollBar* bar, Qt::Alignment beside) {
            // The container around the bar is listed, not the bar itself, so a bar without a
            // parent adds nothing.
            if (!bar || !bar->isVisible() || !bar->parentWidget()) return;
            children << bar->parentWidget();
            for (QWidget* widget : scroll->scrollBarWidgets(beside))
                if (widget->isVisible()) children << widget;
        };
        addBar(scroll->horizontalScrollBar(), Qt::AlignLeft | Qt::AlignRight);
        addBar(scroll->verticalScrollBar(), Qt::AlignTop | Qt::AlignBottom);
        if (QWidget* corner = scroll->cornerWidget(); corner && corner->isVisible()) children << corner;
        return children;
    }
};

}  // namespace

QAccessibleInterface* accessibleScrollAreaOf(const QString& className, QObject* object) {
    // The names are compared exactly, so the name of a derived class is declined here.
    if (className != QLatin1String(QScrollArea::staticMetaObject.className()) &&
        className != QLatin1String(QAbstractScrollArea::staticMetaObject.className()))
        return nullptr;
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    return area ? new AccessibleScrollArea(area) : nullptr;
}

}  // namespace core_module
