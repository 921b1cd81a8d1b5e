#pragma once

#include "pos_module/src/receipt/render/receipt_render_document.h"

#include <QString>

#include <vector>

namespace pos_module::escpos {

// Cells a text takes in the printer's normal font: 2 for a code point above 255, else 1.
int displayWidth(const QString& text);
// Whether any code point is above 255.
bool containsWideChars(const QString& text);

// The printed lines of a text in a column of `width` cells: broken at line feeds, then at the last
// blank that fits, else hard; a character wider than the column gets its own line.
std::vector<QString> wrapText(const QString& text, int width);

// A label column of `leftWidth` cells and a right-aligned value column, one blank between them.
std::vector<QString> keyValueLines(const QString& label, int leftWidth, const QString& value,
                                   int charsPerLine);

// Column widths for flexes within `available` cells; they add up to `available` where possible.
std::vector<int> tableColumnWidths(const std::vector<int>& flexes, int available);

// The printed lines of one table row, each cell filled to its column by its alignment.
std::vector<QString> tableRowLines(const std::vector<ReceiptTableCellNode>& cells, int charsPerLine);

}  // namespace pos_module::escpos
