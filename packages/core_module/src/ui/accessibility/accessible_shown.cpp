#include "core_module/src/ui/accessibility/accessible_shown.h"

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
    for (QWidget* at = widget.parentWidget(); at; at = at->isWindow() ? nullptr : at->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(at)) area->ensureWidgetVisible(&widget);
}

}  // namespace core_module
