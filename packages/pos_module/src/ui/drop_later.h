#pragma once

class QLayout;

namespace pos_module {

// Hides `widget` at once and deletes it once the events under way have run, as the tap that led
// here may be inside it; the pointer is null after. Nothing for a null one.
template <class Widget>
void dropLater(Widget*& widget) {
    if (!widget) return;
    widget->hide();
    widget->deleteLater();
    widget = nullptr;
}

// Empties `layout` and the layouts in it, each widget hidden at once and deleted later.
void dropLayoutItemsLater(QLayout* layout);

}  // namespace pos_module
