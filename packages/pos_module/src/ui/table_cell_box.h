#pragma once

#include <QString>

class QWidget;

namespace pos_module {

// How a table cell's content takes the cell's width.
enum class TableCellWidth {
    own,   // its own width, room left over after it
    fill,  // the whole width (a text elides in it)
};

// A table cell's content at the cell's start, 8 px in from its sides and centred in its height;
// the tooltip is the cell's, none when empty.
QWidget* tableCellBox(QWidget* content, const QString& tooltip = {},
                      TableCellWidth width = TableCellWidth::own);

}  // namespace pos_module
