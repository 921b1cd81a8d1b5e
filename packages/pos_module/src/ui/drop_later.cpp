/*
 * Takes a layout apart item by item, going down into nested layouts, and leaves the deletion of
 * widgets to the event loop.
 */
#include "pos_module/src/ui/drop_later.h"

#include <QLayout>
#include <QWidget>

namespace pos_module {

void dropLayoutItemsLater(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            dropLayoutItemsLater(inner);
        }
        // takeAt() gives up ownership of the item, so it is deleted here; a widget's item does not
        // take the widget with it.
        delete item;
    }
}

}  // namespace pos_module
