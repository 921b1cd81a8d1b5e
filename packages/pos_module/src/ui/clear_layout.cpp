/*
 * Takes items from the front of a layout until none is left, detaching each item's widget before
 * deleting the item.
 */
#include "pos_module/src/ui/clear_layout.h"

#include <QLayout>
#include <QLayoutItem>
#include <QWidget>

namespace pos_module {

void clearLayoutNow(QLayout* layout) {
    while (auto* item = layout->takeAt(0)) {
        if (auto* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands the item over to the caller, which must free it.
        delete item;
    }
}

}  // namespace pos_module
