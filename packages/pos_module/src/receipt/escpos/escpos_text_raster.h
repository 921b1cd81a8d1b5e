#pragma once

#include "pos_module/src/receipt/escpos/escpos_generator.h"

#include <QImage>
#include <QString>

namespace pos_module::escpos {

// The dots of one character cell of the printer's fonts at size 1 x 1.
inline constexpr int kFontACellWidth = 12;
inline constexpr int kFontACellHeight = 24;
inline constexpr int kFontBCellWidth = 9;
inline constexpr int kFontBCellHeight = 17;

// A printed line as the picture the printer would print if its code pages held every character:
// `widthDots` wide, one cell high, each run of text in the cells the text layout gave it, drawn
// in the receipt's font (`family`; empty: the default font) and shaped by Qt, so a right-to-left
// script reads right to left inside its run. Black on white, no grey.
QImage textLineRaster(const QString& line, const EscPosStyle& style, int widthDots, const QString& family);

}  // namespace pos_module::escpos
