/*
 * Sets a text view to the small body style and caps it at two lines.
 */
#include "core_module/src/ui/table/table_column_view.h"

#include "core_module/src/design/r.h"

namespace core_module {

TableColumnView::TableColumnView(QString text, QWidget* parent)
    : TextView(std::move(text), R::style().bodySmall, parent) {
    setMaxLines(2);
}

}  // namespace core_module
