#include "core_module/src/ui/accessibility/accessible_shown.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QWidget>

namespace core_module {

namespace {

// The part of `widget` its ancestors up to its window show, in the window's coordinates.
QRect shownPartOf(const QWidget& widget) {
    QRect shown = widget.rect();
    for (const QWidget* at = &widget; !at->isWindow() && at->parentWidget(); at = at->parentWidget()) {
        shown = shown.translated(at->pos()) & at->parentWidget()->rect();
        if (shown.isEmpty()) break;
    }
    return shown;
}

// Scrolls the item view that shows `widget`, or what holds it, in a cell to that cell.
void scrollCellIntoView(QWidget& widget) {
    for (QWidget* at = &widget; at && !at->isWindow(); at = at->parentWidget()) {
        QWidget* viewport = at->parentWidget();
        auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        if (!view || view->viewport() != viewport || !view->model()) continue;
        // looked up by the model, not by the place: a cell widget far out of view may not be placed yet
        const QAbstractItemModel& model = *view->model();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < model.rowCount(root); ++row)
            for (int column = 0; column < model.columnCount(root); ++column)
                if (const QModelIndex index = model.index(row, column, root); view->indexWidget(index) == at)
                    return view->scrollTo(index);
        return;
    }
}

}  // namespace

bool isClippedAway(const QWidget& widget) {
    if (!widget.isVisible() || widget.isWindow() || widget.rect().isEmpty()) return false;
    return shownPartOf(widget).isEmpty();
}

void markClippedAway(QAccessible::State& state, const QWidget& widget) {
    if (!isClippedAway(widget)) return;
    state.invisible = true;
    state.offscreen = true;
}

void scrollIntoView(QWidget& widget) {
    if (!widget.isVisible() || widget.isWindow() || shownPartOf(widget).size() == widget.size()) return;
    scrollCellIntoView(widget);
    for (QWidget* at = widget.parentWidget(); at; at = at->isWindow() ? nullptr : at->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(at)) area->ensureWidgetVisible(&widget);
}

}  // namespace core_module
