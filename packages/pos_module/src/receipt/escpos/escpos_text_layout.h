#pragma once

#include "pos_module/src/receipt/render/receipt_render_document.h"

#include <QString>

#include <vector>

namespace pos_module::escpos {

// Cells a text takes in the printer's normal font: 2 for a code point above 255 that prints in GBK
// and for East Asian characters and emoji, 1 for Latin-1 and for the letters of other scripts
// (their line prints as a picture in a proportional font), 0 for a mark over a letter.
int displayWidth(const QString& text);
// Whether any code point is above 255.
bool containsWideChars(const QString& text);

// The printed lines of a text in a column of `width` cells: broken at line feeds, then at the last
// blank that fits, else hard; a character wider than the column gets its own line.
std::vector<QString> wrapText(const QString& text, int width);

// The cells of a text's widest word (a run without blanks); 0 for a blank text.
int longestWordWidth(const QString& text);

// A label column of `leftWidth` cells and a right-aligned value column, one blank between them. A
// value wider than its column that fits whole beside the label's own width is printed so, on one
// line.
std::vector<QString> keyValueLines(const QString& label, int leftWidth, const QString& value,
                                   int charsPerLine);

// Column widths for flexes within `available` cells; they add up to `available` where possible.
std::vector<int> flexColumnWidths(const std::vector<int>& flexes, int available);
// The same, each column then widened to its longest word (`longestWords`, one per column) with
// cells the others have above their own longest word.
std::vector<int> tableColumnWidths(const std::vector<int>& flexes, int available,
                                   const std::vector<int>& longestWords);

// The column widths of a table whose rows (header first) share the first row's flexes, in a line
// of `charsPerLine` cells with one blank between columns.
std::vector<int> tableWidths(const std::vector<std::vector<ReceiptTableCellNode>>& rows, int charsPerLine);

// The printed lines of one table row, each cell filled to its column by its alignment: in the
// table's widths, or on its own (by its flexes and words).
std::vector<QString> tableRowLines(const std::vector<ReceiptTableCellNode>& cells, int charsPerLine);
std::vector<QString> tableRowLines(const std::vector<ReceiptTableCellNode>& cells,
                                   const std::vector<int>& tableWidths, int charsPerLine);

}  // namespace pos_module::escpos
