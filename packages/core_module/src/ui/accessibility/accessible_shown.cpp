#include "core_module/src/ui/accessibility/accessible_shown.h"

#include <QWidget>

namespace core_module {

bool isClippedAway(const QWidget& widget) {
    if (!widget.isVisible() || widget.isWindow() || widget.rect().isEmpty()) return false;
    QRect shown = widget.rect();
    for (const QWidget* at = &widget; !at->isWindow() && at->parentWidget(); at = at->parentWidget()) {
        shown = shown.translated(at->pos()) & at->parentWidget()->rect();
        if (shown.isEmpty()) return true;
    }
    return false;
}

void markClippedAway(QAccessible::State& state, const QWidget& widget) {
    if (!isClippedAway(widget)) return;
    state.invisible = true;
    state.offscreen = true;
}

}  // namespace core_module
